#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CH2Runner.h"
#include "CMSSQLDumpTestFamily.h"
#include "CZxMSSQLDumpRecordset.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableSet.h"
#include "values/CZxVariant.h"

// SQL Server scripts loaded as sqlcmd loads them: split at GO lines, each batch read by the
// server's own statement rules (H2 in its SQL Server mode standing in for the server). A large
// table's rows come in several batches; texts longer than an ordinary string, texts holding
// GO lines and ";", numbers in exponent form and date-times at their type's edges read back as
// SQL Server keeps them.
namespace
{
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using CRows = std::vector<std::vector<std::string>>;

// What H2 lacks of a SQL Server script: databases and the session settings.
const std::vector<std::string> STATEMENTS_H2_LACKS = {"CREATE DATABASE", "USE ", "SET IDENTITY_INSERT",
                                                      "SET DATEFORMAT"};

class CMSSQLDumpBatchTest : public CMSSQLDumpScriptTest
{
protected:
    using Example = CMSSQLDumpWorkedExample;

    // Table "t": id INT identity, txt NVARCHAR(MAX), plain VARCHAR(MAX), amount DECIMAL(38,20),
    // whole BIGINT, at DATETIME, small SMALLDATETIME, precise DATETIME2; all but id nullable.
    void SetUp() override
    {
        Open(1);
        m_connection.NewDB(u"shop");
        m_tableInfo.SetName(u"t");
        CZxMSSQLDumpFieldInfo* pId = Example::AddField(m_tableInfo, u"id", u"INT", 0, 0, 0);
        pId->SetAutoIncrement(1);
        Example::AddField(m_tableInfo, u"txt", u"NVARCHAR", 0, 0, 1);
        Example::AddField(m_tableInfo, u"plain", u"VARCHAR", 0, 0, 1);
        Example::AddField(m_tableInfo, u"amount", u"DECIMAL", 38, 20, 1);
        Example::AddField(m_tableInfo, u"whole", u"BIGINT", 0, 0, 1);
        Example::AddField(m_tableInfo, u"at", u"DATETIME", 0, 0, 1);
        Example::AddField(m_tableInfo, u"small", u"SMALLDATETIME", 0, 0, 1);
        Example::AddField(m_tableInfo, u"precise", u"DATETIME2", 0, 0, 1);
        Example::AddIndex(m_tableInfo, u"PK", 1, 0, *pId);
        m_tableSet.Create(&m_connection);
        m_tableSet.AddTableEx(&m_tableInfo, 1);
        m_table.Create(&m_tableSet, u"t");
    }

    // One row per entry: the id and the texts of the columns after it (nullptr: NULL).
    void WriteRows(const std::vector<std::vector<const char16_t*>>& rows)
    {
        CZxMSSQLDumpRecordset recordset;
        recordset.Create(&m_table);
        for (std::size_t nRow = 0; nRow < rows.size(); ++nRow)
        {
            recordset.AddNew();
            CZxVariant id(CString(std::to_string(nRow + 1)), DT_NUMBER);
            recordset.SetFieldValue(0, &id);
            for (std::size_t nColumn = 0; nColumn < rows[nRow].size(); ++nColumn)
            {
                CZxVariant value = rows[nRow][nColumn] == nullptr ? CZxVariant(DT_TEXT)
                                                                  : CZxVariant(rows[nRow][nColumn], DT_TEXT);
                recordset.SetFieldValue(static_cast<int>(nColumn) + 1, &value);
            }
            recordset.Update(1);
        }
        recordset.EndRows();
    }

    // Runs the script in H2 and gives back the rows of the query without their header.
    CRows Load(const std::string& strQuery) const
    {
        const CH2Runner runner;
        if (!runner.GetMissing().empty())
            ADD_FAILURE() << runner.GetMissing();
        // SQL Server's DATETIME2 keeps 7 digits, H2's only 6 unless it is told.
        std::string strScript = Read();
        const std::size_t nType = strScript.find("[precise] DATETIME2 ");
        if (nType != std::string::npos)
            strScript.replace(nType, std::string("[precise] DATETIME2 ").size(), "[precise] DATETIME2(7) ");
        int nLeftOut = 0;
        const CH2Runner::CResult result =
            runner.Run(CH2Runner::MssqlForm(strScript, STATEMENTS_H2_LACKS, nLeftOut), {strQuery});
        EXPECT_THAT(result.strErrors, IsEmpty());
        if (result.queries.size() != 1 || result.queries[0].empty())
            return {};
        return CRows(result.queries[0].begin() + 1, result.queries[0].end());
    }

    static int CountOf(const std::string& strText, const std::string& strPart)
    {
        int nCount = 0;
        for (std::size_t nPos = strText.find(strPart); nPos != std::string::npos;
             nPos = strText.find(strPart, nPos + 1))
            ++nCount;
        return nCount;
    }

    CZxMSSQLDumpTableInfo m_tableInfo;
    CZxMSSQLDumpTableSet m_tableSet;
    CZxMSSQLDumpTable m_table;
};

TEST_F(CMSSQLDumpBatchTest, LargeTableIsCutIntoBatchesOfAThousandRowsThatLoad)
{
    constexpr int ROWS = 2500;
    WriteRows(std::vector<std::vector<const char16_t*>>(ROWS, {u"a;\nGO\nb"}));
    std::vector<int> rowsPerBatch;
    for (const std::string& strBatch : CH2Runner::Batches(Read()))
        if (const int nRows = CountOf(strBatch, "INSERT INTO "); nRows > 0)
            rowsPerBatch.push_back(nRows);
    EXPECT_EQ(rowsPerBatch, (std::vector<int>{1000, 1000, 500}));
    // The rows' batches hold nothing but the rows and their identity framing.
    EXPECT_THAT(Read(), HasSubstr("GO\nSET IDENTITY_INSERT [t] ON;\nINSERT INTO [t] "));
    EXPECT_THAT(Read(), HasSubstr(");\nSET IDENTITY_INSERT [t] OFF;\nGO\n"));
    const CRows rows = Load("SELECT COUNT(*), SUM([id]), COUNT(DISTINCT [txt]), MIN([txt]) FROM [t]");
    EXPECT_EQ(rows, (CRows{{"2500", "3126250", "1", "a;\nGO\nb"}}));
}

TEST_F(CMSSQLDumpBatchTest, BulkStatementsCountAsOneRowStatementEach)
{
    CZxMSSQLDumpRecordset recordset;
    recordset.Create(&m_table);
    constexpr int BULKS = 1001;
    constexpr int ROWS_PER_BULK = 2;
    int nId = 0;
    for (int nBulk = 0; nBulk < BULKS; ++nBulk)
    {
        std::vector<std::unique_ptr<CZxVariant[]>> arrays;
        CZxBulkRows bulk;
        for (int nRow = 0; nRow < ROWS_PER_BULK; ++nRow)
        {
            arrays.push_back(std::make_unique<CZxVariant[]>(8));
            recordset.AddBulk(arrays.back().get());
            arrays.back()[0] = CZxVariant(CString(std::to_string(++nId)), DT_NUMBER);
            bulk.push_back(arrays.back().get());
        }
        recordset.SetBulkRows(bulk);
        recordset.Update(1);
    }
    recordset.EndRows();
    std::vector<int> statementsPerBatch;
    for (const std::string& strBatch : CH2Runner::Batches(Read()))
        if (const int nStatements = CountOf(strBatch, "INSERT INTO "); nStatements > 0)
            statementsPerBatch.push_back(nStatements);
    EXPECT_EQ(statementsPerBatch, (std::vector<int>{1000, 1}));
    EXPECT_EQ(Load("SELECT COUNT(*), SUM([id]) FROM [t]"), (CRows{{"2002", "2005003"}}));
}

// Each value as SQL Server keeps it: the texts whole, the exponent numbers exact, DATETIME
// rounded to 1/300 second, SMALLDATETIME to the minute, DATETIME2 to 7 digits, each clamped
// at its type's last moment.
TEST_F(CMSSQLDumpBatchTest, ValuesReadBackAsTheServerKeepsThem)
{
    std::u16string strLong;
    std::string strLongRead;
    for (int nLine = 0; strLong.size() < 40000; ++nLine)
    {
        const std::string strLine = "line " + std::to_string(nLine) + " \xC3\xA9\n";
        strLong += CString::FromUtf8(strLine).View();
        strLongRead += strLine;
    }
    std::u16string strPlainLong(8100, u'x');
    strPlainLong += u"\r\nend";
    WriteRows({
        {strLong.c_str(), strPlainLong.c_str(), u"1.2345678901234567890123E+2", u"1.234567890123456789E+18",
         u"9999-12-31 23:59:59.9999999", u"2079-06-06 23:59:30", u"9999-12-31 23:59:59.99999999"},
        {u"x;\nGO\n;y", u"go", u"-5E-3", u"-9.22E+2", u"2001-02-03 04:05:06.998", u"2001-02-03 04:05:29.999",
         u"2001-02-03 04:05:06.123456789012"},
        {u"GO", nullptr, u"1.5E-20", u"0", u"2000-12-31 23:59:59.999", u"1899-12-31 10:11:00",
         u"0001-01-01 00:00:00"},
    });
    const std::string strScript = Read();
    EXPECT_EQ(CountOf(strScript, "CONVERT(NVARCHAR(MAX), N'line 0 "), 1);
    EXPECT_EQ(CountOf(strScript, "CONVERT(VARCHAR(MAX), 'xxx"), 1);
    EXPECT_THAT(strScript, HasSubstr("-- Warning: the date 9999-12-31 23:59:59.9999999 of column at of table t is "
                                     "outside the range of the column's type and is written as "
                                     "9999-12-31 23:59:59.997."));
    EXPECT_THAT(strScript, HasSubstr("-- Warning: the time 2001-02-03 04:05:06.123456789012 of column precise of table "
                                     "t has more fraction digits than the column's type keeps and is written as "
                                     "2001-02-03 04:05:06.1234568."));
    const CRows rows =
        Load("SELECT [txt], [plain], [amount], [whole], [at], [small], [precise] FROM [t] ORDER BY [id]");
    EXPECT_EQ(rows, (CRows{
                        {strLongRead, std::string(8100, 'x') + "\r\nend", "123.45678901234567890123",
                         "1234567890123456789", "9999-12-31 23:59:59.997", "2079-06-06 23:59:00",
                         "9999-12-31 23:59:59.9999999"},
                        {"x;\nGO\n;y", "go", "-0.00500000000000000000", "-922", "2001-02-03 04:05:06.997",
                         "2001-02-03 04:06:00", "2001-02-03 04:05:06.1234568"},
                        {"GO", "NULL", "0.00000000000000000002", "0", "2001-01-01 00:00:00", "1900-01-01 10:11:00",
                         "0001-01-01 00:00:00"},
                    }));
}
// A bulk row as the engine builds it: each value set in the recordset (which refuses a row its
// columns cannot take) and kept in the bulk row, which is fitted when the bulk is written. A
// value written in another form is warned about once, not once more for the check.
TEST_F(CMSSQLDumpBatchTest, AFittedValueOfABulkRowIsWarnedAboutOnce)
{
    CZxMSSQLDumpRecordset recordset;
    recordset.Create(&m_table);
    const std::vector<const char16_t*> values = {u"1",       u"a",     u"b",
                                                 u"1.5",     u"2",     u"9999-12-31 23:59:59.9999999",
                                                 nullptr, u"2001-02-03 04:05:06.123456789012"};
    auto pRow = std::make_unique<CZxVariant[]>(values.size());
    recordset.AddBulk(pRow.get());
    for (std::size_t nColumn = 0; nColumn < values.size(); ++nColumn)
    {
        CZxVariant value = values[nColumn] == nullptr ? CZxVariant(DT_TEXT)
                                                      : CZxVariant(values[nColumn], nColumn == 0 ? DT_NUMBER : DT_TEXT);
        recordset.SetFieldValue(static_cast<int>(nColumn), &value);
        pRow[nColumn] = value;
    }
    recordset.SetBulkRows({pRow.get()});
    recordset.Update(1);
    recordset.EndRows();
    const std::string strScript = Read();
    EXPECT_EQ(CountOf(strScript, "-- Warning: the date 9999-12-31 23:59:59.9999999 of column at "), 1) << strScript;
    EXPECT_EQ(CountOf(strScript, "-- Warning: the time 2001-02-03 04:05:06.123456789012 of column precise "), 1)
        << strScript;
    EXPECT_EQ(Load("SELECT [at], [precise] FROM [t]"),
              (CRows{{"9999-12-31 23:59:59.997", "2001-02-03 04:05:06.1234568"}}));
}
} // namespace
