-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40));
INSERT INTO customers VALUES (1, 'Zoë'), (2, 'Łukasz Ćwik'), (3, NULL);
-- view
CREATE VIEW v_national_text AS SELECT id, CAST(name AS nvarchar(20)) AS short_name, CAST(name AS nvarchar(max)) AS full_name FROM customers
