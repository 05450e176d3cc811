/*
 * Checks the Transact-SQL that changes to a table append to a dump script. The fixture writes two
 * tables into the script once; each test then makes changes through table, field, index and key
 * objects and compares the text added since the last read. Each read moves a mark forward, so the
 * expected texts depend on the order of the calls. Calls that must fail are checked by their error
 * number instead, and must leave the script as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CMSSQLDumpTestFamily.h"
#include "CTestFieldInfo.h"
#include "backend/CZxField.h"
#include "backend/CZxForeignKey.h"
#include "backend/CZxIndex.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableSet.h"

namespace
{
// The worked structure written into a script; each test reads what its changes add.
class CMSSQLDumpTableTest : public CMSSQLDumpScriptTest
{
protected:
    // The connection has to be open before the set is bound to it, and the tables have to be in
    // the set before the handles look them up by name. The mark is taken after both tables are
    // written, so their own text never shows up in ReadNew.
    CMSSQLDumpTableTest()
    {
        Open(0);
        m_tableSet.Create(&m_connection);
        m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
        m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
        m_nWritten = Read().size();
        m_customer.Create(&m_tableSet, u"customer");
        m_orders.Create(&m_tableSet, u"orders");
    }

    // Reads the whole script again and cuts off what was read before. With a mark of 500 and a
    // script of 540 bytes it returns the last 40 and sets the mark to 540. A script that became
    // shorter than the mark would make substr throw.
    std::string ReadNew()
    {
        const std::string strScript = Read();
        const std::string strNew = strScript.substr(m_nWritten);
        m_nWritten = strScript.size();
        return strNew;
    }
    // Gives 0 when the call throws nothing, which is none of the codes the tests expect. An
    // exception of another type is not caught and fails the test.
    static int CodeOf(const std::function<void()>& fnCall)
    {
        try
        {
            fnCall();
        }
        catch (const CZxMSSQLDumpException& e)
        {
            return e.GetErrNumber();
        }
        return 0;
    }

    // Members are destroyed in reverse order: the table handles go before the set they were
    // created on, and the connection, which belongs to the base class, goes last.
    CMSSQLDumpWorkedExample m_example;
    CZxMSSQLDumpTableSet m_tableSet;
    CZxMSSQLDumpTable m_customer;
    CZxMSSQLDumpTable m_orders;
    std::size_t m_nWritten = 0;
};
} // namespace

TEST_F(CMSSQLDumpTableTest, ColumnsAreAddedAndDroppedInTransactSql)
{
    CZxMSSQLDumpFieldInfo note;
    note.SetName(u"note");
    note.SetSQLType(u"NVARCHAR");
    note.SetSQLLength(20);
    // The parentheses around the default are not copied: ('x') comes out as N'x'.
    note.SetDefault(CString(u"('x')"), CString());
    m_customer.AddFieldEx(&note, 1);
    EXPECT_EQ(ReadNew(), "ALTER TABLE [customer] ADD [note] NVARCHAR(20) NULL  DEFAULT N'x';\n");
    // Positions count from 0, so a sixth column has position 5; after the removal the count is
    // back at five.
    EXPECT_EQ(m_customer.GetFieldIndexByName(u"note"), 5);
    m_customer.RemoveField(u"note", 1);
    EXPECT_EQ(ReadNew(), "ALTER TABLE [customer] DROP COLUMN [note];\n");
    EXPECT_EQ(m_customer.GetFieldCount(), 5);
}

TEST_F(CMSSQLDumpTableTest, ConstraintsAreAddedToTheTableAndPlainIndexesCreated)
{
    CZxMSSQLDumpTableInfo& customer = m_example.GetCustomer();
    CZxMSSQLDumpFieldInfo* pCreated = static_cast<CZxMSSQLDumpFieldInfo*>(customer.GetFieldInfoByName(u"created"));
    // Apart from the name, only the third argument differs between the two descriptions. With 1
    // the index becomes a UNIQUE constraint, with 0 a plain index, and dropping it needs the
    // matching statement.
    CZxMSSQLDumpIndexInfo unique(u"u_created", 0, 1, 0, CString());
    // An index refers to its column by ID, not by name, so the ID has to come from the description
    // of the same table.
    unique.AddIndexFieldInfo(new CZxMSSQLDumpIndexFieldInfo(pCreated->GetID(), 1, 1, 0));
    CZxMSSQLDumpIndexInfo plain(u"i_created", 0, 0, 0, CString());
    plain.AddIndexFieldInfo(new CZxMSSQLDumpIndexFieldInfo(pCreated->GetID(), 1, 1, 0));
    m_customer.AddIndexEx(&unique, 1);
    m_customer.AddIndexEx(&plain, 1);
    m_customer.RemoveIndex(u"u_created", 1);
    // The table starts with two indexes, so the new ones stand at 2 and 3. Once u_created is gone,
    // i_created moves from 3 to 2.
    m_customer.RemoveIndex(2, 1);
    EXPECT_EQ(ReadNew(), "ALTER TABLE [customer] ADD CONSTRAINT  [customer_u_created]  UNIQUE  ([created]);\n"
                         "CREATE  NONCLUSTERED  INDEX [customer_i_created] ON [customer] ([created]);\n"
                         "ALTER TABLE [customer] DROP CONSTRAINT [customer_u_created];\n"
                         "DROP INDEX [customer_i_created] ON [customer];\n");
    EXPECT_EQ(m_customer.GetIndexCount(), 2);
}

// A key added to a table that may hold rows keeps the checking it has inline: one that is not
// enforced checks neither the rows already there nor later ones.
TEST_F(CMSSQLDumpTableTest, ForeignKeysAreDroppedAndAddedAsConstraints)
{
    // Each pass drops the key that is there and adds it again: the first drops the fixture's key,
    // the second the one the first pass added. That is why the count stays at one.
    for (const int bEnforce : {1, 0})
    {
        m_orders.RemoveForeignKey(u"FK_customer", 1);
        m_example.GetOrdersKey().SetEnforceIntegrity(bEnforce);
        m_orders.AddForeignKeyEx(&m_example.GetOrdersKey(), 1);
        EXPECT_EQ(ReadNew(), std::string("ALTER TABLE [orders] DROP CONSTRAINT [orders_FK_customer];\n"
                                         "ALTER TABLE [orders] ") +
                                 (bEnforce ? "" : "WITH NOCHECK ") +
                                 "ADD CONSTRAINT [orders_FK_customer] FOREIGN KEY ([customer_id]) "
                                 "REFERENCES [customer] ( [id] ) ON UPDATE NO ACTION ON DELETE CASCADE;\n"
                                 "ALTER TABLE [orders] " +
                                 (bEnforce ? "CHECK" : "NOCHECK") + " CONSTRAINT [orders_FK_customer];\n")
            << bEnforce;
        EXPECT_EQ(m_orders.GetForeignKeyCount(), 1);
    }
}

TEST_F(CMSSQLDumpTableTest, EmptyingTheTableTruncatesIt)
{
    m_customer.ClearAll();
    EXPECT_EQ(ReadNew(), "TRUNCATE TABLE [customer];\n");
}

TEST_F(CMSSQLDumpTableTest, ColumnChangesRenameAlterAndRedoTheDefault)
{
    CZxField* pName = m_customer.GetField(1);
    ASSERT_NE(pName, nullptr);
    pName->SetFieldName(u"full name", 1);
    EXPECT_EQ(ReadNew(), "EXEC sp_rename N'[customer].[name]', N'full name', N'COLUMN';\n");
    // The default has no name of its own in the script, so the script looks up the constraint's
    // name while it runs, drops it, alters the column and adds the same default back. The lookup
    // already uses the new column name, because the rename stands earlier in the script.
    pName->SetSQLLength(200, 1);
    EXPECT_EQ(ReadNew(),
              "EXEC sp_executesql N'DECLARE @n sysname; SELECT @n = name FROM sys.default_constraints WHERE "
              "parent_object_id = OBJECT_ID(@t) AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(@t), @c, "
              "''ColumnId''); IF @n IS NOT NULL EXEC (N''ALTER TABLE '' + @t + N'' DROP CONSTRAINT '' + "
              "QUOTENAME(@n));', N'@t nvarchar(max), @c sysname', @t = N'[customer]', @c = N'full name';\n"
              "ALTER TABLE [customer] ALTER COLUMN [full name] NVARCHAR(200) NOT NULL;\n"
              "ALTER TABLE [customer] ADD DEFAULT N'O''Brien' FOR [full name];\n");
    EXPECT_EQ(pName->GetSQLLength(), 200);
    CZxField* pCreated = m_customer.GetField(3);
    // Unlike the change to the name column, this one gives a single statement, with no default to
    // drop and add back.
    pCreated->SetNullable(0, 0);
    EXPECT_EQ(ReadNew(), "ALTER TABLE [customer] ALTER COLUMN [created] DATETIME NOT NULL;\n");
    CZxVariant now(u"(getdate())", DT_DATETIME);
    pCreated->SetDefault(&now, 0);
    EXPECT_EQ(ReadNew(), "ALTER TABLE [customer] ADD DEFAULT getdate() FOR [created];\n");
}

TEST_F(CMSSQLDumpTableTest, IndexAndKeyChangesDropAndAddAgain)
{
    CZxIndex* pIndex = m_customer.GetIndex(m_customer.GetIndexIndexByName(u"name"));
    ASSERT_NE(pIndex, nullptr);
    // The old form decides the drop and the new form the add: a plain index leaves by DROP INDEX
    // and returns as a constraint under the same name.
    pIndex->SetUnique(1, 0);
    EXPECT_EQ(ReadNew(), "DROP INDEX [customer_name] ON [customer];\n"
                         "ALTER TABLE [customer] ADD CONSTRAINT  [customer_name]  UNIQUE  ([name]);\n");
    EXPECT_EQ(pIndex->GetUnique(), 1);
    CZxForeignKey* pKey = m_orders.GetForeignKey(0);
    pKey->SetActionUpdate(FA_CASCADE, 0);
    EXPECT_EQ(ReadNew(), "ALTER TABLE [orders] DROP CONSTRAINT [orders_FK_customer];\n"
                         "ALTER TABLE [orders] ADD CONSTRAINT [orders_FK_customer] FOREIGN KEY ([customer_id]) "
                         "REFERENCES [customer] ( [id] ) ON UPDATE CASCADE ON DELETE CASCADE;\n"
                         "ALTER TABLE [orders] CHECK CONSTRAINT [orders_FK_customer];\n");
    EXPECT_EQ(pKey->GetActionUpdate(), FA_CASCADE);
}

// The code tells which operation failed, not how the part was given: an unknown name and the
// position 99 both give 16 for a removal and 17 for a rename.
TEST_F(CMSSQLDumpTableTest, UnknownPartsAndWrongDescriptionsGiveTheirCodes)
{
    CTestFieldInfo otherKind;
    EXPECT_EQ(CodeOf([&] { m_customer.RemoveField(u"nope", 0); }), 16);
    EXPECT_EQ(CodeOf([&] { m_customer.RemoveField(99, 0); }), 16);
    EXPECT_EQ(CodeOf([&] { m_customer.RenameField(u"nope", u"x", 0); }), 17);
    EXPECT_EQ(CodeOf([&] { m_customer.RenameField(99, u"x", 0); }), 17);
    EXPECT_EQ(CodeOf([&] { m_customer.RemoveIndex(u"nope", 0); }), 18);
    EXPECT_EQ(CodeOf([&] { m_customer.RemoveForeignKey(u"nope", 0); }), 19);
    EXPECT_EQ(CodeOf([&] { m_customer.AddFieldEx(nullptr, 0); }), -3);
    EXPECT_EQ(CodeOf([&] { m_customer.AddFieldEx(&otherKind, 0); }), 2);
    EXPECT_EQ(CodeOf([&] { m_customer.AddField(u"a", u"INT", CString(), 0); }), 1);
    EXPECT_EQ(CodeOf([&] { m_customer.GetIndex(0)->GetField(5); }), -3);
    // A handle can be created for a table the set does not have; the error comes only when the
    // handle is used.
    CZxMSSQLDumpTable unknown;
    unknown.Create(&m_tableSet, u"nope");
    EXPECT_EQ(CodeOf([&] { unknown.GetFieldCount(); }), 1);
    // Refused before the description is copied, so that no copy is left behind.
    EXPECT_EQ(CodeOf([&] { unknown.AddIndexEx(&m_example.GetNameIndex(), 0); }), 1);
    EXPECT_EQ(CodeOf([&] { unknown.AddForeignKeyEx(&m_example.GetOrdersKey(), 0); }), 1);
    // One read covers all the calls above, since the mark has not moved since the fixture set it.
    EXPECT_EQ(ReadNew(), "");
}

TEST_F(CMSSQLDumpTableTest, ScriptTablesHaveNoTriggers)
{
    EXPECT_EQ(m_customer.IsExistTrigger(u"t"), 0);
    // Trigger calls are accepted without an error and write nothing.
    m_customer.CreateInsertTrigger(u"t", 0);
    m_customer.DropTrigger(u"t");
    EXPECT_EQ(ReadNew(), "");
    EXPECT_EQ(m_customer.GetTableType(), CString(u"MSISAM"));
}
