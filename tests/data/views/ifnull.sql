-- reads as: sqlite
-- expect: rows
-- tables
CREATE TABLE pairs (id INT, a INT, b INT, city VARCHAR(20));
INSERT INTO pairs VALUES (1, 1, 1, 'Oslo'), (2, 1, 2, NULL), (3, NULL, 2, 'Rome'), (4, NULL, NULL, NULL);
-- view
CREATE VIEW v_ifnull AS SELECT id, IFNULL(city, 'none') AS city, a = b AS same FROM pairs
