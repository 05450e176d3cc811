-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE orders (id INT, placed TIMESTAMP, amount DECIMAL(10,2));
INSERT INTO orders VALUES (1, '2024-01-05 10:30:00', 12.50), (2, '2099-06-01 00:00:00', 3.00), (3, NULL, 7.25), (4, '2023-11-30 23:59:59', NULL);
-- view
CREATE VIEW v_getdate AS SELECT id, amount FROM orders WHERE placed < GETDATE()
