/*
 * Adds, drops, renames and walks tables through a table set whose connection writes a script, then
 * compares the statements with expected text or runs them in H2. OpenSet has to come first, since
 * it opens the script and binds the table set to it. The set also records a copy of each table it
 * writes, and the cursor, FindTable and RenameTable work on those records. Tables that cannot be
 * written give an error code, while a single key that cannot be written is left out with a
 * warning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CExpectedScript.h"
#include "CH2Runner.h"
#include "CMSSQLDumpTestFamily.h"
#include "CRecordingWarningPort.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpTableSet.h"
#include "CTestFieldInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableInfo.h"

namespace
{
class CMSSQLDumpTableSetTest : public CMSSQLDumpScriptTest
{
protected:
    // The connection is opened before the set is bound to it. With bComments 0 the script holds
    // statements without comments, which lets tests compare it exactly.
    void OpenSet(int bComments)
    {
        Open(bComments);
        m_tableSet.Create(&m_connection);
    }
    // The script after its "SET DATEFORMAT ymd;" line.
    std::string ReadStatements() const { return Read().substr(std::string("SET DATEFORMAT ymd;\n").size()); }
    // Adds the table and gives the number of the dump exception thrown, or 0 if the table was
    // written.
    int CodeOf(CZxTableInfo& table)
    {
        try
        {
            m_tableSet.AddTableEx(&table, 0);
        }
        catch (const CZxMSSQLDumpException& e)
        {
            return e.GetErrNumber();
        }
        return 0;
    }

    // Built anew for each test, so a test may change its tables and keys without affecting the
    // others.
    CMSSQLDumpWorkedExample m_example;
    CZxMSSQLDumpTableSet m_tableSet;
};
} // namespace

TEST_F(CMSSQLDumpTableSetTest, WorkedStructureGivesTheExpectedScript)
{
    OpenSet(1);
    // Comes before the tables, so that CREATE DATABASE and USE precede them in the script.
    m_connection.NewDB(u"shop");
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 1);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    // The script names its own path, so the expected text has a PATH placeholder that is filled in
    // here.
    EXPECT_TRUE(CExpectedScript("mssql/shop.sql", {{"PATH", GetPath().ToUtf8()}}).Matches(Read()));
    EXPECT_TRUE(m_connection.GetWarnings().IsEmpty());
    // Loaded batch by batch, the tables are there with their keys. H2 lacks databases, session
    // settings and CHECK CONSTRAINT (its keys are checked from their creation on).
    const CH2Runner runner;
    // Stops here if H2 cannot be run, as nothing below would have a result.
    ASSERT_EQ(runner.GetMissing(), "");
    int nLeftOut = 0;
    const std::vector<std::string> lacking = {"SET DATEFORMAT", "CREATE DATABASE", "USE ",
                                              "ALTER TABLE [orders] CHECK"};
    const CH2Runner::CResult result = runner.Run(
        CH2Runner::MssqlForm(Read(), lacking, nLeftOut),
        {"SELECT TABLE_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE ORDER BY TABLE_NAME, COLUMN_NAME"});
    ASSERT_EQ(result.strErrors, "");
    // One statement for each of the four entries in the list, so nothing else was kept from H2.
    EXPECT_EQ(nLeftOut, 4);
    // After the heading row come the primary key columns of both tables and the foreign key column
    // customer_id.
    EXPECT_EQ(result.queries.at(0),
              (std::vector<std::vector<std::string>>{
                  {"TABLE_NAME", "COLUMN_NAME"}, {"customer", "id"}, {"orders", "customer_id"}, {"orders", "id"}}));
}

TEST_F(CMSSQLDumpTableSetTest, WithoutCommentsEachTableIsOneStatement)
{
    OpenSet(0);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 0);
    EXPECT_TRUE(CExpectedScript("mssql/shop-without-comments.sql").Matches(Read()));
}

TEST_F(CMSSQLDumpTableSetTest, TablesThatCannotBeWrittenGiveTheirCodeBeforeAnythingIsWritten)
{
    struct CCase
    {
        const char* pszName;
        // Gets the base type; a case may cast it down to CZxMSSQLDumpTableInfo only if its
        // bScriptTable is true.
        std::function<void(CZxTableInfo&)> fnPrepare;
        bool bScriptTable;
        int nCode;
    };
    // The first case breaks two rules and gives 5, not 2, so missing fields are found before the
    // wrong kind of table. A field that is there but not selected counts as missing. Code 1 stands
    // for a field or index of another kind inside a table of the right kind.
    const CCase cases[] = {
        {"no field at all, other kind", [](CZxTableInfo&) {}, false, 5},
        {"no field at all", [](CZxTableInfo&) {}, true, 5},
        {"other kind", [](CZxTableInfo& table) { table.AddField(new CTestFieldInfo()); }, false, 2},
        {"no selected field",
         [](CZxTableInfo& table) {
             CMSSQLDumpWorkedExample::AddField(static_cast<CZxMSSQLDumpTableInfo&>(table), u"a", u"INT", 0, 0, 1)
                 ->SetSelected(0);
         },
         true, 5},
        {"selected field of another kind",
         [](CZxTableInfo& table) {
             // A valid field comes first, so the table has something to write and only the second
             // field can be the cause.
             CMSSQLDumpWorkedExample::AddField(static_cast<CZxMSSQLDumpTableInfo&>(table), u"a", u"INT", 0, 0, 1);
             table.AddField(new CTestFieldInfo());
         },
         true, 1},
        {"unselected index of another kind",
         [](CZxTableInfo& table) {
             CMSSQLDumpWorkedExample::AddField(static_cast<CZxMSSQLDumpTableInfo&>(table), u"a", u"INT", 0, 0, 1);
             // Being unselected does not help an index of another kind, whereas a field of another
             // kind is passed over when unselected, as the next test shows.
             auto* pIndex = new CTestIndexInfo();
             table.AddIndex(pIndex);
             pIndex->SetSelected(0);
         },
         true, 1},
    };
    OpenSet(1);
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszName);
        std::unique_ptr<CZxTableInfo> pTable;
        if (testCase.bScriptTable)
            pTable = std::make_unique<CZxMSSQLDumpTableInfo>();
        else
            pTable = std::make_unique<CTestTableInfo>();
        pTable->SetName(u"t");
        testCase.fnPrepare(*pTable);
        EXPECT_EQ(CodeOf(*pTable), testCase.nCode);
    }
    EXPECT_EQ(ReadStatements().find("t`"), std::string::npos);
    // A refused table leaves no record in the run's database either.
    EXPECT_EQ(m_connection.GetDatabaseInfo(0, 0)->GetTableCount(), 0);
}

TEST_F(CMSSQLDumpTableSetTest, UnselectedFieldOfAnotherKindIsPassedOver)
{
    OpenSet(0);
    CZxMSSQLDumpTableInfo table;
    table.SetName(u"t");
    // The last argument says whether the column takes NULL: 1 gives INT NULL below, while 0 gives
    // NOT NULL in the other tests.
    CMSSQLDumpWorkedExample::AddField(table, u"a", u"INT", 0, 0, 1);
    auto* pOther = new CTestFieldInfo();
    table.AddField(pOther);
    pOther->SetSelected(0);
    EXPECT_EQ(CodeOf(table), 0);
    EXPECT_EQ(ReadStatements(), "CREATE TABLE [t] ([a] INT NULL  ); \n");
}

TEST_F(CMSSQLDumpTableSetTest, ClausesThatCannotBeWrittenAreLeftOutWithAWarning)
{
    OpenSet(1);
    CZxMSSQLDumpTableInfo& orders = m_example.GetOrders();
    // A key whose referenced table is not in the structure, and a primary key over text.
    m_example.GetOrdersKey().SetRefTableID(u"{unknown}");
    CZxMSSQLDumpFieldInfo* pNote = CMSSQLDumpWorkedExample::AddField(orders, u"note", u"NTEXT", 0, 0, 0);
    // Takes the first index out of the script, which leaves PK2 as the key to be judged.
    orders.GetIndexInfos().GetHead()->SetSelected(0);
    CMSSQLDumpWorkedExample::AddIndex(orders, u"PK2", 1, 0, *pNote);
    // Has to exist before the table is added, or it would miss the warnings.
    const CRecordingWarningPort told;
    m_tableSet.AddTableEx(&orders, 0);
    const std::string strScript = Read();
    // Told to the user as well, each once, a sentence of its own.
    const std::vector<std::string> warnings = told.GetTexts();
    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "The key PK2 of table orders is left out: its column note cannot be a key column.");
    EXPECT_EQ(warnings[1].find("The foreign key FK_customer of table orders is left out"), 0u) << warnings[1];
    EXPECT_NE(strScript.find("-- Warning: the key PK2 of table orders is left out: its column note cannot be a key "
                             "column.\n"),
              std::string::npos);
    EXPECT_NE(strScript.find("-- Warning: the foreign key FK_customer of table orders is left out"), std::string::npos);
    // The table itself is still written with all its columns, only without the two keys.
    EXPECT_NE(strScript.find("CREATE TABLE [orders] ([id] INT IDENTITY(1,1)  ,[customer_id] INT NOT NULL  ,"
                             "[note] NTEXT NOT NULL  ); \n"),
              std::string::npos);
    // The connection collects the same two warnings that the user was told.
    EXPECT_EQ(m_connection.GetWarnings().GetCount(), 2);
}

TEST_F(CMSSQLDumpTableSetTest, NamesAreBracketedWithTheirClosingBracketDoubled)
{
    OpenSet(0);
    CZxMSSQLDumpTableInfo table;
    table.SetName(u"a]b");
    CMSSQLDumpWorkedExample::AddField(table, u"c]d", u"INT", 0, 0, 0);
    m_tableSet.AddTableEx(&table, 1);
    m_tableSet.RemoveTable(u"a]b", 1);
    // Only the closing bracket is doubled, so a]b becomes [a]]b]. OBJECT_ID gets the bracketed
    // name inside a string, with the same doubling.
    EXPECT_EQ(ReadStatements(), "CREATE TABLE [a]]b] ([c]]d] INT NOT NULL  ); \n"
                                "IF OBJECT_ID(N'[a]]b]', N'U') IS NOT NULL DROP TABLE [a]]b];\n");
}

TEST_F(CMSSQLDumpTableSetTest, KeyMarkedNotEnforcedIsLeftUnchecked)
{
    OpenSet(0);
    m_example.GetOrdersKey().SetEnforceIntegrity(0);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 0);
    // The constraint's name joins table and key, orders and FK_customer, and NOCHECK stands where
    // an enforced key has CHECK.
    EXPECT_NE(ReadStatements().find("\nALTER TABLE [orders] NOCHECK CONSTRAINT [orders_FK_customer];\n"),
              std::string::npos);
}

TEST_F(CMSSQLDumpTableSetTest, CursorWalksTheTablesWrittenInTheRun)
{
    OpenSet(0);
    EXPECT_TRUE(m_tableSet.GetEOF());
    EXPECT_EQ(m_tableSet.GetTableName(), CString());
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    // With 0 as the second argument the table is written, but the cursor stays at the end. The
    // next call passes 1, and the cursor then stands on the first table, not on the one just
    // added.
    EXPECT_TRUE(m_tableSet.GetEOF());
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    EXPECT_EQ(m_tableSet.GetTableName(), CString(u"customer"));
    EXPECT_TRUE(m_tableSet.MoveNext());
    EXPECT_EQ(m_tableSet.GetTableName(), CString(u"orders"));
    EXPECT_TRUE(m_tableSet.MovePrev());
    EXPECT_EQ(m_tableSet.GetTableName(), CString(u"customer"));
    // A failed MovePrev leaves the cursor on customer: the next MoveNext reaches orders, and only
    // the one after it runs off the end.
    EXPECT_FALSE(m_tableSet.MovePrev());
    EXPECT_TRUE(m_tableSet.MoveNext());
    EXPECT_FALSE(m_tableSet.MoveNext());
    EXPECT_TRUE(m_tableSet.GetEOF());
    EXPECT_TRUE(m_tableSet.MoveTo(u"orders"));
    EXPECT_EQ(m_tableSet.GetTableName(), CString(u"orders"));
    // Names are compared with regard to case, and a failed search puts the cursor on the first
    // table.
    EXPECT_FALSE(m_tableSet.MoveTo(u"ORDERS"));
    EXPECT_EQ(m_tableSet.GetTableName(), CString(u"customer"));
    // The recorded copies hold only the selected parts and belong to the run's database.
    CZxTableInfo* pCopy = m_tableSet.FindTable(u"orders");
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, &m_example.GetOrders());
    EXPECT_EQ(pCopy->GetDatabaseInfo(), m_connection.GetDatabaseInfo(0, 0));
}

TEST_F(CMSSQLDumpTableSetTest, DroppingTheCurrentTableKeepsTheCursorUsable)
{
    OpenSet(0);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    m_tableSet.RemoveTable(0);
    // The place of the dropped table reads as an empty name. MoveNext then goes to orders, so the
    // table after the dropped one is not skipped.
    EXPECT_EQ(m_tableSet.GetTableName(), CString());
    EXPECT_TRUE(m_tableSet.MoveNext());
    EXPECT_EQ(m_tableSet.GetTableName(), CString(u"orders"));
    EXPECT_EQ(m_tableSet.FindTable(u"customer"), nullptr);
}

TEST_F(CMSSQLDumpTableSetTest, DropRenameAndTruncateStatements)
{
    OpenSet(0);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 1);
    // Marks the end of the CREATE TABLE text, so that only what follows is compared.
    const std::size_t nBefore = Read().size();
    // Renaming a table to its own name writes nothing and is no error.
    m_tableSet.RenameTable(u"customer", u"customer", 1);
    m_tableSet.RenameTable(u"customer", u"client's", 1);
    m_tableSet.RemoveTable(u"unknown", 1);
    // Reports success but adds no statement to the script, as the comparison below shows.
    EXPECT_EQ(m_tableSet.TruncateTable(u"client's"), 1);
    // The old name is bracketed, but the new one is not, because sp_rename would take brackets as
    // part of the name. Its apostrophe is doubled for the string literal.
    EXPECT_EQ(Read().substr(nBefore), "EXEC sp_rename N'[customer]', N'client''s';\n"
                                      "IF OBJECT_ID(N'[unknown]', N'U') IS NOT NULL DROP TABLE [unknown];\n");
    // The recorded table has taken the new name and can be found by it.
    EXPECT_NE(m_tableSet.FindTable(u"client's"), nullptr);
}

TEST_F(CMSSQLDumpTableSetTest, DropAndRenameFailuresGiveTheirCodes)
{
    OpenSet(0);
    // Takes any call, unlike the fixture's CodeOf, which can only add a table.
    const auto codeOf = [](const std::function<void()>& fnCall) {
        try
        {
            fnCall();
        }
        catch (const CZxMSSQLDumpException& e)
        {
            return e.GetErrNumber();
        }
        return 0;
    };
    // An empty name gives 6 when dropping and 8 on either side of a rename. Two filled names give
    // 9 here, where no table has been added. AddTable with two names gives 1.
    EXPECT_EQ(codeOf([&] { m_tableSet.RemoveTable(CString(), 0); }), 6);
    EXPECT_EQ(codeOf([&] { m_tableSet.RenameTable(CString(), u"b", 0); }), 8);
    EXPECT_EQ(codeOf([&] { m_tableSet.RenameTable(u"a", CString(), 0); }), 8);
    EXPECT_EQ(codeOf([&] { m_tableSet.RenameTable(u"a", u"b", 0); }), 9);
    EXPECT_EQ(codeOf([&] { m_tableSet.AddTable(u"a", u"b", 0); }), 1);
    // None of the failed calls left anything in the script.
    EXPECT_EQ(ReadStatements(), "");
}
