CREATE SCHEMA "My ""Shop""";
SET SCHEMA "My ""Shop""";

-- Warning: a script does not drop the database "old"; drop its schema and objects yourself if needed.
