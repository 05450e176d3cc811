#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CH2Runner.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "convert/CZxCoreConvertDatabase.h"
#include "CZxCoreConvertTestTree.h"
#include "CZxDB2DumpDatabaseConnection.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDB2DumpRecordset.h"
#include "CZxDB2DumpTable.h"
#include "CZxDB2DumpTableSet.h"
#include "CZxException.h"
#include "CZxMSSQLDumpDatabaseConnection.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLDumpRecordset.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableSet.h"
#include "CZxWarning.h"
#include "ZxDB2Dump.h"
#include "ZxMSSQLDump.h"

// How a test opens its script.
using EStart = CZxDumpDatabaseConnection::EStart;

// A schema read from SQLite through ODBC, as sample databases declare them: a key on an
// unbounded TEXT with a foreign key to it, and an INT column keyed to an INTEGER one. Converted
// and written as each script, it loads whole in the engine that stands for its product (Derby for
// DB2, H2 for SQL Server), rows read back; a key value longer than the key's bounded text is an
// error naming its column, and the script holds no row cut short.
namespace
{
using Tree = CZxCoreConvertTestTree;

class COdbcDatabaseInfo : public CZxMSSQLDatabaseInfo
{
public:
    DBTypes GetDBType() const override { return DB_MSSQL_ODBC; }
};

// Keeps the conversion's warnings off standard error; the conversion tests check their texts.
class CQuietWarnings : public IZxWarningPort
{
public:
    CQuietWarnings() { CZxWarning::SetPort(this); }
    ~CQuietWarnings() override { CZxWarning::SetPort(nullptr); }
    CQuietWarnings(const CQuietWarnings&) = delete;
    CQuietWarnings& operator=(const CQuietWarnings&) = delete;
    void Warning(const CString& /*strText*/) override {}
};

CZxTableInfo* AddScriptTable(CZxDatabaseInfo& database, const char16_t* pszName)
{
    auto pTable = Tree::NewTable(DB_MSSQL, pszName);
    database.AddTable(pTable.get());
    return pTable.release();
}

std::unique_ptr<CZxDatabaseInfo> NewSource()
{
    auto pSource = std::make_unique<COdbcDatabaseInfo>();
    CZxTableInfo* pGenre = AddScriptTable(*pSource, u"genre");
    Tree::AddField(*pGenre, u"code", u"TEXT", 0, 0, 0);
    Tree::AddField(*pGenre, u"label", u"TEXT", 0, 0, 1);
    Tree::AddIndex(*pGenre, u"pk_genre", {u"code"}, 1);
    CZxTableInfo* pTrack = AddScriptTable(*pSource, u"track");
    Tree::AddField(*pTrack, u"id", u"INTEGER", 0, 0, 0);
    Tree::AddField(*pTrack, u"genre", u"TEXT", 0, 0, 1);
    Tree::AddIndex(*pTrack, u"pk_track", {u"id"}, 1);
    Tree::AddForeignKey(*pTrack, u"fk_track_genre", *pGenre, {{u"genre", u"code"}});
    CZxTableInfo* pPlay = AddScriptTable(*pSource, u"play");
    Tree::AddField(*pPlay, u"id", u"INTEGER", 0, 0, 0);
    Tree::AddField(*pPlay, u"track_id", u"INT", 0, 0, 1);
    Tree::AddIndex(*pPlay, u"pk_play", {u"id"}, 1);
    Tree::AddForeignKey(*pPlay, u"fk_play_track", *pTrack, {{u"track_id", u"id"}});
    return pSource;
}

// The longest key text of the DB2 script, which Derby holds in its index as well.
const std::string LONG_CODE(1019, 'g');

struct CRow
{
    const char16_t* pszTable;
    std::vector<CZxVariant> values;
};

std::vector<CRow> Rows()
{
    const CString strLong(LONG_CODE.c_str());
    return {
        {u"genre", {CZxVariant(u"rock", DT_TEXT), CZxVariant(u"Rock \u00e9", DT_TEXT)}},
        {u"genre", {CZxVariant(strLong.GetString(), DT_TEXT), CZxVariant(DT_TEXT)}},
        {u"track", {CZxVariant(1L, DT_NUMBER), CZxVariant(u"rock", DT_TEXT)}},
        {u"track", {CZxVariant(2L, DT_NUMBER), CZxVariant(strLong.GetString(), DT_TEXT)}},
        {u"play", {CZxVariant(10L, DT_NUMBER), CZxVariant(1L, DT_NUMBER)}},
    };
}

// Writes the converted structure and the rows through the family's script writer; answers the
// error texts of the rows it refused, in order.
template <class TConnection, class TTableSet, class TTable, class TRecordset>
std::vector<std::string> WriteScript(CZxDatabaseInfo& database, const CString& strPath,
                                     const std::vector<CRow>& rows)
{
    TConnection connection;
    connection.Create(EStart::Fresh, CString(), strPath, u"\n", 1, 0);
    connection.NewDB(u"shop");
    TTableSet tableSet;
    tableSet.Create(&connection);
    POSITION pos = database.GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
        tableSet.AddTableEx(database.GetTableInfos().GetNext(pos), 1);
    std::vector<std::string> errors;
    for (const char16_t* pszTable : {u"genre", u"track", u"play"})
    {
        TTable table;
        table.Create(&tableSet, pszTable);
        TRecordset recordset;
        recordset.Create(&table);
        for (const CRow& row : rows)
        {
            if (CString(row.pszTable) != pszTable)
                continue;
            try
            {
                recordset.AddNew();
                for (std::size_t n = 0; n < row.values.size(); ++n)
                {
                    CZxVariant value = row.values[n];
                    recordset.SetFieldValue(static_cast<int>(n), &value);
                }
                recordset.Update(1);
            }
            catch (const CZxException& error)
            {
                recordset.Update(0);
                errors.push_back(error.GetErrMessage().ToUtf8());
            }
        }
        recordset.EndRows();
    }
    return errors;
}

std::unique_ptr<CZxDatabaseInfo> Converted(CZxDatabaseInfo& destination)
{
    auto pSource = NewSource();
    CQuietWarnings quiet;
    return std::unique_ptr<CZxDatabaseInfo>(CZxCoreConvertDatabase::Convert(pSource.get(), &destination));
}

const std::vector<std::vector<std::string>> EXPECTED_PLAYS = {{"10", "1"}};
} // namespace

TEST(CZxCoreConvertKeysScriptTest, Db2ScriptOfATextKeyLoadsWholeInDerby)
{
    ASSERT_NE(ZxDB2DumpInit(CString()), 0);
    CZxDB2DumpDatabaseInfo destination;
    auto pDatabase = Converted(destination);
    CTempFolder folder;
    std::vector<CRow> rows = Rows();
    // One character past the key's text: refused by name, never cut.
    const CString strTooLong((LONG_CODE + "x").c_str());
    rows.push_back({u"genre", {CZxVariant(strTooLong.GetString(), DT_TEXT), CZxVariant(DT_TEXT)}});
    const std::vector<std::string> errors =
        WriteScript<CZxDB2DumpDatabaseConnection, CZxDB2DumpTableSet, CZxDB2DumpTable, CZxDB2DumpRecordset>(
            *pDatabase, folder.PathText("shop.sql"), rows);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("column code of table genre: 1020 characters, the column holds 1019"), std::string::npos)
        << errors[0];
    const std::string strScript = folder.ReadBytes("shop.sql");
    EXPECT_EQ(strScript.find(LONG_CODE + "x"), std::string::npos);
    EXPECT_NE(strScript.find("\"play\" (\"id\",\"track_id\")"), std::string::npos) << strScript;

    const CDerbyRunner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = runner.RunText(
        CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(strScript, nLeftOut)),
        // ij cuts wide results: the long code as its length and its first characters.
        {"SELECT LENGTH(\"code\"), CAST(SUBSTR(\"code\", 1, 4) AS VARCHAR(4)), CAST(\"label\" AS VARCHAR(20)) "
         "FROM \"shop\".\"genre\" ORDER BY \"code\"",
         "SELECT \"id\", LENGTH(\"genre\"), CAST(SUBSTR(\"genre\", 1, 4) AS VARCHAR(4)) FROM \"shop\".\"track\" "
         "ORDER BY \"id\"",
         "SELECT \"id\", \"track_id\" FROM \"shop\".\"play\" ORDER BY \"id\"",
         "SELECT COUNT(*) FROM SYS.SYSCONSTRAINTS WHERE TYPE = 'F'"});
    ASSERT_TRUE(result.DescribeErrors().empty()) << result.strOutput;
    ASSERT_EQ(result.queries.size(), 4u);
    EXPECT_EQ(result.queries[0].rows, (std::vector<std::vector<std::string>>{{"1019", "gggg", "NULL"},
                                                                             {"4", "rock", "Rock \xc3\xa9"}}));
    EXPECT_EQ(result.queries[1].rows, (std::vector<std::vector<std::string>>{{"1", "4", "rock"},
                                                                             {"2", "1019", "gggg"}}));
    EXPECT_EQ(result.queries[2].rows, EXPECTED_PLAYS);
    EXPECT_EQ(result.queries[3].rows, (std::vector<std::vector<std::string>>{{"2"}}));
}

TEST(CZxCoreConvertKeysScriptTest, SqlServerScriptOfATextKeyLoadsWholeInH2)
{
    ASSERT_NE(ZxMSSQLDumpInit(CString()), 0);
    CZxMSSQLDumpDatabaseInfo destination;
    auto pDatabase = Converted(destination);
    CTempFolder folder;
    std::vector<CRow> rows = Rows();
    const CString strTooLong(std::string(901, 'x').c_str());
    rows.push_back({u"genre", {CZxVariant(strTooLong.GetString(), DT_TEXT), CZxVariant(DT_TEXT)}});
    const std::vector<std::string> errors = WriteScript<CZxMSSQLDumpDatabaseConnection, CZxMSSQLDumpTableSet,
                                                        CZxMSSQLDumpTable, CZxMSSQLDumpRecordset>(
        *pDatabase, folder.PathText("shop.sql"), rows);
    // The key's text holds 900 characters: the DB2 script's longest key value is refused too.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("column code of table genre: 1019 characters, the column holds 900"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("column code of table genre: 901 characters"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("column genre of table track: 1019 characters, the column holds 900"), std::string::npos)
        << errors[2];
    const std::string strScript = folder.ReadBytes("shop.sql");
    EXPECT_EQ(strScript.find(std::string(900, 'g')), std::string::npos);

    const CH2Runner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    // The script's only ALTER TABLE statements check its foreign keys, which H2 lacks: H2 checks
    // its keys from their creation on.
    const CH2Runner::CResult result =
        runner.Run(CH2Runner::MssqlForm(strScript, {"SET ", "USE ", "CREATE DATABASE", "ALTER TABLE"}, nLeftOut),
                   {"SELECT \"code\", \"label\" FROM \"genre\" ORDER BY \"code\"",
                    "SELECT \"id\", \"genre\" FROM \"track\" ORDER BY \"id\"",
                    "SELECT \"id\", \"track_id\" FROM \"play\" ORDER BY \"id\"",
                    "SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE CONSTRAINT_TYPE = 'FOREIGN KEY'"});
    ASSERT_TRUE(result.strErrors.empty()) << result.strErrors;
    ASSERT_EQ(result.queries.size(), 4u);
    // Header first; the long genre and its track were refused.
    EXPECT_EQ(std::vector(result.queries[0].begin() + 1, result.queries[0].end()),
              (std::vector<std::vector<std::string>>{{"rock", "Rock \xc3\xa9"}}));
    EXPECT_EQ(std::vector(result.queries[1].begin() + 1, result.queries[1].end()),
              (std::vector<std::vector<std::string>>{{"1", "rock"}}));
    EXPECT_EQ(result.queries[3].back(), (std::vector<std::string>{"2"}));
}
