-- reads as: mssql
-- expect: left out: the type int); DROP TABLE x; --
-- original lacks: the name in brackets is not a type
-- tables
CREATE TABLE t (a INT);
INSERT INTO t VALUES (1), (NULL);
CREATE TABLE x (id INT);
INSERT INTO x VALUES (1), (2), (3);
-- view
CREATE VIEW v_injected_type AS SELECT CAST(a AS [int); DROP TABLE x; --]) AS c FROM t
