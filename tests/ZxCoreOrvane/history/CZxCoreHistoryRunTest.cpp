/*
 * Runs the copy between two databases of a fake server, src and dst, and checks what it does about
 * history: which stores and triggers exist afterwards, which messages were sent and in what order.
 * NoRows supplies a row copier that moves nothing, so the runs exercise the table and trigger work
 * alone. Triggers and HasStore read the server's state after a run, HistoryMessages filters what
 * the recorder collected, and Created and Join build the expected list. Server and recorder come
 * from the fixture, so the case loop resets them before it calls Run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../driver/CFakeCopyFixture.h"
#include "kinds/CZxCoreClassFactory.h"
#include "workers/IZxCoreTableCopier.h"

namespace
{
using CZxCoreHistoryRunTest = CFakeCopyFixture;

class CNoRows : public IZxCoreTableCopier
{
public:
    // Reports success without touching a row, so no result of these tests depends on table data.
    OperationResult CopyTableData(CZxTableInfo*, int, int, long, int, const CString&) override { return OR_SUCCESS; }
};

CZxCoreCopyOptions NoRows()
{
    CZxCoreCopyOptions options;
    // The factory ignores the copy it is given and hands a new copier, with its ownership, to the
    // caller.
    options.makeRowCopier = [](CZxCoreCopy&) { return std::make_unique<CNoRows>(); };
    return options;
}

// Copies the names out under the server lock, so the result does not depend on the table
// afterwards. A table that is not there gives an empty set, the same as a table without triggers.
// The sorted set makes comparisons independent of the order of creation.
std::set<std::string> Triggers(CFakeServer& server, const CString& strDatabase, const CString& strTable)
{
    auto lock = server.Lock();
    std::set<std::string> names;
    if (CFakeTable* pTable = server.Database(strDatabase).FindTable(strTable))
        for (const CString& strName : pTable->triggers)
            names.insert(strName.ToUtf8());
    return names;
}

bool HasStore(CFakeServer& server, const CString& strDatabase)
{
    auto lock = server.Lock();
    return server.Database(strDatabase).FindTable(u"history_store") != nullptr;
}

// Keeps the order of the messages and leaves out those from other steps of the run. No start in
// the list begins another one, so a message is selected once at most.
std::vector<std::string> HistoryMessages(const std::vector<CString>& messages)
{
    std::vector<std::string> selected;
    for (const CString& strMessage : messages)
    {
        const std::string strText = strMessage.ToUtf8();
        // With position 0, rfind can match at index 0 alone, which makes it a starts-with test.
        for (const char* pszStart : {"Creating trigger", "Dropping trigger", "Modifying trigger", "Creating history",
                                     "trigger synchronization"})
            if (strText.rfind(pszStart, 0) == 0)
                selected.push_back(strText);
    }
    return selected;
}

const std::set<std::string> kCustomerAll = {"a_d_customer", "a_i_customer", "a_u_customer"};
const std::set<std::string> kOrdersAll = {"a_d_orders", "a_i_orders", "a_u_orders"};

// The order update, insert, delete matters, because message lists are compared element by element.
// Created("src", "orders") begins with "Creating trigger 'a_u_orders' for 'src.orders'": one pair
// of quotes spans database and table here, while the dropping messages quote the two apart.
std::vector<std::string> Created(const std::string& strDatabase, const std::string& strTable)
{
    std::vector<std::string> lines;
    for (const char* pszKind : {"a_u_", "a_i_", "a_d_"})
        lines.push_back("Creating trigger '" + std::string(pszKind) + strTable + "' for '" + strDatabase + "." +
                        strTable + "'");
    return lines;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The store is made on both sides only with CleanHistoryAfterUse on; each table's triggers are
// made on the source and then the destination, referenced tables first; with history cleaning
// off, or on the destination with triggers only on the master, present triggers are dropped; a
// side that keeps no history is told once and the run goes on without it.
TEST_F(CZxCoreHistoryRunTest, StoreAndTriggersPerSideAndTable)
{
    struct CCase
    {
        const char* pszName;
        int bClean;
        int bOnlyMaster;
        BOOL bDestinationKeepsHistory;
        std::set<std::string> dstCustomerBefore;
        // The complete history messages of the run in order, so an extra or missing one fails the
        // case too.
        std::vector<std::string> messages;
        bool bSrcStore;
        bool bDstStore;
        std::set<std::string> srcCustomer;
        std::set<std::string> dstCustomer;
    };
    // In the second case dst.customer starts with a_u and a_d, so a_i is the one message for that
    // table, yet the set ends up full. In the fourth, dst still gets a store although its
    // a_u_customer is dropped.
    const CCase cases[] = {
        {"all missing", 1, 0, TRUE, {},
         Join({{"Creating history store for src", "Creating history store for dst"}, Created("src", "customer"),
               Created("dst", "customer"), Created("src", "orders"), Created("dst", "orders")}),
         true, true, kCustomerAll, kCustomerAll},
        {"two present on the destination", 1, 0, TRUE, {"a_u_customer", "a_d_customer"},
         Join({{"Creating history store for src", "Creating history store for dst"}, Created("src", "customer"),
               {"Creating trigger 'a_i_customer' for 'dst.customer'"}, Created("src", "orders"),
               Created("dst", "orders")}),
         true, true, kCustomerAll, kCustomerAll},
        {"history cleaning off drops", 0, 0, TRUE, {"a_i_customer", "a_d_customer"},
         {"Dropping trigger 'a_i_customer' for 'dst'.'customer'", "Dropping trigger 'a_d_customer' for 'dst'.'customer'"},
         false, false, {}, {}},
        {"only the master keeps triggers", 1, 1, TRUE, {"a_u_customer"},
         Join({{"Creating history store for src", "Creating history store for dst"}, Created("src", "customer"),
               {"Dropping trigger 'a_u_customer' for 'dst'.'customer'"}, Created("src", "orders")}),
         true, true, kCustomerAll, {}},
        {"destination without history", 1, 0, FALSE, {},
         Join({{"Creating history store for src", "trigger synchronization is not available for database kind 1"},
               Created("src", "customer"), Created("src", "orders")}),
         true, false, kCustomerAll, {}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Both databases are dropped first, otherwise stores and triggers made by the previous
        // case would count as present in this one.
        m_pServer->Drop(u"dst");
        m_pServer->Drop(u"src");
        // The orders table is put first, yet the expected messages begin with customer, so that
        // order cannot come from the order of insertion.
        PutTable(u"src", u"orders", {u"order_id", u"cust_id"});
        PutTable(u"src", u"customer", {u"cust_id", u"name"});
        // Whether the kind keeps history is fixed by its constructor argument, so a new kind is
        // registered for each case.
        g_ClassFactory.RegisterKind(
            std::make_shared<CFakeKind>(DESTINATION_KIND, m_pServer, TRUE, c.bDestinationKeepsHistory));
        m_target.SetWithTriggers(1);
        m_target.SetCleanHistoryAfterUse(c.bClean);
        m_target.SetUseTriggersOnlyMaster(c.bOnlyMaster);
        // The destination's customer table exists already, with the triggers the case gives.
        PutDestinationTable(u"customer", {u"cust_id", u"name"});
        {
            // The inner block ends the lock's scope before Run starts.
            auto lock = m_pServer->Lock();
            for (const std::string& strName : c.dstCustomerBefore)
                m_pServer->Database(u"dst").FindTable(u"customer")->triggers.insert(CString::FromUtf8(strName));
        }
        // The recorder outlives the loop pass; without this, messages of earlier cases would stand
        // before the expected ones.
        m_recorder.messages.clear();
        EXPECT_EQ(Run(NoRows()), OR_SUCCESS) << m_recorder.Describe();
        EXPECT_EQ(HistoryMessages(m_recorder.messages), c.messages);
        EXPECT_EQ(HasStore(*m_pServer, u"src"), c.bSrcStore);
        EXPECT_EQ(HasStore(*m_pServer, u"dst"), c.bDstStore);
        EXPECT_EQ(Triggers(*m_pServer, u"src", u"customer"), c.srcCustomer);
        EXPECT_EQ(Triggers(*m_pServer, u"dst", u"customer"), c.dstCustomer);
        EXPECT_TRUE(m_recorder.errors.empty()) << m_recorder.Describe();
    }
}

// The store comes in the total band 10-15 after connecting, the table pass then from 15.
TEST_F(CZxCoreHistoryRunTest, StoreTakesItsBandBeforeTheTables)
{
    m_target.SetWithTriggers(1);
    EXPECT_EQ(Run(NoRows()), OR_SUCCESS) << m_recorder.Describe();
    // Each name appears twice for the stores and for the triggers of a table, once per side, while
    // customer and orders are added once. Both tables are there before the first trigger is made.
    EXPECT_THAT(Trace({"AddTableEx", "CreateUpdateTrigger"}),
                testing::ElementsAre("AddTableEx history_store", "AddTableEx history_store", "AddTableEx customer",
                                     "AddTableEx orders", "CreateUpdateTrigger customer.a_u_customer",
                                     "CreateUpdateTrigger customer.a_u_customer",
                                     "CreateUpdateTrigger orders.a_u_orders", "CreateUpdateTrigger orders.a_u_orders"));
    bool bStoreBand = false;
    // The lower bound is left out: a total of exactly 10 does not show that the store step
    // reported progress, while 11 to 15 does.
    for (const auto& [nOperation, nTotal] : m_recorder.progress)
        bStoreBand = bStoreBand || (nTotal > 10 && nTotal <= 15);
    EXPECT_TRUE(bStoreBand);
}
} // namespace
