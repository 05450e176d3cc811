/*
 * Checks how CZxCoreTablePass orders tables by their foreign keys and divides a width among them,
 * and how CZxCoreStructure matches an index with those of a destination table. For the sorting,
 * MakeDatabase turns letters into tables and keys, SortTables rearranges the list in place, and
 * Order reads it back as a string to compare. The index test works on a fake server instead, whose
 * table is put in before the matching starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake/CFakeConnection.h"
#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeTableHandle.h"
#include "fake/CFakeTableSet.h"
#include "CTestDatabaseInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "driver/CZxCoreCopy.h"
#include "driver/CZxCoreStructure.h"
#include "driver/CZxCoreTablePass.h"

namespace
{
// A database of tables named by one letter, with keys "XY" meaning X references Y.
std::unique_ptr<CTestDatabaseInfo> MakeDatabase(const std::string& strTables, const std::vector<std::string>& keys,
                                                const std::string& strUnselectedKeys = {})
{
    auto pDatabase = std::make_unique<CTestDatabaseInfo>();
    // Finds a table by its letter when the keys are made. Both letters of a key must occur in
    // strTables, since looking up another one would yield a null pointer that is then
    // dereferenced.
    std::map<char, CTestTableInfo*> tables;
    for (char c : strTables)
    {
        auto* pTable = new CTestTableInfo();
        pTable->SetName(CString(std::string(1, c)));
        CTestTableBuilder::AddField(*pTable, u"id", 0);
        pDatabase->AddTable(pTable);
        tables[c] = pTable;
    }
    for (const std::string& strKey : keys)
    {
        CTestForeignKeyInfo* pKey = CTestTableBuilder::AddForeignKey(*tables[strKey[0]],
                                                                     CString("FK_" + strKey).GetString(),
                                                                     *tables[strKey[1]], {u"id"});
        // The list names the referencing table and not the key: "O" switches off every key that O
        // holds.
        if (strUnselectedKeys.find(strKey[0]) != std::string::npos)
            pKey->SetSelected(0);
    }
    return pDatabase;
}

// Joins the names in list order, so a sorted database compares as plain text such as "ACB".
std::string Order(CZxDatabaseInfo& database)
{
    std::string strOrder;
    POSITION pos = database.GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
        strOrder += database.GetTableInfos().GetNext(pos)->GetName().ToUtf8();
    return strOrder;
}

// One start order with the results of both sorts. In "Pair" O references C, so C is created first
// ("CO"), while O is removed first ("OC").
struct CSortCase
{
    const char* pszName;
    std::string strTables;
    std::vector<std::string> keys;
    std::string strUnselected;
    std::string strCreateOrder;   // order 1
    std::string strRemoveOrder;   // order 0
};

class CSortTablesTest : public testing::TestWithParam<CSortCase>
{
};

TEST_P(CSortTablesTest, OrdersByKeysKeepsUnrelatedTablesAndEnds)
{
    const CSortCase& c = GetParam();
    auto pDatabase = MakeDatabase(c.strTables, c.keys, c.strUnselected);
    CZxCoreTablePass::SortTables(pDatabase.get(), 1);
    EXPECT_EQ(Order(*pDatabase), c.strCreateOrder);
    // Sorting works in place, so the second direction needs a new database to start from the same
    // order as the first.
    auto pAgain = MakeDatabase(c.strTables, c.keys, c.strUnselected);
    CZxCoreTablePass::SortTables(pAgain.get(), 0);
    EXPECT_EQ(Order(*pAgain), c.strRemoveOrder);
}

// In "CycleBehindATable" A and B reference each other, so only C's key to A counts. Creating needs
// A before C, which turns "CAB" into "ACB"; removing needs C before A, which "CAB" already gives.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSortTablesTest,
    testing::Values(CSortCase{"Pair", "OC", {"OC"}, "", "CO", "OC"},
                    CSortCase{"Chain", "CBA", {"CB", "BA"}, "", "ABC", "CBA"},
                    CSortCase{"Unrelated", "XYZ", {}, "", "XYZ", "XYZ"},
                    CSortCase{"SelfReference", "AB", {"AA"}, "", "AB", "AB"},
                    // Both keys lead back to their own table: neither counts.
                    CSortCase{"Cycle", "AB", {"AB", "BA"}, "", "AB", "AB"},
                    CSortCase{"CycleBehindATable", "CAB", {"CA", "AB", "BA"}, "", "ACB", "CAB"},
                    // An unselected key does not order its table.
                    CSortCase{"UnselectedKey", "OC", {"OC"}, "O", "OC", "OC"}),
    [](const testing::TestParamInfo<CSortCase>& test) { return std::string(test.param.pszName); });

TEST(CZxCoreTablePassTest, TableBandsSplitThePassWidthWithoutGaps)
{
    int64_t nLow = 0;
    int64_t nHigh = 0;
    // The bands start at 10 + 8 = 18 and share a width of 8 among 3 tables, rounding down: table 0
    // ends at 18 + 8/3 = 20, table 2 starts at 18 + 16/3 = 23 and ends at 26. The last band thus
    // takes up what rounding left over.
    CZxCoreTablePass::TableBand(10, 8, 8, 0, 3, nLow, nHigh);
    EXPECT_EQ(std::make_pair(nLow, nHigh), std::make_pair(int64_t{18}, int64_t{20}));
    CZxCoreTablePass::TableBand(10, 8, 8, 2, 3, nLow, nHigh);
    EXPECT_EQ(std::make_pair(nLow, nHigh), std::make_pair(int64_t{23}, int64_t{26}));
}

// The index-name rule, on a destination table "Orders" with the indexes "IX1" and a primary key.
TEST(CZxCoreStructureTest, IndexMatchesByNameOrByTheTableNamePrefix)
{
    auto pServer = std::make_shared<CFakeServer>();
    {
        // Held only while the table is put in, and released before the connection works on the
        // server.
        auto lock = pServer->Lock();
        CFakeTable table;
        table.strName = u"Orders";
        table.columns.push_back(CFakeColumn{u"id", u"INTEGER"});
        table.indexes.push_back(CFakeIndex{u"IX1", 0, 0, {u"id"}});
        table.indexes.push_back(CFakeIndex{u"PK_Orders", 1, 1, {u"id"}});
        pServer->Database(u"d").tables.push_back(table);
    }
    CFakeConnection connection(pServer, CFakeConnectionInfo(DB_MYSQL, u"d"));
    CFakeTableSet tableSet(connection);
    CFakeTableHandle orders(tableSet, u"Orders");
    CZxCoreCopy driver;
    CZxCoreStructure structure(driver);
    // The index gets no columns, so its name and the primary key flag are all that can decide the
    // match.
    const auto matches = [&](const char16_t* pszName, int bPrimaryKey) {
        CTestIndexInfo index;
        index.SetName(pszName);
        index.SetPrimaryKey(bPrimaryKey);
        return structure.StatusIndexExists(&orders, &index);
    };
    // Taking "Orders_" off leaves "IX1", which the table has. A whole name matches whatever its
    // case, and a primary key matches by its flag alone, because the table already has one.
    EXPECT_EQ(matches(u"Orders_IX1", 0), 1);
    EXPECT_EQ(matches(u"ix1", 0), 1);
    EXPECT_EQ(matches(u"ix_orders", 0), 0);
    EXPECT_EQ(matches(u"orders_IX1", 0), 0);   // the prefix is compared with its case
    EXPECT_EQ(matches(u"any name", 1), 1);
}
} // namespace
