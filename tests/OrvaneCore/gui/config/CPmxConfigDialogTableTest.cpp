#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTestFilterInfo.h"
#include "CTestTableBuilder.h"
#include "CZxMessageBox.h"
#include "CZxTableInfo.h"
#include "IZxMessageBoxPort.h"
#include "OrvaneMessages.h"
#include "gui/CFakeDialogView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogTable.h"

namespace
{
// The option boxes in the order the expectations below spell them: CopyStructure, CopyIndexes,
// CopyForeignKeys, ModifyFields, ModifyIndexes, ModifyForeignKeys, CopyData, OverwriteTable,
// TruncateTable.
constexpr UINT kTableBoxIds[] = {1603, 1604, 1605, 1606, 1607, 1608, 1609, 1601, 2842};
constexpr UINT kTableChunkIds[] = {2916, 2917, 2918, 2914, 2915};

// The table dialog on one table of the fixture, with its view and the step's services.
class CTableDialogHarness
{
public:
    explicit CTableDialogHarness(CTableOptionsFixture& fixture) : m_fixture(fixture)
    {
        m_dialog.AttachView(&m_view);
        m_dialog.SetHost(&m_host);
        m_dialog.SetOptionsHost(&m_host);
    }

    void Load(CZxTableInfo& table)
    {
        m_dialog.LoadElement(&m_fixture.Element(table), &m_fixture.m_source, &m_fixture.m_destination);
    }
    // What the view does on a click: the box's new state first, then the event.
    void Click(UINT nId, int nCheck)
    {
        m_dialog.StoreCheck(nId, nCheck);
        m_dialog.OnCommand(nId);
    }
    // The slider left at a position by the mouse or a key.
    void Apply(int nPos)
    {
        m_dialog.StorePos(CPmxConfigDialogTable::IDC_CHUNK, nPos);
        m_dialog.OnCommand(CPmxConfigDialogTable::IDC_CHUNK);
    }
    void Type(const char16_t* pszName)
    {
        m_dialog.StoreText(CPmxConfigDialogTable::IDC_NAME, pszName);
        m_dialog.OnEditChange(CPmxConfigDialogTable::IDC_NAME);
    }
    std::string Enabled(std::initializer_list<UINT> ids) const
    {
        std::string strStates;
        for (UINT nId : ids)
            strStates += m_dialog.IsControlEnabled(nId) ? '1' : '0';
        return strStates;
    }
    std::string BoxesEnabled() const
    {
        std::string strStates;
        for (UINT nId : kTableBoxIds)
            strStates += m_dialog.IsControlEnabled(nId) ? '1' : '0';
        return strStates;
    }
    std::string BoxesChecked() const
    {
        std::string strStates;
        for (UINT nId : kTableBoxIds)
            strStates += static_cast<char>('0' + m_dialog.GetCheck(nId));
        return strStates;
    }

    CTableOptionsFixture& m_fixture;
    CFakeTableOptionsHost m_host;
    CPmxConfigDialogTable m_dialog{nullptr};
    CFakeDialogView m_view{m_dialog};
};

std::string TableOptions(const CZxTableInfo& table)
{
    const int values[] = {table.GetCopyStructure(), table.GetCopyIndexes(),    table.GetCopyForeignKeys(),
                          table.GetModifyFields(),  table.GetModifyIndexes(),  table.GetModifyForeignKeys(),
                          table.GetCopyData(),      table.GetOverwriteTable(), table.GetTruncateTable()};
    std::string strValues;
    for (int nValue : values)
        strValues += nValue ? '1' : '0';
    return strValues;
}

struct CEnablingCase
{
    const char* pszName;
    int bOverwriteDatabase;
    int bCopyStructure;
    int bOverwriteTable;
    bool bParts;
    BOOL bScript;
    const char* pszEnabled;
};

// Each box is enabled by the rules of the table's options, the database's overwrite and the
// destination, and checked as the table holds the option.
TEST(CPmxConfigDialogTableTest, EnablesEachBoxByTheTableTheDatabaseAndTheDestination)
{
    const CEnablingCase kCases[] = {
        {"structure copied", 0, 1, 0, true, FALSE, "111111111"},
        {"table overwritten", 0, 1, 1, true, FALSE, "111000110"},
        {"database overwritten", 1, 1, 1, true, FALSE, "111000100"},
        {"no structure", 0, 0, 0, true, FALSE, "100000100"},
        {"no structure, database overwritten", 1, 0, 0, true, FALSE, "100000100"},
        {"no index and no key", 0, 1, 0, false, FALSE, "100100111"},
        {"script destination", 0, 1, 0, true, TRUE, "111000111"},
        {"script destination, table overwritten", 0, 1, 1, true, TRUE, "111000110"},
    };
    for (const CEnablingCase& c : kCases)
    {
        CTableOptionsFixture fixture;
        CZxTableInfo& table = fixture.AddTable(u"orders", c.bParts);
        fixture.m_target.SetOverwriteDatabase(c.bOverwriteDatabase);
        table.SetCopyStructure(c.bCopyStructure);
        table.SetOverwriteTable(c.bOverwriteTable);
        CTableDialogHarness harness(fixture);
        harness.m_host.m_bScript = c.bScript;
        harness.Load(table);
        EXPECT_EQ(c.pszEnabled, harness.BoxesEnabled()) << c.pszName;
        EXPECT_EQ(TableOptions(table), harness.BoxesChecked()) << c.pszName;
    }
}

struct CTableBoxClickCase
{
    const char* pszName;
    UINT nId;
    int nCheck;
    // The table's options afterwards, and the boxes enabled.
    const char* pszOptions;
    const char* pszEnabled;
};

// A click writes into the table at once; the table's rules decide what follows, and the boxes
// show it.
TEST(CPmxConfigDialogTableTest, AClickWritesTheOptionAndTheBoxesFollowTheTable)
{
    const CTableBoxClickCase kCases[] = {
        {"overwrite", 1601, 1, "111000110", "111000110"},
        {"no structure", 1603, 0, "000000100", "100000100"},
        {"no data", 1609, 0, "111000000", "111111111"},
        {"modify fields", 1606, 1, "111100100", "111111111"},
        {"truncate", 2842, 1, "111000101", "111111111"},
        {"no indexes", 1604, 0, "101000100", "111101111"},
    };
    for (const CTableBoxClickCase& c : kCases)
    {
        CTableOptionsFixture fixture;
        CZxTableInfo& table = fixture.AddTable(u"orders");
        CTableDialogHarness harness(fixture);
        harness.Load(table);
        harness.Click(c.nId, c.nCheck);
        EXPECT_EQ(c.pszOptions, TableOptions(table)) << c.pszName;
        EXPECT_EQ(c.pszOptions, harness.BoxesChecked()) << c.pszName;
        EXPECT_EQ(c.pszEnabled, harness.BoxesEnabled()) << c.pszName;
        EXPECT_EQ(1, harness.m_host.m_nRefreshes) << c.pszName;
    }
}

struct CReleaseCase
{
    int nPos;
    int nStored;
    const char16_t* pszShown;
};

// An applied position is taken down to its step of 10 000 and stored; the same position applied
// again stores nothing.
TEST(CPmxConfigDialogTableTest, TheChunkSliderStoresItsStepOnce)
{
    const CReleaseCase kCases[] = {
        {57300, 50000, u"50 000"},
        {999999, 990000, u"990 000"},
        {1000000, 1000000, u"1 000 000"},
        {40000, 40000, u"40 000"},
    };
    for (const CReleaseCase& c : kCases)
    {
        CTableOptionsFixture fixture;
        CZxTableInfo& table = fixture.AddTable(u"orders");
        CTableDialogHarness harness(fixture);
        harness.Load(table);
        harness.Apply(c.nPos);
        EXPECT_EQ(c.nStored, table.GetChunkSize()) << c.nPos;
        EXPECT_EQ(CString(c.pszShown), harness.m_dialog.GetDlgItemText(2917)) << c.nPos;
        EXPECT_EQ(c.nStored, harness.m_dialog.GetControl(2916).m_nPos) << c.nPos;

        // A second release where the slider stands writes nothing.
        table.SetChunkSize(123);
        harness.m_dialog.OnCommand(2916);
        EXPECT_EQ(123, table.GetChunkSize()) << c.nPos;
    }
}

// One dialog shows one table after another: each load starts from the loaded table's chunk, so
// a release at the previous table's value is stored for this one.
TEST(CPmxConfigDialogTableTest, EachLoadStartsFromTheLoadedTablesChunk)
{
    CTableOptionsFixture fixture;
    CZxTableInfo& first = fixture.AddTable(u"orders");
    CZxTableInfo& second = fixture.AddTable(u"customers");
    CTableDialogHarness harness(fixture);
    harness.Load(first);
    EXPECT_EQ(CString(u"200 000"), harness.m_dialog.GetDlgItemText(2917));
    harness.Apply(50000);
    EXPECT_EQ(50000, first.GetChunkSize());

    harness.Load(second);
    EXPECT_EQ(200000, harness.m_dialog.GetControl(2916).m_nPos);
    EXPECT_EQ(CString(u"200 000"), harness.m_dialog.GetDlgItemText(2917));
    harness.Apply(50000);
    EXPECT_EQ(50000, second.GetChunkSize());
}

// A chunk outside the slider's range shows at the nearer end and stays stored as it is until
// the user applies a position.
TEST(CPmxConfigDialogTableTest, AChunkOutsideTheRangeShowsAtTheNearerEnd)
{
    const struct
    {
        int nChunk;
        int nShown;
        const char16_t* pszShown;
    } kCases[] = {{20000, 40000, u"40 000"}, {2000000, 1000000, u"1 000 000"}};
    for (const auto& c : kCases)
    {
        CTableOptionsFixture fixture;
        CZxTableInfo& table = fixture.AddTable(u"orders");
        table.SetChunkSize(c.nChunk);
        CTableDialogHarness harness(fixture);
        harness.Load(table);
        EXPECT_EQ(40000, harness.m_dialog.GetControl(2916).m_nMin);
        EXPECT_EQ(1000000, harness.m_dialog.GetControl(2916).m_nMax);
        EXPECT_EQ(c.nShown, harness.m_dialog.GetControl(2916).m_nPos);
        EXPECT_EQ(CString(c.pszShown), harness.m_dialog.GetDlgItemText(2917));
        EXPECT_EQ(c.nChunk, table.GetChunkSize());
        // Applied where it shows, the shown value is stored.
        harness.m_dialog.OnCommand(2916);
        EXPECT_EQ(c.nShown, table.GetChunkSize());
    }
}

struct CThreadsCase
{
    const char* pszName;
    int nThreadsCount;
    int nProcessors;
    DBTypes nSrcKind;
    DBTypes nDestKind;
    BOOL bScript;
    // Trigger-based synchronization with its history cleaned after use.
    int bTriggerSync;
    bool bEnabled;
};

const CThreadsCase kThreadsCases[] = {
    {"one thread", 1, 4, DB_MSSQL, DB_DB2, FALSE, 0, false},
    {"one per processor, 4 processors", -1, 4, DB_MSSQL, DB_DB2, FALSE, 0, true},
    {"one per processor, 1 processor", -1, 1, DB_MSSQL, DB_DB2, FALSE, 0, false},
    {"three threads", 3, 1, DB_MSSQL, DB_DB2, FALSE, 0, true},
    // A script takes the chunks of several workers in order.
    {"DB2 script destination", 4, 4, DB_MSSQL, DB_DB2_DUMP, TRUE, 0, true},
    {"SQL Server script destination", 4, 4, DB_MSSQL, DB_MSSQL_DUMP, TRUE, 0, true},
    {"script destination of a source read by one thread", 4, 4, DB_DB2, DB_DB2_DUMP, TRUE, 0, false},
    {"DB2 source", 4, 4, DB_DB2, DB_MSSQL, FALSE, 0, false},
    {"trigger synchronization", 4, 4, DB_MSSQL, DB_DB2, FALSE, 1, false},
};

// The chunk slider matters only when the run copies with more than one thread, counted as the
// database's options show the count.
TEST(CPmxConfigDialogTableTest, TheChunkSliderIsEnabledWhenTheRunUsesSeveralThreads)
{
    for (const CThreadsCase& c : kThreadsCases)
    {
        CTableOptionsFixture fixture(c.nSrcKind, c.nDestKind);
        CZxTableInfo& table = fixture.AddTable(u"orders");
        fixture.m_target.SetWithTriggers(c.bTriggerSync);
        fixture.m_target.SetCleanHistoryAfterUse(1);
        CTableDialogHarness harness(fixture);
        harness.m_host.m_nThreadsCount = c.nThreadsCount;
        harness.m_host.m_nProcessors = c.nProcessors;
        harness.m_host.m_bScript = c.bScript;
        harness.Load(table);
        EXPECT_EQ(std::string(5, c.bEnabled ? '1' : '0'), harness.Enabled({2916, 2917, 2918, 2914, 2915}))
            << c.pszName;
    }
}

// What the load fills beside the boxes: the names to choose from, the source name, the hidden
// controls, and the row filter's button, enabled beside a source.
TEST(CPmxConfigDialogTableTest, LoadFillsTheNamesAndHidesWhatIsNotOffered)
{
    CTableOptionsFixture fixture;
    CZxTableInfo& table = fixture.AddTable(u"orders");
    table.SetSrcName(u"dbo.Orders");
    CTestTableBuilder::AddTable(fixture.m_destination, u"ARTICLES", {{u"id", DT_NUMBER}});
    CTestTableBuilder::AddTable(fixture.m_destination, u"ORDERS", {{u"id", DT_NUMBER}});
    CTableDialogHarness harness(fixture);
    harness.m_dialog.AddItem(1614, u"left from before");
    harness.Load(table);

    const std::vector<CPmxControlState::CItem>& items = harness.m_dialog.GetControl(1614).m_items;
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(CString(u"ARTICLES"), items[0].strText);
    EXPECT_EQ(CString(u"ORDERS"), items[1].strText);
    EXPECT_EQ(CString(u"dbo.Orders"), harness.m_dialog.GetDlgItemText(1613));
    EXPECT_EQ(CString(u"orders"), harness.m_dialog.GetDlgItemText(1614));
    for (UINT nId : {1615, 1616, 1617, 1618, 1621, 1622})
        EXPECT_FALSE(harness.m_dialog.IsControlVisible(nId)) << nId;
    EXPECT_TRUE(harness.m_dialog.IsControlEnabled(1619));
    EXPECT_EQ(0, harness.m_dialog.GetModified());
}

struct CRenameCase
{
    const char* pszName;
    const char16_t* pszTyped;
    // The table's name afterwards; the message shown (0: none).
    const char16_t* pszStored;
    int nMessage;
};

// A name is trimmed, refused when empty or when another table of the database has it in any
// letter case (by its name, whatever the tree shows for it), and the user stays at the name
// with the previous one shown again.
TEST(CPmxConfigDialogTableTest, ARenameIsTrimmedAndRefusedWhenEmptyOrTaken)
{
    const CRenameCase kCases[] = {
        {"another table's name in other case", u"ORDERS", u"customers", OrvaneMessages::IDS_TABLE_NAME_TAKEN},
        {"own name in other case", u"CUSTOMERS", u"CUSTOMERS", 0},
        {"another table's name with blanks", u" orders ", u"customers", OrvaneMessages::IDS_TABLE_NAME_TAKEN},
        {"a filtered table's name", u"Products", u"customers", OrvaneMessages::IDS_TABLE_NAME_TAKEN},
        {"blanks", u"   ", u"customers", OrvaneMessages::IDS_TABLE_NAME_EMPTY},
        {"nothing", u"", u"customers", OrvaneMessages::IDS_TABLE_NAME_EMPTY},
        {"a new name with blanks", u"  clients ", u"clients", 0},
    };
    for (const CRenameCase& c : kCases)
    {
        CTableOptionsFixture fixture;
        CZxTableInfo& table = fixture.AddTable(u"customers");
        fixture.AddTable(u"orders");
        CZxTableInfo& products = fixture.AddTable(u"products");
        CTestFilterInfo filter;
        filter.SetSQLQuery(u"price > 0");
        products.SetFilter(&filter);
        ASSERT_NE(nullptr, products.GetFilter());
        // The tree shows the filtered table with its note.
        fixture.m_root.Refresh(TRUE);
        ASSERT_NE(CString(u"products"), fixture.Element(products).GetName());

        CTableDialogHarness harness(fixture);
        CScriptedMessageBox boxes;
        harness.Load(table);
        harness.Type(c.pszTyped);
        const BOOL bSaved = harness.m_dialog.SaveChanges(TRUE);
        EXPECT_EQ(CString(c.pszStored), table.GetName()) << c.pszName;
        EXPECT_EQ(CString(c.pszStored), harness.m_dialog.GetDlgItemText(1614)) << c.pszName;
        if (c.nMessage == 0)
        {
            EXPECT_TRUE(bSaved) << c.pszName;
            EXPECT_EQ(0u, boxes.GetCount()) << c.pszName;
            EXPECT_TRUE(harness.m_view.m_focus.empty()) << c.pszName;
            EXPECT_EQ(1, harness.m_host.m_nRefreshes) << c.pszName;
            continue;
        }
        EXPECT_FALSE(bSaved) << c.pszName;
        ASSERT_EQ(1u, boxes.GetCount()) << c.pszName;
        EXPECT_EQ(OrvaneMessages::LoadString(c.nMessage), boxes.GetBoxes()[0].strText) << c.pszName;
        EXPECT_EQ(OrvaneMessages::GetCaption(), boxes.GetBoxes()[0].strCaption) << c.pszName;
        EXPECT_EQ(std::vector<UINT>{1614}, harness.m_view.m_focus) << c.pszName;
        EXPECT_EQ(0, harness.m_host.m_nRefreshes) << c.pszName;
    }
}

// Leaving without the user's asking refuses the same names without a box; with nothing typed,
// the dialog lets the user go without looking at the name.
TEST(CPmxConfigDialogTableTest, ASaveWithoutTheUserRefusesSilently)
{
    CTableOptionsFixture fixture;
    CZxTableInfo& table = fixture.AddTable(u"customers");
    fixture.AddTable(u"orders");
    CTableDialogHarness harness(fixture);
    CScriptedMessageBox boxes;
    harness.Load(table);
    harness.m_dialog.StoreText(1614, u"orders");
    EXPECT_TRUE(harness.m_dialog.SaveChanges(TRUE));
    EXPECT_EQ(CString(u"customers"), table.GetName());

    harness.Type(u"Orders");
    EXPECT_FALSE(harness.m_dialog.SaveChanges(FALSE));
    EXPECT_EQ(0u, boxes.GetCount());
    EXPECT_TRUE(harness.m_view.m_focus.empty());
    EXPECT_EQ(CString(u"customers"), table.GetName());
}

// Enter takes the pending name, as leaving the name does; a name chosen from the list is taken
// too. Leaving another control takes nothing.
TEST(CPmxConfigDialogTableTest, EnterLeavingAndAChosenNameAreTaken)
{
    CTableOptionsFixture fixture;
    CZxTableInfo& table = fixture.AddTable(u"customers");
    CTestTableBuilder::AddTable(fixture.m_destination, u"CLIENTS", {{u"id", DT_NUMBER}});
    CTableDialogHarness harness(fixture);
    harness.Load(table);
    harness.Type(u"buyers ");
    EXPECT_TRUE(harness.m_dialog.PreTranslateKey(CPmxDialog::VK_RETURN));
    EXPECT_EQ(CString(u"buyers"), table.GetName());

    harness.Type(u"shoppers");
    harness.m_dialog.OnKillFocus(CPmxConfigDialogTable::IDC_SOURCE_NAME);
    EXPECT_EQ(CString(u"buyers"), table.GetName());
    harness.m_dialog.OnKillFocus(CPmxConfigDialogTable::IDC_NAME);
    EXPECT_EQ(CString(u"shoppers"), table.GetName());

    harness.m_dialog.StoreCurSel(1614, 0);
    harness.m_dialog.OnSelChange(1614);
    EXPECT_TRUE(harness.m_dialog.SaveChanges(TRUE));
    EXPECT_EQ(CString(u"CLIENTS"), table.GetName());
}

// The user at the refusal's box, where the focus leaves the name for the box: the dialog is asked
// to save again while its first question is open.
class CTableReentrantBox : public IZxMessageBoxPort
{
public:
    explicit CTableReentrantBox(CPmxConfigDialogTable& dialog) : m_dialog(dialog) { CZxMessageBox::SetPort(this); }
    ~CTableReentrantBox() override { CZxMessageBox::SetPort(nullptr); }

    int MessageBox(HWND, const CString&, const CString&, UINT) override
    {
        ++m_nBoxes;
        m_dialog.OnKillFocus(CPmxConfigDialogTable::IDC_NAME);
        m_bInnerSaved = m_dialog.SaveChanges(TRUE);
        return IDOK;
    }

    CPmxConfigDialogTable& m_dialog;
    int m_nBoxes = 0;
    BOOL m_bInnerSaved = TRUE;
};

// A refused name asks once: what arrives while the user reads the reason changes nothing, and
// afterwards the stored name is shown again and may be left.
TEST(CPmxConfigDialogTableTest, ARefusalAsksOnceWhileTheFocusMoves)
{
    CTableOptionsFixture fixture;
    CZxTableInfo& table = fixture.AddTable(u"customers");
    fixture.AddTable(u"orders");
    CTableDialogHarness harness(fixture);
    CTableReentrantBox box(harness.m_dialog);
    harness.Load(table);
    harness.Type(u"ORDERS");
    harness.m_dialog.OnKillFocus(CPmxConfigDialogTable::IDC_NAME);
    EXPECT_EQ(1, box.m_nBoxes);
    EXPECT_FALSE(box.m_bInnerSaved);
    EXPECT_EQ(CString(u"customers"), table.GetName());
    EXPECT_EQ(CString(u"customers"), harness.m_dialog.GetDlgItemText(1614));
    EXPECT_EQ(std::vector<UINT>{1614}, harness.m_view.m_focus);
    EXPECT_TRUE(harness.m_dialog.SaveChanges(TRUE));
    EXPECT_EQ(1, box.m_nBoxes);
}
} // namespace
