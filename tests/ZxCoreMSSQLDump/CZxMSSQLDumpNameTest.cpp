/*
 * Checks how names that hold line breaks or are too long reach a script. A name is checked before
 * it is quoted: it is plain, it is written with a warning, or it is refused by an exception, when
 * one of its lines would be taken by sqlcmd or SSMS as a command. The tests go from the bare check
 * to the calls that write tables, views and databases, and confirm that nothing of a refused name
 * reached the script. Two of them run the written statements in H2 and read the names back from
 * its catalog.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CH2Runner.h"
#include "CMSSQLDumpTestFamily.h"
#include "CViewModel.h"
#include "CZxMSSQLDumpDialect.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpQuery.h"
#include "CZxMSSQLDumpQueryInfo.h"
#include "CZxMSSQLDumpRecordset.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableSet.h"

// How a test opens its script.
using EStart = CZxDumpDatabaseConnection::EStart;

namespace
{
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A name with a line sqlcmd or SSMS takes as its own command: "GO" would end the batch inside
// the name, ":!!" would run a program.
const CString REFUSED_NAME(u"a\nGO\nsneaky");

// The three results of the check, from harmless to unusable; Warned still lets the name be
// written.
enum class Outcome
{
    Plain,
    Warned,
    Refused
};

// CheckName returns an empty text for a plain name and a warning for one with a line break, and
// throws for a refused one. QuoteName runs in the same try, so if it refused a name that CheckName
// had let pass, the result would be Refused and the case would fail.
Outcome CheckOf(const CString& strName)
{
    try
    {
        const CString strWarning = CZxMSSQLDumpDialect::Get().CheckName(strName);
        CZxMSSQLDumpDialect::Get().QuoteName(strName);
        return strWarning.IsEmpty() ? Outcome::Plain : Outcome::Warned;
    }
    catch (const CZxMSSQLDumpException& e)
    {
        EXPECT_EQ(e.GetErrNumber(), CZxDumpException::CODE_NAME_REFUSED);
        return Outcome::Refused;
    }
}

// Only a line with a break on both sides stands alone. The first line of a name shares its line
// with the opening bracket and the last one with the closing bracket, so GO, break, b is only
// warned about. In between, case, leading blanks, a count, a semicolon or a trailing comment do
// not hide a command, and a single CR counts as a break too.
TEST(CZxMSSQLDumpNameTest, EveryLineThatStandsAloneIsCheckedForTheToolsCommands)
{
    ZxMSSQLDumpInit(CString());
    const struct
    {
        const char16_t* pszName;
        Outcome nOutcome;
    } cases[] = {
        {u"plain name", Outcome::Plain},
        {u"GO", Outcome::Plain},
        {u"first\nsecond", Outcome::Warned},
        {u"first\r\nsecond", Outcome::Warned},
        {u"a\nGO\nb", Outcome::Refused},
        {u"a\r\n go \r\nb", Outcome::Refused},
        {u"a\n\tGo--note\nb", Outcome::Refused},
        {u"a\ngo 5\nb", Outcome::Refused},
        {u"a\rGO;\rb", Outcome::Refused},
        {u"a\n:!! rm -rf x\nb", Outcome::Refused},
        {u"a\n :r other.sql\nb", Outcome::Refused},
        {u"a\n!!ls\nb", Outcome::Refused},
        {u"a\nexit(select 1)\nb", Outcome::Refused},
        {u"a\nQUIT\nb", Outcome::Refused},
        {u"a\nreset\nb", Outcome::Refused},
        {u"a\ned\nb", Outcome::Refused},
        // A command word only as a whole word, and only on a line of its own.
        {u"a\nGOTO\nb", Outcome::Warned},
        {u"a\nGO_home\nb", Outcome::Warned},
        {u"a\nexits\nb", Outcome::Warned},
        {u"GO\nb", Outcome::Warned},
        {u"a\nGO", Outcome::Warned},
        {u"a\nx GO\nb", Outcome::Warned},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckOf(c.pszName), c.nOutcome) << CString(c.pszName).ToUtf8();
}

class CMSSQLDumpNameTest : public CMSSQLDumpScriptTest
{
protected:
    // The calls below stop before anything of the name reaches the script.
    void ExpectRefused(const char* pszWhere, const std::function<void()>& fnCall)
    {
        SCOPED_TRACE(pszWhere);
        try
        {
            fnCall();
            ADD_FAILURE() << "the name was taken";
        }
        catch (const CZxMSSQLDumpException& e)
        {
            EXPECT_EQ(e.GetErrNumber(), CZxDumpException::CODE_NAME_REFUSED);
            // The message names the name on one line.
            EXPECT_THAT(e.GetErrMessage().ToUtf8(), HasSubstr("(a\\nGO\\nsneaky)"));
        }
        // Searches for the last line of the name, which would be there if even a part had been
        // written unescaped or in a comment.
        EXPECT_EQ(Read().find("sneaky"), std::string::npos);
    }
    // Adds the table to the example's database, with one INT column that is NOT NULL. The caller
    // passes the result on to the table set, which writes it.
    CZxMSSQLDumpTableInfo& AddTable(const CString& strName, const CString& strColumn)
    {
        auto* pTable = new CZxMSSQLDumpTableInfo();
        pTable->SetName(strName);
        m_example.GetDatabase().AddTable(pTable);
        CMSSQLDumpWorkedExample::AddField(*pTable, strColumn, u"INT", 0, 0, 0);
        return *pTable;
    }

    CMSSQLDumpWorkedExample m_example;
    CZxMSSQLDumpTableSet m_tableSet;
};

// One script stays open through all the calls, so each one also shows that the refusals before it
// left nothing behind. In each call one name is bad and the others are plain, so the refusal can
// only come from the place named.
TEST_F(CMSSQLDumpNameTest, ANameThatWouldCutTheScriptIsRefusedWhereverItComesFrom)
{
    Open(1);
    m_tableSet.Create(&m_connection);
    ExpectRefused("table", [&] { m_tableSet.AddTableEx(&AddTable(REFUSED_NAME, u"c"), 0); });
    ExpectRefused("column", [&] { m_tableSet.AddTableEx(&AddTable(u"t1", REFUSED_NAME), 0); });
    ExpectRefused("index", [&] {
        CZxMSSQLDumpTableInfo& table = AddTable(u"t2", u"c");
        CMSSQLDumpWorkedExample::AddIndex(table, REFUSED_NAME, 0, 0,
                                          static_cast<CZxMSSQLDumpFieldInfo&>(*table.GetFieldInfos().GetHead()));
        m_tableSet.AddTableEx(&table, 0);
    });
    ExpectRefused("foreign key", [&] {
        // Changes the shared example for the rest of the test; the calls that follow do not write
        // orders again.
        m_example.GetOrdersKey().SetName(REFUSED_NAME);
        m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
        m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    });
    ExpectRefused("new table name", [&] { m_tableSet.RenameTable(u"customer", REFUSED_NAME, 1); });
    ExpectRefused("database", [&] { m_connection.NewDB(REFUSED_NAME); });
    ExpectRefused("view", [&] {
        CZxMSSQLDumpQueryInfo info;
        info.SetName(REFUSED_NAME);
        info.GetSelectList().AddTail(ViewModel::Raw(u"1"));
        CZxMSSQLDumpQuery view(info);
        view.SetDBConnection(&m_connection);
        view.Write();
    });
    ExpectRefused("column alias of a view", [&] {
        CZxMSSQLDumpQueryInfo info;
        info.SetName(u"v");
        // The view's own name is plain here; the alias is the second operand of the as operator.
        info.GetSelectList().AddTail(ViewModel::Operator(u"as", {ViewModel::Raw(u"1"), ViewModel::Raw(REFUSED_NAME)}));
        CZxMSSQLDumpQuery view(info);
        view.SetDBConnection(&m_connection);
        view.Write();
    });
}

// A line break alone is taken, with a warning, and the server reads the name back whole.
TEST_F(CMSSQLDumpNameTest, ANameWithALineBreakIsWrittenWithAWarningAndReadsBackWhole)
{
    // CR LF ends the statements, so the name's own LF keeps each statement whole.
    m_connection.Create(EStart::Fresh, CString(), GetPath(), u"\r\n", 1, 1);
    m_tableSet.Create(&m_connection);
    CZxMSSQLDumpTableInfo& table = AddTable(u"t", u"first\nsecond");
    m_tableSet.AddTableEx(&table, 1);
    {
        // The inner block ends the recordset and the script table before the warnings and the
        // script are read.
        CZxMSSQLDumpTable scriptTable;
        scriptTable.Create(&m_tableSet, u"t");
        CZxMSSQLDumpRecordset rows;
        rows.Create(&scriptTable);
        CZxVariant value(u"42", DT_NUMBER);
        // The order matters: AddNew opens a row, SetFieldValue fills column 0, Update writes the
        // row, and EndRows closes the series.
        rows.AddNew();
        rows.SetFieldValue(0, &value);
        rows.Update(1);
        rows.EndRows();
    }
    // One warning, although both the table and a row of it were written.
    ASSERT_EQ(m_connection.GetWarnings().GetCount(), 1);
    EXPECT_EQ(m_connection.GetWarnings().GetHead().ToUtf8(),
              "the name first\\nsecond holds a line break; it is written inside its quotes as it is.");
    const std::string strScript = Read();
    EXPECT_THAT(strScript, HasSubstr("\r\n-- Warning: the name first\\nsecond holds a line break"));
    EXPECT_THAT(strScript, HasSubstr("CREATE TABLE [t] ([first\nsecond] INT NOT NULL  ); \r\n"));

    const CH2Runner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    std::vector<std::string> statements;
    // Cuts the script at CR LF only, so the LF inside the column name stays within its statement.
    // Stepping on by 2 skips the pair itself.
    for (std::size_t nStart = 0, nEnd = 0; (nEnd = strScript.find("\r\n", nStart)) != std::string::npos;
         nStart = nEnd + 2)
    {
        const std::string strStatement = strScript.substr(nStart, nEnd - nStart);
        // Settings, comments and blank lines are passed over, as only the table and its row are
        // needed. The trailing semicolon and blanks are cut off, so the CREATE TABLE handed to the
        // runner ends with its closing parenthesis.
        if (strStatement.starts_with("CREATE") || strStatement.starts_with("INSERT"))
            statements.push_back(strStatement.substr(0, strStatement.find_last_not_of("; ") + 1));
    }
    // Stops here if the cutting lost or split a statement; running the wrong list would give
    // misleading errors.
    ASSERT_EQ(statements.size(), 2u);
    const CH2Runner::CResult result = runner.Run(
        statements, {"SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE LOWER(TABLE_NAME) = 't'",
                     "SELECT * FROM [t]"});
    ASSERT_THAT(result.strErrors, IsEmpty());
    // The first row of a query result holds the column headings, so the name shows up as data here
    // and as a heading in the next check.
    EXPECT_EQ(result.queries.at(0), (std::vector<std::vector<std::string>>{{"COLUMN_NAME"}, {"first\nsecond"}}));
    EXPECT_EQ(result.queries.at(1), (std::vector<std::vector<std::string>>{{"first\nsecond"}, {"42"}}));
}

// Index and constraint names longer than SQL Server takes (128 units) are cut and end in a hash
// of the whole name: two names that share their start stay apart, and the statement that drops
// an index names it as the one that made it.
TEST_F(CMSSQLDumpNameTest, LongIndexAndConstraintNamesAreCutAndStayApart)
{
    Open(0);
    m_tableSet.Create(&m_connection);
    CZxMSSQLDumpTableInfo& table = AddTable(u"long_names", u"id");
    auto& id = static_cast<CZxMSSQLDumpFieldInfo&>(*table.GetFieldInfos().GetHead());
    // Already 130 units before the suffix and the table name are added. The suffixes 1 and 2 fall
    // into the part that is cut off, so only the hash can tell those two names apart.
    const CString strLong(std::u16string(130, u'k'));
    CMSSQLDumpWorkedExample::AddIndex(table, strLong + u"_pk", 1, 0, id);
    CMSSQLDumpWorkedExample::AddIndex(table, strLong + u"1", 0, 1,
                                      *CMSSQLDumpWorkedExample::AddField(table, u"a", u"INT", 0, 0, 1));
    CMSSQLDumpWorkedExample::AddIndex(table, strLong + u"2", 0, 0,
                                      *CMSSQLDumpWorkedExample::AddField(table, u"b", u"INT", 0, 0, 1));
    m_tableSet.AddTableEx(&table, 1);
    // Taken before the index is dropped. It is what H2 runs later, and its length marks where the
    // text of the drop begins.
    const std::string strCreated = Read();
    CZxMSSQLDumpTable written;
    written.Create(&m_tableSet, u"long_names");
    // Given the full name, not the cut one, so the drop has to arrive at the same short name by
    // itself.
    written.RemoveIndex(strLong + u"2", 1);

    std::vector<std::string> names;
    // Fills names in the order primary key, unique index, plain index; the checks below rely on
    // these positions.
    for (const char16_t* pszSuffix : {u"_pk", u"1", u"2"})
    {
        const CString strName = CZxMSSQLDumpDialect::Get().ObjectName(u"long_names", strLong + pszSuffix);
        EXPECT_EQ(strName.GetLength(), 128);
        EXPECT_TRUE(strName.ToUtf8().starts_with("long_names_kkk")) << strName.ToUtf8();
        names.push_back(strName.ToUtf8());
    }
    EXPECT_NE(names[1], names[2]);
    // Looks only at what was added after the snapshot, so the name in the CREATE INDEX statement
    // cannot satisfy the check.
    EXPECT_THAT(Read().substr(strCreated.size()), HasSubstr("DROP INDEX [" + names[2] + "] ON [long_names];"));

    const CH2Runner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    const CH2Runner::CResult result = runner.Run(
        CH2Runner::MssqlForm(strCreated, {"SET DATEFORMAT"}, nLeftOut),
        {"SELECT CONSTRAINT_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE TABLE_NAME = 'long_names'",
         "SELECT INDEX_NAME FROM INFORMATION_SCHEMA.INDEXES WHERE TABLE_NAME = 'long_names' AND INDEX_NAME NOT LIKE "
         "'PRIMARY_KEY%' ORDER BY INDEX_NAME"});
    ASSERT_THAT(result.strErrors, IsEmpty());
    // Only the primary key is listed as a constraint; the unique index was made as an index and is
    // found by the second query.
    EXPECT_EQ(result.queries.at(0), (std::vector<std::vector<std::string>>{{"CONSTRAINT_NAME"}, {names[0]}}));
    const std::vector<std::vector<std::string>>& indexes = result.queries.at(1);
    // The heading and two indexes. H2 names its own index for the primary key PRIMARY_KEY with a
    // suffix, and the query leaves that one out.
    EXPECT_EQ(indexes.size(), 3u);
    // Searched for rather than compared by position, because the two names differ only in their
    // hash and so their sorted order is not known beforehand.
    EXPECT_NE(std::find(indexes.begin(), indexes.end(), std::vector<std::string>{names[1]}), indexes.end());
    EXPECT_NE(std::find(indexes.begin(), indexes.end(), std::vector<std::string>{names[2]}), indexes.end());
}
} // namespace
