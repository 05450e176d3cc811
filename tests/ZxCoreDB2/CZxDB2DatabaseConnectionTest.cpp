/*
 * Tests the DB2 database connection against a scripted driver. A test queues the statements and
 * answers it expects on Script(), then calls m_connection, which has to issue exactly those
 * statements in that order. This makes the SQL text part of the contract, and a test that queues
 * nothing also proves that no statement is sent. The tests cover opening and closing, error
 * reporting, schema lists, record counts with filters, and reading a schema's tables and views.
 * Connect opens the connection from m_info; tests of other descriptions queue their own open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CScriptedAdoConnection.h"
#include "CRecordingWarningPort.h"
#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxDB2TableInfo.h"
#include "db2pg/CDB2TestConnection.h"
#include "query/CZxQueryInfo.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Turns a list into a vector that the gMock matchers can compare and print; GetNext returns the
// current entry and moves pos on, to null after the last.
std::vector<std::string> Texts(const CList<CString>& lst)
{
    std::vector<std::string> texts;
    POSITION pos = lst.GetHeadPosition();
    while (pos != nullptr)
        texts.push_back(lst.GetNext(pos).ToUtf8());
    return texts;
}

// Keeps the order of the database's list, so ElementsAre also checks the order in which tables
// were read.
std::vector<std::string> TableNames(const CZxDatabaseInfo& database)
{
    std::vector<std::string> names;
    POSITION pos = database.GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
        names.push_back(database.GetTableInfos().GetNext(pos)->GetName().ToUtf8());
    return names;
}

// The schema's views with their definitions, as the backend asks for them.
const char16_t kViewsSql[] =
    u"SELECT V.VIEWNAME, V.TEXT FROM SYSCAT.VIEWS V JOIN SYSCAT.TABLES T ON T.TABSCHEMA = V.VIEWSCHEMA "
    u"AND T.TABNAME = V.VIEWNAME WHERE V.VIEWSCHEMA = 'APP' AND T.TYPE = 'V' ORDER BY V.VIEWNAME";

// The bare column set without a row is the answer of a schema that has no views.
CAdoRows ViewRows()
{
    return CAdoRows({u"VIEWNAME", u"TEXT"});
}

// A one-column count answer.
CAdoRows CountRows(std::initializer_list<int> counts)
{
    // Each number becomes a row of its own, not a column: {5, 6} is an answer of two rows and {}
    // one without rows.
    CAdoRows rows({u"1"});
    for (int nCount : counts)
        rows.Row({nCount});
    return rows;
}

// Has one table without columns, which is enough where only its name goes into the SQL.
class CZxDB2DatabaseConnectionTest : public CDB2TestConnection
{
protected:
    CZxTableInfo& Table()
    {
        // The two names differ in more than case, so the SQL shows which of them was used.
        m_table.SetName(u"Orders");
        m_table.SetSrcName(u"ORDERS_SRC");
        return m_table;
    }

    CZxDB2TableInfo m_table;
};

TEST_F(CZxDB2DatabaseConnectionTest, CreateOpensWithTheOdbcStringAndKeepsACopy)
{
    Connect();
    ASSERT_NE(m_connection.GetDatabaseConnectionInfo(), nullptr);
    // The connection holds a copy of its own, so changing m_info afterwards does not affect an
    // open connection.
    EXPECT_NE(m_connection.GetDatabaseConnectionInfo(), &m_info);
    EXPECT_EQ(m_connection.GetDatabaseSchema(), u"APP");
    EXPECT_NE(m_connection.GetDB2(), nullptr);
    EXPECT_TRUE(m_connection.GetDB2()->IsOpen());
}

// The failure tells what was tried (driver, server and port, database), then the driver's text.
TEST_F(CZxDB2DatabaseConnectionTest, CreateReportsWhatWasTriedAndTheDriversTextAndKeepsNothing)
{
    // The open is answered with an error, so the script ends here and no further call may follow.
    Script().ExpectOpen(ODBC_STRING).Fails(u"[IBM][CLI Driver] SQL30081N  A communication error has been detected.",
                                           u"08001", -30081);
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.Create(m_info); }),
              u"Could not connect through the ODBC driver \"IBM DB2 ODBC DRIVER\" to server \"db2host\", port 50000, "
              u"database \"SAMPLE\":\n[IBM][CLI Driver] SQL30081N  A communication error has been detected.");
    // A failed open leaves the object as if Create had never been called, although the description
    // itself was valid.
    EXPECT_EQ(m_connection.GetDatabaseConnectionInfo(), nullptr);
    EXPECT_EQ(m_connection.GetDB2(), nullptr);
}

TEST_F(CZxDB2DatabaseConnectionTest, DriverFailuresKeepTheirSqlStateAndNativeCode)
{
    // What the engine tells a lost connection from a bad row by: the SQLSTATE's class.
    const struct
    {
        // The rows take one SQLSTATE from each of three classes: 08 for the connection, 23 for a
        // constraint and 22 for data.
        const char16_t* pszSqlState;
        long nNativeError;
        const char16_t* pszMessage;
    } cases[] = {
        {u"08001", -30081, u"[IBM][CLI Driver] SQL30081N  A communication error has been detected."},
        {u"23505", -803, u"SQL0803N  One or more values in the INSERT statement are not valid."},
        {u"22001", -302, u"SQL0302N  The value of a host variable is too large.\nSQLSTATE=22001"},
    };
    // One connection serves all cases, so a failed statement must not close it.
    Connect();
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(CString(testCase.pszSqlState).ToUtf8());
        Script().ExpectStatement(u"DELETE FROM T").Fails(testCase.pszMessage, testCase.pszSqlState, testCase.nNativeError);
        try
        {
            m_connection.ExecuteSQL(u"DELETE FROM T");
            // ADD_FAILURE and not FAIL, which would return from the test and skip the remaining
            // cases.
            ADD_FAILURE() << "no exception";
        }
        catch (const CZxException& e)
        {
            EXPECT_EQ(e.GetSqlState(), testCase.pszSqlState);
            EXPECT_EQ(e.GetNativeError(), testCase.nNativeError);
            // The driver's text must come through unchanged, including the line break in the last
            // case.
            EXPECT_EQ(e.GetErrMessage(), testCase.pszMessage);
        }
    }
    // The library's own errors are not the driver's.
    m_connection.Close();
    // The connection is closed, so the statement never reaches the driver: the exception carries
    // an empty SQLSTATE and the native code 0.
    try
    {
        m_connection.ExecuteSQL(u"DELETE FROM T");
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetSqlState(), CString());
        EXPECT_EQ(e.GetNativeError(), 0);
    }
}

TEST_F(CZxDB2DatabaseConnectionTest, CreateChecksTheDescriptionBeforeConnecting)
{
    // No open is queued, so an attempt to connect would fail the test even if the right message
    // came.
    m_info.SetHostName(u"");
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.Create(m_info); }), u"Host name cant`t be empty");
}

TEST_F(CZxDB2DatabaseConnectionTest, WithoutConnectionEveryStatementFails)
{
    // Connect is deliberately not called. Execute has a longer message of its own, the other calls
    // share the short one.
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.Execute(u"VALUES 1"); }),
              u"Can`t execute query. Connection is not established.");
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetDatabaseSchema(); }), u"Connection is not established.");
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetDatabaseInfo(0, 0); }), u"Connection is not established.");
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, nullptr); }),
              u"Connection is not established.");
}

TEST_F(CZxDB2DatabaseConnectionTest, EmptySchemaStopsEveryStatementOnATable)
{
    // An empty schema does not prevent connecting: the ODBC string just lacks its CurrentSchema
    // part. The error comes when a call needs the schema.
    m_info.SetSchema(u"");
    Script().ExpectOpen(u"Driver=IBM DB2 ODBC DRIVER;Database=SAMPLE;Hostname=db2host;Port=50000;Protocol=TCPIP;"
                        u"Uid=db2inst1;Pwd=secret;");
    m_connection.Create(m_info);
    // This wording belongs to the connection; the description's own schema check says "can`t be
    // empty".
    const CString strMessage = u"Name of schema cannot be empty.";
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetDatabaseSchema(); }), strMessage);
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, nullptr); }), strMessage);
    // Not even the list of tables is requested, as none is queued.
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetDatabaseInfo(0, 1); }), strMessage);
}

TEST_F(CZxDB2DatabaseConnectionTest, ExistDBComparesTheDatabaseNameIgnoringCase)
{
    // Without a connection there is no name to compare with, and the answer is false, not an
    // error.
    EXPECT_FALSE(m_connection.ExistDB(u"SAMPLE"));
    m_info.SetDatabaseName(u"sample");
    Script().ExpectOpen(u"Driver=IBM DB2 ODBC DRIVER;Database=sample;Hostname=db2host;Port=50000;Protocol=TCPIP;"
                        u"Uid=db2inst1;Pwd=secret;CurrentSchema=APP;");
    m_connection.Create(m_info);
    EXPECT_TRUE(m_connection.ExistDB(u"SAMPLE"));
    // The whole name has to match; a common beginning is not enough.
    EXPECT_FALSE(m_connection.ExistDB(u"SAMPLE2"));
}

TEST_F(CZxDB2DatabaseConnectionTest, DatabaseOperationsAreUnsupportedAndTheConstantSlotsAnswer)
{
    // These three throw without looking at the connection, which was never opened here.
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.SelectDB(u"X"); }), u"Unsuported operation.");
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.NewDB(u"X"); }), u"Unsuported operation.");
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.DeleteDB(u"X", 1); }), u"Unsuported operation.");
    // Reports success without sending the statement: there is no connection and nothing is queued.
    // The same goes for the empty texts and null pointers below, which are constant answers.
    EXPECT_TRUE(m_connection.RunSQL(u"DROP TABLE X"));
    EXPECT_EQ(m_connection.GetConnectionString(), u"");
    EXPECT_EQ(m_connection.GetDBMSVersion(), u"");
    EXPECT_EQ(m_connection.GetSpecialSymbols(), u"");
    EXPECT_EQ(m_connection.CreateHistoryStoreTableInfo(), nullptr);
    EXPECT_EQ(m_connection.CreatePrimaryKeyIndexInfo(), nullptr);
}

TEST_F(CZxDB2DatabaseConnectionTest, SchemaListAppendsEveryRowAsDelivered)
{
    Connect();
    Script().ExpectStatement(u"SELECT TABLE_SCHEM FROM SYSIBM.SQLSCHEMAS",
                             CAdoRows({u"TABLE_SCHEM"}).Row({u"APP"}).Row({u"SYSIBM "}).Row({u"APP"}));
    CList<CString> lstSchemas;
    // An entry already in the list shows that rows are appended and the list is not cleared.
    // Duplicates and the trailing blank of "SYSIBM " stay as delivered.
    lstSchemas.AddTail(u"KEPT");
    m_connection.GetSchemasList(lstSchemas);
    EXPECT_THAT(Texts(lstSchemas), ElementsAre("KEPT", "APP", "SYSIBM ", "APP"));

    CList<CString> lstDatabases;
    // Nothing is queued for this call, so it must leave the list empty without asking the driver.
    m_connection.GetDatabasesList(lstDatabases);
    EXPECT_THAT(Texts(lstDatabases), IsEmpty());
}

TEST_F(CZxDB2DatabaseConnectionTest, SchemaListReportsTheDriversError)
{
    Connect();
    Script().ExpectStatement(u"SELECT TABLE_SCHEM FROM SYSIBM.SQLSCHEMAS").Fails(u"SQL0551N  no privilege");
    CList<CString> lstSchemas;
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetSchemasList(lstSchemas); }), u"SQL0551N  no privilege");
}

TEST_F(CZxDB2DatabaseConnectionTest, CountUsesTheNameOfTheRole)
{
    Connect();
    // The source role reads SrcName, ORDERS_SRC, and the destination role reads Name, Orders. Both
    // are quoted and qualified with the schema.
    Script()
        .ExpectStatement(u"SELECT count(*) FROM \"APP\".\"ORDERS_SRC\"", CountRows({42}))
        .ExpectStatement(u"SELECT count(*) FROM \"APP\".\"Orders\"", CountRows({7}));
    EXPECT_EQ(m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, nullptr), 42);
    EXPECT_EQ(m_connection.GetRecordsCountTable(&Table(), DBR_DESTINATION, nullptr), 7);
}

TEST_F(CZxDB2DatabaseConnectionTest, CountWithConditionsIgnoresTheUserSql)
{
    Connect();
    CZxDB2FilterInfo filter;
    // The second item, with 1 for both numbers and a NULL value, comes out as OR "NOTE" IS NOT
    // NULL, since a comparison with NULL would match no row. In the first item the quote within
    // the value is doubled.
    filter.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"NAME", 0, CZxVariant(u"O'Brien", DT_TEXT), 0));
    filter.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"NOTE", 1, CZxVariant(DT_TEXT), 1));
    // The user's SQL is switched on as well, yet the expected count is built from the conditions:
    // these win when both are present.
    filter.SetUseSQLQuery(1);
    filter.SetSQLQuery(u"select * from t");
    Script().ExpectStatement(
        u"SELECT count(*) FROM \"APP\".\"ORDERS_SRC\" WHERE \"NAME\"='O''Brien' OR \"NOTE\" IS NOT NULL",
        CountRows({3}));
    EXPECT_EQ(m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, &filter), 3);
}

TEST_F(CZxDB2DatabaseConnectionTest, CountOverUserSqlKeepsItsTextAndMultiRowAnswersGiveZero)
{
    Connect();
    CZxDB2FilterInfo filter;
    // Without conditions the user's SQL becomes a subquery with the alias T, its text unchanged in
    // case and quotes.
    filter.SetUseSQLQuery(1);
    filter.SetSQLQuery(u"select a*2 from t where x = 'a'");
    Script()
        .ExpectStatement(u"SELECT COUNT(*) FROM (select a*2 from t where x = 'a') AS T", CountRows({5}))
        .ExpectStatement(u"SELECT COUNT(*) FROM (select a*2 from t where x = 'a') AS T", CountRows({5, 6}))
        .ExpectStatement(u"SELECT COUNT(*) FROM (select a*2 from t where x = 'a') AS T", CountRows({}));
    // The same statement gets three answers: one row gives its value 5, while two rows and no row
    // both give 0. A caller therefore cannot tell an unusable answer from an empty result.
    EXPECT_EQ(m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, &filter), 5);
    EXPECT_EQ(m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, &filter), 0);
    EXPECT_EQ(m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, &filter), 0);

    // The text stays in the filter but is switched off, so the plain table count is used.
    filter.SetUseSQLQuery(0);
    Script().ExpectStatement(u"SELECT count(*) FROM \"APP\".\"ORDERS_SRC\"", CountRows({9}));
    EXPECT_EQ(m_connection.GetRecordsCountTable(&Table(), DBR_SOURCE, &filter), 9);
}

TEST_F(CZxDB2DatabaseConnectionTest, CountQuotesNamesAndReportsErrors)
{
    Connect();
    // A quote within a name is doubled inside the quoted identifier: Odd"Name becomes "Odd""Name".
    m_table.SetName(u"Odd\"Name");
    Script().ExpectStatement(u"SELECT count(*) FROM \"APP\".\"Odd\"\"Name\"").Fails(u"SQL0204N  undefined name");
    EXPECT_EQ(ErrorMessageOf([&] { m_connection.GetRecordsCountTable(&m_table, DBR_DESTINATION, nullptr); }),
              u"SQL0204N  undefined name");
}

TEST_F(CZxDB2DatabaseConnectionTest, DatabaseInfoReadsEveryTableOfTheSchema)
{
    Connect();
    // The queue fixes the order of reading: the list of tables first, then each table in list
    // order, and the views last.
    Script().ExpectTables(u"APP", {u"ORDERS", u"CUSTOMERS"});
    ExpectTableRead(u"ORDERS", ColumnRows().Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0}),
                    IndexRows(),
                    ForeignKeyRows().Row({u"FK_CUST", u"APP", u"CUSTOMERS", u"A", u"A", u"ID", u"ID"}));
    // CUSTOMERS is read after ORDERS, whose foreign key already refers to it.
    ExpectTableRead(u"CUSTOMERS", ColumnRows().Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0}));
    Script().ExpectStatement(kViewsSql, ViewRows());

    CZxDatabaseInfo* pDatabase = m_connection.GetDatabaseInfo(0, 0);

    ASSERT_NE(pDatabase, nullptr);
    EXPECT_EQ(pDatabase->GetDBType(), DB_DB2);
    EXPECT_THAT(TableNames(*pDatabase), ElementsAre("ORDERS", "CUSTOMERS"));
    CZxTableInfo* pOrders = pDatabase->FindTable(u"ORDERS");
    // A table must point back to the database that holds it.
    EXPECT_EQ(pOrders->GetDatabaseInfo(), pDatabase);
    ASSERT_EQ(pOrders->GetForeignKeyInfos().GetCount(), 1);
    // The key named a table that had not been read yet, so its ID can only be filled in once both
    // tables are there.
    EXPECT_EQ(pOrders->GetForeignKeyInfos().GetHead()->GetRefTableID(), pDatabase->FindTable(u"CUSTOMERS")->GetID());
}

TEST_F(CZxDB2DatabaseConnectionTest, DatabaseInfoKeepsOnlySelectedTablesByExactName)
{
    Connect();
    // The selection goes into the connection's own description; m_info is no longer consulted
    // after Create.
    m_connection.GetDatabaseConnectionInfo()->GetSelectedTables()->SetAt(u"CUSTOMERS", u"CUSTOMERS");
    // Only the list of tables is queued: with 1 as second argument neither columns nor views may
    // be read.
    Script().ExpectTables(u"APP", {u"ORDERS", u"CUSTOMERS"});
    EXPECT_THAT(TableNames(*m_connection.GetDatabaseInfo(0, 1)), ElementsAre("CUSTOMERS"));

    // The old selection has to go first, or CUSTOMERS would still be found. The new one differs
    // from ORDERS in case alone and must match nothing.
    m_connection.GetDatabaseConnectionInfo()->GetSelectedTables()->RemoveAll();
    m_connection.GetDatabaseConnectionInfo()->GetSelectedTables()->SetAt(u"orders", u"orders");
    Script().ExpectTables(u"APP", {u"ORDERS", u"CUSTOMERS"});
    EXPECT_THAT(TableNames(*m_connection.GetDatabaseInfo(0, 1)), IsEmpty());
}

// The schema's views come from SYSCAT.VIEWS, each definition whole, after the tables: a view
// the model cannot hold, or one over a table not read, is left out with one warning.
TEST_F(CZxDB2DatabaseConnectionTest, DatabaseInfoReadsTheSchemasViews)
{
    // It is not passed to any call, so it has to exist before the reading starts in order to catch
    // the warnings.
    CRecordingWarningPort boxes;
    Connect();
    Script().ExpectTables(u"APP", {u"ORDERS"});
    // ORDERS is the one table read, which makes it the one source that a view here can rest on.
    ExpectTableRead(u"ORDERS", ColumnRows().Row({u"TOTAL", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0}));
    Script().ExpectStatement(
        kViewsSql, ViewRows()
                       .Row({u"BIG_ORDERS", u"CREATE VIEW BIG_ORDERS AS SELECT * FROM ORDERS WHERE TOTAL > 100"})
                       .Row({u"BY_CUSTOMER", u"CREATE VIEW BY_CUSTOMER AS SELECT NAME FROM CUSTOMERS"})
                       .Row({u"WITH_CTE", u"CREATE VIEW WITH_CTE AS WITH X AS (SELECT TOTAL FROM ORDERS) SELECT TOTAL FROM X"}));

    CZxDatabaseInfo* pDatabase = m_connection.GetDatabaseInfo(0, 0);

    // BIG_ORDERS stays because its source ORDERS was read. WITH_CTE is refused for its form and
    // BY_CUSTOMER for its source CUSTOMERS. The warning for WITH_CTE comes first although its row
    // is last, so the form is checked for all views before the sources are.
    ASSERT_EQ(pDatabase->GetQueryInfos().GetCount(), 1);
    CZxQueryInfo* pView = pDatabase->GetQueryInfos().GetHead();
    EXPECT_EQ(pView->GetName(), u"BIG_ORDERS");
    EXPECT_EQ(pView->GetQueryText(), u"CREATE VIEW BIG_ORDERS AS SELECT * FROM ORDERS WHERE TOTAL > 100");
    EXPECT_EQ(pView->GetDatabaseInfo(), pDatabase);
    // A warning per view left out.
    EXPECT_THAT(boxes.GetTexts(),
                ElementsAre("The view \"WITH_CTE\" is left out: it holds a common table expression "
                            "(WITH ... AS), which cannot be converted.",
                            "The view \"BY_CUSTOMER\" is left out: its source \"CUSTOMERS\" is not among the "
                            "selected tables and views."));
}

TEST_F(CZxDB2DatabaseConnectionTest, EmptySchemaGivesADatabaseWithoutTables)
{
    Connect();
    // The views are asked for even when the list of tables is empty.
    Script().ExpectTables(u"APP", {}).ExpectStatement(kViewsSql, ViewRows());
    CZxDatabaseInfo* pDatabase = m_connection.GetDatabaseInfo(0, 0);
    EXPECT_EQ(pDatabase->GetTableCount(), 0);
    // The database takes its name from the connection's description, so it has one even without
    // tables.
    EXPECT_EQ(pDatabase->GetName(), u"SAMPLE");
}

TEST_F(CZxDB2DatabaseConnectionTest, CloseForgetsTheDescriptionAndTheConnection)
{
    Connect();
    m_connection.Close();
    EXPECT_EQ(m_connection.GetDatabaseConnectionInfo(), nullptr);
    EXPECT_EQ(m_connection.GetDB2(), nullptr);
    // With the description gone there is no name left to compare, just as before the first Create.
    EXPECT_FALSE(m_connection.ExistDB(u"SAMPLE"));
    // The same object can be opened again after Close.
    Connect();
    EXPECT_TRUE(m_connection.ExistDB(u"SAMPLE"));
}
} // namespace
