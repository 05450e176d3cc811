-- reads as: sqlite
-- expect: left out: the function DATETIME
-- tables
CREATE TABLE orders (id INT, placed TIMESTAMP);
INSERT INTO orders VALUES (1, '2024-01-05 10:30:00'), (2, NULL);
-- view
CREATE VIEW v_sqlite_datetime AS SELECT id, DATETIME(placed) AS placed_at FROM orders
