/*
 * Checks how foreign keys find the columns they link, how they are copied and how a circle of keys
 * between tables is recognised. Two small worlds supply the data: one has an order table with a
 * two-column key to a customer table, the other has four tables that each case links as it needs.
 * Both put their tables into a database, because a key reaches the referenced table through its
 * own table and that table's database. In the first world a key starts out with column names, and
 * RetrieveIDs turns them into the IDs that later checks use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CLiveCount.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestForeignKeyFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"

namespace
{
// Each pair as "field ID>referenced field ID", in key order.
std::vector<std::string> PairIDs(const CZxForeignKeyInfo& key)
{
    std::vector<std::string> arrPairs;
    POSITION pos = key.GetForeignKeyFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = key.GetForeignKeyFieldInfos().GetNext(pos);
        arrPairs.push_back(pPair->GetFieldID().ToUtf8() + ">" + pPair->GetRefFieldID().ToUtf8());
    }
    return arrPairs;
}
} // namespace

TEST(CZxForeignKeyFieldInfoTest, EachConstructorFillsTheReferencesItNames)
{
    // Both constructors take two strings, so the tag decides whether they are IDs or column names.
    // The other two references stay empty.
    const CTestForeignKeyFieldInfo byID(CZxForeignKeyFieldInfo::BY_FIELD_ID, u"{A}", u"{B}");
    const CTestForeignKeyFieldInfo byName(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, u"CustomerId", u"Id");

    EXPECT_EQ(byID.GetFieldID(), CString(u"{A}"));
    EXPECT_EQ(byID.GetRefFieldID(), CString(u"{B}"));
    EXPECT_EQ(byID.GetFieldName(), CString());
    EXPECT_EQ(byID.GetRefFieldName(), CString());
    EXPECT_EQ(byName.GetFieldName(), CString(u"CustomerId"));
    EXPECT_EQ(byName.GetRefFieldName(), CString(u"Id"));
    EXPECT_EQ(byName.GetFieldID(), CString());
    EXPECT_EQ(byName.GetRefFieldID(), CString());
}

TEST(CZxForeignKeyFieldInfoTest, PairsCompareByBothFieldIDsExactly)
{
    const CTestForeignKeyFieldInfo pair(CZxForeignKeyFieldInfo::BY_FIELD_ID, u"{A}", u"{B}");
    const std::unique_ptr<CZxForeignKeyFieldInfo> pClone(pair.Clone());
    const CTestForeignKeyFieldInfo otherRef(CZxForeignKeyFieldInfo::BY_FIELD_ID, u"{A}", u"{C}");
    // Pairs compare their IDs with regard to case, unlike the name lookups of the key, so {a} and
    // {A} make different pairs.
    const CTestForeignKeyFieldInfo otherCase(CZxForeignKeyFieldInfo::BY_FIELD_ID, u"{a}", u"{B}");

    EXPECT_TRUE(pair == *pClone);
    EXPECT_FALSE(pair != *pClone);
    EXPECT_TRUE(pair != otherRef);
    EXPECT_TRUE(pair != otherCase);
}

// Orders (Id, CustomerId, ShipperId) with a key on CustomerId and ShipperId to Customers (Id,
// ShipperId), in one database.
struct COrdersWorld
{
    // Both tables have a ShipperId, so the second pair shows whether own and referenced columns
    // are kept apart: the names are equal, the fields are not. The pairs hold names only, and the
    // referenced table's name is left for the tests to set, as RetrieveIDs needs it.
    COrdersWorld()
    {
        m_pCustomers = AddTable(u"Customers");
        m_pCustomerId = CTestTableBuilder::AddField(*m_pCustomers, u"Id");
        m_pCustomerShipper = CTestTableBuilder::AddField(*m_pCustomers, u"ShipperId");
        m_pOrders = AddTable(u"Orders");
        CTestTableBuilder::AddField(*m_pOrders, u"Id");
        m_pOrderCustomer = CTestTableBuilder::AddField(*m_pOrders, u"CustomerId");
        m_pOrderShipper = CTestTableBuilder::AddField(*m_pOrders, u"ShipperId");
        m_pKey = new CTestForeignKeyInfo();
        m_pKey->SetName(u"FK_Customer");
        m_pKey->AddForeignKeyFieldInfo(new CTestForeignKeyFieldInfo(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, u"CustomerId", u"Id"));
        m_pKey->AddForeignKeyFieldInfo(
            new CTestForeignKeyFieldInfo(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, u"ShipperId", u"ShipperId"));
        m_pOrders->AddForeignKey(m_pKey);
    }

    CTestTableInfo* AddTable(const char16_t* pszName)
    {
        auto* pTable = new CTestTableInfo();
        pTable->SetName(pszName);
        m_database.AddTable(pTable);
        return pTable;
    }

    CTestDatabaseInfo m_database;
    CTestTableInfo* m_pCustomers = nullptr;
    CTestTableInfo* m_pOrders = nullptr;
    CTestFieldInfo* m_pCustomerId = nullptr;
    CTestFieldInfo* m_pCustomerShipper = nullptr;
    CTestFieldInfo* m_pOrderCustomer = nullptr;
    CTestFieldInfo* m_pOrderShipper = nullptr;
    CTestForeignKeyInfo* m_pKey = nullptr;
};

// The data sits in a plain struct, so the case functions of a test can take it by reference
// without knowing the fixture. GoogleTest builds a new fixture for each test, so changes do not
// carry over.
class CZxForeignKeyInfoTest : public testing::Test, public COrdersWorld
{
};

TEST_F(CZxForeignKeyInfoTest, RetrieveIDsFindsTheReferencedTableWithoutRegardToCase)
{
    m_pKey->SetRefTableName(u"CUSTOMERS");

    m_pKey->RetrieveIDs();

    EXPECT_EQ(m_pKey->GetRefTableID(), m_pCustomers->GetID());
    EXPECT_EQ(PairIDs(*m_pKey), (std::vector<std::string>{
                                    m_pOrderCustomer->GetID().ToUtf8() + ">" + m_pCustomerId->GetID().ToUtf8(),
                                    m_pOrderShipper->GetID().ToUtf8() + ">" + m_pCustomerShipper->GetID().ToUtf8()}));
}

TEST_F(CZxForeignKeyInfoTest, RetrieveIDsStopsAtTheFirstMissingColumn)
{
    struct CCase
    {
        const char* pszName;
        std::function<void(COrdersWorld&)> fnBreak;
        std::string strRefTableID;   // "new" for the referenced table's ID
        std::vector<std::string> arrPairs;
    };
    // RetrieveIDs works in order and writes a pair only when both its columns are found. With
    // ShipperId renamed in Orders, the first pair is filled and the second keeps old. With Id
    // renamed in Customers, the first pair already fails, so the second stays old too although its
    // columns exist. Without the table nothing is written, not even the table ID.
    const CCase cases[] = {
        {"referenced table missing", [](COrdersWorld& t) { t.m_pKey->SetRefTableName(u"Gone"); }, "old",
         {"old>old", "old>old"}},
        {"own column missing", [](COrdersWorld& t) { t.m_pOrderShipper->SetName(u"Renamed"); }, "new",
         {"CustomerId>Id", "old>old"}},
        {"referenced column missing", [](COrdersWorld& t) { t.m_pCustomerId->SetName(u"Renamed"); }, "new",
         {"old>old", "old>old"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The cases share one key, so each starts by undoing the one before: names are put back,
        // and every ID is set to old so that one left untouched can be recognised.
        m_pKey->SetRefTableName(u"Customers");
        m_pKey->SetRefTableID(u"old");
        for (int n = 0; n < 2; ++n)
        {
            m_pKey->GetForeignKeyFieldInfo(n)->SetFieldID(u"old");
            m_pKey->GetForeignKeyFieldInfo(n)->SetRefFieldID(u"old");
        }
        m_pCustomerId->SetName(u"Id");
        m_pOrderShipper->SetName(u"ShipperId");
        c.fnBreak(*this);

        m_pKey->RetrieveIDs();

        // The real IDs are known only at run time, so the cases use new and CustomerId>Id as
        // markers that are replaced here and below.
        EXPECT_EQ(m_pKey->GetRefTableID().ToUtf8(), c.strRefTableID == "new" ? m_pCustomers->GetID().ToUtf8() : "old");
        std::vector<std::string> arrExpected;
        for (const std::string& strPair : c.arrPairs)
            arrExpected.push_back(strPair == "CustomerId>Id"
                                      ? m_pOrderCustomer->GetID().ToUtf8() + ">" + m_pCustomerId->GetID().ToUtf8()
                                      : strPair);
        EXPECT_EQ(PairIDs(*m_pKey), arrExpected);
    }
}

TEST_F(CZxForeignKeyInfoTest, RetrieveIDsNeedsTableAndDatabase)
{
    m_pKey->SetRefTableName(u"Customers");
    // The copy belongs to no table, so there is no way to a database; the call returns quietly and
    // the ID stays empty.
    CTestForeignKeyInfo loose(*m_pKey);
    loose.RetrieveIDs();
    EXPECT_EQ(loose.GetRefTableID(), CString());

    // The key has a table this time, but the table is in no database, which ends the same way.
    CTestTableInfo outside;
    CTestForeignKeyInfo* pKey = static_cast<CTestForeignKeyInfo*>(m_pKey->Clone(0));
    outside.AddForeignKey(pKey);
    pKey->RetrieveIDs();
    EXPECT_EQ(pKey->GetRefTableID(), CString());
}

TEST_F(CZxForeignKeyInfoTest, PairsByPositionByFieldNameAndByID)
{
    m_pKey->SetRefTableName(u"Customers");
    m_pKey->RetrieveIDs();
    CZxForeignKeyFieldInfo* pSecond = m_pKey->GetForeignKeyFieldInfo(1);

    // Positions count from 0, and one outside the range, here -1 or 2 for two pairs, gives null.
    EXPECT_EQ(m_pKey->GetForeignKeyFieldInfo(-1), nullptr);
    EXPECT_EQ(m_pKey->GetForeignKeyFieldInfo(2), nullptr);
    EXPECT_EQ(pSecond->GetFieldName(), CString(u"ShipperId"));
    EXPECT_EQ(m_pKey->GetForeignKeyFieldInfoByFieldName(u"shipperid"), pSecond);
    EXPECT_EQ(m_pKey->GetForeignKeyFieldInfoByFieldName(u"Id"), nullptr);     // a field, but in no pair
    EXPECT_EQ(m_pKey->GetForeignKeyFieldInfoByID(m_pOrderShipper->GetID()), pSecond);
    EXPECT_EQ(m_pKey->GetForeignKeyFieldInfoByID(u""), nullptr);
    // A lookup by field name goes through the key's table to find the field; the copy has no
    // table, so it finds nothing even though its pairs still hold the name.
    EXPECT_EQ(CTestForeignKeyInfo(*m_pKey).GetForeignKeyFieldInfoByFieldName(u"ShipperId"), nullptr);
}

TEST_F(CZxForeignKeyInfoTest, CopyClonesThePairsAndTheReference)
{
    m_pKey->SetRefTableName(u"Customers");
    m_pKey->RetrieveIDs();
    m_pKey->SetActionDelete(FA_CASCADE);

    const CTestForeignKeyInfo copy(*m_pKey);

    EXPECT_EQ(copy.GetTable(), nullptr);
    EXPECT_EQ(copy.GetID(), m_pKey->GetID());
    EXPECT_EQ(copy.GetRefTableName(), CString(u"Customers"));
    EXPECT_EQ(copy.GetRefTableID(), m_pCustomers->GetID());
    EXPECT_EQ(copy.GetActionDelete(), FA_CASCADE);
    EXPECT_EQ(PairIDs(copy), PairIDs(*m_pKey));
    EXPECT_NE(copy.GetForeignKeyFieldInfo(0), m_pKey->GetForeignKeyFieldInfo(0));
    // Keys compare only in the backends.
    EXPECT_FALSE(copy == *m_pKey);
    EXPECT_TRUE(copy != *m_pKey);
}

TEST_F(CZxForeignKeyInfoTest, SelectionRefreshesTheTable)
{
    // This is the one key of Orders, so its selection alone decides whether the table copies
    // foreign keys.
    m_pKey->SetSelected(0);
    EXPECT_EQ(m_pOrders->GetCopyForeignKeys(), 0);
    m_pKey->SetSelected(1);
    EXPECT_EQ(m_pOrders->GetCopyForeignKeys(), 1);
}

// Tables A to D in one database; each case links them with keys named "XY" (from X to Y).
struct CTablesWorld
{
    CTablesWorld()
    {
        for (const char16_t* pszName : {u"A", u"B", u"C", u"D"})
        {
            auto* pTable = new CTestTableInfo();
            pTable->SetName(pszName);
            m_database.AddTable(pTable);
        }
    }

    // Both names must be tables of this world, as FindTable's results are dereferenced at once.
    // The key's name joins the two, so A to B gives AB; that text is a temporary that lives until
    // the call has returned.
    CTestForeignKeyInfo* Link(const char16_t* pszFrom, const char16_t* pszTo)
    {
        CZxTableInfo* pFrom = m_database.FindTable(pszFrom);
        return CTestTableBuilder::AddForeignKey(*pFrom, (CString(pszFrom) + pszTo).GetString(), *m_database.FindTable(pszTo));
    }

    CTestDatabaseInfo m_database;
};

class CZxCircularReferenceTest : public testing::Test, public CTablesWorld
{
};

TEST_F(CZxCircularReferenceTest, FollowsSelectedKeysBackToTheStart)
{
    struct CCase
    {
        const char* pszName;
        std::vector<std::pair<const char16_t*, const char16_t*>> links;
        std::function<void(CTablesWorld&)> fnArrange;
        int bFollowUncopied;
        bool bCircular;
    };
    // Has to run after the links are made, because it looks up the key BA.
    auto deselectBA = [](CTablesWorld& t) {
        t.m_database.FindTable(u"B")->FindForeignKeyInfo(u"BA")->SetSelected(0);
    };
    // B's structure is not copied, so its keys are not either; its rows still need A.
    auto uncopiedB = [](CTablesWorld& t) { t.m_database.FindTable(u"B")->SetCopyStructure(0); };
    // The question is put to the first link's key: do selected keys lead from the table it
    // references back to its own table? A to B to D to B is a circle, but not through A, so the
    // answer is false and the walk has to end by itself. A key from A to A does not count either.
    // The followUncopied flag matters for keys of a table whose structure is not copied; an
    // unselected BA in a copied B stays ignored.
    const CCase cases[] = {
        {"two tables in a cycle", {{u"A", u"B"}, {u"B", u"A"}}, nullptr, 0, true},
        {"the way back unselected", {{u"A", u"B"}, {u"B", u"A"}}, deselectBA, 0, false},
        {"the way back unselected, followUncopied on a copied table", {{u"A", u"B"}, {u"B", u"A"}}, deselectBA, 1, false},
        {"the way back through a table whose structure is not copied", {{u"A", u"B"}, {u"B", u"A"}}, uncopiedB, 1, true},
        {"the same without followUncopied", {{u"A", u"B"}, {u"B", u"A"}}, uncopiedB, 0, false},
        {"a longer cycle", {{u"A", u"B"}, {u"B", u"C"}, {u"C", u"A"}}, nullptr, 0, true},
        {"a cycle that never returns to the start", {{u"A", u"B"}, {u"B", u"D"}, {u"D", u"B"}}, nullptr, 0, false},
        {"a key on its own table", {{u"A", u"A"}}, nullptr, 0, false},
        {"a chain without cycle", {{u"A", u"B"}, {u"B", u"C"}}, nullptr, 0, false},
        {"the referenced table unselected", {{u"A", u"B"}, {u"B", u"A"}},
         [](CTablesWorld& t) { t.m_database.FindTable(u"B")->SetSelected(0); }, 0, false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A new world for each case, as links and deselections would otherwise add up; the
        // fixture's own tables stay unused here.
        CTablesWorld world;
        CTestForeignKeyInfo* pFirst = nullptr;
        for (const auto& [pszFrom, pszTo] : c.links)
        {
            CTestForeignKeyInfo* pKey = world.Link(pszFrom, pszTo);
            if (pFirst == nullptr)
                pFirst = pKey;
        }
        if (c.fnArrange)
            c.fnArrange(world);

        EXPECT_EQ(pFirst->IsCircularReference(c.bFollowUncopied) != FALSE, c.bCircular);
    }
}

TEST_F(CZxCircularReferenceTest, KeyOutsideADatabaseIsNotCircular)
{
    // Neither a key whose table is in no database nor one without a table can be followed, so both
    // answer false even with followUncopied set.
    CTestTableInfo loose;
    CTestForeignKeyInfo* pKey = CTestTableBuilder::AddForeignKey(loose, u"FK", *m_database.FindTable(u"A"));
    EXPECT_FALSE(pKey->IsCircularReference(1));
    EXPECT_FALSE(CTestForeignKeyInfo().IsCircularReference(1));
}

namespace
{
// A key column pair whose copies can be made to fail.
class CCountedKeyPair : public CTestForeignKeyFieldInfo
{
public:
    using CTestForeignKeyFieldInfo::CTestForeignKeyFieldInfo;

    // Copying a key clones its pairs through this, so the copies carry the count too and can fail.
    CZxForeignKeyFieldInfo* Clone() const override { return new CCountedKeyPair(*this); }

private:
    CLiveCount m_count;
};
} // namespace

TEST(CZxForeignKeyInfoCopyTest, CopyFailingHalfwayFreesThePairsItCopied)
{
    CTestForeignKeyInfo key;
    for (const char16_t* pszName : {u"A", u"B", u"C"})
        key.AddForeignKeyFieldInfo(new CCountedKeyPair(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, pszName, pszName));
    const int nLive = CLiveCount::GetLive();

    // Two pairs are cloned and the third clone throws, so the two finished ones must be freed for
    // the count to return to where it was.
    CLiveCount::AllowCopies(2);
    EXPECT_THROW(CTestForeignKeyInfo copy(key), std::bad_alloc);
    CLiveCount::AllowAllCopies();
    EXPECT_EQ(CLiveCount::GetLive(), nLive);
}
