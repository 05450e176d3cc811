/*
 * Builds the list of databases that the parameterised driver tests are instantiated with, as a new
 * vector on each call.
 */
#include "CAdoTestDatabase.h"

std::vector<CAdoTestDatabase> CAdoTestDatabase::All()
{
    // Values are matched to members by position; an entry that stops before pszSqliteKeys gets its
    // default, the empty text.
    return {
        {"SQLite", nullptr, nullptr, u"TEXT", u"BLOB", ADO_SQL_WLONGVARCHAR, ADO_SQL_LONGVARBINARY, nullptr, nullptr,
         "[SQLite]", false, false},
        {"SQLiteStepping", nullptr, nullptr, u"TEXT", u"BLOB", ADO_SQL_WLONGVARCHAR, ADO_SQL_LONGVARBINARY, nullptr,
         nullptr, "[SQLite]", false, false, u"StepAPI=1;"},
        {"PostgreSQL", "ORVANE_TEST_PG", u"NUMERIC(38,9)", u"TEXT", u"BYTEA", ADO_SQL_WLONGVARCHAR,
         ADO_SQL_LONGVARBINARY, u"te_ts", u"tests", "connection to server", true, false},
        {"DB2", "ORVANE_TEST_DB2", u"DECIMAL(31,9)", u"CLOB(2M)", u"BLOB(2M)", ADO_SQL_CLOB, ADO_SQL_BLOB, u"TE_TS",
         u"TESTS", "[IBM][CLI Driver]", true, true},
    };
}
