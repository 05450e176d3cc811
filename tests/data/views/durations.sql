-- reads as: db2
-- expect: rows
-- original lacks: Derby has no labelled durations
-- row: 1|2024-01-08|2023-12-05
-- row: 2|2024-04-03|2024-02-29
-- row: 3|NULL|NULL
-- derby lacks: labelled durations
-- db2 text: SELECT "ID", ("PLACED" + (3) DAYS) AS "DUE", ("PLACED" + (- (1)) MONTHS) AS "MONTH_BEFORE" FROM "ORDERS"
-- tables
CREATE TABLE orders (id INT, placed DATE);
INSERT INTO orders VALUES (1, '2024-01-05'), (2, '2024-03-31'), (3, NULL);
-- view
CREATE VIEW v_durations AS SELECT id, placed + 3 DAYS AS due, placed - 1 MONTH AS month_before FROM orders
