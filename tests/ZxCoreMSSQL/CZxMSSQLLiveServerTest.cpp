/*
 * Runs the SQL Server classes against a live server and checks what comes back: table structure,
 * rows with their identity values, the history written by triggers, and view definitions. The
 * fixture turns the connection string into a connection info, connects, clears leftovers and makes
 * a table set on that connection, from which the tests open their tables and recordsets. Most test
 * data is made by plain SQL through ExecuteSQL, and TearDown drops it again, also after a failed
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CAdoValue.h"
#include "CMSSQLOdbcDriver.h"
#include "CRecordingWarningPort.h"
#include "history/CZxHistoryTable.h"
#include "history/CZxKeyFragment.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLRecordset.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableInfo.h"
#include "CZxMSSQLTableSet.h"
#include "query/CZxQueryInfo.h"
#include "values/CZxVariant.h"

// Against a real SQL Server, only when ORVANE_TEST_MSSQL holds an ODBC connection string to
// one, e.g. "Driver=ODBC Driver 18 for SQL Server;Server=db;Port=1433;Database=test;UID=sa;
// PWD=secret;Encrypt=No;"; otherwise every test reports itself skipped. The tests work in
// schema dbo with tables named orvane_live_*, which they drop before and after.
namespace
{
// Splits at semicolons, then each item at its first equals sign, so a value may itself hold one.
// Keys match in any case, and braces and spaces around the value fall away: "Driver={ODBC Driver
// 18 for SQL Server}" gives "ODBC Driver 18 for SQL Server". A key that does not occur gives an
// empty string.
CString ItemOf(const CString& strConnection, const CString& strKey)
{
    int nStart = 0;
    for (CString strItem = strConnection.Tokenize(u";", nStart); nStart >= 0; strItem = strConnection.Tokenize(u";", nStart))
    {
        const int nEquals = strItem.Find(u'=');
        if (nEquals > 0 && strItem.Left(nEquals).Trim().CompareNoCase(strKey) == 0)
            return strItem.Mid(nEquals + 1).Trim(u"{} ");
    }
    return CString();
}

class CZxMSSQLLiveServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* pszConnection = std::getenv("ORVANE_TEST_MSSQL");
        // GTEST_SKIP returns from SetUp at once, but TearDown still runs and has to allow for a
        // connection that was never created.
        if (pszConnection == nullptr || *pszConnection == '\0')
            GTEST_SKIP() << "ORVANE_TEST_MSSQL is not set";
        const CString strConnection = CString::FromUtf8(pszConnection);
        m_pDriver = std::make_unique<CMSSQLOdbcDriver>(ItemOf(strConnection, u"Driver"));
        CString strServer = ItemOf(strConnection, u"Server");
        // The server may carry its port after a comma: "tcp:db,1433" becomes host "db" and port
        // "1433". Without a comma the Port item is used, and with neither no port is set, as
        // std::stoi would throw on an empty text.
        strServer.Replace(u"tcp:", u"");
        const int nComma = strServer.Find(u',');
        m_info.SetHostName(nComma < 0 ? strServer : strServer.Left(nComma));
        const CString strPort = nComma < 0 ? ItemOf(strConnection, u"Port") : strServer.Mid(nComma + 1);
        if (!strPort.IsEmpty())
            m_info.SetHostPort(std::stoi(strPort.ToUtf8()));
        m_info.SetDatabaseName(ItemOf(strConnection, u"Database"));
        m_info.SetUserName(ItemOf(strConnection, u"UID"));
        m_info.SetUserPass(ItemOf(strConnection, u"PWD"));
        // Only "Yes", in any case of letters, turns encryption on; a missing item or another word
        // leaves it off.
        m_info.SetEncryptType(ItemOf(strConnection, u"Encrypt").CompareNoCase(u"Yes") == 0
                                  ? CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON
                                  : CZxMSSQLDatabaseConnectionInfo::ENCRYPT_OFF);
        m_info.SetSchema(u"dbo");
        m_connection.Create(&m_info);
        // Leftovers of an interrupted run go before the table set is made, because making it lists
        // the tables of the schema.
        DropTables();
        m_tableSet.Create(&m_connection);
    }

    void TearDown() override
    {
        if (m_connection.GetDatabaseConnectionInfo() != nullptr)
            DropTables();
    }

    void DropTables()
    {
        // DROP fails on an object that does not exist, so each one is guarded by OBJECT_ID.
        for (const char16_t* pszView : {u"orvane_live_ranked", u"orvane_live_view"})
            m_connection.ExecuteSQL(u"IF OBJECT_ID(N'dbo." + CString(pszView) + u"') IS NOT NULL DROP VIEW dbo." + pszView);
        // history_store is dropped as well, so the target database must not hold one that is still
        // needed.
        for (const char16_t* pszTable : {u"orvane_live_copy", u"orvane_live_items", u"orvane_live_keyed", u"history_store"})
            m_connection.ExecuteSQL(u"IF OBJECT_ID(N'dbo." + CString(pszTable) + u"') IS NOT NULL DROP TABLE dbo." + pszTable);
    }

    // Members are destroyed in reverse order: the table set before the connection it uses, and the
    // connection before the info whose address it was given.
    std::unique_ptr<CMSSQLOdbcDriver> m_pDriver;
    CZxMSSQLDatabaseConnectionInfo m_info;
    CZxMSSQLDatabaseConnection m_connection;
    CZxMSSQLTableSet m_tableSet;
};

TEST_F(CZxMSSQLLiveServerTest, StructureRowsAndIdentityValuesRoundTrip)
{
    // The identity starts at 100 and steps by 5, so the two rows below get 100 and 105. The
    // primary key is nonclustered, which leaves the one clustered index a table may have to price.
    m_connection.ExecuteSQL(u"CREATE TABLE dbo.orvane_live_items (id INT IDENTITY(100,5) NOT NULL, "
                            u"name NVARCHAR(40) NULL DEFAULT N'it''s', price DECIMAL(19,4) NOT NULL, "
                            u"at DATETIME2(7) NULL, uid UNIQUEIDENTIFIER NULL, data VARBINARY(MAX) NULL, "
                            u"CONSTRAINT PK_orvane_live_items PRIMARY KEY NONCLUSTERED (id))");
    m_connection.ExecuteSQL(u"CREATE CLUSTERED INDEX ix_orvane_live_price ON dbo.orvane_live_items (price)");
    // These values show up a lossy conversion: 18 significant digits are more than a double holds
    // exactly, the time uses all seven decimals, and the binary starts with a zero byte. The
    // explicit NULL for name stays NULL, as a default applies only to a column left out.
    m_connection.ExecuteSQL(u"INSERT INTO dbo.orvane_live_items (name, price, at, uid, data) VALUES "
                            u"(N'Zoë ''q''', 12345678901234.5678, '2024-02-29 13:14:15.1234567', "
                            u"'6F9619FF-8B86-D011-B42D-00C04FC964FF', 0x0027FF), (NULL, 0, NULL, NULL, NULL)");
    CZxMSSQLTable source;
    source.Create(&m_tableSet, u"orvane_live_items", u"dbo", 0);
    auto* pId = static_cast<CZxMSSQLFieldInfo*>(source.GetTableInfo()->GetFieldInfoByName(u"id"));
    EXPECT_EQ(pId->GetSQLTypeString(), u"INT IDENTITY(100,5) NOT NULL");

    // Structure round trip: the table made again under another name reads back the same.
    std::unique_ptr<CZxMSSQLTableInfo> pCopy(static_cast<CZxMSSQLTableInfo*>(source.GetTableInfo()->Clone(0)));
    pCopy->SetName(u"orvane_live_copy");
    m_tableSet.AddTableEx(pCopy.get(), TRUE);
    CZxMSSQLTable copy;
    copy.Create(&m_tableSet, u"orvane_live_copy", u"dbo", 0);
    EXPECT_EQ(copy.GetFieldCount(), source.GetFieldCount());
    EXPECT_EQ(static_cast<CZxMSSQLFieldInfo*>(copy.GetTableInfo()->GetFieldInfoByName(u"id"))->GetSQLTypeString(),
              u"INT IDENTITY(100,5) NOT NULL");

    // Rows round trip with the identity values kept.
    CZxMSSQLRecordset reader;
    reader.Create(&source, nullptr, 1);
    CZxMSSQLRecordset writer;
    writer.Create(&copy, nullptr, 1);
    std::vector<std::vector<CZxVariant>> rows;
    // One call asks for up to 100 rows, enough for the two here. The values are copied out because
    // the writer takes all rows together, after the reader has moved on.
    for (reader.GetNextRecordset(&source, nullptr, 100); !reader.GetEOF(); reader.MoveNext())
    {
        std::vector<CZxVariant>& row = rows.emplace_back();
        for (int i = 0; i < reader.GetFieldCount(); ++i)
            row.push_back(*reader.GetFieldValue(i));
    }
    ASSERT_EQ(rows.size(), 2u);
    CZxBulkRows bulk;
    // bulk holds pointers into the vectors of rows, so rows must stay unchanged until Update has
    // run.
    for (auto& row : rows)
    {
        writer.AddBulk(row.data());
        bulk.push_back(row.data());
    }
    writer.SetBulkRows(bulk);
    writer.Update(1);
    CZxMSSQLRecordset check;
    check.Create(&copy, nullptr, 1);
    std::size_t nRow = 0;
    for (check.GetNextRecordset(&copy, nullptr, 100); !check.GetEOF(); check.MoveNext(), ++nRow)
    {
        // An extra row would index past the end of rows, so it stops the test; a missing one shows
        // in the count after the loop.
        ASSERT_LT(nRow, rows.size());
        for (int i = 0; i < check.GetFieldCount(); ++i)
            EXPECT_TRUE(check.GetFieldValue(i)->operator==(rows[nRow][static_cast<std::size_t>(i)])) << "column " << i;
    }
    EXPECT_EQ(nRow, rows.size());
}
// The three triggers installed on a real server: each change of a row with an awkward key leaves
// one history row whose key text reads back as the key, marked inserted (1), then deleted (3).
TEST_F(CZxMSSQLLiveServerTest, TriggersRecordEachChangeInTheHistoryStore)
{
    std::unique_ptr<CZxTableInfo> pHistory = CZxHistoryTable::Assemble(m_connection);
    ASSERT_NE(pHistory, nullptr);
    // The history table must exist before the first change of a row, because the triggers write
    // into it.
    m_tableSet.AddTableEx(pHistory.get(), TRUE);
    m_connection.ExecuteSQL(u"CREATE TABLE dbo.orvane_live_keyed (code NVARCHAR(20) NOT NULL PRIMARY KEY, "
                            u"name NVARCHAR(40) NULL)");
    CZxMSSQLTable table;
    table.Create(&m_tableSet, u"orvane_live_keyed", u"dbo", 0);
    const CString names[] = {u"i_orvane_live_keyed", u"u_orvane_live_keyed", u"d_orvane_live_keyed"};
    table.CreateInsertTrigger(names[0], FALSE);
    table.CreateUpdateTrigger(names[1], FALSE);
    table.CreateDeleteTrigger(names[2], FALSE);
    for (const CString& strName : names)
        EXPECT_TRUE(table.IsExistTrigger(strName)) << strName.ToUtf8();

    // Reads the history anew at each call. The recordset is released when the lambda returns,
    // before the next statement is sent.
    const auto history = [&] {
        std::vector<std::pair<CString, LONGLONG>> rows;
        std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(
            u"SELECT pk_date_src, record_state FROM dbo.history_store WHERE table_name = N'orvane_live_keyed'");
        for (; !pRows->IsEOF(); pRows->MoveNext())
            rows.emplace_back(CAdoValue::AsText(pRows->GetValue(0)), CAdoValue::AsInteger(pRows->GetValue(1)));
        return rows;
    };
    const CString strKey = u"a <&> _5_5_5_";
    // ASSERT_TRUE cannot be used in a lambda that returns a value, so a failed parse is reported
    // and the comparison still runs.
    const auto keyOf = [](const CString& strFragment) {
        CZxKeyFragment::CParts parts;
        EXPECT_TRUE(CZxKeyFragment::Parse(strFragment, parts)) << strFragment.ToUtf8();
        return parts;
    };
    m_connection.ExecuteSQL(u"INSERT INTO dbo.orvane_live_keyed VALUES (N'a <&> _5_5_5_', N'x')");
    m_connection.ExecuteSQL(u"UPDATE dbo.orvane_live_keyed SET name = N'y'");
    auto rows = history();
    // The update of a row already marked inserted adds no second history row and leaves the mark
    // at 1.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(keyOf(rows[0].first), (CZxKeyFragment::CParts{{u"code", strKey}}));
    EXPECT_EQ(rows[0].second, 1);
    m_connection.ExecuteSQL(u"DELETE FROM dbo.orvane_live_keyed");
    rows = history();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, 3);

    for (const CString& strName : names)
    {
        table.DropTrigger(strName);
        EXPECT_FALSE(table.IsExistTrigger(strName)) << strName.ToUtf8();
    }
}
// Keys whose texts are longer than the history's key column, alike in its first 322 characters:
// the user's writes succeed, each key keeps its own history row with the whole key in
// "pk_date_src" and a distinct long-key mark in "pk_date_dest", and a later change of a key
// finds its row again.
TEST_F(CZxMSSQLLiveServerTest, KeysTooLongForTheHistoryKeyColumnAreKeptWholeAndMarked)
{
    std::unique_ptr<CZxTableInfo> pHistory = CZxHistoryTable::Assemble(m_connection);
    ASSERT_NE(pHistory, nullptr);
    m_tableSet.AddTableEx(pHistory.get(), TRUE);
    // 400 characters of NVARCHAR take 800 bytes, within the 900 that SQL Server allows a clustered
    // key; the keys used here have 391 characters.
    m_connection.ExecuteSQL(u"CREATE TABLE dbo.orvane_live_keyed (code NVARCHAR(400) NOT NULL PRIMARY KEY, "
                            u"name NVARCHAR(40) NULL)");
    CZxMSSQLTable table;
    table.Create(&m_tableSet, u"orvane_live_keyed", u"dbo", 0);
    table.CreateInsertTrigger(u"i_orvane_live_keyed", FALSE);
    table.CreateUpdateTrigger(u"u_orvane_live_keyed", FALSE);
    table.CreateDeleteTrigger(u"d_orvane_live_keyed", FALSE);

    const CString strPrefix(std::u16string(390, u'&').c_str());
    // SQL Server fires a trigger once per statement, so the insert trigger meets two keys in one
    // run, and so does the update trigger. The DELETE takes only the key ending in 2.
    m_connection.ExecuteSQL(u"INSERT INTO dbo.orvane_live_keyed VALUES (REPLICATE(N'&', 390) + N'1', N'x'), "
                            u"(REPLICATE(N'&', 390) + N'2', N'x')");
    m_connection.ExecuteSQL(u"UPDATE dbo.orvane_live_keyed SET name = N'y'");
    m_connection.ExecuteSQL(u"DELETE FROM dbo.orvane_live_keyed WHERE code LIKE N'%2'");
    struct CRow
    {
        CString strKey;
        CString strStored;
        LONGLONG nState;
    };
    std::vector<CRow> rows;
    // Ordered by state, the key still in the table (1) comes before the deleted one (3), which
    // fixes the order of the arrays below.
    std::unique_ptr<IAdoRecordset> pRows =
        m_connection.Execute(u"SELECT pk_date_src, pk_date_dest, record_state FROM dbo.history_store "
                             u"WHERE table_name = N'orvane_live_keyed' ORDER BY record_state");
    for (; !pRows->IsEOF(); pRows->MoveNext())
        rows.push_back({CAdoValue::AsText(pRows->GetValue(0)), CAdoValue::AsText(pRows->GetValue(1)),
                        CAdoValue::AsInteger(pRows->GetValue(2))});
    ASSERT_EQ(rows.size(), 2u);
    const LONGLONG states[] = {1, 3};
    const char16_t* endings[] = {u"1", u"2"};
    for (std::size_t n = 0; n < rows.size(); ++n)
    {
        CZxKeyFragment::CParts parts;
        ASSERT_TRUE(CZxKeyFragment::Parse(rows[n].strKey, parts)) << rows[n].strKey.ToUtf8();
        EXPECT_EQ(parts, (CZxKeyFragment::CParts{{u"code", strPrefix + endings[n]}}));
        EXPECT_TRUE(CZxKeyFragment::IsLongKeyMark(rows[n].strStored)) << rows[n].strStored.ToUtf8();
        EXPECT_EQ(rows[n].nState, states[n]);
    }
    // The mark is part of the history's primary key, so equal marks would make the two rows
    // collide.
    EXPECT_NE(rows[0].strStored, rows[1].strStored);
}
} // namespace

// The views of the schema come from sys.sql_modules: one the model holds is read whole over its
// table, one with a window function is left out with its warning.
TEST_F(CZxMSSQLLiveServerTest, ViewsAreReadFromTheirDefinitions)
{
    CRecordingWarningPort boxes;
    m_connection.ExecuteSQL(u"CREATE TABLE dbo.orvane_live_items (id INT NOT NULL PRIMARY KEY, name NVARCHAR(40) NULL)");
    // SQL Server wants CREATE VIEW to be alone in its batch, so each view is sent by its own call.
    m_connection.ExecuteSQL(u"CREATE VIEW dbo.orvane_live_view AS SELECT id, name + N'!' AS loud FROM dbo.orvane_live_items WHERE id > 1");
    m_connection.ExecuteSQL(u"CREATE VIEW dbo.orvane_live_ranked AS SELECT id, RANK() OVER (ORDER BY id) AS r FROM dbo.orvane_live_items");
    // Set before GetDatabaseInfo, because that call builds the model.
    m_connection.GetDatabaseConnectionInfo()->GetSelectedTables()->SetAt(u"orvane_live_items", u"");

    CZxDatabaseInfo& database = *m_connection.GetDatabaseInfo(0, FALSE);

    CZxQueryInfo* pView = database.FindQueryBySrcName(u"orvane_live_view");
    ASSERT_NE(pView, nullptr);
    EXPECT_NE(pView->GetQueryText().Find(u"WHERE id > 1"), -1);
    CString strID;
    // The view lists its source by schema and name, and the ID stored there must be that of the
    // table in the same model.
    ASSERT_TRUE(pView->GetSources().Lookup(u"dbo.orvane_live_items", strID));
    EXPECT_EQ(strID, database.FindTableBySrcName(u"orvane_live_items")->GetID());
    EXPECT_EQ(database.FindQueryBySrcName(u"orvane_live_ranked"), nullptr);
    ASSERT_EQ(boxes.GetTexts().size(), 1u);
    EXPECT_NE(boxes.GetTexts()[0].find("The view \"orvane_live_ranked\" is left out: it holds a window function (OVER)"),
              std::string::npos);
}
