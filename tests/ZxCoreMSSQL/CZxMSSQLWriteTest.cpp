/*
 * Writes typed rows through recordsets into a live PostgreSQL table and reads the table back
 * through a second recordset. The fixture creates both tables, then connects, then builds the
 * table set that OpenTable needs for its table objects. Each test changes one table by single
 * adds, bulk adds, edit and delete, or refused inserts, and ends in ExpectReadBack, which compares
 * row count, order and every cell as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CMSSQLLiveDatabase.h"
#include "CTestTools.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLRecordset.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableSet.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

// Rows written one by one and in bulk into PostgreSQL tables made here, then read back through
// the backend: every value must come back exactly as written.
namespace
{
// Must match the columns created in SetUp and the length of each row: a larger number would index
// past the row vectors.
constexpr int COLUMNS = 9;

// The value is given as digits, so a 38-digit decimal is not rounded to a double's 17 or so
// significant digits on the way in.
CZxVariant Number(const char* pszText)
{
    return CZxVariant(pszText, CZxVariant::CHARSET_ASCII, DT_NUMBER);
}

CZxVariant Text(const char16_t* pszText)
{
    return CZxVariant(pszText, DT_TEXT);
}

CZxVariant Bytes(std::vector<BYTE> bytes)
{
    // The data() of an empty vector may be null. This byte gives a valid pointer to go with length
    // 0, so row 2 can carry an empty binary, distinct from row 3's NULL.
    static const BYTE kNone = 0;
    return CZxVariant(bytes.empty() ? &kNone : bytes.data(), static_cast<int>(bytes.size()), DT_BINARY);
}

// The text must have the form the reader gives back, since Shown compares text: a DATE without a
// time, a whole second without a fraction.
CZxVariant Moment(const char16_t* pszText)
{
    return CZxVariant(pszText, DT_DATETIME);
}

// The value table: id, dec NUMERIC(38,10), txt TEXT, bin BYTEA, ts TIMESTAMP(6), d DATE,
// f DOUBLE PRECISION, big BIGINT, flag BOOLEAN.
std::vector<std::vector<CZxVariant>> ValueRows()
{
    std::vector<std::vector<CZxVariant>> rows;
    // The decimal fills NUMERIC(38,10), with 28 digits before the point and 10 after. The text
    // mixes quotes, line breaks, a backslash and characters that need surrogate pairs; the bytes
    // include NUL and an apostrophe.
    rows.push_back({Number("1"), Number("-1234567890123456789012345678.0123456789"),
                    Text(u"O'Brien \"quoted\"\r\nline two\ttab \\ 🛒 Zoë 𝄞"), Bytes({0x00, 0x27, 0xFF, 0x0A}),
                    Moment(u"2024-02-29 13:14:15.123456"), Moment(u"1999-12-31"), Number("0.1"),
                    Number("9223372036854775807"), Number("1")});
    // Lower edges: the smallest decimal step, one microsecond, year 1 and the lowest BIGINT. The
    // empty text and empty binary must not come back as NULL.
    rows.push_back({Number("2"), Number("0.0000000001"), Text(u""), Bytes({}), Moment(u"1900-01-01 00:00:00.000001"),
                    Moment(u"0001-01-01"), Number("-2.5e-300"), Number("-9223372036854775808"), Number("0")});
    // NULL in every type.
    std::vector<CZxVariant> nulls{Number("3")};
    // Eight kinds in the order of columns 1 to 8; with the id they make the nine values of a row.
    for (int nKind : {DT_NUMBER, DT_TEXT, DT_BINARY, DT_DATETIME, DT_DATETIME, DT_NUMBER, DT_NUMBER, DT_NUMBER})
        nulls.emplace_back(nKind);
    rows.push_back(nulls);
    // As a double, 99999999.9999999999 would become 100000000. Coming after the NULL row, this one
    // also shows whether a NULL state sticks to the next row.
    rows.push_back({Number("4"), Number("99999999.9999999999"), Text(u"ÿ"), Bytes({0xFF}), Moment(u"2000-01-01 23:59:59"),
                    Moment(u"2000-02-29"), Number("1.7976931348623157e+308"), Number("0"), Number("1")});
    return rows;
}

// The value as the test compares it: NULL, the bytes in hex, or the text.
std::string Shown(const CZxVariant& value)
{
    // Tested before the type, because a typed NULL still reports DT_BINARY or another kind.
    if (value.IsNULL())
        return "NULL";
    if (value.GetType() == DT_BINARY)
    {
        int nLength = 0;
        const BYTE* pBytes = value.GetBuffer(nLength);
        std::string strHex = "0x";
        for (int i = 0; i < nLength; ++i)
        {
            // High half first, so 0x27 gives "27"; an empty binary stays "0x" and differs from
            // "NULL".
            static const char kDigits[] = "0123456789abcdef";
            strHex += kDigits[pBytes[i] >> 4];
            strHex += kDigits[pBytes[i] & 15];
        }
        return strHex;
    }
    return CString(value.GetWString()).ToUtf8();
}

// What a value reads back as: a boolean is read as the bit it is.
std::string ReadBackOf(int nColumn, const CZxVariant& value)
{
    const std::string strShown = Shown(value);
    if (nColumn == 8 && strShown != "NULL")
        return strShown == "1" ? "1" : "0";
    return strShown;
}

class CZxMSSQLWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ORVANE_REQUIRE_TOOL(CTestTools::PostgresMissing());
        m_pDatabase = CMSSQLLiveDatabase::Postgres(u"mssql_write");
        ASSERT_NE(m_pDatabase, nullptr);
        for (const char16_t* pszTable : {u"single", u"bulk"})
            m_pDatabase->Execute(u"CREATE TABLE " + m_pDatabase->Qualified(pszTable) +
                                 u" (id INT PRIMARY KEY, dec NUMERIC(38,10), txt TEXT, bin BYTEA, ts TIMESTAMP(6), "
                                 u"d DATE, f DOUBLE PRECISION, big BIGINT, flag BOOLEAN)");
        m_pConnection = m_pDatabase->Connect();
        m_tableSet.Create(m_pConnection.get());
    }

    std::unique_ptr<CZxMSSQLTable> OpenTable(const CString& strName)
    {
        auto pTable = std::make_unique<CZxMSSQLTable>();
        pTable->Create(&m_tableSet, strName, m_tableSet.GetTableSchema(), 0);
        return pTable;
    }

    // The expected rows must be in the order the table returns them, which is ascending id for
    // every caller.
    void ExpectReadBack(CZxMSSQLTable& table, const std::vector<std::vector<CZxVariant>>& expected)
    {
        CZxMSSQLRecordset rows;
        rows.Create(&table, nullptr, 1);
        ASSERT_EQ(rows.GetRecordCount(), static_cast<long>(expected.size()));
        rows.GetNextRecordset(&table, nullptr, 100);
        for (const std::vector<CZxVariant>& row : expected)
        {
            // Stops here rather than reading fields past the last row.
            ASSERT_FALSE(rows.GetEOF());
            for (int i = 0; i < COLUMNS; ++i)
            {
                SCOPED_TRACE("row " + Shown(row[0]) + " column " + std::to_string(i));
                EXPECT_EQ(Shown(*rows.GetFieldValue(i)), ReadBackOf(i, row[static_cast<std::size_t>(i)]));
            }
            rows.MoveNext();
        }
        EXPECT_TRUE(rows.GetEOF());
    }

    // Members are destroyed in reverse order: the table set goes before the connection it was
    // created with, and the connection before its database.
    std::unique_ptr<CMSSQLLiveDatabase> m_pDatabase;
    std::unique_ptr<CZxMSSQLDatabaseConnection> m_pConnection;
    CZxMSSQLTableSet m_tableSet;
};

TEST_F(CZxMSSQLWriteTest, SingleRowsReadBackExactly)
{
    auto pTable = OpenTable(u"single");
    std::vector<std::vector<CZxVariant>> rows = ValueRows();
    CZxMSSQLRecordset recordset;
    recordset.Create(pTable.get(), nullptr, 1);
    for (std::vector<CZxVariant>& row : rows)
    {
        // Each row is its own AddNew, nine SetFieldValue calls and Update. The values are passed
        // by address from rows, which outlives the recordset and then serves as the expected
        // result.
        recordset.AddNew();
        for (int i = 0; i < COLUMNS; ++i)
            recordset.SetFieldValue(i, &row[static_cast<std::size_t>(i)]);
        recordset.Update(1);
    }
    ExpectReadBack(*pTable, rows);
}

TEST_F(CZxMSSQLWriteTest, BulkRowsReadBackExactly)
{
    auto pTable = OpenTable(u"bulk");
    std::vector<std::vector<CZxVariant>> rows = ValueRows();
    CZxMSSQLRecordset recordset;
    recordset.Create(pTable.get(), nullptr, 1);
    CZxBulkRows bulk;
    for (std::vector<CZxVariant>& row : rows)
    {
        // AddBulk sees every row before the one Update below. The list collects pointers into
        // rows, so those vectors must not be resized or freed until Update returns.
        recordset.AddBulk(row.data());
        bulk.push_back(row.data());
    }
    recordset.SetBulkRows(bulk);
    recordset.Update(1);
    ExpectReadBack(*pTable, rows);
}

TEST_F(CZxMSSQLWriteTest, EditAndDeleteFindTheRowByItsKey)
{
    auto pTable = OpenTable(u"single");
    m_pDatabase->Execute(u"INSERT INTO " + m_pDatabase->Qualified(u"single") + u" (id, txt) VALUES (1, 'one'), (2, 'two'), (3, NULL)");
    CZxMSSQLRecordset recordset;
    recordset.Create(pTable.get(), nullptr, 1);
    recordset.GetNextRecordset(pTable.get(), nullptr, 10);
    ASSERT_EQ(Shown(*recordset.GetFieldValue(0)), "1");
    CZxVariant changed = Text(u"uno 'x'");
    recordset.Edit();
    recordset.SetFieldValue(2, &changed);
    recordset.Update(1);
    // Update leaves the position on row 1, so this step reaches row 2 and the delete leaves ids 1
    // and 3.
    recordset.MoveNext();
    recordset.DeleteRecord();
    // Columns the INSERT did not name are NULL. Shown gives "NULL" for any type, so a text NULL
    // can stand for each of them.
    std::vector<std::vector<CZxVariant>> expected(2, std::vector<CZxVariant>(COLUMNS, CZxVariant(DT_TEXT)));
    expected[0][0] = Number("1");
    expected[0][2] = changed;
    expected[1][0] = Number("3");
    ExpectReadBack(*pTable, expected);
}

// The server's own failures reach the caller with its SQLSTATE (the class a caller tells a bad
// row from a lost connection by) and its whole message, the table left as it was.
TEST_F(CZxMSSQLWriteTest, ServerFailuresCarryTheirSqlState)
{
    auto pTable = OpenTable(u"single");
    m_pDatabase->Execute(u"INSERT INTO " + m_pDatabase->Qualified(u"single") + u" (id, txt) VALUES (1, 'one')");
    const struct
    {
        const char* pszCase;
        const char* pszId;
        const char* pszNumber;
        const char16_t* pszSqlState;
    } cases[] = {
        {"duplicate key", "1", "1", u"23505"},
        {"number out of range", "2", "1e40", u"22003"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszCase);
        // A new recordset per case keeps the refused row of one case out of the next.
        CZxMSSQLRecordset recordset;
        recordset.Create(pTable.get(), nullptr, 1);
        CZxVariant id = Number(c.pszId);
        CZxVariant number = Number(c.pszNumber);
        recordset.AddNew();
        recordset.SetFieldValue(0, &id);
        recordset.SetFieldValue(1, &number);
        try
        {
            recordset.Update(1);
            ADD_FAILURE() << "no exception";
        }
        catch (const CZxMSSQLException& e)
        {
            EXPECT_EQ(e.GetSqlState(), c.pszSqlState);
            EXPECT_EQ(e.GetErrNumber(), e.GetNativeError());
            EXPECT_FALSE(e.GetErrMessage().IsEmpty());
        }
    }
    // Only the row inserted by SQL may remain, so neither refused insert left anything behind.
    std::vector<std::vector<CZxVariant>> expected(1, std::vector<CZxVariant>(COLUMNS, CZxVariant(DT_TEXT)));
    expected[0][0] = Number("1");
    expected[0][2] = Text(u"one");
    ExpectReadBack(*pTable, expected);
}
} // namespace
