/*
 * Writes rows through a recordset and checks the script they give, first as text and then by
 * running it in H2. The fixture adds the SQL Server dump types to the shared row tests, whose
 * WriteRows writes the source rows either one by one or in bulk. Both forms stand between SET
 * IDENTITY_INSERT ON and OFF and must read back as the same values. Further tests write single
 * fields to pin down how dates and numbers are converted and when a warning is written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CDumpRowsTest.h"
#include "CH2Runner.h"
#include "CMSSQLDumpTestFamily.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpRecordset.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableSet.h"

namespace
{
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using CRows = std::vector<std::vector<std::string>>;

// Names the concrete dump types with which the shared CDumpRowsTest template is instantiated.
struct CMSSQLRowsFamily : CMSSQLDumpTestFamily
{
    using TableSet = CZxMSSQLDumpTableSet;
    using Table = CZxMSSQLDumpTable;
    using Recordset = CZxMSSQLDumpRecordset;
};

// What H2 lacks of a SQL Server script: databases and the session settings. H2 also does not
// move an identity past explicit values, which SQL Server does by itself.
const std::vector<std::string> STATEMENTS_H2_LACKS = {"CREATE DATABASE", "USE ", "SET IDENTITY_INSERT",
                                                      "SET DATEFORMAT"};

// Read and WriteRows are made public because ExpectRowsReadBackInH2, a free function, calls them
// on the fixture.
class CMSSQLDumpRowsTest : public CDumpRowsTest<CMSSQLRowsFamily>
{
public:
    using CDumpRowsTest::Read;
    using CDumpRowsTest::WriteRows;

protected:
    // Cuts off all that comes before the data heading. If the heading is missing, find gives npos
    // and substr throws std::out_of_range, so the test fails.
    std::string ReadRows() const
    {
        const std::string strScript = Read();
        return strScript.substr(strScript.find("---- Dumping data"));
    }
    // Turns a thrown dump exception into its number; 0 means that the call went through.
    int CodeOf(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const CZxMSSQLDumpException& e)
        {
            return e.GetErrNumber();
        }
        return 0;
    }
};

TEST_F(CMSSQLDumpRowsTest, RowsAreFramedByIdentityInsertAndWrittenByColumnType)
{
    WriteRows(false);
    const std::string strRows = ReadRows();
    // Text gets its apostrophe doubled while its backslashes stay single, and a line break is
    // spliced in as NCHAR(10) or NCHAR(13), so each INSERT stays on one line. The amount keeps all
    // its 31 digits, more than a double could hold. Empty binary data is a bare 0x, which keeps it
    // apart from NULL.
    EXPECT_THAT(strRows, HasSubstr("\nGO\nSET IDENTITY_INSERT [vals] ON;\n"
                                   "INSERT INTO [vals] ([id],[name],[amount],[at],[data],[note]) VALUES "
                                   "(5,N'O''Brien',-123456789012345678901.0123456789,'2001-02-03 04:05:06.123',0x0027ff,"
                                   "N'C:\\temp\\');\n"
                                   "INSERT INTO [vals] ([id],[name],[amount],[at],[data],[note]) VALUES "
                                   "(7,N'line'+NCHAR(10)+N'break',0.5,'2020-12-31 23:59:59',0x,"
                                   "N'CR LF'+NCHAR(13)+NCHAR(10)+N'end');\n"));
    EXPECT_THAT(strRows, HasSubstr("VALUES (11,NULL,NULL,NULL,NULL,NULL);\nSET IDENTITY_INSERT [vals] OFF;\nGO\n"));
}

TEST_F(CMSSQLDumpRowsTest, BulkIsOneStatementOfUnitedSelects)
{
    WriteRows(true);
    const std::string strRows = ReadRows();
    EXPECT_THAT(strRows, HasSubstr("INSERT INTO [vals] ([id],[name],[amount],[at],[data],[note])( select 5,N'O''Brien',"));
    // Counts the separators between the selects: n rows need n - 1 of them, so four rows give
    // three.
    std::size_t nUnions = 0;
    for (std::size_t nPos = strRows.find(" union all "); nPos != std::string::npos;
         nPos = strRows.find(" union all ", nPos + 1))
        ++nUnions;
    EXPECT_EQ(nUnions, SourceRows().size() - 1);
    // The parenthesis opened before the first select is closed only after the last row.
    EXPECT_THAT(strRows, HasSubstr(",NULL,NULL,NULL,NULL,NULL);\nSET IDENTITY_INSERT [vals] OFF;\nGO\n"));
}

// The OFF is written when the next statement that is no row comes, not when the recordset goes.
TEST_F(CMSSQLDumpRowsTest, IdentityFramingEndsBeforeTheNextStatement)
{
    {
        CZxMSSQLDumpRecordset recordset;
        recordset.Create(&m_table);
    }
    EXPECT_THAT(Read(), Not(HasSubstr("OFF")));
    // The recordset is gone by now, so it is this write that brings out the pending OFF and its
    // GO, ahead of its own text.
    m_connection.WriteQuery(u"-- next");
    EXPECT_THAT(Read(), HasSubstr("[vals] OFF;\nGO\n-- next\n"));
}

TEST_F(CMSSQLDumpRowsTest, DatetimeValuesFitTheServersRange)
{
    CZxMSSQLDumpRecordset recordset;
    recordset.Create(&m_table);
    // A date before 1753 moves to 1753-01-01 but keeps its time, with the fraction cut to three
    // digits: .123456 becomes .123. The infinities become the two ends of the range, and
    // 02/03/2001 is read month first, as February 3.
    const struct
    {
        const char16_t* pszGiven;
        const char* pszStored;
    } cases[] = {
        {u"1600-05-04 10:11:12.123456", "1753-01-01 10:11:12.123"},
        {u"2001-02-03 04:05:06", "2001-02-03 04:05:06"},
        {u"infinity", "9999-12-31 23:59:59.997"},
        {u"-infinity", "1753-01-01 00:00:00"},
        {u"02/03/2001", "2001-02-03 00:00:00"},
    };
    for (const auto& c : cases)
    {
        recordset.AddNew();
        CZxVariant value(c.pszGiven, DT_DATETIME);
        recordset.SetFieldValue(u"at", &value);
        // Read back before Update, so the conversion has already taken place in SetFieldValue.
        EXPECT_EQ(CString(recordset.GetFieldValue(u"at")->GetWString()).ToUtf8(), c.pszStored);
        recordset.Update(0);
    }
    // The warning names the value as it was given, not the one stored in its place.
    EXPECT_THAT(Read(), HasSubstr("-- Warning: the date 1600-05-04 10:11:12.123456 of column at of table vals"));
    recordset.AddNew();
    CZxVariant nullValue(DT_DATETIME);
    recordset.SetFieldValue(u"at", &nullValue);
    EXPECT_TRUE(recordset.GetFieldValue(u"at")->IsNULL());
    // Text that is no date has no nearest value to move to, so setting it throws instead of giving
    // a warning.
    CZxVariant unreadable(u"soon", DT_DATETIME);
    EXPECT_EQ(CodeOf([&] { recordset.SetFieldValue(u"at", &unreadable); }), CZxMSSQLDumpException::CODE_BAD_VALUE);
}

TEST_F(CMSSQLDumpRowsTest, NumbersThatAreNoneAreQuotedWithAWarning)
{
    CZxMSSQLDumpRecordset recordset;
    recordset.Create(&m_table);
    recordset.AddNew();
    CZxVariant id(u"1", DT_NUMBER);
    CZxVariant amount(u"1); DROP TABLE [vals]; --", DT_NUMBER);
    recordset.SetFieldValue(u"id", &id);
    recordset.SetFieldValue(u"amount", &amount);
    recordset.Update(1);
    recordset.EndRows();
    // The amount is one quoted literal, so its parenthesis and semicolon do not end the statement.
    // The columns that were never set are written as NULL.
    EXPECT_THAT(Read(), HasSubstr("VALUES (1,NULL,'1); DROP TABLE [vals]; --',NULL,NULL,NULL);\n"));
    EXPECT_THAT(Read(), HasSubstr("-- Warning: the value 1); DROP TABLE [vals]; -- of column amount of table vals is no "
                                  "number and is written as text."));
}

// The script runs in H2's SQL Server mode and every value reads back as it was given.
void ExpectRowsReadBackInH2(CMSSQLDumpRowsTest& test, bool bBulk)
{
    const CH2Runner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    test.WriteRows(bBulk);
    int nLeftOut = 0;
    // Drops the statements that H2 cannot run and counts them, so that the count below shows that
    // no others were dropped.
    const std::vector<std::string> statements = CH2Runner::MssqlForm(test.Read(), STATEMENTS_H2_LACKS, nLeftOut);
    const CH2Runner::CResult result = runner.Run(
        statements, {"SELECT [id], [name], [amount], [at], RAWTOHEX([data]), [note] FROM [vals] ORDER BY [id]"});
    // A failed ASSERT leaves only this function, not the calling test, which is why the tests do
    // nothing after calling it.
    ASSERT_THAT(result.strErrors, IsEmpty());
    EXPECT_EQ(nLeftOut, 5);   // SET DATEFORMAT, CREATE DATABASE, USE, IDENTITY_INSERT ON and OFF
    ASSERT_EQ(result.queries.size(), 1u);
    CRows rows = result.queries[0];
    ASSERT_FALSE(rows.empty());
    // The first row holds the column names.
    rows.erase(rows.begin());
    // Amounts come back with ten decimals, so 0.5 reads as 0.5000000000. Empty data gives an empty
    // string where missing data gives NULL. The name in row 9 is UTF-8 beyond ASCII, and its first
    // character takes a surrogate pair in UTF-16.
    EXPECT_EQ(rows, (CRows{{"5", "O'Brien", "-123456789012345678901.0123456789", "2001-02-03 04:05:06.123", "0027ff",
                            "C:\\temp\\"},
                           {"7", "line\nbreak", "0.5000000000", "2020-12-31 23:59:59", "", "CR LF\r\nend"},
                           {"9", "\xF0\x9F\x98\x80 \xC3\xA9", "0.0000000001", "1999-01-01 00:00:00", "NULL", "NULL"},
                           {"11", "NULL", "NULL", "NULL", "NULL", "NULL"}}));
}

TEST_F(CMSSQLDumpRowsTest, SingleRowsReadBackExactlyInH2)
{
    ExpectRowsReadBackInH2(*this, false);
}

TEST_F(CMSSQLDumpRowsTest, BulkRowsReadBackExactlyInH2)
{
    ExpectRowsReadBackInH2(*this, true);
}
} // namespace
