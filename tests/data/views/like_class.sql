-- reads as: mssql
-- expect mssql: rows
-- expect db2: left out: a LIKE pattern with [...]
-- original lacks: H2 reads [ and ] in a LIKE pattern as themselves
-- row: 1|Ann2
-- row: 3|R2D2
-- h2 lacks: a LIKE pattern with [...]
-- mssql text: SELECT [id], [name] FROM [customers] WHERE [name] LIKE N'%[0-9]%'
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40));
INSERT INTO customers VALUES (1, 'Ann2'), (2, 'Ben'), (3, 'R2D2'), (4, NULL);
-- view
CREATE VIEW v_like_class AS SELECT id, name FROM customers WHERE name LIKE N'%[0-9]%'
