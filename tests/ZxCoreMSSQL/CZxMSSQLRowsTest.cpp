#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "CMSSQLLiveDatabase.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "CZxMSSQLRecordset.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableSet.h"
#include "values/CZxVariant.h"

// Rows read through real drivers: a table of 100 001 rows read whole in pages and in key ranges,
// each way proven by count and checksums to give every row exactly once.
namespace
{
constexpr long ROWS = 100001;

struct CRowsDatabase
{
    const char* pszName;
    std::string (*fnMissing)();  // what the run lacks to reach it, empty when nothing
    std::unique_ptr<CMSSQLLiveDatabase> (*fnOpen)(CTempFolder& folder);
    const char16_t* pszFill;    // fills table "numbers" (id, v, s) with ids 1 to ROWS
    const char16_t* pszKeys;    // the key list the ranges are ordered by
};

std::unique_ptr<CMSSQLLiveDatabase> OpenSqlite(CTempFolder& folder)
{
    return CMSSQLLiveDatabase::SqliteFile(folder.PathText("rows.sqlite"));
}

std::unique_ptr<CMSSQLLiveDatabase> OpenPostgres(CTempFolder&)
{
    return CMSSQLLiveDatabase::Postgres(u"mssql_rows");
}

// Sums over the rows seen: their number, the ids and the squares of the ids (which together
// tell a lost row from a duplicated one), and the lengths of the texts.
struct CChecksum
{
    long nRows = 0;
    long long nIds = 0;
    long long nSquares = 0;
    long long nTextLength = 0;

    void Add(CZxMSSQLRecordset& rows) { Add(*rows.GetFieldValue(0), *rows.GetFieldValue(2)); }
    void Add(const CZxVariant& id, const CZxVariant& text)
    {
        const long long nId = id.GetInt64();
        ++nRows;
        nIds += nId;
        nSquares += nId * nId;
        nTextLength += CString(text.GetWString()).GetLength();
    }
    bool operator==(const CChecksum&) const = default;
    friend void PrintTo(const CChecksum& sum, std::ostream* pOut)
    {
        *pOut << sum.nRows << " rows, ids " << sum.nIds << ", squares " << sum.nSquares << ", text " << sum.nTextLength;
    }
};

CChecksum Expected()
{
    CChecksum sum;
    for (long long i = 1; i <= ROWS; ++i)
    {
        ++sum.nRows;
        sum.nIds += i;
        sum.nSquares += i * i;
        sum.nTextLength += static_cast<long long>(std::to_string(i).size()) + 4;
    }
    return sum;
}

class CZxMSSQLRowsTest : public ::testing::TestWithParam<CRowsDatabase>
{
protected:
    void SetUp() override
    {
        ORVANE_REQUIRE_TOOL(GetParam().fnMissing());
        m_pDatabase = GetParam().fnOpen(m_folder);
        ASSERT_NE(m_pDatabase, nullptr);
        m_pDatabase->Execute(u"CREATE TABLE " + m_pDatabase->Qualified(u"numbers") +
                             u" (id INT NOT NULL PRIMARY KEY, v INT, s VARCHAR(40))");
        CString strFill = GetParam().pszFill;
        strFill.Replace(u"INSERT INTO numbers", u"INSERT INTO " + m_pDatabase->Qualified(u"numbers"));
        m_pDatabase->Execute(strFill);
        m_pConnection = m_pDatabase->Connect();
        m_tableSet.Create(m_pConnection.get());
        m_table.Create(&m_tableSet, u"numbers", m_tableSet.GetTableSchema(), 0);
    }

    CTempFolder m_folder;
    std::unique_ptr<CMSSQLLiveDatabase> m_pDatabase;
    std::unique_ptr<CZxMSSQLDatabaseConnection> m_pConnection;
    CZxMSSQLTableSet m_tableSet;
    CZxMSSQLTable m_table;
};

TEST_P(CZxMSSQLRowsTest, WholeTableInPagesGivesEveryRowOnce)
{
    CZxMSSQLRecordset rows;
    rows.Create(&m_table, nullptr, 1);
    rows.SetQuantizationParameters(4000);
    EXPECT_EQ(rows.GetRecordCount(), ROWS);
    CChecksum sum;
    int nPages = 0;
    // As the engine reads: a page, its rows, the next page; bounded by the count taken before.
    while (sum.nRows < ROWS)
    {
        rows.GetNextRecordset(&m_table, nullptr, 5000);
        if (rows.GetEOF())
            break;
        ++nPages;
        for (; !rows.GetEOF(); rows.MoveNext())
            sum.Add(rows);
    }
    EXPECT_EQ(sum, Expected());
    // The limit of SetQuantizationParameters caps the page asked for.
    EXPECT_EQ(nPages, (ROWS + 3999) / 4000);
    rows.GetNextRecordset(&m_table, nullptr, 5000);
    EXPECT_TRUE(rows.GetEOF());
}

// As a row copy reads ahead: the values taken into values of their own that serve every row.
// A value taken stays the recordset's to give, one asked for before it is taken is the same, and
// a position past the row's last is set empty.
TEST_P(CZxMSSQLRowsTest, ValuesTakenAreTheRowsAndStayTheRecordsets)
{
    CZxMSSQLRecordset rows;
    rows.Create(&m_table, nullptr, 1);
    std::vector<CZxVariant> values = {CZxVariant(u"stale", DT_TEXT), CZxVariant(u"unread", DT_TEXT),
                                      CZxVariant(u"a longer stale text than any row has", DT_TEXT),
                                      CZxVariant(u"past the row", DT_TEXT)};
    const std::vector<std::size_t> positions = {0, 2, 3};
    CChecksum sum;
    for (rows.GetNextRecordset(&m_table, nullptr, ROWS); !rows.GetEOF(); rows.MoveNext())
    {
        // Every other row asks for its text before taking it.
        const bool bAskedFirst = sum.nRows % 2 == 0;
        const CString strAsked = bAskedFirst ? rows.GetFieldValue(2)->GetText() : CString();
        rows.TakeFieldValues(positions, values);
        if (bAskedFirst)
        {
            ASSERT_EQ(values[2].GetText(), strAsked);
        }
        ASSERT_EQ(rows.GetFieldValue(2)->GetText(), values[2].GetText());
        ASSERT_EQ(rows.GetFieldValue(0)->GetInt64(), values[0].GetInt64());
        ASSERT_EQ(values[1].GetText(), u"unread");
        ASSERT_TRUE(values[3].IsNULL());
        sum.Add(values[0], values[2]);
    }
    EXPECT_EQ(sum, Expected());
    // Past the last row, every value taken is empty.
    rows.TakeFieldValues(positions, values);
    EXPECT_TRUE(values[0].IsNULL());
    EXPECT_TRUE(values[2].IsNULL());
}

TEST_P(CZxMSSQLRowsTest, WholeTableKeepsEveryRowWhileItsConnectionRunsOtherStatements)
{
    // A driver that fetches the rows as they are read (SQLite's in its step mode) keeps the
    // query open between pages; the engine meanwhile counts, reads a range and writes on the
    // same connection. None of that may end the read early or repeat a row.
    m_pDatabase->Execute(u"CREATE TABLE " + m_pDatabase->Qualified(u"pages") + u" (n INT NOT NULL)");
    CZxMSSQLTable pages;
    pages.Create(&m_tableSet, u"pages", m_tableSet.GetTableSchema(), 0);
    CZxMSSQLRecordset rows;
    rows.Create(&m_table, nullptr, 1);
    CChecksum sum;
    int nPages = 0;
    while (sum.nRows < ROWS)
    {
        rows.GetNextRecordset(&m_table, nullptr, 25000);
        if (rows.GetEOF())
            break;
        ++nPages;
        for (int i = 0; i < 10 && !rows.GetEOF(); ++i, rows.MoveNext())
            sum.Add(rows);
        CZxMSSQLRecordset counted;
        counted.Create(&m_table, nullptr, 1);
        EXPECT_EQ(counted.GetRecordCount(), ROWS);
        CZxMSSQLRecordset range;
        range.Create(&m_table, nullptr, 500, 3, u"");
        EXPECT_EQ(range.GetFieldValue(0)->GetInt64(), 501);
        CString strInsert;
        strInsert.Format(u"INSERT INTO %s (n) VALUES (%d)", pages.GetRowName().GetString(), nPages);
        m_pConnection->ExecuteSQL(strInsert);
        for (; !rows.GetEOF(); rows.MoveNext())
            sum.Add(rows);
    }
    EXPECT_EQ(sum, Expected());
    EXPECT_EQ(nPages, (ROWS + 24999) / 25000);
    CZxMSSQLRecordset written;
    written.Create(&pages, nullptr, 1);
    EXPECT_EQ(written.GetRecordCount(), nPages);
}

TEST_P(CZxMSSQLRowsTest, KeyRangesCoverEveryRowOnce)
{
    // By the engine's quoted key list, or by the table's own key when the list is empty; a list
    // of one whole-number key column reads each chunk as a range of its key.
    for (const char16_t* pszKeys : {GetParam().pszKeys, u"\"id\""})
    {
        CChecksum sum;
        const int nChunk = 33334;
        for (long nStart = 0; nStart < ROWS; nStart += nChunk)
        {
            CZxMSSQLRecordset rows;
            rows.Create(&m_table, nullptr, nStart, nChunk, pszKeys);
            EXPECT_EQ(rows.GetRecordCount(), std::min<long>(nChunk, ROWS - nStart));
            if (CString(pszKeys) == u"\"id\"")
            {
                const std::string strFrom = " WHERE \"id\" >= " + std::to_string(nStart + 1) + " AND ";
                EXPECT_THAT(rows.BuildChunkSelect(nStart, nChunk).ToUtf8(), testing::HasSubstr(strFrom));
            }
            for (; !rows.GetEOF(); rows.MoveNext())
                sum.Add(rows);
        }
        EXPECT_EQ(sum, Expected());
    }
    // A range past the end is empty.
    CZxMSSQLRecordset beyond;
    beyond.Create(&m_table, nullptr, ROWS, 10, u"");
    EXPECT_EQ(beyond.GetRecordCount(), 0);
    EXPECT_TRUE(beyond.GetEOF());
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, CZxMSSQLRowsTest,
    ::testing::Values(
        CRowsDatabase{"SQLite", &CTestTools::SqliteOdbcMissing, &OpenSqlite,
                      u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100001) "
                      u"INSERT INTO numbers SELECT x, x * 7 % 1000, 'row ' || x FROM c", u""},
        CRowsDatabase{"PostgreSQL", &CTestTools::PostgresMissing, &OpenPostgres,
                      u"INSERT INTO numbers SELECT g, g * 7 % 1000, 'row ' || g "
                      u"FROM generate_series(1, 100001) g", u"\"id\""}),
    [](const ::testing::TestParamInfo<CRowsDatabase>& param) { return std::string(param.param.pszName); });
} // namespace
