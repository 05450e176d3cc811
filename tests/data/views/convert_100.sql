-- reads as: mssql
-- expect mssql: rows
-- expect db2: left out: CONVERT with the style 100
-- original lacks: H2 has no CONVERT with a style
-- h2 lacks: CONVERT with a style
-- mssql text: SELECT [id], CONVERT(varchar(30), [placed], 100) AS [shown] FROM [orders]
-- tables
CREATE TABLE orders (id INT, placed TIMESTAMP);
INSERT INTO orders VALUES (1, '2024-01-05 10:30:00'), (2, NULL);
-- view
CREATE VIEW v_convert_100 AS SELECT id, CONVERT(varchar(30), placed, 100) AS shown FROM orders
