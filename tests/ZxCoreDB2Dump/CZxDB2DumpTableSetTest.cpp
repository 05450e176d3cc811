/*
 * Builds tables, columns, indexes and foreign keys through the dump classes and checks the DDL
 * they write. A test opens the script, creates the schema if it wants one, attaches the table set
 * to the connection and then changes the model, each change adding statements to the same script.
 * Larger results are compared with stored expected scripts, which are also run in Derby; smaller
 * ones are compared directly.
 */
#include <gtest/gtest.h>

#include "CDB2DumpTestFamily.h"
#include "CExpectedScript.h"
#include "CZxDB2DumpTable.h"
#include "CZxDB2DumpTableSet.h"
#include "backend/CZxField.h"

namespace
{
class CDB2DumpTableSetTest : public CDB2DumpScriptTest
{
protected:
    void OpenSchema(int bComments)
    {
        // The connection is opened before the schema is made on it, and the table set is attached
        // last. A test that wants names without a schema leaves out NewDB and does these steps
        // itself.
        Open(bComments);
        m_connection.NewDB(u"shop");
        m_tableSet.Create(&m_connection);
    }
    // Returns what was added to the script since the previous call, or all of it on the first.
    // m_nWritten remembers the size already seen, which works because the script only grows during
    // a test.
    std::string ReadNew()
    {
        const std::string strScript = Read();
        const std::string strNew = strScript.substr(m_nWritten);
        m_nWritten = strScript.size();
        return strNew;
    }

    CDB2DumpWorkedExample m_example;
    CZxDB2DumpTableSet m_tableSet;
    std::size_t m_nWritten = 0;
};
} // namespace

TEST_F(CDB2DumpTableSetTest, WorkedStructureGivesTheExpectedScript)
{
    OpenSchema(1);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 1);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    // The script's path is known only at run time, so it is handed to the expected text as PATH.
    const CExpectedScript expected("db2/shop.sql", {{"PATH", GetPath().ToUtf8()}});
    // The text is compared before Derby is asked for, so this check does not depend on the tool.
    EXPECT_TRUE(expected.Matches(Read()));
    ORVANE_REQUIRE_TOOL(CDerbyRunner().GetMissing());
    EXPECT_TRUE(expected.RunsInDerby());
}

TEST_F(CDB2DumpTableSetTest, TableStatementsAreQualifiedByTheSchema)
{
    OpenSchema(0);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 1);
    CZxDB2DumpTable table;
    table.Create(&m_tableSet, u"customer");
    table.ClearAll();
    table.RemoveField(u"photo", 1);
    table.RemoveIndex(u"name", 1);
    table.RemoveIndex(u"PK", 1);
    // Picked by position after photo has been removed, so index 1 counts the remaining columns.
    table.GetField(1)->SetFieldName(u"full name", 1);
    m_tableSet.RenameTable(u"customer", u"client", 1);
    // The table must now be addressed by its new name.
    m_tableSet.RemoveTable(u"client", 1);
    const CExpectedScript expected("db2/customer-changes.sql");
    EXPECT_TRUE(expected.Matches(Read()));
    ORVANE_REQUIRE_TOOL(CDerbyRunner().GetMissing());
    EXPECT_TRUE(expected.RunsInDerby());
}

TEST_F(CDB2DumpTableSetTest, ColumnsAndKeysAreAddedAndChangedInDb2Form)
{
    OpenSchema(0);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    CZxDB2DumpTable orders;
    orders.Create(&m_tableSet, u"orders");
    CZxDB2DumpFieldInfo note;
    note.SetName(u"note");
    note.SetSQLType(u"VARCHAR");
    note.SetSQLLength(20);
    // The default is SQL text that carries its own quotes, not the bare value n/a.
    note.SetDefault(CString(u"'n/a'"), CString());
    orders.AddFieldEx(&note, 1);
    orders.RemoveForeignKey(u"FK_customer", 1);
    orders.AddForeignKeyEx(&m_example.GetOrdersKey(), 1);
    // Looked up again because the following changes must go through the table's own field, not
    // through the description in note.
    CZxField* pNote = orders.GetField(orders.GetFieldIndexByName(u"note"));
    pNote->SetSQLLength(40, 1);
    pNote->SetNullable(0, 1);
    pNote->SetDefault(nullptr, 1);
    const CExpectedScript expected("db2/orders-changes.sql");
    EXPECT_TRUE(expected.Matches(Read()));
    ORVANE_REQUIRE_TOOL(CDerbyRunner().GetMissing());
    EXPECT_TRUE(expected.RunsInDerby());
}

TEST_F(CDB2DumpTableSetTest, IdentityColumnKeepsItsNotNull)
{
    // DB2 refuses DROP NOT NULL on an identity column; an ordinary one still loses it.
    OpenSchema(0);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 0);
    // Throws away the text of the two CREATE TABLE steps, so that the comparison at the end sees
    // just the changes.
    ReadNew();
    CZxDB2DumpTable orders;
    orders.Create(&m_tableSet, u"orders");
    orders.GetField(orders.GetFieldIndexByName(u"id"))->SetNullable(1, 1);
    orders.GetField(orders.GetFieldIndexByName(u"customer_id"))->SetNullable(1, 1);
    // Comparing the whole new text also proves that the call on id wrote nothing.
    EXPECT_EQ(ReadNew(), "ALTER TABLE \"shop\".\"orders\" ALTER COLUMN \"customer_id\" DROP NOT NULL;\n");
}

TEST_F(CDB2DumpTableSetTest, KeyActionsDb2LacksAreWeakenedWithAWarningAndTheKeyKept)
{
    // ON UPDATE keeps NO ACTION and RESTRICT and otherwise falls back to NO ACTION; ON DELETE also
    // keeps CASCADE and SET NULL. Each fallback gives one warning, so CASCADE on both sides gives
    // 1 and SET DEFAULT on both gives 2.
    const struct
    {
        ForeignActions nUpdate;
        ForeignActions nDelete;
        const char* pszActions;
        int nWarnings;
    } cases[] = {
        {FA_NO_ACTION, FA_NO_ACTION, "ON UPDATE NO ACTION ON DELETE NO ACTION", 0},
        {FA_RESTRICT, FA_RESTRICT, "ON UPDATE RESTRICT ON DELETE RESTRICT", 0},
        {FA_NO_ACTION, FA_CASCADE, "ON UPDATE NO ACTION ON DELETE CASCADE", 0},
        {FA_NO_ACTION, FA_SET_NULL, "ON UPDATE NO ACTION ON DELETE SET NULL", 0},
        {FA_CASCADE, FA_CASCADE, "ON UPDATE NO ACTION ON DELETE CASCADE", 1},
        {FA_SET_NULL, FA_RESTRICT, "ON UPDATE NO ACTION ON DELETE RESTRICT", 1},
        {FA_SET_DEFAULT, FA_SET_DEFAULT, "ON UPDATE NO ACTION ON DELETE NO ACTION", 2},
    };
    CZxDB2DumpForeignKeyInfo& key = m_example.GetOrdersKey();
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszActions);
        key.SetActionUpdate(testCase.nUpdate);
        key.SetActionDelete(testCase.nDelete);
        CStringList warnings;
        const std::string strClause = key.DB2BuildQuery(u"S").ToUtf8();
        // Both ways to build the clause must agree; asking for warnings does not alter the text.
        EXPECT_EQ(strClause, key.BuildConstraint(u"S", &warnings).ToUtf8());
        EXPECT_EQ(strClause.substr(strClause.find("ON UPDATE")), testCase.pszActions);
        EXPECT_EQ(warnings.GetCount(), testCase.nWarnings);
        // The weakening affects the written clause alone: the key still holds the actions that
        // were asked for.
        EXPECT_EQ(key.GetActionUpdate(), testCase.nUpdate);
        EXPECT_EQ(key.GetActionDelete(), testCase.nDelete);
    }
    // The key still has SET DEFAULT on both sides from the last case. The head of the list is the
    // update warning, so that one is reported before the delete warning.
    CStringList warnings;
    key.BuildConstraint(u"S", &warnings);
    EXPECT_EQ(warnings.GetHead(), CString(u"the foreign key FK_customer of table orders gets ON UPDATE NO ACTION: "
                                          u"ON UPDATE SET DEFAULT is not available."));
}

TEST_F(CDB2DumpTableSetTest, TablesWithoutSchemaAreNamedAlone)
{
    Open(0);
    m_tableSet.Create(&m_connection);
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 1);
    EXPECT_NE(Read().find("CREATE TABLE \"customer\" ("), std::string::npos);
    // The index is called name in the model; the script puts the table's name in front of it.
    EXPECT_NE(Read().find("CREATE INDEX \"customer_name\" ON \"customer\" (\"name\");"), std::string::npos);
}
