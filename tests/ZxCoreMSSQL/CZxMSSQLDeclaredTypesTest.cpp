#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CH2Runner.h"
#include "CMSSQLLiveDatabase.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLTypes.h"
#include "CZxTableInfo.h"

// SQLite's declared types read through its ODBC driver become SQL Server types that hold every
// value SQLite keeps under them: a table made with the types read, in H2's SQL Server mode (whose
// REAL is 4 bytes and whose BINARY(n) pads and refuses longer values, as SQL Server's), gives
// back the rows SQLite holds.
namespace
{
constexpr int TEXT_LENGTH = 10 * 1024;
constexpr int BLOB_LENGTH = 20 * 1024;

std::string LongText()
{
    std::string strText;
    for (int i = 0; static_cast<int>(strText.size()) < TEXT_LENGTH; ++i)
        strText += "line " + std::to_string(i) + " of a long text; ";
    return strText.substr(0, TEXT_LENGTH);
}

std::string BlobHex()
{
    static const char kDigits[] = "0123456789abcdef";
    std::string strHex;
    for (int i = 0; i < BLOB_LENGTH; ++i)
    {
        const int nByte = (i * 7 + i / 256) % 256;
        strHex += kDigits[nByte >> 4];
        strHex += kDigits[nByte & 15];
    }
    return strHex;
}

// The columns, as declared in SQLite, and the two rows, as literals both engines read alike.
constexpr const char* kColumns[] = {"k INTEGER", "i INT",     "big BIGINT",    "t TEXT",       "v VARCHAR(20)",
                                    "nv NVARCHAR(20)", "b BLOB", "r REAL",     "d DOUBLE",     "n NUMERIC(12,2)",
                                    "dt DATETIME", "dd DATE",   "flag BOOLEAN"};
constexpr const char* kSelect =
    "SELECT [k], [i], [big], [t], [v], [nv], RAWTOHEX([b]), [r], [d], [n], [dt], [dd], [flag] FROM kinds ORDER BY [k]";

std::vector<std::string> Rows()
{
    return {"(1, 2147483647, 9223372036854775807, '" + LongText() + "', 'twenty characters ok', 'Zoë 🛒 𝄞', X'" +
                BlobHex() + "', 0.123456789012345, 1e300, 1234567890.12, '2024-02-29 13:14:15', '1999-12-31', 1)",
            "(2, -2147483648, -9223372036854775808, 'it''s', '', 'ÿ', X'00ff', 1e300, 0.123456789012345, -0.01, "
            "'1900-01-01 00:00:00', '0001-01-01', 0)",
            "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"};
}

std::string TypeOf(CZxTableInfo& table, const char16_t* pszColumn)
{
    auto& field = static_cast<CZxMSSQLFieldInfo&>(FieldOf(table, pszColumn));
    return field.GetSQLTypeString().ToUtf8();
}

// The table as SQL Server would make it from the columns read.
std::string CreateStatement(CZxTableInfo& table)
{
    std::string strSql = "CREATE TABLE kinds (";
    POSITION pos = table.GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        auto* pField = static_cast<CZxMSSQLFieldInfo*>(table.GetFieldInfos().GetNext(pos));
        strSql += (strSql.back() == '(' ? "" : ", ") + CZxMSSQLTypes::QuoteName(pField->GetName()).ToUtf8() + " " +
                  pField->GetSQLTypeString().ToUtf8();
    }
    return strSql + ")";
}

TEST(CZxMSSQLDeclaredTypesTest, SqliteTypesReadThroughItsDriverHoldEveryValue)
{
    ORVANE_REQUIRE_TOOL(CTestTools::SqliteOdbcMissing());
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    CTempFolder folder;
    auto pSqlite = CMSSQLLiveDatabase::SqliteFile(folder.PathText("kinds.sqlite"));
    std::string strCreate = "CREATE TABLE kinds (";
    for (const char* pszColumn : kColumns)
        strCreate += std::string(strCreate.back() == '(' ? "" : ", ") + pszColumn;
    pSqlite->Execute(CString::FromUtf8((strCreate + ")").c_str()));
    std::vector<std::string> inserts;
    for (const std::string& strRow : Rows())
    {
        inserts.push_back("INSERT INTO kinds VALUES " + strRow);
        pSqlite->Execute(CString::FromUtf8(inserts.back().c_str()));
    }

    auto pConnection = pSqlite->Connect();
    CZxTableInfo& table = TableOf(*pConnection->GetDatabaseInfo(0, FALSE), u"kinds");
    // One type for both spellings, so that a key and the columns that refer to it agree.
    EXPECT_EQ(TypeOf(table, u"k"), TypeOf(table, u"i"));
    EXPECT_EQ(TypeOf(table, u"r"), "FLOAT NULL");
    EXPECT_EQ(TypeOf(table, u"b"), "VARBINARY(MAX) NULL");
    EXPECT_EQ(TypeOf(table, u"t"), "NVARCHAR(MAX) NULL");

    std::vector<std::string> statements{CreateStatement(table)};
    statements.insert(statements.end(), inserts.begin(), inserts.end());
    const CH2Runner::CResult result = h2.Run(statements, {kSelect});
    ASSERT_EQ(result.strErrors, "") << statements[0];
    ASSERT_EQ(result.queries.size(), 1u);
    const std::vector<std::vector<std::string>>& rows = result.queries[0];
    ASSERT_EQ(rows.size(), 4u) << "a header and three rows";
    const std::vector<std::vector<std::string>> expected = {
        {"1", "2147483647", "9223372036854775807", LongText(), "twenty characters ok", "Zoë 🛒 𝄞", BlobHex(), "", "",
         "1234567890.12", "2024-02-29 13:14:15", "1999-12-31", "TRUE"},
        {"2", "-2147483648", "-9223372036854775808", "it's", "", "ÿ", "00ff", "", "", "-0.01", "1900-01-01 00:00:00",
         "0001-01-01", "FALSE"},
        {"3", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}};
    const double doubles[][2] = {{0.123456789012345, 1e300}, {1e300, 0.123456789012345}};
    for (std::size_t nRow = 0; nRow < expected.size(); ++nRow)
    {
        for (std::size_t nColumn = 0; nColumn < expected[nRow].size(); ++nColumn)
        {
            SCOPED_TRACE("row " + std::to_string(nRow + 1) + " column " + std::string(kColumns[nColumn]));
            const std::string& strRead = rows[nRow + 1][nColumn];
            // The doubles are compared as the numbers they read as, exactly.
            if ((nColumn == 7 || nColumn == 8) && nRow < 2)
                EXPECT_EQ(std::strtod(strRead.c_str(), nullptr), doubles[nRow][nColumn - 7]) << strRead;
            else if (strRead.size() > 100)
                EXPECT_TRUE(strRead == expected[nRow][nColumn]) << strRead.size() << " characters read";
            else
                EXPECT_EQ(strRead, expected[nRow][nColumn]);
        }
    }
}
} // namespace
