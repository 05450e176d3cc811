-- reads as: mssql
-- expect mssql: rows
-- expect db2: left out: the function dbo.f); DROP TABLE x; --
-- original lacks: no function of that name stands
-- h2 lacks: a function of that name
-- mssql text: SELECT [dbo].[f); DROP TABLE x; --]([c]) AS [c] FROM [t]
-- tables
CREATE TABLE t (c INT);
INSERT INTO t VALUES (1), (NULL);
CREATE TABLE x (id INT);
INSERT INTO x VALUES (1), (2), (3);
-- view
CREATE VIEW v_injected_function AS SELECT dbo.[f); DROP TABLE x; --](c) AS c FROM t
