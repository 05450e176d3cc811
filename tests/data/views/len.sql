-- reads as: mssql
-- expect: rows
-- original lacks: H2's LEN counts trailing blanks, which SQL Server's LEN leaves out
-- h2 lacks: LEN without trailing blanks
-- mssql text: SELECT [id], LEN([name]) AS [name_length] FROM [customers]
-- derby lacks: CHARACTER_LENGTH with units
-- db2 text: SELECT "id", CHARACTER_LENGTH(RTRIM("name"), CODEUNITS16) AS "name_length" FROM "customers"
-- tables
CREATE TABLE customers (id INT, name VARCHAR(40));
INSERT INTO customers VALUES (1, 'Ann  '), (2, 'Zoë'), (3, '  Bo'), (4, NULL), (5, '');
-- view
CREATE VIEW v_len AS SELECT id, LEN(name) AS name_length FROM customers
