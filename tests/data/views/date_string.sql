-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40), born DATE, placed TIMESTAMP);
INSERT INTO customers VALUES (1, 'Ann', '1985-03-04', '2024-02-01 00:00:00'), (2, 'Ben', '1995-01-01', '2024-02-10 08:00:00'), (3, 'Cy', '1970-12-31', '2024-01-31 23:59:59'), (4, 'Di', NULL, '2024-03-01 00:00:00'), (5, 'Ed', '1989-12-31', '2024-05-05 12:00:00');
-- view
CREATE VIEW v_date_string AS SELECT id, name FROM customers WHERE placed >= '20240201' AND born < '1990-01-01'
