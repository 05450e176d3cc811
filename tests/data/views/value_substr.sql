-- reads as: db2
-- expect: rows
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40), city VARCHAR(20));
INSERT INTO customers VALUES (1, 'Ann', NULL), (2, 'Bernd', 'Oslo'), (3, 'Cyd', 'Rome');
-- view
CREATE VIEW v_value_substr AS SELECT id, VALUE(city, 'none') AS city, SUBSTR(name, 1, 3) AS short_name, LOCATE('n', name) AS n_at FROM customers
