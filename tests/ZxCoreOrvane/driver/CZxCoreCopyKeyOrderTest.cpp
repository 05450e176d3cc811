#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CFakeCopyFixture.h"
#include "CTestFieldInfo.h"
#include "CTestTableBuilder.h"

using testing::HasSubstr;

namespace
{
// Whole runs over the worked structure turned into a cycle of keys, as a staff table keyed to
// its store and the store to its manager in staff: "customer" keeps its last order, "orders"
// its customer. The fake destination refuses, as a server does, a row that breaks a key it has
// and a key that a row breaks.
class CZxCoreCopyKeyOrderTest : public CFakeCopyFixture
{
protected:
    void SetUp() override
    {
        CFakeCopyFixture::SetUp();
        // Workers are for runs without the history cleaning, which forces one thread.
        m_target.SetCleanHistoryAfterUse(0);
        for (CZxDatabaseInfo* pDatabase : {static_cast<CZxDatabaseInfo*>(&m_target),
                                           static_cast<CZxDatabaseInfo*>(&m_sourceStructure)})
        {
            CZxTableInfo* pCustomer = pDatabase->FindTable(u"customer");
            CTestTableBuilder::AddField(*pCustomer, u"order_id", 1)->SetSQLType(u"INTEGER");
            CTestTableBuilder::AddForeignKey(*pCustomer, u"FK_customer_last_order", *pDatabase->FindTable(u"orders"),
                                             {u"order_id"});
        }
        auto lock = m_pServer->Lock();
        m_pServer->Database(u"src").FindTable(u"customer")->columns.push_back(CFakeColumn{u"order_id", u"INTEGER"});
    }

    static CZxVariant Number(long n) { return CZxVariant(n, DT_NUMBER); }

    // Customers 1..n, each with its last order 100 + id, except the first, which has none yet;
    // orders 101..100 + n, each of its customer.
    void FillCycle(long nCustomers)
    {
        auto lock = m_pServer->Lock();
        CFakeDatabase& source = m_pServer->Database(u"src");
        for (long nId = 1; nId <= nCustomers; ++nId)
        {
            CString strName;
            strName.Format(u"name %ld", nId);
            source.FindTable(u"customer")->rows.push_back(
                {Number(nId), CZxVariant(strName, DT_TEXT), nId == 1 ? CZxVariant() : Number(100 + nId)});
            source.FindTable(u"orders")->rows.push_back({Number(100 + nId), Number(nId)});
        }
    }

    // The rows of a table of one side as one text each, sorted: any lost, doubled or changed
    // row shows.
    std::vector<std::string> Rows(const CString& strDatabase, const CString& strTable)
    {
        auto lock = m_pServer->Lock();
        std::vector<std::string> rows;
        const CFakeTable* pTable = m_pServer->Database(strDatabase).FindTable(strTable);
        if (pTable == nullptr)
            return rows;
        for (const auto& row : pTable->rows)
        {
            std::string strRow;
            for (const CZxVariant& value : row)
                strRow += (value.IsNULL() ? std::string("NULL") : CString(value.GetWString()).ToUtf8()) + "|";
            rows.push_back(strRow);
        }
        std::ranges::sort(rows);
        return rows;
    }

    std::vector<std::string> DestinationKeys(const CString& strTable)
    {
        auto lock = m_pServer->Lock();
        std::vector<std::string> keys;
        for (const CFakeForeignKey& key : m_pServer->Database(u"dst").FindTable(strTable)->keys)
            keys.push_back(key.strName.ToUtf8() + " -> " + key.strRefTable.ToUtf8());
        return keys;
    }

    // Where the first and the last trace entry starting with the prefix stand.
    static std::pair<std::ptrdiff_t, std::ptrdiff_t> Span(const std::vector<std::string>& trace,
                                                          const std::string& strPrefix)
    {
        const auto starts = [&](const std::string& strCall) { return strCall.rfind(strPrefix, 0) == 0; };
        const auto first = std::ranges::find_if(trace, starts);
        const auto last = std::ranges::find_if(trace.rbegin(), trace.rend(), starts);
        if (first == trace.end())
            return {-1, -1};
        return {first - trace.begin(), trace.rend() - last - 1};
    }
};

struct CModeCase
{
    const char* pszName;
    int nThreads;
    int bChunkTable;
    int bBulk;
};

class CZxCoreCopyKeyOrderModesTest : public CZxCoreCopyKeyOrderTest, public testing::WithParamInterface<CModeCase>
{
protected:
    void SetMode()
    {
        m_target.SetThreadsCount(GetParam().nThreads);
        m_target.SetChunkTable(GetParam().bChunkTable);
        m_target.SetBulkInsert(GetParam().bBulk);
    }
};

// Tables the run creates: first every table without its keys, then every row, then every key,
// then the views. Each row of the cycle arrives, whichever table comes first, and both keys are
// made over them.
TEST_P(CZxCoreCopyKeyOrderModesTest, TablesThenRowsThenKeysSoEveryRowOfACycleArrives)
{
    SetMode();
    FillCycle(40);

    EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();

    const std::vector<std::string> trace = Trace({"AddTableEx", "Update", "AddForeignKeyEx", "WriteView"});
    const auto tables = Span(trace, "AddTableEx");
    const auto rows = Span(trace, "Update");
    const auto keys = Span(trace, "AddForeignKeyEx");
    const auto views = Span(trace, "WriteView");
    ASSERT_GE(rows.first, 0) << testing::PrintToString(trace);
    EXPECT_EQ(tables.second - tables.first, 1) << testing::PrintToString(trace);
    EXPECT_LT(tables.second, rows.first) << testing::PrintToString(trace);
    EXPECT_EQ(keys.second - keys.first, 1) << testing::PrintToString(trace);
    EXPECT_LT(rows.second, keys.first) << testing::PrintToString(trace);
    EXPECT_LT(keys.second, views.first) << testing::PrintToString(trace);

    EXPECT_EQ(Rows(u"dst", u"customer"), Rows(u"src", u"customer"));
    EXPECT_EQ(Rows(u"dst", u"orders"), Rows(u"src", u"orders"));
    EXPECT_EQ(Rows(u"dst", u"customer").size(), 40u);
    EXPECT_EQ(m_driver.GetCountInsertedDst(), 80);
    EXPECT_EQ(DestinationKeys(u"customer"), std::vector<std::string>{"FK_customer_last_order -> orders"});
    EXPECT_EQ(DestinationKeys(u"orders"), std::vector<std::string>{"FK_orders_customer -> customer"});
    EXPECT_TRUE(m_recorder.HasMessage(u"Process completed successfully."));
}

INSTANTIATE_TEST_SUITE_P(Modes, CZxCoreCopyKeyOrderModesTest,
                         testing::Values(CModeCase{"OneThreadSingle", 1, 0, 0}, CModeCase{"OneThreadBulk", 1, 0, 1},
                                         CModeCase{"WholeTablesBulk", 4, 0, 1}, CModeCase{"ChunksSingle", 4, 1, 0}),
                         [](const testing::TestParamInfo<CModeCase>& test) { return std::string(test.param.pszName); });

// Destination tables that stand already, with their cycle of keys: they are filled in key order
// and keep their keys, so the rows those keys refuse are errors of the run, each reported and
// none counted, and the run never says it succeeded. One thread, so that the order is known.
class CZxCoreCopyStandingKeysTest : public CZxCoreCopyKeyOrderTest, public testing::WithParamInterface<int>
{
};

TEST_P(CZxCoreCopyStandingKeysTest, RowsThatTheKeysOfStandingTablesRefuseAreErrorsOfTheRun)
{
    PutDestinationTable(u"orders", {u"order_id", u"cust_id"});
    PutDestinationTable(u"customer", {u"cust_id", u"name", u"order_id"});
    {
        auto lock = m_pServer->Lock();
        CFakeDatabase& destination = m_pServer->Database(u"dst");
        destination.FindTable(u"orders")->keys.push_back(
            CFakeForeignKey{u"FK_orders_customer", u"customer", {u"cust_id"}, {u"cust_id"}});
        destination.FindTable(u"customer")->keys.push_back(
            CFakeForeignKey{u"FK_customer_last_order", u"orders", {u"order_id"}, {u"order_id"}});
    }
    FillCycle(3);
    m_target.SetBulkInsert(GetParam());

    EXPECT_EQ(Run(), OR_FINISHED_WITH_ERRORS) << m_recorder.Describe();

    // Orders come first (the cycle keeps the order of the tables) and find no customer; of the
    // customers only the first, which names no order, is taken.
    EXPECT_EQ(Rows(u"dst", u"orders"), std::vector<std::string>{});
    EXPECT_EQ(Rows(u"dst", u"customer"), std::vector<std::string>{"1|name 1|NULL|"});
    EXPECT_EQ(m_driver.GetCountInsertedDst(), 1);
    ASSERT_EQ(m_recorder.errors.size(), 5u) << m_recorder.Describe();
    for (const CString& strError : m_recorder.errors)
        EXPECT_THAT(strError.ToUtf8(), HasSubstr("breaks the foreign key"));
    EXPECT_TRUE(Trace({"AddForeignKeyEx"}).empty());
    EXPECT_TRUE(m_recorder.HasMessage(u"Process completed, but several errors occurred during operation."));
    EXPECT_FALSE(m_recorder.HasMessage(u"Process completed successfully."));
}

INSTANTIATE_TEST_SUITE_P(SingleAndBulk, CZxCoreCopyStandingKeysTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& test) { return test.param ? "Bulk" : "Single"; });

// A key the rows break cannot be made after them: that key is the run's error, the rows stay.
TEST_F(CZxCoreCopyKeyOrderTest, AKeyTheRowsBreakIsAnErrorOfTheRunAndTheRowsStay)
{
    FillCycle(3);
    {
        auto lock = m_pServer->Lock();
        m_pServer->Database(u"src").FindTable(u"orders")->rows.back() = {Number(103), Number(7)};
    }

    EXPECT_EQ(Run(), OR_FINISHED_WITH_ERRORS) << m_recorder.Describe();

    EXPECT_EQ(Rows(u"dst", u"orders"), Rows(u"src", u"orders"));
    EXPECT_EQ(Rows(u"dst", u"customer"), Rows(u"src", u"customer"));
    ASSERT_EQ(m_recorder.errors.size(), 1u) << m_recorder.Describe();
    EXPECT_THAT(m_recorder.errors[0].ToUtf8(), HasSubstr("FK_orders_customer"));
    EXPECT_EQ(DestinationKeys(u"orders"), std::vector<std::string>{});
    EXPECT_EQ(DestinationKeys(u"customer"), std::vector<std::string>{"FK_customer_last_order -> orders"});
    EXPECT_FALSE(m_recorder.HasMessage(u"Process completed successfully."));
}
} // namespace
