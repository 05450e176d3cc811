-- reads as: mssql
-- expect: rows
-- original lacks: H2 has no CONVERT with a style
-- h2 lacks: CONVERT with a style
-- mssql text: SELECT [id], CONVERT(varchar(8), [placed], 112) AS [day_key] FROM [orders]
-- derby lacks: VARCHAR_FORMAT
-- db2 text: SELECT "id", VARCHAR_FORMAT("placed", 'YYYYMMDD') AS "day_key" FROM "orders"
-- tables
CREATE TABLE orders (id INT, placed TIMESTAMP);
INSERT INTO orders VALUES (1, '2024-01-05 10:30:00'), (2, '2023-12-31 23:59:59'), (3, NULL);
-- view
CREATE VIEW v_convert_112 AS SELECT id, CONVERT(varchar(8), placed, 112) AS day_key FROM orders
