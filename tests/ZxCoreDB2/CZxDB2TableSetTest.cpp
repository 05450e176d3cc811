/*
 * Checks the table set of a DB2 schema: a cursor over its table names, and the statements that
 * drop, rename, empty and create tables. Open connects, scripts the list of names and creates the
 * set; a test then queues the statements it expects before the call that sends them. For
 * AddTableEx, BuildOrders makes a table by hand in m_database, and the static row builders supply
 * what the catalog answers once that table exists.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2ForeignKeyFieldInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexFieldInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2TableInfo.h"
#include "CZxDB2TableSet.h"
#include "db2pg/CDB2TestConnection.h"

namespace
{
// Hands the new field to the table and returns the same pointer, so a caller can go on setting it.
// A length of 0 suits types written without one, such as INTEGER.
CZxDB2FieldInfo* AddField(CZxTableInfo& table, const char16_t* pszName, const char16_t* pszType, int nLength,
                          int bNullable)
{
    auto* pField = new CZxDB2FieldInfo();
    pField->SetName(pszName);
    pField->SetSQLType(pszType);
    pField->SetSQLLength(nLength);
    pField->SetNULLable(bNullable);
    table.AddField(pField);
    return pField;
}

class CZxDB2TableSetTest : public CDB2TestConnection
{
protected:
    void Open(std::vector<CString> names)
    {
        Connect();
        Script().ExpectTables(u"APP", std::move(names));
        m_set.Create(m_connection);
    }

    // A converted tree: ORDERS (ID identity key, NAME with a default, CUST_ID referencing
    // CUSTOMERS.ID, and an unselected column) and CUSTOMERS (ID).
    CZxDB2TableInfo& BuildOrders()
    {
        auto* pCustomers = new CZxDB2TableInfo();
        pCustomers->SetName(u"CUSTOMERS");
        m_database.AddTable(pCustomers);
        AddField(*pCustomers, u"ID", u"INTEGER", 0, FALSE);

        auto* pOrders = new CZxDB2TableInfo();
        pOrders->SetName(u"ORDERS");
        m_database.AddTable(pOrders);
        AddField(*pOrders, u"ID", u"INTEGER", 0, FALSE)->SetAutoIncrement(TRUE);
        AddField(*pOrders, u"NAME", u"VARCHAR", 50, TRUE)->SetDefault(u"O'Brien", CString());
        AddField(*pOrders, u"CUST_ID", u"INTEGER", 0, TRUE);
        CZxDB2FieldInfo* pOld = AddField(*pOrders, u"OLD", u"INTEGER", 0, TRUE);

        auto* pPrimary = new CZxDB2IndexInfo();
        pPrimary->SetName(u"PK_ORDERS");
        pPrimary->SetPrimaryKey(TRUE);
        pPrimary->AddIndexFieldInfo(new CZxDB2IndexFieldInfo(u"ID"));
        pOrders->AddIndex(pPrimary);
        auto* pKey = new CZxDB2ForeignKeyInfo();
        pKey->SetName(u"FK_CUST");
        pKey->SetRefTableName(u"CUSTOMERS");
        pKey->SetActionDelete(FA_CASCADE);
        pKey->AddForeignKeyFieldInfo(new CZxDB2ForeignKeyFieldInfo(u"CUST_ID", u"ID"));
        pOrders->AddForeignKey(pKey);
        m_database.RetrieveIDs();
        // OLD stays in the tree but unselected, which keeps it out of the CREATE TABLE text the
        // tests expect.
        pOld->SetSelected(FALSE);
        return *pOrders;
    }

    // The index DB2 made for the primary key PK_ORDERS, and the constraint it enforces.
    static CAdoRows OrdersPrimaryKey()
    {
        return IndexRows().Row({u"SQL250805120000100", u"+ID", 1, u"REG", u"P", 1});
    }

    static CAdoRows OrdersPrimaryKeyConstraint()
    {
        // The index name must equal the one in OrdersPrimaryKey, as it joins the two rows; through
        // it the key reads back as PK_ORDERS.
        return ConstraintRows().Row({u"PK_ORDERS", u"SQL250805120000100", u"P"});
    }

    static CColumnsAnswer OrdersColumns()
    {
        return {ColumnRows()
                    .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"Y", 0})
                    .Row({u"NAME", u"VARCHAR", 50, 0, u"'O''Brien'", u"Y", u"N", 1208})
                    .Row({u"CUST_ID", u"INTEGER", 4, 0, nullptr, u"Y", u"N", 0}),
                IdentityRows(u"ID", u"1", u"1")};
    }

    // Has no connection until Open is called, which WithoutConnectionNothingRuns relies on.
    CZxDB2TableSet m_set;
    CZxDB2DatabaseInfo m_database;
};

TEST_F(CZxDB2TableSetTest, CursorWalksTheNamesInTheDriversOrder)
{
    Open({u"B", u"A", u"C"});
    EXPECT_EQ(m_set.GetDatabaseConnection(), &m_connection);
    EXPECT_EQ(m_set.GetTableName(), u"B");
    EXPECT_TRUE(m_set.MoveNext());
    EXPECT_EQ(m_set.GetTableName(), u"A");
    EXPECT_TRUE(m_set.MovePrev());
    EXPECT_EQ(m_set.GetTableName(), u"B");
    // Stepping off either end still returns TRUE and leaves the cursor at EOF, where the name is
    // empty. From there MoveNext and MovePrev return FALSE, while MoveFirst or a MoveTo that finds
    // its name gets back to a table.
    EXPECT_TRUE(m_set.MovePrev());
    EXPECT_TRUE(m_set.GetEOF());
    EXPECT_EQ(m_set.GetTableName(), u"");
    EXPECT_FALSE(m_set.MoveNext());
    EXPECT_FALSE(m_set.MovePrev());
    // The search is by exact case: c does not match C, and the failed search leaves the cursor at
    // EOF.
    EXPECT_FALSE(m_set.MoveTo(u"c"));
    EXPECT_TRUE(m_set.GetEOF());
    EXPECT_TRUE(m_set.MoveTo(u"C"));
    EXPECT_EQ(m_set.GetTableName(), u"C");
    EXPECT_TRUE(m_set.MoveNext());
    EXPECT_TRUE(m_set.GetEOF());
    EXPECT_TRUE(m_set.MoveFirst());
    EXPECT_EQ(m_set.GetTableName(), u"B");
}

TEST_F(CZxDB2TableSetTest, SchemaWithoutTablesIsAtItsEndAtOnce)
{
    Open({});
    EXPECT_TRUE(m_set.GetEOF());
    EXPECT_FALSE(m_set.MoveFirst());
}

TEST_F(CZxDB2TableSetTest, DropRenameAndTruncateQualifyAndQuoteTheirNames)
{
    Open({u"ORDERS", u"Odd\"Name"});
    // The new name in RENAME TABLE stands without a schema, and a double quote inside a name is
    // doubled. Truncating is done with DELETE FROM.
    Script()
        .ExpectStatement(u"DROP TABLE \"APP\".\"ORDERS\"")
        .ExpectStatement(u"RENAME TABLE \"APP\".\"Odd\"\"Name\" TO \"New\"\"Name\"")
        .ExpectStatement(u"DELETE FROM \"APP\".\"ORDERS\"")
        .ExpectStatement(u"DROP TABLE \"APP\".\"X\"")
        .ExpectTables(u"APP", {u"Y"});
    EXPECT_TRUE(m_set.RemoveTable(FALSE));
    // The drop with FALSE did not reread the names, so the cursor steps on to the second name of
    // the old list.
    ASSERT_TRUE(m_set.MoveNext());
    EXPECT_TRUE(m_set.RenameTable(u"New\"Name", FALSE));
    EXPECT_TRUE(m_set.TruncateTable(u"ORDERS"));
    // TRUE reads the names again, so the cursor then stands on Y from the new list.
    EXPECT_TRUE(m_set.RemoveTable(u"X", TRUE));
    EXPECT_EQ(m_set.GetTableName(), u"Y");
}

TEST_F(CZxDB2TableSetTest, TruncateReportsTheServersError)
{
    Open({u"ORDERS"});
    Script().ExpectStatement(u"DELETE FROM \"APP\".\"ORDERS\"").Fails(u"SQL0532N  restricted by a key");
    EXPECT_EQ(ErrorMessageOf([&] { m_set.TruncateTable(u"ORDERS"); }), u"SQL0532N  restricted by a key");
}

TEST_F(CZxDB2TableSetTest, WithoutConnectionNothingRuns)
{
    CZxDB2TableInfo table;
    // The null check comes before the connection check, and for the table without fields the
    // connection check comes before the one that reports missing fields.
    EXPECT_EQ(ErrorMessageOf([&] { m_set.AddTableEx(nullptr, FALSE); }), u"Invalid argument.");
    EXPECT_EQ(ErrorMessageOf([&] { m_set.AddTableEx(&table, FALSE); }), u"Connection is not established.");
    EXPECT_EQ(ErrorMessageOf([&] { m_set.RemoveTable(u"X", FALSE); }), u"Connection is not established.");
    EXPECT_EQ(ErrorMessageOf([&] { m_set.TruncateTable(u"X"); }), u"Connection is not established.");
    EXPECT_EQ(ErrorMessageOf([&] { m_set.RenameTable(u"X", u"Y", FALSE); }), u"Connection is not established.");
    EXPECT_TRUE(m_set.GetEOF());
    EXPECT_EQ(m_set.GetDatabaseConnection(), nullptr);
}

TEST_F(CZxDB2TableSetTest, AddTableWithoutSelectedFieldsRunsNothing)
{
    Open({});
    CZxDB2TableInfo& orders = BuildOrders();
    POSITION pos = orders.GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
        orders.GetFieldInfos().GetNext(pos)->SetSelected(FALSE);
    EXPECT_EQ(ErrorMessageOf([&] { m_set.AddTableEx(&orders, FALSE); }), u"No fields.");
}

TEST_F(CZxDB2TableSetTest, AddTableCreatesTheTableThenItsIndexesAndKeys)
{
    Open({});
    CZxDB2TableInfo& orders = BuildOrders();
    Script().ExpectStatement(u"CREATE TABLE \"APP\".\"ORDERS\" (\"ID\" INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY "
                             u"(START WITH 1, INCREMENT BY 1),"
                             u"\"NAME\" VARCHAR(50) NULL DEFAULT 'O''Brien',\"CUST_ID\" INTEGER NULL)");
    // The table is read back from the catalog after each change, and the answers grow with it: no
    // indexes after CREATE TABLE, then the primary key after the first ALTER TABLE. The foreign
    // key is added last, and the list of names is read again because AddTableEx is called with
    // TRUE.
    ExpectTableRead(u"ORDERS", OrdersColumns());
    Script().ExpectStatement(u"ALTER TABLE \"APP\".\"ORDERS\" ADD CONSTRAINT \"PK_ORDERS\" PRIMARY KEY (\"ID\")");
    ExpectTableRead(u"ORDERS", OrdersColumns(), OrdersPrimaryKey(), ForeignKeyRows(), OrdersPrimaryKeyConstraint());
    Script().ExpectStatement(u"ALTER TABLE \"APP\".\"ORDERS\" ADD CONSTRAINT \"FK_CUST\" FOREIGN KEY (\"CUST_ID\") "
                             u"REFERENCES \"APP\".\"CUSTOMERS\" (\"ID\") ON UPDATE NO ACTION ON DELETE CASCADE");
    ExpectTableRead(u"ORDERS", OrdersColumns(), OrdersPrimaryKey(), ForeignKeyRows(), OrdersPrimaryKeyConstraint());
    Script().ExpectTables(u"APP", {u"ORDERS"});

    ASSERT_TRUE(orders.GetCopyIndexes());
    ASSERT_TRUE(orders.GetCopyForeignKeys());
    EXPECT_TRUE(m_set.AddTableEx(&orders, TRUE));
    EXPECT_EQ(m_set.GetTableName(), u"ORDERS");
}

TEST_F(CZxDB2TableSetTest, AddTableLeavesOutUnselectedIndexes)
{
    Open({});
    CZxDB2TableInfo& orders = BuildOrders();
    // The copy flag for indexes stays on and only the single index is deselected. The ALTER TABLE
    // for the primary key and the read after it are then left out, while the foreign key is still
    // added.
    orders.GetIndexInfos().GetHead()->SetSelected(FALSE);
    ASSERT_TRUE(orders.GetCopyForeignKeys());
    Script().ExpectStatement(u"CREATE TABLE \"APP\".\"ORDERS\" (\"ID\" INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY "
                             u"(START WITH 1, INCREMENT BY 1),"
                             u"\"NAME\" VARCHAR(50) NULL DEFAULT 'O''Brien',\"CUST_ID\" INTEGER NULL)");
    ExpectTableRead(u"ORDERS", OrdersColumns());
    Script().ExpectStatement(u"ALTER TABLE \"APP\".\"ORDERS\" ADD CONSTRAINT \"FK_CUST\" FOREIGN KEY (\"CUST_ID\") "
                             u"REFERENCES \"APP\".\"CUSTOMERS\" (\"ID\") ON UPDATE NO ACTION ON DELETE CASCADE");
    ExpectTableRead(u"ORDERS", OrdersColumns());
    EXPECT_TRUE(m_set.AddTableEx(&orders, FALSE));
}

TEST_F(CZxDB2TableSetTest, AddTableWithoutIndexesAndKeysRunsOnlyCreateAndReportsItsError)
{
    Open({});
    CZxDB2TableInfo& orders = BuildOrders();
    // With both flags off, CREATE TABLE is the only statement scripted. Its error must reach the
    // caller with the server's text unchanged.
    orders.SetCopyIndexes(FALSE);
    orders.SetCopyForeignKeys(FALSE);
    Script().ExpectStatement(u"CREATE TABLE \"APP\".\"ORDERS\" (\"ID\" INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY "
                             u"(START WITH 1, INCREMENT BY 1),"
                             u"\"NAME\" VARCHAR(50) NULL DEFAULT 'O''Brien',\"CUST_ID\" INTEGER NULL)")
        .Fails(u"SQL0601N  already exists");
    EXPECT_EQ(ErrorMessageOf([&] { m_set.AddTableEx(&orders, FALSE); }), u"SQL0601N  already exists");
}
} // namespace
