-- reads as: mssql
-- expect: left out: an XML method
-- original lacks: H2 has no XML methods
-- tables
CREATE TABLE docs (id INT, doc VARCHAR(200));
INSERT INTO docs VALUES (1, '<a>5</a>'), (2, NULL);
-- view
CREATE VIEW v_xml_method AS SELECT doc.value('(/a)[1]', 'int') AS v FROM docs
