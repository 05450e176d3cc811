/*
 * Checks how CAdoOdbcConnection opens, runs statements, reports errors and lists tables. The tests
 * written with TEST make their own connection and need no server; those written with TEST_P use
 * the one the fixture has opened, once for each database. Failed connects go through
 * ExpectOpenFails, which wants the driver's text in the error but not the password given. Tests
 * that close the connection or make objects without CreateTable have to leave things so that
 * TearDown still works.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CAdoDriverTest.h"
#include "CAdoException.h"

namespace
{
const char* const SECRET = "Secret-4711";

// Sorted and in upper case because the order of the list is not under test and databases fold
// unquoted names differently: PostgreSQL to lower case, DB2 to upper case.
std::vector<std::string> SortedUpper(const CList<CString>& lstNames)
{
    std::vector<std::string> names;
    for (POSITION pos = lstNames.GetHeadPosition(); pos != nullptr;)
    {
        CString strName = lstNames.GetNext(pos);
        names.push_back(strName.MakeUpper().ToUtf8());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The connection string with one keyword's value replaced, or added when it is missing.
CString WithKeyword(const CString& strConnection, const CString& strKeyword, const CString& strValue)
{
    CString strResult;
    int nStart = 0;
    // Tokenize moves nStart past each piece and sets it to -1 when none is left, which ends the
    // loop.
    for (CString strPair = strConnection.Tokenize(u";", nStart); nStart >= 0; strPair = strConnection.Tokenize(u";", nStart))
    {
        // The keyword is compared trimmed and in any case, so an existing "pwd=x" is left out when
        // Pwd is set.
        if (strPair.Left(strPair.Find(u'=')).Trim().CompareNoCase(strKeyword) != 0)
        {
            strResult += strPair + u";";
        }
    }
    // Old occurrences were dropped above, so the keyword stands once, at the end:
    // "Driver=SQLite3;" with Database set to "x" becomes "Driver=SQLite3;Database=x;".
    return strResult + strKeyword + u"=" + strValue + u";";
}

void ExpectOpenFails(const CString& strConnectionString, const std::string& strDriverText)
{
    CAdoOdbcConnection connection;
    try
    {
        connection.Open(strConnectionString);
        FAIL() << "the connection must not open";
    }
    catch (const CAdoException& e)
    {
        const std::string strMessage = e.GetErrMessage().ToUtf8();
        EXPECT_NE(std::string::npos, strMessage.find(strDriverText)) << strMessage;
        EXPECT_EQ(std::string::npos, strMessage.find(SECRET)) << "the connection string leaked: " << strMessage;
        EXPECT_EQ(5, e.GetSqlState().GetLength()) << strMessage;
    }
    EXPECT_FALSE(connection.IsOpen());
}
}

class CAdoOdbcConnectionTest : public CAdoDriverTest
{
};

// No driver gets loaded under this name, so the error comes from unixODBC's driver manager, whose
// messages start with this prefix.
TEST(CAdoOdbcConnectionNoServerTest, UnknownDriverFailsWithTheDriverManagerText)
{
    ExpectOpenFails(CString(u"Driver=Orvane No Such Driver;Pwd=") + CString(SECRET) + u";", "[unixODBC][Driver Manager]");
}

TEST(CAdoOdbcConnectionNoServerTest, ClosedConnectionRefusesEveryStatement)
{
    CAdoOdbcConnection connection;
    CList<CString> lstNames;
    // A connection that was never opened counts as closed, for listing tables as well as for
    // statements.
    const std::vector<std::function<void()>> calls = {
        [&] { connection.Execute(u"SELECT 1"); },
        [&] { connection.ExecuteSQL(u"DELETE FROM T"); },
        [&] { connection.CreateCommand(u"DELETE FROM T"); },
        [&] { connection.GetTableNames(u"S", lstNames); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        try
        {
            calls[i]();
            ADD_FAILURE() << "call " << i << " ran on a closed connection";
        }
        catch (const CAdoException& e)
        {
            EXPECT_EQ(ADO_ERROR_OBJECT_CLOSED, e.GetErrNumber()) << "call " << i;
        }
    }
}

TEST_P(CAdoOdbcConnectionTest, ConnectErrorCarriesTheDriverText)
{
    // SQLite needs no more than its driver here, since the database is set below. For a server the
    // configured string is kept except for the database and the password.
    const CString strGood = Database().pszEnvironment == nullptr ? CString(u"Driver=SQLite3;") : ConnectionString();
    // SQLite would create a missing file, so the path goes through a missing folder, which it does
    // not create.
    const CString strMissing = Database().pszEnvironment == nullptr ? u"/orvane-no-such-folder/x.db" : u"orvane_no_such_database";
    const CString strBad = WithKeyword(WithKeyword(strGood, u"Database", strMissing), u"Pwd", CString(SECRET));
    ExpectOpenFails(strBad, Database().pszDriverText);
}

TEST_P(CAdoOdbcConnectionTest, StatementsReportRowsOrChangedRowCounts)
{
    CreateTable(u"ado_counts", u"id INTEGER NOT NULL, name VARCHAR(20)");
    EXPECT_EQ(3, m_connection.ExecuteSQL(u"INSERT INTO ado_counts (id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    EXPECT_EQ(2, m_connection.ExecuteSQL(u"UPDATE ado_counts SET name = 'x' WHERE id >= 2"));
    EXPECT_EQ(0, m_connection.ExecuteSQL(u"UPDATE ado_counts SET name = 'y' WHERE id > 10"));

    // A statement without a result set still yields a recordset: no fields, no records, and BOF
    // and EOF both true.
    std::unique_ptr<IAdoRecordset> pNoRows = m_connection.Execute(u"DELETE FROM ado_counts WHERE id = 1");
    EXPECT_EQ(0, pNoRows->GetFieldCount());
    EXPECT_TRUE(pNoRows->IsBOF());
    EXPECT_TRUE(pNoRows->IsEOF());
    EXPECT_EQ(0, pNoRows->GetRecordCount());

    EXPECT_EQ((std::vector<std::string>{"2", "3"}), ColumnTexts(u"SELECT id, name FROM ado_counts ORDER BY id", 0));
    EXPECT_EQ((std::vector<std::string>{"x", "x"}), ColumnTexts(u"SELECT id, name FROM ado_counts ORDER BY id", 1));
}

TEST_P(CAdoOdbcConnectionTest, FailingStatementCarriesDiagnosticsAndLeavesTheConnectionUsable)
{
    try
    {
        m_connection.Execute(u"SELECT * FROM ado_no_such_table");
        FAIL() << "a missing table must fail";
    }
    catch (const CAdoException& e)
    {
        // The name is compared in lower case because a database may report it folded to upper
        // case. MakeLower changes the string itself, hence the copy.
        CString strMessage = e.GetErrMessage();
        EXPECT_GE(strMessage.MakeLower().Find(u"ado_no_such_table"), 0) << e.what();
        EXPECT_EQ(5, e.GetSqlState().GetLength());
        EXPECT_FALSE(e.GetRecords().empty());
    }
    // Shows that the error left no broken transaction behind; PostgreSQL refuses further
    // statements in one until it is rolled back.
    CreateTable(u"ado_after_error", u"x INTEGER");
    EXPECT_EQ(1, m_connection.ExecuteSQL(u"INSERT INTO ado_after_error (x) VALUES (1)"));
}

TEST_P(CAdoOdbcConnectionTest, FailureLaterInABatchIsNotReportedAsSuccess)
{
    CreateTable(u"ado_batch", u"x INTEGER");
    // The first INSERT is valid, so a look at its result alone would report one changed row. The
    // error of the second must come out as well.
    EXPECT_THROW(m_connection.ExecuteSQL(u"INSERT INTO ado_batch (x) VALUES (1); INSERT INTO ado_no_such_table (x) VALUES (2)"),
                 CAdoException);
}

TEST_P(CAdoOdbcConnectionTest, RecordsetOutlivesItsConnection)
{
    CreateTable(u"ado_outlive", u"id INTEGER");
    m_connection.ExecuteSQL(u"INSERT INTO ado_outlive (id) VALUES (1), (2), (3)");
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT id FROM ado_outlive ORDER BY id");
    // No record has been asked for yet, so all three must be available without the connection.
    m_connection.Close();
    EXPECT_EQ(3, pRows->GetRecordCount());
    pRows->MoveLast();
    EXPECT_EQ(3, pRows->GetValue(0).GetInteger());
    // Opened again for TearDown, which drops the tables only on an open connection.
    m_connection.Open(ConnectionString());
}

TEST_P(CAdoOdbcConnectionTest, TableListOfOneSchemaIsExact)
{
    // The prefixes are empty for a database without these schemas, and the four objects then land
    // side by side.
    const CString strTeTs = Database().pszTeTsSchema ? CString(Database().pszTeTsSchema) + u"." : CString();
    const CString strTests = Database().pszTestsSchema ? CString(Database().pszTestsSchema) + u"." : CString();
    // The view goes before the table it reads, and the schemas go last, because RESTRICT refuses
    // to drop one that still holds objects.
    auto dropAll = [&]
    {
        ExecuteIgnoringErrors(u"DROP VIEW " + strTests + u"ado_v1");
        ExecuteIgnoringErrors(u"DROP TABLE " + strTests + u"ado_b1");
        ExecuteIgnoringErrors(u"DROP TABLE " + strTeTs + u"ado_a1");
        ExecuteIgnoringErrors(u"DROP TABLE " + strTeTs + u"ado_a2");
        if (Database().pszTeTsSchema)
        {
            ExecuteIgnoringErrors(CString(u"DROP SCHEMA ") + Database().pszTeTsSchema + u" RESTRICT");
            ExecuteIgnoringErrors(CString(u"DROP SCHEMA ") + Database().pszTestsSchema + u" RESTRICT");
        }
    };
    // Clears what a stopped run left, on which the CREATE statements would fail. TearDown does not
    // know these objects, as they are not made with CreateTable.
    dropAll();
    if (Database().pszTeTsSchema)
    {
        m_connection.ExecuteSQL(CString(u"CREATE SCHEMA ") + Database().pszTeTsSchema);
        m_connection.ExecuteSQL(CString(u"CREATE SCHEMA ") + Database().pszTestsSchema);
    }
    m_connection.ExecuteSQL(u"CREATE TABLE " + strTeTs + u"ado_a1 (x INTEGER)");
    m_connection.ExecuteSQL(u"CREATE TABLE " + strTeTs + u"ado_a2 (x INTEGER)");
    m_connection.ExecuteSQL(u"CREATE TABLE " + strTests + u"ado_b1 (x INTEGER)");
    m_connection.ExecuteSQL(u"CREATE VIEW " + strTests + u"ado_v1 AS SELECT x FROM " + strTests + u"ado_b1");

    const CString strTeTsSchema = Database().pszTeTsSchema ? Database().pszTeTsSchema : u"";
    const CString strTestsSchema = Database().pszTestsSchema ? Database().pszTestsSchema : u"";
    CList<CString> lstTeTs, lstTests, lstTestsAndViews;
    // Without a list of types only tables are returned: ado_v1 must be missing from lstTests and
    // appear once VIEW is asked for.
    m_connection.GetTableNames(strTeTsSchema, lstTeTs);
    m_connection.GetTableNames(strTestsSchema, lstTests);
    m_connection.GetTableNames(strTestsSchema, u"TABLE,VIEW", lstTestsAndViews);
    // The lists are filled by now, so the objects can go before the results are compared.
    dropAll();

    if (Database().pszTeTsSchema)
    {
        // "_" in "te_ts" is a pattern character to SQLTables and would match "tests" too.
        EXPECT_EQ((std::vector<std::string>{"ADO_A1", "ADO_A2"}), SortedUpper(lstTeTs));
        EXPECT_EQ((std::vector<std::string>{"ADO_B1"}), SortedUpper(lstTests));
        EXPECT_EQ((std::vector<std::string>{"ADO_B1", "ADO_V1"}), SortedUpper(lstTestsAndViews));
    }
    else
    {
        // Without schemas the tables cannot be told apart by owner, so ado_a1 and ado_a2 appear
        // beside ado_b1.
        EXPECT_EQ((std::vector<std::string>{"ADO_A1", "ADO_A2", "ADO_B1"}), SortedUpper(lstTests));
        EXPECT_EQ((std::vector<std::string>{"ADO_A1", "ADO_A2", "ADO_B1", "ADO_V1"}), SortedUpper(lstTestsAndViews));
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, CAdoOdbcConnectionTest, ::testing::ValuesIn(CAdoTestDatabase::All()), DatabaseName);
