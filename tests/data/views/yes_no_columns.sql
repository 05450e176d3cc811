-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE answers (id INT, "Yes" VARCHAR(3), "No" VARCHAR(3));
INSERT INTO answers VALUES (1, 'YES', 'NO'), (2, NULL, 'no'), (3, 'Y', NULL);
-- view
CREATE VIEW v_yes_no_columns AS SELECT [Yes], [No] FROM answers
