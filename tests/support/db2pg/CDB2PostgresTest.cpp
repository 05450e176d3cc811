/*
 * Runs the DB2 backend's row statements against PostgreSQL inside a schema made for the test and
 * dropped after it. Catalog reads are answered from the script, so each expectation must be queued
 * before the call that uses it up. SetUp connects and prepares the schema, OpenTable then builds a
 * table set and a table on that connection, and TearDown takes them apart in reverse.
 */
#include "CDB2PostgresTest.h"

#include <unistd.h>

#include "CDB2CatalogRoutedConnection.h"
#include "CTestTools.h"

void CDB2PostgresTest::SetUp()
{
    // Stays first: the macro returns from SetUp when there is no server, before anything is
    // created.
    ORVANE_REQUIRE_TOOL(CTestTools::PostgresMissing());
    // Booleans as numbers and rows fetched as the cursor reaches them, as DB2 gives them.
    const CString strServer =
        CString::FromUtf8(CTestTools::PostgresConnection().c_str()) + u";BoolsAsChar=0;UseDeclareFetch=1;Fetch=2000;";
    CString strSchema;
    // The process ID keeps test programs running at the same time apart: process 4711 works in
    // DB2ROWS_4711.
    strSchema.Format(u"DB2ROWS_%d", static_cast<int>(getpid()));
    m_strSchema = strSchema;
    m_info.SetSchema(strSchema);
    m_fnRoutedConnection = [pScript = m_pScript, strServer] {
        return std::make_unique<CDB2CatalogRoutedConnection>(pScript, strServer);
    };
    m_pServer = std::make_unique<CZxDB2DatabaseConnection>(m_fnRoutedConnection);
    // Create opens the connection, so the script must know the expected text by now, and that text
    // is built from m_strSchema set above.
    ExpectConnect();
    m_pServer->Create(m_info);
    // A killed run with the same process ID may have left its schema behind.
    Run(u"DROP SCHEMA IF EXISTS \"" + strSchema + u"\" CASCADE");
    Run(u"CREATE SCHEMA \"" + strSchema + u"\"");
    Run(u"SET search_path TO \"" + strSchema + u"\", public");
    // Gives PostgreSQL the DB2 function the statements call. The format's FF part becomes US, so
    // "SS.FF6" turns into "SS.US", microseconds. Created after the search path is set, it lands in
    // the test schema and goes away with it.
    Run(u"CREATE FUNCTION varchar_format(t timestamp, f text) RETURNS text LANGUAGE sql IMMUTABLE "
        u"AS $$ SELECT to_char(t, regexp_replace(f, 'FF[0-9]*', 'US')) $$");
}

void CDB2PostgresTest::TearDown()
{
    // The table was created on the table set and that on the connection, so they are released in
    // this order.
    m_pTable.reset();
    m_pTableSet.reset();
    // GoogleTest calls TearDown even after SetUp was skipped or failed, when there may be no
    // connection.
    if (m_pServer)
        Run(u"DROP SCHEMA \"" + m_strSchema + u"\" CASCADE");
    m_pServer.reset();
    CDB2TestConnection::TearDown();
}

void CDB2PostgresTest::Run(const CString& strSql)
{
    m_pServer->ExecuteSQL(strSql);
}

CString CDB2PostgresTest::Qualified(const CString& strTable) const
{
    return u"\"" + m_strSchema + u"\".\"" + strTable + u"\"";
}

void CDB2PostgresTest::ExpectConnect()
{
    CString strOpen = ODBC_STRING;
    strOpen.Replace(u"CurrentSchema=APP;", u"CurrentSchema=" + m_strSchema + u";");
    Script().ExpectOpen(strOpen);
}

void CDB2PostgresTest::ExpectTableOpen(const CString& strTable, const CColumnsAnswer& columns,
                                       const CAdoRows& indexes, const std::optional<CAdoRows>& constraints)
{
    Script().ExpectTables(m_strSchema, {strTable});
    ExpectTableRead(strTable, columns, indexes, ForeignKeyRows(), constraints);
}

// The fixture owns the table; the reference is good until the next OpenTable or TearDown.
CZxDB2Table& CDB2PostgresTest::OpenTable(const CString& strTable, const CColumnsAnswer& columns,
                                         const CAdoRows& indexes, const std::optional<CAdoRows>& constraints)
{
    ExpectTableOpen(strTable, columns, indexes, constraints);
    m_pTableSet = std::make_unique<CZxDB2TableSet>();
    m_pTableSet->Create(*m_pServer);
    m_pTable = std::make_unique<CZxDB2Table>();
    m_pTable->Create(*m_pTableSet, strTable);
    return *m_pTable;
}

CAdoRows CDB2PostgresTest::PrimaryKey(const char16_t* pszColumn)
{
    // Column names carry their sort direction in front, "+" for ascending, so "ID" becomes "+ID".
    // The index name must equal the one in PrimaryKeyConstraint, which ties the constraint to this
    // index.
    return IndexRows().Row({u"SQL240101000000000", CString(u"+") + pszColumn, 1, u"REG", u"P", 1});
}

CAdoRows CDB2PostgresTest::PrimaryKeyConstraint()
{
    return ConstraintRows().Row({u"PK", u"SQL240101000000000", u"P"});
}
