#pragma once
#include <memory>

#include "CDB2TestConnection.h"
#include "CZxDB2Table.h"
#include "CZxDB2TableSet.h"

// The DB2 backend's row statements run on the private PostgreSQL server of the test run
// (ORVANE_TEST_PG; skipped without it), whose SQL they share with DB2: each test gets a schema
// of its own, made and dropped here, whose tables the test creates with PostgreSQL's types;
// the catalog statements that describe a table are answered by the script with DB2's types.
// The schema defines VARCHAR_FORMAT as DB2 computes it for the select list's timestamps (with
// PostgreSQL's 6 digits of a fraction at most). The tests of the backend and of the engine share it.
class CDB2PostgresTest : public CDB2TestConnection
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement of PostgreSQL's on the server.
    void Run(const CString& strSql);
    // "schema"."table" as PostgreSQL names the test's table.
    CString Qualified(const CString& strTable) const;
    // Expects a connection on the test's description to open (m_fnRoutedConnection makes one
    // that routes like the test's own).
    void ExpectConnect();
    // Expects the table set to list the table and the table to be read as the catalog rows
    // describe it.
    void ExpectTableOpen(const CString& strTable, const CColumnsAnswer& columns, const CAdoRows& indexes = IndexRows(),
                         const std::optional<CAdoRows>& constraints = std::nullopt);
    // Reads the table through the DB2 table set as the catalog rows describe it.
    CZxDB2Table& OpenTable(const CString& strTable, const CColumnsAnswer& columns, const CAdoRows& indexes = IndexRows(),
                           const std::optional<CAdoRows>& constraints = std::nullopt);
    // A primary key on one column as DB2's catalog lists it, with its constraint.
    static CAdoRows PrimaryKey(const char16_t* pszColumn);
    static CAdoRows PrimaryKeyConstraint();

    // Makes the Ado connection of a DB2 connection: catalog from the script, rows on the server.
    CZxDB2AdoConnectionFactory m_fnRoutedConnection;
    std::unique_ptr<CZxDB2DatabaseConnection> m_pServer;
    std::unique_ptr<CZxDB2TableSet> m_pTableSet;
    std::unique_ptr<CZxDB2Table> m_pTable;
};
