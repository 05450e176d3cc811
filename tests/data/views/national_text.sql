-- reads as: mssql
-- expect: rows
-- note: the unbounded text is cast back to a bounded one, as ij prints an unbounded column too wide to read back
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40));
INSERT INTO customers VALUES (1, 'Zoë'), (2, 'Łukasz Ćwik'), (3, NULL);
-- view
CREATE VIEW v_national_text AS SELECT id, CAST(name AS nvarchar(20)) AS short_name, CAST(CAST(name AS nvarchar(max)) AS nvarchar(40)) AS full_name FROM customers
