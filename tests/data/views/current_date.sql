-- reads as: db2
-- expect: rows
-- tables
CREATE TABLE orders (id INT, placed DATE);
INSERT INTO orders VALUES (1, '2024-01-05'), (2, '2099-01-01'), (3, NULL), (4, '2023-06-30');
-- view
CREATE VIEW v_current_date AS SELECT id, CASE WHEN YEAR(CURRENT TIMESTAMP) > 2000 THEN 'now' END AS era FROM orders WHERE placed < CURRENT DATE
