/*
 * Writes sample rows through the dump recordset, singly or as a bulk, and checks the resulting
 * INSERT statements as text and by running them in Derby. The shared base fixture, filled in with
 * the DB2 types, supplies the table and the rows. The text tests look at fragments of the script;
 * the Derby tests select the rows back, so they also catch SQL that looks right but loses a value.
 * A further test covers the recordset's modes and error codes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDB2DumpTestFamily.h"
#include "CDerbyRunner.h"
#include "CDumpRowsTest.h"
#include "CExpectedScript.h"
#include "CZxDB2DumpException.h"
#include "CZxDB2DumpRecordset.h"
#include "CZxDB2DumpTable.h"
#include "CZxDB2DumpTableSet.h"

namespace
{
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using CRows = std::vector<std::vector<std::string>>;

struct CDB2RowsFamily : CDB2DumpTestFamily
{
    using TableSet = CZxDB2DumpTableSet;
    using Table = CZxDB2DumpTable;
    using Recordset = CZxDB2DumpRecordset;
};

// Read and WriteRows are public here because the free function ExpectRowsReadBackInDerby calls
// them from outside the class.
class CDB2DumpRowsTest : public CDumpRowsTest<CDB2RowsFamily>
{
public:
    using CDumpRowsTest::Read;
    using CDumpRowsTest::WriteRows;

protected:
    // The script's rows, after its structure.
    std::string ReadRows() const
    {
        // A script without an INSERT makes find return npos, and substr then throws
        // std::out_of_range. Tests that expect no rows must therefore use Read.
        const std::string strScript = Read();
        return strScript.substr(strScript.find("INSERT INTO"));
    }
};

// The first two sample rows as single inserts. A quote is doubled, backslashes stay as they are,
// and line breaks leave the literal as CHR(10) or CHR(13) joined with ||. The BLOB length is the
// byte count, 3 for 0027ff, but 1 for an empty value.
const char* const ROW_STATEMENTS =
    "INSERT INTO \"shop\".\"vals\" (\"id\",\"name\",\"amount\",\"at\",\"data\",\"note\") VALUES "
    "(5,'O''Brien',-123456789012345678901.0123456789,'2001-02-03 04:05:06.123',cast(X'0027ff' as BLOB (3)),'C:\\temp\\');\n"
    "INSERT INTO \"shop\".\"vals\" (\"id\",\"name\",\"amount\",\"at\",\"data\",\"note\") VALUES "
    "(7,'line' || CHR(10) || 'break',0.5,'2020-12-31 23:59:59',cast(X'' as BLOB (1)),'CR LF' || CHR(13) || CHR(10) || 'end');\n";

TEST_F(CDB2DumpRowsTest, EachRowIsOneInsertWithValuesByColumnType)
{
    WriteRows(false);
    const std::string strRows = ReadRows();
    // Compares just the start, since more rows and the identity restart follow these two.
    EXPECT_EQ(strRows.substr(0, std::string(ROW_STATEMENTS).size()), ROW_STATEMENTS);
    // NULL is NULL in every column; the identity goes on after the largest explicit value.
    EXPECT_THAT(strRows, HasSubstr("VALUES (11,NULL,NULL,NULL,NULL,NULL);\n"
                                   "ALTER TABLE \"shop\".\"vals\" ALTER COLUMN \"id\" RESTART WITH 12;\n"));
    EXPECT_THAT(strRows, Not(HasSubstr("IDENTITY_INSERT")));
}

// DB2 and Derby take no SELECT without FROM: a bulk is one INSERT ... VALUES with its rows.
TEST_F(CDB2DumpRowsTest, BulkIsOneInsertWithOneValuesListPerRow)
{
    WriteRows(true);
    const std::string strRows = ReadRows();
    // The first and the last match being the same place proves there is exactly one INSERT.
    EXPECT_EQ(strRows.find("INSERT INTO"), strRows.rfind("INSERT INTO"));
    EXPECT_THAT(strRows, HasSubstr("BLOB (3)),'C:\\temp\\'),(7,'line' || CHR(10)"));
    EXPECT_THAT(strRows, HasSubstr(",(11,NULL,NULL,NULL,NULL,NULL);\nALTER TABLE"));
}

TEST_F(CDB2DumpRowsTest, EmptyBulkDroppedRowAndWrongModes)
{
    CZxDB2DumpRecordset recordset;
    recordset.Create(&m_table);
    // A bulk that gets no rows is accepted by Update(1) but must leave no INSERT behind.
    recordset.AddBulk(nullptr);
    EXPECT_EQ(recordset.Update(1), 1);
    // Update(0) drops the started row and ends edit mode.
    recordset.AddNew();
    EXPECT_EQ(recordset.Update(0), 0);
    EXPECT_EQ(recordset.IsEditMode(), 0);
    CZxVariant value(u"1", DT_NUMBER);
    // Gives the error number of a dump exception, or 0 when the call throws none; other exception
    // types pass through and fail the test.
    const auto CodeOf = [](auto call) {
        try
        {
            call();
        }
        catch (const CZxDB2DumpException& e)
        {
            return e.GetErrNumber();
        }
        return 0;
    };
    // No row is open at this point, so updating and setting a field are both refused with 4.
    EXPECT_EQ(CodeOf([&] { recordset.Update(1); }), 4);
    EXPECT_EQ(CodeOf([&] { recordset.SetFieldValue(0, &value); }), 4);
    EXPECT_EQ(CodeOf([&] { recordset.MoveNext(); }), 1);
    recordset.AddNew();
    EXPECT_EQ(CodeOf([&] { recordset.SetFieldValue(u"missing", &value); }), CZxDB2DumpException::CODE_NO_COLUMN);
    // Reading an unknown column gives null, whereas setting one throws.
    EXPECT_EQ(recordset.GetFieldValue(u"missing"), nullptr);
    EXPECT_EQ(recordset.GetEOF(), 1);
    // The row started above never got an Update, so it must not reach the script either.
    recordset.EndRows();
    EXPECT_THAT(Read(), Not(HasSubstr("INSERT INTO")));
}

// The script runs in Derby and every value reads back as it was given, single rows and bulk
// alike; a row inserted afterwards gets the identity value after the copied ones.
void ExpectRowsReadBackInDerby(CDB2DumpRowsTest& test, bool bBulk)
{
    const CDerbyRunner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    test.WriteRows(bBulk);
    int nLeftOut = 0;
    // The added insert gives no id, so Derby has to generate it: 12 shows that RESTART WITH 12
    // took effect after the explicit 11. The CHR function is supplied because the script writes
    // its line breaks with CHR.
    const CDerbyRunner::CResult result = runner.RunText(
        CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(test.Read(), nLeftOut)) +
            "INSERT INTO \"shop\".\"vals\" (\"name\") VALUES ('generated');\n",
        {"SELECT \"id\", \"name\", \"amount\", \"at\", \"data\", \"note\", LENGTH(\"note\") FROM \"shop\".\"vals\" "
         "ORDER BY \"id\""});
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
    EXPECT_EQ(nLeftOut, 0);
    ASSERT_EQ(result.queries.size(), 1u);
    EXPECT_EQ(result.queries[0].rows,
              (CRows{{"5", "O'Brien", "-123456789012345678901.0123456789", "2001-02-03 04:05:06.123", "0027ff",
                      "C:\\temp\\", "8"},
                     {"7", "line\nbreak", "0.5000000000", "2020-12-31 23:59:59.0", "", "CR LF\r\nend", "10"},
                     {"9", "\xF0\x9F\x98\x80 \xC3\xA9", "0.0000000001",
                      "1999-01-01 00:00:00.0", "NULL", "NULL", "NULL"},
                     {"11", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
                     {"12", "generated", "NULL", "NULL", "NULL", "NULL", "NULL"}}));
}

TEST_F(CDB2DumpRowsTest, SingleRowsReadBackExactlyInDerby)
{
    ExpectRowsReadBackInDerby(*this, false);
}

TEST_F(CDB2DumpRowsTest, BulkRowsReadBackExactlyInDerby)
{
    ExpectRowsReadBackInDerby(*this, true);
}
} // namespace
