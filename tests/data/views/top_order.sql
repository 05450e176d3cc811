-- reads as: mssql
-- expect: rows
-- note: SQL Server sorts NULL lowest and DB2 highest: the amount without a value is not among the top three
-- tables
CREATE TABLE orders (id INT, amount DECIMAL(10,2), placed DATE);
INSERT INTO orders VALUES (1, 10.00, '2024-01-01'), (2, 250.50, '2024-01-02'), (3, 99.99, '2024-01-03'), (4, NULL, '2024-01-04'), (5, 120.00, '2024-01-05');
-- view
CREATE VIEW v_top_order AS SELECT TOP 3 id, amount FROM orders ORDER BY amount DESC
