-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE orders (id INT, amount DECIMAL(12,4), fee DECIMAL(8,4));
INSERT INTO orders VALUES (1, 1234.5678, 0.25), (2, -0.0001, NULL), (3, 99999999.9999, 2.5);
-- view
CREATE VIEW v_money AS SELECT id, CAST(amount AS money) AS amount, CAST(fee AS smallmoney) AS fee FROM orders
