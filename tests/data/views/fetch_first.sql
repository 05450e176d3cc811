-- reads as: db2
-- expect: rows
-- note: DB2 sorts NULL highest, so the amount without a value comes first in descending order
-- tables
CREATE TABLE orders (id INT, amount DECIMAL(10,2));
INSERT INTO orders VALUES (1, 10.00), (2, 250.50), (3, 99.99), (4, 120.00), (5, NULL);
-- view
CREATE VIEW v_fetch_first AS SELECT id, amount FROM orders ORDER BY amount DESC FETCH FIRST 2 ROWS ONLY
