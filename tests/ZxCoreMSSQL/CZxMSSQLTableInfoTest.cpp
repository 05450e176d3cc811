/*
 * Builds a small tree of database objects for SQL Server and for SQL Azure, and checks that kind,
 * schema and child counts survive saving, restoring and cloning, and which codes the name and
 * index checks give. The typed tests run once per family: they fill the fixture's tree through
 * BuildOrders, pass it through a session serializer or Clone, then compare the result with what
 * was built. Restoring needs a serializer that was written first and a class factory. The plain
 * tests at the end build their own objects and cover database properties and the index rule that
 * sets Azure apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "CMSSQLTestClassFactory.h"
#include "CMSSQLTestTree.h"
#include "CSerializerProbe.h"
#include "CZxSerializer.h"
#include "SessionSerializer.h"

using ::testing::ElementsAre;

namespace
{
// TFamily supplies KIND and the Table type. The base class depends on the template parameter, so
// test bodies must reach its members through this->.
template <class TFamily>
class CZxMSSQLTableInfoTest : public ::testing::Test
{
protected:
    // ORDERS (ID, CUSTOMER_ID) with a primary key and a key to CUSTOMERS (ID).
    CZxTableInfo& BuildOrders()
    {
        // CUSTOMERS comes first because the foreign key below needs a reference to it, which must
        // stay valid while ORDERS is added.
        auto& customers = m_tree.AddTable(u"CUSTOMERS");
        Tree::AddField(customers, u"ID", u"INT", 0, 0);
        auto& orders = m_tree.AddTable(u"ORDERS");
        // A non-empty schema, so that losing it on the way shows up in the comparisons.
        orders.SetTableSchema(u"sales");
        Tree::AddField(orders, u"ID", u"INT", 0, 0).SetAutoIncrement(TRUE);
        Tree::AddField(orders, u"CUSTOMER_ID", u"INT");
        Tree::AddIndex(orders, u"PK_ORDERS", TRUE, {u"ID"}).SetClustered(TRUE);
        Tree::AddForeignKey(orders, u"FK_CUSTOMER", customers, u"CUSTOMER_ID", u"ID").SetActionDelete(FA_CASCADE);
        return orders;
    }

    using Tree = CMSSQLTestTree<TFamily>;
    Tree m_tree;
};

using Families = ::testing::Types<CMSSQLServerFamily, CMSSQLAzureFamily>;
TYPED_TEST_SUITE(CZxMSSQLTableInfoTest, Families);

// A saved structure comes back of the same kind, part by part, with the table's schema. Like
// every backend's parts, indexes, keys and columns keep only what the framework saves.
TYPED_TEST(CZxMSSQLTableInfoTest, SessionRestoresTheTreeOfItsKind)
{
    this->BuildOrders();
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    this->m_tree.Database().Serialize(pSerializer.get());

    CMSSQLTestClassFactory factory;
    // The kind alone selects the class here, and the same factory then goes to UnSerialize for the
    // parts below the database.
    std::unique_ptr<CZxDatabaseInfo> pRestored(factory.CreateDatabaseInfo(TypeParam::KIND));
    pRestored->UnSerialize(pSerializer.get(), &factory);

    CZxTableInfo* pOrders = pRestored->FindTable(u"ORDERS");
    ASSERT_NE(pOrders, nullptr);
    EXPECT_EQ(pOrders->GetDBType(), TypeParam::KIND);
    auto* pTable = dynamic_cast<CZxMSSQLTableInfo*>(pOrders);
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetTableSchema(), u"sales");
    // Asserted rather than expected, since GetHead on the next line needs a non-empty list.
    ASSERT_EQ(pOrders->GetFieldInfos().GetCount(), 2);
    EXPECT_EQ(pOrders->GetFieldInfos().GetHead()->GetDBType(), TypeParam::KIND);
    auto* pIndex = dynamic_cast<CZxMSSQLIndexInfo*>(pOrders->FindIndexInfo(u"PK_ORDERS"));
    ASSERT_NE(pIndex, nullptr);
    EXPECT_EQ(pIndex->GetDBType(), TypeParam::KIND);
    ASSERT_EQ(pOrders->GetForeignKeyInfos().GetCount(), 1);
    EXPECT_EQ(pOrders->GetForeignKeyInfos().GetHead()->GetDBType(), TypeParam::KIND);
}

TYPED_TEST(CZxMSSQLTableInfoTest, TableSectionHoldsTheSchema)
{
    CZxTableInfo& orders = this->BuildOrders();
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    orders.Serialize(pSerializer.get());
    // ElementsAre fixes the order as well as the set, so an added or moved section fails here.
    EXPECT_THAT(CSerializerProbe::SectionNames(*pSerializer),
                ElementsAre("Options", "Common", "Fields", "Indexes", "ForeignKeys", "MSSQL"));
    pSerializer->EnterSection(u"MSSQL", FALSE);
    EXPECT_EQ(pSerializer->ReadString(u"Schema", CString(), FALSE), u"sales");
    // Leaves the section so that DeleteSection below works from the level at which it was entered.
    pSerializer->LeaveSection();

    // A session without the section restores an empty schema.
    pSerializer->DeleteSection(u"MSSQL");
    CMSSQLTestClassFactory factory;
    typename TypeParam::Table restored;
    // Preset so that the empty result proves UnSerialize overwrites the schema instead of leaving
    // it untouched.
    restored.SetTableSchema(u"old");
    restored.UnSerialize(pSerializer.get(), &factory);
    EXPECT_EQ(restored.GetTableSchema(), u"");
    EXPECT_EQ(restored.GetFieldInfos().GetCount(), 2);
}

TYPED_TEST(CZxMSSQLTableInfoTest, ClonesKeepKindAndSchema)
{
    CZxTableInfo& orders = this->BuildOrders();
    std::unique_ptr<CZxObjectInfo> pClone(orders.Clone(0));
    auto* pTable = dynamic_cast<CZxMSSQLTableInfo*>(pClone.get());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetDBType(), TypeParam::KIND);
    EXPECT_EQ(pTable->GetTableSchema(), u"sales");
    EXPECT_EQ(pTable->GetFieldInfos().GetCount(), 2);
    EXPECT_EQ(pTable->GetMaxNameLength(), 128);

    std::unique_ptr<CZxObjectInfo> pDatabase(this->m_tree.Database().Clone(0));
    EXPECT_EQ(pDatabase->GetDBType(), TypeParam::KIND);
    EXPECT_EQ(static_cast<CZxDatabaseInfo*>(pDatabase.get())->GetTableCount(), 2);
}

TYPED_TEST(CZxMSSQLTableInfoTest, NameCodes)
{
    CZxTableInfo& orders = this->BuildOrders();
    EXPECT_EQ(orders.GetCorrect(), ZX_CORRECT);
    // The symbols are set on the database, yet they change the verdict on its table's name.
    this->m_tree.Database().SetGarbageSymbols(u"#");
    orders.SetName(u"OR#DERS");
    EXPECT_EQ(orders.GetCorrect(), 3);
    // One character over the limit of 128; without a '#' in the name, the code moves from 3 to 7.
    orders.SetName(CString(u't', 129));
    EXPECT_EQ(orders.GetCorrect(), 7);
    this->m_tree.Database().SetName(u"Sales#");
    EXPECT_EQ(this->m_tree.Database().GetCorrect(), 3);
}

TEST(CZxMSSQLDatabaseInfoTest, SqlServerReadsOnSeveralThreadsAndTakesTriggers)
{
    CZxMSSQLAzureDatabaseInfo azure;
    CZxMSSQLDatabaseInfo server;
    EXPECT_EQ(azure.GetDBType(), DB_MSSQL_AZURE);
    EXPECT_EQ(server.GetDBType(), DB_MSSQL);
    EXPECT_TRUE(azure.GetIsEngineThreadSafe());
    EXPECT_EQ(server.GetHaveTriggers(), 1);
    EXPECT_TRUE(server == CZxMSSQLDatabaseInfo());
    EXPECT_FALSE(server == azure);
}

// SQL Azure wants a clustered index on every table it creates.
TEST(CZxMSSQLAzureTableInfoTest, TableCreatedWithoutAClusteredIndexIsWarnedOf)
{
    struct Case
    {
        const char* pszName;
        int bPrimaryKey;
        int bClustered;
        int bIndexSelected;
        int bCopyStructure;
        ZxTypeErrors nCode;
    };
    // 117 is expected when the structure is copied and no selected index is primary or clustered.
    // The fourth row has both flags set but its index is unselected, so it still gives 117; the
    // last row matches "plain index" except that nothing is copied, so it passes.
    const Case cases[] = {
        {"primary key", 1, 0, 1, 1, ZX_CORRECT},
        {"clustered index", 0, 1, 1, 1, ZX_CORRECT},
        {"plain index", 0, 0, 1, 1, 117},
        {"unselected primary key", 1, 1, 0, 1, 117},
        {"structure not copied", 0, 0, 1, 0, ZX_CORRECT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A fresh tree for each row keeps one case's index and flags out of the next.
        CMSSQLTestTree<CMSSQLAzureFamily> tree;
        CZxMSSQLAzureTableInfo& table = tree.AddTable(u"T");
        CMSSQLTestTree<CMSSQLAzureFamily>::AddField(table, u"ID", u"INT", 0, 0);
        CZxMSSQLIndexInfo& index = CMSSQLTestTree<CMSSQLAzureFamily>::AddIndex(table, u"IX", c.bPrimaryKey, {u"ID"});
        index.SetClustered(c.bClustered);
        index.SetSelected(c.bIndexSelected);
        table.SetCopyStructure(c.bCopyStructure);
        EXPECT_EQ(table.GetCorrect(), c.nCode);
    }
    // The same check on SQL Server passes with no index at all, so the rule belongs to Azure only.
    CMSSQLTestTree<CMSSQLServerFamily> serverTree;
    EXPECT_EQ(serverTree.AddTable(u"T").GetCorrect(), ZX_CORRECT);
}
} // namespace
