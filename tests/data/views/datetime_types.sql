-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE orders (id INT, placed TIMESTAMP);
INSERT INTO orders VALUES (1, '2024-01-05 10:30:15'), (2, '2024-02-29 00:00:00'), (3, NULL);
-- view
CREATE VIEW v_datetime_types AS SELECT id, CAST(placed AS date) AS placed_day, CAST(placed AS datetime) AS placed_at FROM orders
