-- reads as: mssql
-- expect: rows
-- original lacks: H2 has no DATEPART
-- h2 lacks: DATEPART
-- mssql text: SELECT [id], DATEPART(year, [placed]) AS [placed_year], DATEADD(day, 3, [placed]) AS [due], DATEADD(month, 1, [placed]) AS [next_month] FROM [orders]
-- derby lacks: labelled durations
-- db2 text: SELECT "id", YEAR("placed") AS "placed_year", ("placed" + (3) DAYS) AS "due", ("placed" + (1) MONTHS) AS "next_month" FROM "orders"
-- tables
CREATE TABLE orders (id INT, placed TIMESTAMP);
INSERT INTO orders VALUES (1, '2024-01-31 10:00:00'), (2, '2023-12-30 00:00:00'), (3, NULL);
-- view
CREATE VIEW v_datepart_dateadd AS SELECT id, DATEPART(year, placed) AS placed_year, DATEADD(day, 3, placed) AS due, DATEADD(month, 1, placed) AS next_month FROM orders
