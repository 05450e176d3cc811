-- reads as: mssql
-- expect: left out: a method of a CLR type
-- original lacks: H2 has no CLR types
-- tables
CREATE TABLE places (id INT, shape VARCHAR(200));
INSERT INTO places VALUES (1, 'POINT (1 2)'), (2, NULL);
-- view
CREATE VIEW v_clr_method AS SELECT shape.STAsText() AS t FROM places
