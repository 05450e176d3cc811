-- reads as: mssql
-- expect mssql: rows
-- expect db2: left out: the function PATINDEX
-- original lacks: H2 has no PATINDEX
-- h2 lacks: PATINDEX
-- mssql text: SELECT [id], PATINDEX(N'%a%', [name]) AS [a_at] FROM [customers]
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40));
INSERT INTO customers VALUES (1, 'Dana'), (2, 'Bob'), (3, NULL);
-- view
CREATE VIEW v_patindex AS SELECT id, PATINDEX('%a%', name) AS a_at FROM customers
