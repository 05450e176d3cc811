#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "CAdoRows.h"
#include "CAdoScript.h"
#include "CMSSQLOdbcDriver.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"

// A SQL Server as the scripted Ado fake plays it: the test scripts every statement the backend
// sends, in order, with the server's answers. The description names server "db1", database
// "shop", schema "sales" and a SQL Server login; the driver is Microsoft's.
class CMSSQLScriptedServer : public ::testing::Test
{
protected:
    static constexpr const char16_t* ODBC_STRING =
        u"Driver={ODBC Driver 18 for SQL Server};Server={tcp:db1,1433};Database={shop};UID={sa};PWD={p;w}}d};"
        u"Encrypt={No};";

    CMSSQLScriptedServer();
    void TearDown() override { m_pScript->Verify(); }

    CAdoScript& Script() { return *m_pScript; }
    // Scripts the opening, the driver's answers about the server (version "15.00.2000" unless
    // given) and the catalog question that proves the database readable, then connects.
    void Connect(const CString& strVersion = u"15.00.2000");

    // The catalog functions' results with ODBC's columns, one Row per call of the helpers.
    static CAdoRows ColumnsRows();
    static CAdoRows PrimaryKeyRows();
    static CAdoRows StatisticsRows();
    static CAdoRows ForeignKeyRows();
    // The statements that read table strTable of schema sales after its columns, when it has no
    // identity, no computed column, no key and no index.
    void ExpectPlainTableRead(const CString& strTable, const CAdoRows& columns);

    std::shared_ptr<CAdoScript> m_pScript;
    CMSSQLOdbcDriver m_driver;
    CZxMSSQLDatabaseConnectionInfo m_info;
    CZxMSSQLDatabaseConnection m_connection;
};
