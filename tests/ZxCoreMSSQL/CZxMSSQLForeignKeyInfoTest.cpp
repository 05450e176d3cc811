/*
 * Checks the correctness code of a foreign key, then its cloning and comparison. The code depends
 * on more than the key: it takes in whether the columns at both ends are kept, whether their types
 * agree and whether the tables refer to each other in a circle. A change to a column therefore
 * shows in the key's next GetCorrect, without touching the key.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CMSSQLTestTree.h"

namespace
{
using Tree = CMSSQLTestTree<CMSSQLServerFamily>;

// ORDERS.CUSTOMER_ID references CUSTOMERS.ID.
struct COrdersTree
{
    COrdersTree()
        : customers(tree.AddTable(u"CUSTOMERS")), orders(tree.AddTable(u"ORDERS"))
    {
        Tree::AddField(customers, u"ID", u"INT", 0, 0);
        Tree::AddField(orders, u"ID", u"INT", 0, 0);
        Tree::AddField(orders, u"CUSTOMER_ID", u"INT");
        // The key comes last because it names columns that must already be in both tables.
        pKey = &Tree::AddForeignKey(orders, u"FK_CUSTOMER", customers, u"CUSTOMER_ID", u"ID");
    }

    // The tree must stay the first member: members are initialised in the order of declaration,
    // and both references below come from calls on it.
    Tree tree;
    CZxMSSQLTableInfo& customers;
    CZxMSSQLTableInfo& orders;
    CZxMSSQLForeignKeyInfo* pKey = nullptr;
};

TEST(CZxMSSQLForeignKeyInfoTest, CorrectnessCodesInTheirOrder)
{
    struct Case
    {
        const char* pszName;
        void (*fnBreak)(COrdersTree&);
        ZxTypeErrors nCode;
    };
    const Case cases[] = {
        {"correct", [](COrdersTree&) {}, ZX_CORRECT},
        {"name of 129", [](COrdersTree& t) {
             // The referenced column is left out as well, which alone gives 5; the name's length
             // is judged before it.
             t.pKey->SetName(CString(u'k', 129));
             t.customers.GetFieldInfoByName(u"ID")->SetSelected(FALSE); }, 7},
        {"referenced column left out", [](COrdersTree& t) {
             // A missing column outranks a garbage symbol in the name: both apply here and 5 is
             // given, not 3.
             t.tree.Database().SetGarbageSymbols(u"$");
             t.pKey->SetName(u"FK$");
             t.customers.GetFieldInfoByName(u"ID")->SetSelected(FALSE); }, 5},
        {"own column left out", [](COrdersTree& t) {
             t.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSelected(FALSE); }, 5},
        {"garbage", [](COrdersTree& t) {
             t.tree.Database().SetGarbageSymbols(u"$");
             t.pKey->SetName(u"FK$"); }, 3},
        {"circle", [](COrdersTree& t) {
             // CUSTOMERS now refers back to ORDERS, which closes the circle. The types differ too,
             // but 6 comes before 52.
             Tree::AddForeignKey(t.customers, u"FK_BACK", t.orders, u"ID", u"ID");
             t.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSQLType(u"BIGINT"); }, 6},
        {"types differ", [](COrdersTree& t) {
             t.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSQLType(u"BIGINT"); }, 52},
        {"type case differs", [](COrdersTree& t) {
             t.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSQLType(u"int"); }, ZX_CORRECT},
        {"referenced table gone", [](COrdersTree& t) {
             // No table has this ID, so there is no column to compare with and the BIGINT raises
             // no code.
             t.pKey->SetRefTableID(u"{gone}");
             t.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSQLType(u"BIGINT"); }, ZX_CORRECT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        COrdersTree tree;
        c.fnBreak(tree);
        EXPECT_EQ(tree.pKey->GetCorrect(), c.nCode);
    }
}

TEST(CZxMSSQLForeignKeyInfoTest, SizesOfTextColumnsMustMatch)
{
    COrdersTree tree;
    tree.customers.GetFieldInfoByName(u"ID")->SetSQLType(u"VARCHAR");
    tree.customers.GetFieldInfoByName(u"ID")->SetSQLLength(10);
    tree.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSQLType(u"VARCHAR");
    tree.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSQLLength(20);
    EXPECT_EQ(tree.pKey->GetCorrect(), 52);
    // The code is worked out again at each call: VARCHAR(20) against VARCHAR(10) gave 52, and
    // equal lengths make the same key correct.
    tree.orders.GetFieldInfoByName(u"CUSTOMER_ID")->SetSQLLength(10);
    EXPECT_EQ(tree.pKey->GetCorrect(), ZX_CORRECT);
}

TEST(CZxMSSQLForeignKeyInfoTest, ClonesKeepKindActionsAndPairs)
{
    CZxMSSQLAzureForeignKeyInfo key;
    key.SetName(u"FK");
    key.SetRefTableName(u"CUSTOMERS");
    key.SetActionUpdate(FA_CASCADE);
    key.SetActionDelete(FA_SET_NULL);
    key.AddForeignKeyFieldInfo(new CZxMSSQLAzureForeignKeyFieldInfo(u"{A}", u"{B}"));

    std::unique_ptr<CZxObjectInfo> pClone(key.Clone(0));
    auto* pCopy = dynamic_cast<CZxMSSQLForeignKeyInfo*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetDBType(), DB_MSSQL_AZURE);
    EXPECT_EQ(pCopy->GetActionUpdate(), FA_CASCADE);
    EXPECT_EQ(pCopy->GetActionDelete(), FA_SET_NULL);
    ASSERT_EQ(pCopy->GetForeignKeyFieldCount(), 1);
    // The column pairs are cloned in the key's own kind as well.
    EXPECT_EQ(pCopy->GetForeignKeyFieldInfo(0)->GetDBType(), DB_MSSQL_AZURE);
    EXPECT_EQ(pCopy->GetForeignKeyFieldInfo(0)->GetRefFieldID(), u"{B}");
    EXPECT_TRUE(*pCopy == key);

    // Key names are compared without regard to case, unlike column names.
    pCopy->SetName(u"fk");
    EXPECT_TRUE(*pCopy == key);
    pCopy->SetActionDelete(FA_CASCADE);
    EXPECT_FALSE(*pCopy == key);
    // The action is put back before the pair is changed, so that the last inequality can come only
    // from the referenced column.
    pCopy->SetActionDelete(FA_SET_NULL);
    pCopy->GetForeignKeyFieldInfo(0)->SetRefFieldID(u"{C}");
    EXPECT_TRUE(*pCopy != key);

    // The cast copies the Azure key into a SQL Server key. Its contents are the same, but the
    // kinds differ, and that makes the two unequal.
    CZxMSSQLForeignKeyInfo serverKey(static_cast<const CZxMSSQLForeignKeyInfo&>(key));
    EXPECT_FALSE(serverKey == key);
}
} // namespace
