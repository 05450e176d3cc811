-- reads as: mssql
-- expect: rows
-- tables
CREATE TABLE accounts (id INT, active VARCHAR(3), flag VARCHAR(3), status VARCHAR(10));
INSERT INTO accounts VALUES (1, 'YES', 'YES', 'OPEN'), (2, 'NO', NULL, 'DESC'), (3, NULL, 'NO', 'ASC'), (4, 'NO', NULL, NULL), (5, 'NO', NULL, 'OPEN');
-- view
CREATE VIEW v_constants AS SELECT id, CASE WHEN active = 'YES' THEN 'Y' ELSE 'N' END AS is_active, COALESCE(flag, 'NO') AS flag, 'DESC' AS kind FROM accounts WHERE status <> 'DESC'
