-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40), city VARCHAR(20));
INSERT INTO customers VALUES (1, 'Ann', 'Oslo'), (2, 'Ben', NULL), (3, 'Cy', '');
-- view
CREATE VIEW v_isnull AS SELECT id, ISNULL(city, 'none') AS city FROM customers
