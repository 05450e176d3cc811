#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CZxTableInfo.h"
#include "gui/CFakeDialogView.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogTables.h"

namespace
{
// The all-tables boxes in the order the expectations spell them: CopyStructure, CopyIndexes,
// CopyForeignKeys, ModifyFields, ModifyIndexes, ModifyForeignKeys, CopyData, OverwriteTable,
// TruncateTable.
constexpr UINT kAllTablesBoxIds[] = {1653, 1654, 1655, 1656, 1657, 1658, 1659, 1651, 2842};

// The all-tables dialog on the fixture's tables group, with its view and the step's services.
class CTablesDialogHarness
{
public:
    explicit CTablesDialogHarness(CTableOptionsFixture& fixture) : m_fixture(fixture)
    {
        m_dialog.AttachView(&m_view);
        m_dialog.SetHost(&m_host);
        m_dialog.SetOptionsHost(&m_host);
    }

    void Load()
    {
        m_dialog.LoadElement(m_fixture.m_pTablesElement, &m_fixture.m_source, &m_fixture.m_destination);
    }
    // What the view does on a click: the box's new state first, then the event.
    void Click(UINT nId, int nCheck)
    {
        m_dialog.StoreCheck(nId, nCheck);
        m_dialog.OnCommand(nId);
    }
    void Apply(int nPos)
    {
        m_dialog.StorePos(CPmxConfigDialogTables::IDC_CHUNK, nPos);
        m_dialog.OnCommand(CPmxConfigDialogTables::IDC_CHUNK);
    }
    std::string BoxesEnabled() const
    {
        std::string strStates;
        for (UINT nId : kAllTablesBoxIds)
            strStates += m_dialog.IsControlEnabled(nId) ? '1' : '0';
        return strStates;
    }
    std::string BoxesChecked() const
    {
        std::string strStates;
        for (UINT nId : kAllTablesBoxIds)
            strStates += static_cast<char>('0' + m_dialog.GetCheck(nId));
        return strStates;
    }

    CTableOptionsFixture& m_fixture;
    CFakeTableOptionsHost m_host;
    CPmxConfigDialogTables m_dialog{nullptr};
    CFakeDialogView m_view{m_dialog};
};

struct CCombinedCase
{
    const char* pszName;
    int bOverwriteDatabase;
    BOOL bScript;
    // Each table's CopyStructure and OverwriteTable, as "structure overwrite" pairs; the tables
    // have their indexes and keys unless told.
    std::vector<std::pair<int, int>> tables;
    bool bParts;
    const char* pszChecked;
    const char* pszEnabled;
};

// Each box shows the option the tables share, indeterminate (2) where they differ, and is
// enabled by the combined states, the database's overwrite and the destination.
TEST(CPmxConfigDialogTablesTest, CombinesTheTablesOptionsAndEnablesByThem)
{
    const CCombinedCase kCases[] = {
        {"structure copied", 0, FALSE, {{1, 0}, {1, 0}}, true, "111000100", "111111111"},
        {"every table overwritten", 0, FALSE, {{1, 1}, {1, 1}}, true, "111000110", "111000110"},
        {"one table overwritten", 0, FALSE, {{1, 1}, {1, 0}}, true, "111000120", "111111111"},
        {"no structure", 0, FALSE, {{0, 0}, {0, 0}}, true, "000000100", "100000100"},
        {"structure on one table", 0, FALSE, {{1, 0}, {0, 0}}, true, "222000100", "111111111"},
        {"database overwritten", 1, FALSE, {{1, 0}, {1, 0}}, true, "111000110", "111000100"},
        {"script destination", 0, TRUE, {{1, 0}, {1, 0}}, true, "111000100", "111000111"},
        {"no index and no key", 0, FALSE, {{1, 0}, {1, 0}}, false, "100000100", "111100111"},
        {"no table", 0, FALSE, {}, true, "000000000", "000000000"},
    };
    for (const CCombinedCase& c : kCases)
    {
        CTableOptionsFixture fixture;
        std::vector<CZxTableInfo*> tables;
        for (const auto& [bStructure, bOverwrite] : c.tables)
        {
            CZxTableInfo& table = fixture.AddTable(tables.empty() ? u"orders" : u"customers", c.bParts);
            table.SetCopyStructure(bStructure);
            table.SetOverwriteTable(bOverwrite);
            tables.push_back(&table);
        }
        fixture.m_target.SetOverwriteDatabase(c.bOverwriteDatabase);
        CTablesDialogHarness harness(fixture);
        harness.m_host.m_bScript = c.bScript;
        harness.Load();
        EXPECT_EQ(c.pszChecked, harness.BoxesChecked()) << c.pszName;
        EXPECT_EQ(c.pszEnabled, harness.BoxesEnabled()) << c.pszName;
    }
}

// A click on an indeterminate box gives checked, which every table takes; the box then shows
// what the tables hold.
TEST(CPmxConfigDialogTablesTest, AClickOnAnIndeterminateBoxSetsTheOptionOnEveryTable)
{
    // As the view may report it: checked, or still indeterminate.
    for (int nReported : {1, 2})
    {
        CTableOptionsFixture fixture;
        CZxTableInfo& orders = fixture.AddTable(u"orders");
        CZxTableInfo& customers = fixture.AddTable(u"customers");
        customers.SetCopyData(0);
        CTablesDialogHarness harness(fixture);
        harness.Load();
        ASSERT_EQ(2, harness.m_dialog.GetCheck(1659));

        harness.Click(1659, nReported);
        EXPECT_EQ(1, orders.GetCopyData()) << nReported;
        EXPECT_EQ(1, customers.GetCopyData()) << nReported;
        EXPECT_EQ(1, harness.m_dialog.GetCheck(1659)) << nReported;
        EXPECT_EQ(1, harness.m_host.m_nRefreshes) << nReported;

        harness.Click(1659, 0);
        EXPECT_EQ(0, orders.GetCopyData()) << nReported;
        EXPECT_EQ(0, customers.GetCopyData()) << nReported;
        EXPECT_EQ(0, harness.m_dialog.GetCheck(1659)) << nReported;
    }
}

// Overwrite on every table is also the database's choice for its tables; a table made anew
// keeps no truncation, whichever box is clicked, and takes none.
TEST(CPmxConfigDialogTablesTest, OverwriteReachesTheDatabaseAndAnOverwrittenTableIsNotTruncated)
{
    CTableOptionsFixture fixture;
    CZxTableInfo& orders = fixture.AddTable(u"orders");
    CZxTableInfo& customers = fixture.AddTable(u"customers");
    CTablesDialogHarness harness(fixture);
    harness.Load();
    harness.Click(1651, 1);
    EXPECT_EQ(1, fixture.m_target.GetOverwriteTables());
    EXPECT_EQ(1, orders.GetOverwriteTable());
    EXPECT_EQ(1, customers.GetOverwriteTable());
    harness.Click(1651, 0);
    EXPECT_EQ(0, fixture.m_target.GetOverwriteTables());
    EXPECT_EQ(0, orders.GetOverwriteTable());

    // A saved session may hold a truncation beside an overwrite.
    orders.SetOverwriteTable(1);
    orders.SetTruncateTable(1);
    customers.SetTruncateTable(1);
    harness.Load();
    harness.Click(1659, 1);
    EXPECT_EQ(0, orders.GetTruncateTable());
    EXPECT_EQ(1, customers.GetTruncateTable());

    customers.SetTruncateTable(0);
    harness.Click(2842, 1);
    EXPECT_EQ(0, orders.GetTruncateTable());
    EXPECT_EQ(1, customers.GetTruncateTable());
    EXPECT_EQ(2, harness.m_dialog.GetCheck(2842));
}

// The truncation box is offered for a SQL Server destination only.
TEST(CPmxConfigDialogTablesTest, TruncationIsShownForASqlServerDestinationOnly)
{
    const std::pair<DBTypes, bool> kCases[] = {
        {DB_MSSQL, true}, {DB_MSSQL_AZURE, false}, {DB_MSSQL_DUMP, false}, {DB_DB2, false}, {DB_DB2_DUMP, false}};
    for (const auto& [nKind, bShown] : kCases)
    {
        CTableOptionsFixture fixture(DB_MSSQL, nKind);
        fixture.AddTable(u"orders");
        CTablesDialogHarness harness(fixture);
        harness.Load();
        EXPECT_EQ(bShown, harness.m_dialog.IsControlVisible(2842) != FALSE) << nKind;
        for (UINT nId : {1663, 1664, 2897, 1665, 1666, 2896})
            EXPECT_FALSE(harness.m_dialog.IsControlVisible(nId)) << nId;
    }
}

struct CSharedChunkCase
{
    const char* pszName;
    int nChunkSizeMax;
    std::vector<int> chunks;
    int nShown;
};

// The slider shows the chunk the tables share; where they differ, the database's largest chunk
// when a table has it, else the largest of theirs.
TEST(CPmxConfigDialogTablesTest, TheSliderShowsTheChunkTheTablesShare)
{
    const CSharedChunkCase kCases[] = {
        {"one chunk", 200000, {100000, 100000}, 100000},
        {"a table at the largest", 200000, {100000, 200000}, 200000},
        {"a later table at the largest", 200000, {300000, 200000}, 200000},
        {"the largest of the tables", 300000, {100000, 150000}, 150000},
        {"the largest first", 300000, {150000, 100000}, 150000},
        {"no table", 300000, {}, 300000},
        {"a largest beyond the range", 5000000, {}, 1000000},
    };
    for (const CSharedChunkCase& c : kCases)
    {
        CTableOptionsFixture fixture;
        for (int nChunk : c.chunks)
            fixture.AddTable(fixture.m_target.GetTableCount() == 0 ? u"orders" : u"customers").SetChunkSize(nChunk);
        CTablesDialogHarness harness(fixture);
        harness.m_host.m_nChunkSizeMax = c.nChunkSizeMax;
        harness.Load();
        EXPECT_EQ(c.nShown, harness.m_dialog.GetControl(2922).m_nPos) << c.pszName;
        EXPECT_EQ(CPmxChunkSlider::Format(c.nShown), harness.m_dialog.GetDlgItemText(2923)) << c.pszName;
    }
}

// An applied position becomes the database's largest chunk and every table's, once; each load
// starts from the value it shows.
TEST(CPmxConfigDialogTablesTest, AnAppliedChunkReachesEveryTableAndTheDatabase)
{
    CTableOptionsFixture fixture;
    CZxTableInfo& orders = fixture.AddTable(u"orders");
    CZxTableInfo& customers = fixture.AddTable(u"customers");
    customers.SetChunkSize(100000);
    CTablesDialogHarness harness(fixture);
    harness.Load();
    EXPECT_EQ(CString(u"200 000"), harness.m_dialog.GetDlgItemText(2923));

    harness.Apply(57300);
    EXPECT_EQ(std::vector<int>{50000}, harness.m_host.m_chunkSizeMaxSet);
    EXPECT_EQ(50000, orders.GetChunkSize());
    EXPECT_EQ(50000, customers.GetChunkSize());
    EXPECT_EQ(CString(u"50 000"), harness.m_dialog.GetDlgItemText(2923));
    harness.m_dialog.OnCommand(2922);
    EXPECT_EQ(1u, harness.m_host.m_chunkSizeMaxSet.size());

    // One table changed elsewhere: the load shows the larger, and the value applied before is
    // stored again.
    customers.SetChunkSize(200000);
    harness.Load();
    EXPECT_EQ(200000, harness.m_dialog.GetControl(2922).m_nPos);
    harness.Apply(50000);
    EXPECT_EQ(50000, orders.GetChunkSize());
    EXPECT_EQ(50000, customers.GetChunkSize());
    EXPECT_EQ((std::vector<int>{50000, 50000}), harness.m_host.m_chunkSizeMaxSet);

    // Mixed, with a table at the largest: the largest shows, and is what a release there keeps.
    orders.SetChunkSize(300000);
    harness.Load();
    EXPECT_EQ(50000, harness.m_dialog.GetControl(2922).m_nPos);
    EXPECT_EQ(CString(u"50 000"), harness.m_dialog.GetDlgItemText(2923));
    harness.m_dialog.OnCommand(2922);
    EXPECT_EQ(300000, orders.GetChunkSize());
    harness.Apply(60000);
    EXPECT_EQ(60000, orders.GetChunkSize());
    EXPECT_EQ(60000, customers.GetChunkSize());
}

struct CTablesThreadsCase
{
    const char* pszName;
    int nThreadsCount;
    int nProcessors;
    DBTypes nDestKind;
    BOOL bScript;
    bool bEnabled;
};

// The slider and its labels are enabled as in the table's dialog: several threads in the run.
TEST(CPmxConfigDialogTablesTest, TheChunkSliderIsEnabledWhenTheRunUsesSeveralThreads)
{
    const CTablesThreadsCase kCases[] = {
        {"one thread", 1, 4, DB_DB2, FALSE, false},
        {"one per processor, 4 processors", -1, 4, DB_DB2, FALSE, true},
        {"forty threads", 40, 1, DB_DB2, FALSE, true},
        // A script takes the chunks of several workers in order.
        {"script destination", 4, 4, DB_DB2_DUMP, TRUE, true},
    };
    for (const CTablesThreadsCase& c : kCases)
    {
        CTableOptionsFixture fixture(DB_MSSQL, c.nDestKind);
        fixture.AddTable(u"orders");
        CTablesDialogHarness harness(fixture);
        harness.m_host.m_nThreadsCount = c.nThreadsCount;
        harness.m_host.m_nProcessors = c.nProcessors;
        harness.m_host.m_bScript = c.bScript;
        harness.Load();
        for (UINT nId : {2919, 2922, 2920, 2923, 2921})
            EXPECT_EQ(c.bEnabled, harness.m_dialog.IsControlEnabled(nId) != FALSE) << c.pszName << ", " << nId;
    }
}

// Nothing in the dialog is ever pending: leaving is always allowed and refreshes only after an
// edit.
TEST(CPmxConfigDialogTablesTest, LeavingIsAlwaysAllowed)
{
    CTableOptionsFixture fixture;
    fixture.AddTable(u"orders");
    CTablesDialogHarness harness(fixture);
    harness.Load();
    EXPECT_TRUE(harness.m_dialog.SaveChanges(TRUE));
    EXPECT_EQ(0, harness.m_host.m_nRefreshes);
    harness.m_dialog.OnSelChange(1663);
    EXPECT_EQ(1, harness.m_dialog.GetModified());
    EXPECT_TRUE(harness.m_dialog.SaveChanges(FALSE));
    EXPECT_EQ(0, harness.m_dialog.GetModified());
    EXPECT_EQ(1, harness.m_host.m_nRefreshes);
}
} // namespace
