/*
 * Checks which statements the SQL Server and SQL Azure kinds run to list databases and schemas,
 * and which names they take from the answers, without a server. A test calls Reset on a family to
 * set the version text and the rows, builds a kind on that family and asks it for a list. The
 * family supplies the connection and the recordsets and notes each statement in a static vector,
 * so a test that skipped Reset would see what the one before it left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corekind/CTestCoreConnection.h"
#include "corekind/CTestCoreKind.h"
#include "kinds/CZxCoreKindMSSQL.h"
#include "kinds/CZxCoreMSSQLAzureFamily.h"
#include "kinds/CZxCoreMSSQLFamily.h"
#include "backend/CZxRecordsetQuery.h"
#include "values/CZxVariant.h"

namespace
{
using CRows = std::vector<std::optional<CString>>;

// One column of rows, read forward.
class CTestRecordsetQuery : public CZxRecordsetQuery
{
public:
    explicit CTestRecordsetQuery(CRows rows) : m_rows(std::move(rows)) {}

    long GetRecordCount() override { return static_cast<long>(m_rows.size()); }
    int GetFieldCount() override { return 1; }
    // The pointer leads to m_value, which the next call overwrites, so use the value before asking
    // again. The row isn't checked against the end: the cursor must stand on a row.
    CZxVariant* GetFieldValue(int) override
    {
        // A fresh variant keeps the previous row's text from showing up in a NULL row.
        m_value = CZxVariant();
        if (m_rows[m_nRow])
            m_value.SetString(m_rows[m_nRow]->GetString(), DT_TEXT);
        return &m_value;
    }
    // The cursor isn't clamped and the result is TRUE even past the end, so GetEOF has to end a
    // loop. With three rows, the third MoveNext sets m_nRow to 3 and GetEOF turns true; with no
    // rows it is true at once.
    int MoveOffset(long nOffset) override
    {
        m_nRow += nOffset;
        return TRUE;
    }
    int MoveNext() override { return MoveOffset(1); }
    int MovePrev() override { return MoveOffset(-1); }
    int MoveFirst() override
    {
        m_nRow = 0;
        return TRUE;
    }
    int GetEOF() override { return m_nRow >= static_cast<long>(m_rows.size()); }
    CZxDatabaseConnection* GetDatabaseConnection() override { return nullptr; }

private:
    CRows m_rows;
    long m_nRow = 0;
    CZxVariant m_value;
};

// A SQL Server family whose server is a test connection with a chosen version text, and whose
// every statement answers the same rows; it records the statements run.
template <class TBase>
struct CTestFamily : TBase
{
    // Each instantiation has its own statics, so the two families don't mix their rows or
    // statements. Reset leaves s_pState alone, so it carries over from test to test.
    inline static std::shared_ptr<CTestCoreKindState> s_pState = std::make_shared<CTestCoreKindState>();
    inline static CString s_strVersion;
    inline static CRows s_rows;
    inline static std::vector<CString> s_statements;

    static std::unique_ptr<CZxDatabaseConnection> Connect(typename TBase::DatabaseConnectionInfo&)
    {
        return std::make_unique<CTestCoreConnection>(s_pState, s_strVersion);
    }
    // Each call copies s_rows into a new recordset on its first row, so two statements in turn
    // both read the full answer.
    static std::unique_ptr<CZxRecordsetQuery> RunQuery(CZxDatabaseConnection&, const CString& strSQL)
    {
        s_statements.push_back(strSQL);
        return std::make_unique<CTestRecordsetQuery>(s_rows);
    }
    static void Reset(const CString& strVersion, CRows rows)
    {
        s_strVersion = strVersion;
        s_rows = std::move(rows);
        s_statements.clear();
    }
};

using CSQLServerFamily = CTestFamily<CZxCoreMSSQLFamily>;
using CAzureFamily = CTestFamily<CZxCoreMSSQLAzureFamily>;

std::vector<std::string> Texts(const std::vector<CString>& texts)
{
    std::vector<std::string> result;
    for (const CString& strText : texts)
        result.push_back(strText.ToUtf8());
    return result;
}

std::vector<std::string> Texts(const CStringList& texts)
{
    std::vector<std::string> result;
    for (POSITION pos = texts.GetHeadPosition(); pos != nullptr;)
        result.push_back(texts.GetNext(pos).ToUtf8());
    return result;
}

const char* const kNewDatabaseList = "SELECT d.name db_name, d.database_id, d.state, d.user_access, d.is_read_only "
                                     "FROM sys.databases d \t\t\t\t\t\t\t\t\t   WHERE d.name NOT IN ('master', "
                                     "'tempdb', 'model', 'msdb')";
const char* const kSchemaList =
    "SELECT s.name FROM sys.schemas s \t\t\t\t\t\t\t\t\t   INNER JOIN sys.all_objects ao ON ao.schema_id = "
    "s.schema_id \t\t\t\t\t\t\t\t\t   WHERE ao.type='u' \t\t\t\t\t\t\t\t\t   AND ao.object_id > 0 "
    "\t\t\t\t\t\t\t\t\t   GROUP BY s.name \t\t\t\t\t\t\t\t\t   ORDER BY s.name;";

TEST(CZxCoreKindMSSQLTest, TheDatabaseListOfSQLServerDependsOnTheServerVersion)
{
    struct CCase
    {
        const char16_t* pszVersion;
        const char* pszStatement;
    };
    const CCase cases[] = {
        {u"Microsoft SQL Server  2000 - 8.00.2039 (Intel X86)", "SELECT name, dbid, mode FROM sysdatabases"},
        {u"Microsoft SQL Server 2019 (RTM-CU8) - 15.0.4073.23 (X64)", kNewDatabaseList},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszStatement);
        // The rows are fixed, so "master" comes back even for the statement that excludes it; the
        // kind leaves that filtering to the server.
        CSQLServerFamily::Reset(test.pszVersion, {CString(u"master"), std::nullopt, CString(u"shop")});
        CZxCoreKindMSSQL<CSQLServerFamily> kind;
        CZxMSSQLDatabaseConnectionInfo info;
        CStringList names;

        kind.GetDatabaseList(info, names);

        EXPECT_EQ(Texts(CSQLServerFamily::s_statements), std::vector<std::string>{test.pszStatement});
        // A NULL name is no name.
        EXPECT_EQ(Texts(names), (std::vector<std::string>{"master", "shop"}));
    }
}

TEST(CZxCoreKindMSSQLTest, TheSchemaListSwitchesToTheDatabaseWithItsNameEscaped)
{
    // The USE statement is answered with these rows too, yet each name is listed once, so that
    // answer isn't added.
    CSQLServerFamily::Reset(CString(), {CString(u"dbo"), CString(u"sales")});
    CZxCoreKindMSSQL<CSQLServerFamily> kind;
    CZxMSSQLDatabaseConnectionInfo info;
    // A closing bracket is doubled inside a bracketed name, so everything after "shop" stays part
    // of one identifier.
    info.SetDatabaseName(u"shop]; DROP TABLE x; --");
    CStringList names;
    // An entry already there shows that names are appended and the list isn't cleared.
    names.AddTail(u"kept");

    kind.GetSchemaList(info, names);

    EXPECT_EQ(Texts(CSQLServerFamily::s_statements),
              (std::vector<std::string>{"USE [shop]]; DROP TABLE x; --]", kSchemaList}));
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"kept", "dbo", "sales"}));
}

TEST(CZxCoreKindMSSQLTest, SQLAzureListsThroughItsOwnCatalogWithTheNameAsAnEscapedLiteral)
{
    CAzureFamily::Reset(u"Microsoft SQL Azure (RTM) - 12.0.2000.8", {CString(u"sales")});
    CZxCoreKindMSSQL<CAzureFamily> kind;
    CZxMSSQLAzureDatabaseConnectionInfo info;
    info.SetDatabaseName(u"O'Brien");
    CStringList databases;
    CStringList schemas;

    kind.GetDatabaseList(info, databases);
    kind.GetSchemaList(info, schemas);

    // One Reset covers both calls, so the statements stand in call order. No USE is run here: the
    // database name goes into the WHERE clause, its quote doubled.
    EXPECT_EQ(Texts(CAzureFamily::s_statements),
              (std::vector<std::string>{"select name from sysdatabases",
                                        "SELECT DISTINCT [SCHEMA_NAME] FROM INFORMATION_SCHEMA.SCHEMATA WHERE "
                                        "[CATALOG_NAME] = 'O''Brien' ORDER BY [SCHEMA_NAME]"}));
    EXPECT_EQ(Texts(databases), std::vector<std::string>{"sales"});
    EXPECT_EQ(Texts(schemas), std::vector<std::string>{"sales"});
}

TEST(CZxCoreKindMSSQLTest, AStatementWithoutRowsListsNothing)
{
    CSQLServerFamily::Reset(CString(), {});
    CZxCoreKindMSSQL<CSQLServerFamily> kind;
    CZxMSSQLDatabaseConnectionInfo info;
    CStringList names;

    kind.GetDatabaseList(info, names);

    EXPECT_TRUE(names.IsEmpty());
    // The kind is still in scope, so zero means it keeps no connection after the call.
    EXPECT_EQ(CSQLServerFamily::s_pState->nLiveConnections, 0);
}
} // namespace
