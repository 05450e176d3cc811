-- reads as: mssql
-- expect: rows
-- original lacks: H2 reads a table hint without WITH as a list of column names
-- row: 10|Ann|5.50
-- row: 11|Ann|7.00
-- row: 12|NULL|NULL
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40));
INSERT INTO customers VALUES (1, 'Ann'), (2, 'Ben'), (3, NULL);
CREATE TABLE orders (id INT, customer_id INT, amount DECIMAL(10,2));
INSERT INTO orders VALUES (10, 1, 5.50), (11, 1, 7.00), (12, 3, NULL), (13, NULL, 1.25);
-- view
CREATE VIEW v_nolock AS SELECT orders.id, c.name, orders.amount FROM orders WITH (NOLOCK) JOIN customers c (NOLOCK) ON c.id = orders.customer_id
