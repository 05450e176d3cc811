-- reads as: mssql
-- expect: rows
-- derby lacks: DAYS
-- db2 text: SELECT "id", (DAYS("shipped") - DAYS("placed")) AS "days_taken" FROM "orders"
-- tables
CREATE TABLE orders (id INT, placed TIMESTAMP, shipped TIMESTAMP);
INSERT INTO orders VALUES (1, '2024-01-05 23:30:00', '2024-01-06 00:10:00'), (2, '2024-02-27 10:00:00', '2024-03-02 09:00:00'), (3, '2024-03-01 08:00:00', NULL);
-- view
CREATE VIEW v_datediff_day AS SELECT id, DATEDIFF(day, placed, shipped) AS days_taken FROM orders
