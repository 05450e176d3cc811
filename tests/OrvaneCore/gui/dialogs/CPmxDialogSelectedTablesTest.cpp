/*
 * Drives the dialog that picks which tables to convert, without a window, and checks what it
 * writes into the quick structure behind its tree. The fixture builds a structure from short table
 * specs, opens the dialog over it with a fake view attached, and gives access to the tree
 * elements. Opening settles the first selection, clicks change it, and OK or Cancel ends the
 * dialog. Many tests compare the selection flags in the structure, the check states in the tree
 * and the count texts, because the three have to agree after a click. Message boxes go to a
 * scripted recorder, so a refusal can be read back as data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "gui/CScriptedMessageBox.h"
#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestFilterInfo.h"
#include "CTestTableInfo.h"
#include "OrvaneMessages.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// One table of the quick structure as the reader gives it.
struct CTableSpec
{
    const char16_t* pszName;
    // Selected unless a case says otherwise, so {u"orders"} alone is a table the reader gave as
    // selected.
    int bSelected = 1;
    // Nonzero marks a table that cannot be indexed; the dialog is expected to refuse its check.
    int bIndexOff = 0;
    bool bFiltered = false;
};

// Makes one table and hands the raw pointer to the database; nothing here deletes it. Name and
// source name start out equal, and the returned pointer lets a caller change one of them
// afterwards, as the preselection test does.
CZxTableInfo* AddTable(CZxDatabaseInfo& database, const CTableSpec& spec)
{
    auto* pTable = new CTestTableInfo;
    pTable->SetName(spec.pszName);
    pTable->SetSrcName(spec.pszName);
    database.AddTable(pTable);
    pTable->SetSelected(spec.bSelected);
    pTable->SetIndexOff(spec.bIndexOff);
    if (spec.bFiltered)
    {
        // Only the presence of a filter matters to these tests: the tree is expected to add
        // "(filtered)" to the name, without the query text.
        CTestFilterInfo filter;
        filter.SetSQLQuery(u"amount > 0");
        pTable->SetFilter(&filter);
    }
    return pTable;
}

// The dialog as the Source step opens it: the description, a quick structure of the kind and a
// session's target or none; the user answers boxes through m_boxes.
class CSelectedTablesFixture
{
public:
    // Call this once per fixture and before any other method, since the tree exists only after
    // OnInitDialog. The dialog works on the structure given here, so a second call would replace
    // that structure under the earlier dialog. The view is attached before OnInitDialog so that it
    // also records the first showing of the tree. A target belongs to the caller and has to
    // outlive the dialog.
    void Open(DBTypes nKind, const std::vector<CTableSpec>& tables, CZxDatabaseInfo* pTarget = nullptr)
    {
        m_connection.SetDatabaseName(u"sales");
        m_pDatabase = std::make_unique<CTestDatabaseInfo>(nKind);
        for (const CTableSpec& spec : tables)
            AddTable(*m_pDatabase, spec);
        m_pDialog = std::make_unique<CPmxDialogSelectedTables>(&m_connection, m_pDatabase.get(), pTarget, nullptr);
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        m_pDialog->OnInitDialog();
    }

    // Root, database and tables group form a chain of first children, and each step dereferences
    // child 0 without a check. They are looked up anew on each call, so a test holds no element
    // from before a click.
    Element& Root() { return m_pDialog->GetRoot(); }
    Element& Database() { return *Root().GetChild(0); }
    Element& Tables() { return *Database().GetChild(0); }

    // Searches by the source name of the object, because the name of the element may carry the
    // filter mark. A hidden table has no element, so asking for it throws and fails the test.
    Element& Table(const char16_t* pszName)
    {
        for (int i = 0; i < Tables().GetChildCount(); ++i)
        {
            if (Tables().GetChild(i)->GetObject()->GetSrcName() == pszName)
                return *Tables().GetChild(i);
        }
        throw std::runtime_error("no element for the table");
    }

    // The names of the table elements in tree order.
    std::string Shown()
    {
        // The space goes before each name but the first, so two tables give "orders customers" and
        // an empty group gives an empty string.
        std::string strShown;
        for (int i = 0; i < Tables().GetChildCount(); ++i)
            strShown += (strShown.empty() ? "" : " ") + Tables().GetChild(i)->GetName().ToUtf8();
        return strShown;
    }

    // The source names of the structure's selected tables, shown or not, in list order.
    std::string Selected() const
    {
        std::string strSelected;
        for (const CZxTableInfo* pTable : m_pDatabase->GetTableInfos())
        {
            // The flags are read from the structure and not from the tree, which is how a hidden
            // table that stayed selected would be noticed.
            if (pTable->GetSelected())
                strSelected += (strSelected.empty() ? "" : " ") + pTable->GetSrcName().ToUtf8();
        }
        return strSelected;
    }

    std::string Text(UINT nId) const { return m_pDialog->GetDlgItemText(nId).ToUtf8(); }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // view goes before the dialog it watches, and the dialog before the structure and the
    // connection it was given.
    CScriptedMessageBox m_boxes;
    CTestDatabaseConnectionInfo m_connection;
    std::unique_ptr<CTestDatabaseInfo> m_pDatabase;
    std::unique_ptr<CPmxDialogSelectedTables> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
};

// --- preselection by the session's target

struct CPreselectCase
{
    const char* pszName;
    // False passes a null target to the dialog, and the target's other settings in the case then
    // have no effect.
    bool bTarget;
    int bAutoStructureUpdate;
    // The target's table of the same source name: -1 none, else its selection.
    int nKnown;
    // The selection the reader gave the table, before the dialog applies the target.
    int bReadSelected;
    int bExpected;
};

// Carries only the parameter; each test makes a CSelectedTablesFixture of its own.
class CPmxDialogSelectedTablesPreselectTest : public ::testing::TestWithParam<CPreselectCase>
{
};

// Three rules are checked in order of rank. Without a target the selection as read stays. A table
// the target knows takes the target's selection. A table new to the target is checked only when
// automatic update is on. In KnownUncheckedWinsOverAutoUpdate the table is read as 1 and the
// update flag is 1, but the target's 0 wins, so nothing is selected and the count shows "0".
TEST_P(CPmxDialogSelectedTablesPreselectTest, TheTargetDecidesByTableThenByAutomaticUpdate)
{
    const CPreselectCase& test = GetParam();
    CTestDatabaseInfo target;
    target.SetAutoStructureUpdate(test.bAutoStructureUpdate);
    // With -1 the target gets no table of this source name, which makes "Orders" new to it; 0 or 1
    // becomes the selection of the known table.
    if (test.nKnown >= 0)
    {
        // The session mapped the table to another name; the source name finds it.
        CZxTableInfo* pKnown = AddTable(target, {u"ORDERS_RENAMED", test.nKnown});
        pKnown->SetSrcName(u"Orders");
    }
    // The target holds a selected table of another name in each case, so -1 tests a missing table
    // and not an empty target.
    AddTable(target, {u"customers", 1});

    CSelectedTablesFixture dialog;
    dialog.Open(DB_TEST_KIND, {{u"Orders", test.bReadSelected}}, test.bTarget ? &target : nullptr);
    // The flag in the structure, the check in the tree and the count text are compared one by one,
    // since a selection applied to only one of them would mislead the user.
    EXPECT_EQ(dialog.Selected(), test.bExpected ? "Orders" : "");
    EXPECT_EQ(dialog.Table(u"Orders").GetCheckState(), test.bExpected ? Element::CHECK_CHECKED : Element::CHECK_UNCHECKED);
    EXPECT_EQ(dialog.Text(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), test.bExpected ? "1" : "0");
}

// Where a target decides, the selection as read is the opposite of the expected one, so a dialog
// that ignored the target would fail. The two known cases also set the update flag against the
// table's own selection, which proves the rank of the two.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxDialogSelectedTablesPreselectTest,
    ::testing::Values(CPreselectCase{"NoTargetKeepsReadSelection", false, 0, -1, 1, 1},
                      CPreselectCase{"NoTargetKeepsReadDeselection", false, 1, -1, 0, 0},
                      CPreselectCase{"KnownUncheckedWinsOverAutoUpdate", true, 1, 0, 1, 0},
                      CPreselectCase{"KnownCheckedWinsOverAutoUpdateOff", true, 0, 1, 0, 1},
                      CPreselectCase{"NewTableWithAutoUpdateOffStartsUnchecked", true, 0, -1, 1, 0},
                      CPreselectCase{"NewTableWithAutoUpdateOnStartsChecked", true, 1, -1, 0, 1}),
    [](const ::testing::TestParamInfo<CPreselectCase>& testCase) { return std::string(testCase.param.pszName); });

// --- tables never offered

struct CHiddenCase
{
    const char* pszName;
    // The kind is part of the rule: the same table name can be hidden for one kind and offered for
    // another.
    DBTypes nKind;
    const char16_t* pszTable;
    bool bHidden;
};

class CPmxDialogSelectedTablesHiddenTest : public ::testing::TestWithParam<CHiddenCase>
{
};

// Both tables are read as selected, so a hidden one has to be deselected on opening and not just
// left out of the tree. Otherwise it would be converted without the user ever seeing it.
TEST_P(CPmxDialogSelectedTablesHiddenTest, HiddenTablesAreDeselectedAndStaySoWhateverIsClicked)
{
    const CHiddenCase& test = GetParam();
    CSelectedTablesFixture dialog;
    dialog.Open(test.nKind, {{u"orders"}, {test.pszTable}});
    const std::string strTable = CString(test.pszTable).ToUtf8();
    EXPECT_EQ(dialog.Shown(), test.bHidden ? "orders" : "orders " + strTable);
    // The table count covers the tables shown, so a hidden one is not counted.
    EXPECT_EQ(dialog.Text(CPmxDialogSelectedTables::IDC_TABLE_COUNT), test.bHidden ? "1" : "2");
    EXPECT_EQ(dialog.Selected(), test.bHidden ? "orders" : "orders " + strTable);

    // Unchecking and checking the database selects every table of the structure underneath;
    // a hidden one must not come back. The same through the tables group.
    for (Element* pElement : {&dialog.Database(), &dialog.Tables()})
    {
        // The first click finds everything shown checked and clears it, the second checks it
        // again. Each pass thus ends in the state it began with, and the tables group starts from
        // the same point as the database did.
        EXPECT_TRUE(dialog.m_pDialog->ClickCheck(*pElement));
        EXPECT_EQ(dialog.Selected(), "");
        EXPECT_TRUE(dialog.m_pDialog->ClickCheck(*pElement));
        EXPECT_EQ(dialog.Selected(), test.bHidden ? "orders" : "orders " + strTable);
    }
}

// The cases mark the edges of the rule. "history_store" is hidden for each of the three kinds
// tried and "spatial_ref_sys" only for DB_POSTGRESQL, not even for the dump kind. Letter case
// makes no difference, but the whole name has to match: "history_store_old" stays visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxDialogSelectedTablesHiddenTest,
    ::testing::Values(CHiddenCase{"HistoryStore", DB_TEST_KIND, u"history_store", true},
                      CHiddenCase{"HistoryStoreInAnyCase", DB_MSSQL, u"History_Store", true},
                      CHiddenCase{"HistoryStoreOfPostgreSql", DB_POSTGRESQL, u"HISTORY_STORE", true},
                      CHiddenCase{"SpatialRefSysOfPostgreSql", DB_POSTGRESQL, u"spatial_ref_sys", true},
                      CHiddenCase{"SpatialRefSysOfPostgreSqlInAnyCase", DB_POSTGRESQL, u"Spatial_Ref_Sys", true},
                      CHiddenCase{"SpatialRefSysOfSqlServer", DB_MSSQL, u"spatial_ref_sys", false},
                      CHiddenCase{"SpatialRefSysOfDb2", DB_DB2, u"spatial_ref_sys", false},
                      CHiddenCase{"SpatialRefSysOfPostgreSqlDump", DB_POSTGRESQL_DUMP, u"spatial_ref_sys", false},
                      CHiddenCase{"NameOnlyBeginningAlike", DB_TEST_KIND, u"history_store_old", false}),
    [](const ::testing::TestParamInfo<CHiddenCase>& testCase) { return std::string(testCase.param.pszName); });

// --- clicks and the two counts

enum ClickTarget
{
    // Cases name the element to click by a value, because the tree they refer to is built only
    // when the test opens the dialog.
    CLICK_DATABASE,
    CLICK_TABLES,
    CLICK_ORDERS,
    CLICK_LINES,
};

struct CClickCase
{
    const char* pszName;
    std::vector<CTableSpec> tables;
    // Clicked from first to last; an empty list checks the state right after opening.
    std::vector<ClickTarget> clicks;
    std::string strSelected;
    // The expected states are plain numbers here: 1 when no table is checked, 2 when some are, 3
    // when all are.
    int nTablesState;
    int nDatabaseState;
    // Compared as the text of the control, so it is a string and not a number.
    const char* pszChecked;
};

class CPmxDialogSelectedTablesClickTest : public ::testing::TestWithParam<CClickCase>
{
};

// Runs the clicks of a case and then compares the written selection, both group states and both
// counts. No case here has a table that cannot be indexed, so a click that opened a message box
// would be wrong.
TEST_P(CPmxDialogSelectedTablesClickTest, ClicksWriteTheSelectionAndRecountTheCheckedTables)
{
    const CClickCase& test = GetParam();
    CSelectedTablesFixture dialog;
    dialog.Open(DB_TEST_KIND, test.tables);
    for (ClickTarget nClick : test.clicks)
    {
        // The element is looked up for each click. What is left after the three comparisons is
        // CLICK_LINES, so a new ClickTarget value needs a branch of its own or it would click
        // "order_lines".
        Element& element = nClick == CLICK_DATABASE ? dialog.Database()
                           : nClick == CLICK_TABLES ? dialog.Tables()
                           : nClick == CLICK_ORDERS ? dialog.Table(u"orders")
                                                    : dialog.Table(u"order_lines");
        dialog.m_pDialog->ClickCheck(element);
    }
    EXPECT_EQ(dialog.Selected(), test.strSelected);
    EXPECT_EQ(dialog.Tables().GetCheckState(), test.nTablesState);
    EXPECT_EQ(dialog.Database().GetCheckState(), test.nDatabaseState);
    // The total does not follow the checks, and as none of these tables is hidden it equals the
    // length of the list.
    EXPECT_EQ(dialog.Text(CPmxDialogSelectedTables::IDC_TABLE_COUNT), std::to_string(test.tables.size()));
    EXPECT_EQ(dialog.Text(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), test.pszChecked);
    EXPECT_TRUE(dialog.m_boxes.GetBoxes().empty());
    // Each click shows the tree again.
    EXPECT_EQ(std::count(dialog.m_pView->m_changed.begin(), dialog.m_pView->m_changed.end(),
                         CPmxDialogSelectedTables::IDC_TREE),
              static_cast<long>(test.clicks.size()) + 1);
}

// These lists are shared with the cases for ending the dialog, so a change here alters both sets.
// Their order is also the order of the names expected from Selected().
const std::vector<CTableSpec> kThree = {{u"orders"}, {u"order_lines"}, {u"customers"}};
const std::vector<CTableSpec> kOneOff = {{u"orders"}, {u"order_lines", 0}, {u"customers"}};
const std::vector<CTableSpec> kNoneOn = {{u"orders", 0}, {u"order_lines", 0}, {u"customers", 0}};

// A click on a group clears it unless it is wholly unchecked. With kOneOff two of three tables are
// checked, so a click on the group leaves none, state 1 and count "0"; with kNoneOn the same click
// checks all three, state 3 and count "3".
INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxDialogSelectedTablesClickTest,
    ::testing::Values(
        CClickCase{"AllCheckedAtStart", kThree, {}, "orders order_lines customers", 3, 3, "3"},
        CClickCase{"NoneCheckedAtStart", kNoneOn, {}, "", 1, 1, "0"},
        CClickCase{"UncheckingOneTable", kThree, {CLICK_LINES}, "orders customers", 2, 2, "2"},
        CClickCase{"CheckingItAgain", kOneOff, {CLICK_LINES}, "orders order_lines customers", 3, 3, "3"},
        CClickCase{"UncheckingTheTablesElement", kThree, {CLICK_TABLES}, "", 1, 1, "0"},
        CClickCase{"APartlyCheckedGroupUnchecksAll", kOneOff, {CLICK_TABLES}, "", 1, 1, "0"},
        CClickCase{"AnUncheckedGroupChecksAll", kNoneOn, {CLICK_TABLES}, "orders order_lines customers", 3, 3, "3"},
        CClickCase{"APartlyCheckedDatabaseUnchecksAll", kOneOff, {CLICK_DATABASE}, "", 1, 1, "0"},
        CClickCase{"AnUncheckedDatabaseChecksAll", kNoneOn, {CLICK_DATABASE}, "orders order_lines customers", 3, 3, "3"},
        CClickCase{"TwoTablesOff", kThree, {CLICK_ORDERS, CLICK_LINES}, "customers", 2, 2, "1"}),
    [](const ::testing::TestParamInfo<CClickCase>& testCase) { return std::string(testCase.param.pszName); });

// --- names

TEST(CPmxDialogSelectedTablesTest, TheTreeNamesTheDatabaseTheGroupAndEachTableWithItsFilter)
{
    CSelectedTablesFixture dialog;
    dialog.Open(DB_TEST_KIND, {{u"orders", 1, 0, true}, {u"customers"}});
    EXPECT_EQ(dialog.Root().GetChildCount(), 1);
    EXPECT_EQ(dialog.Database().GetName().ToUtf8(), "sales");
    EXPECT_EQ(dialog.Database().GetObject(), dialog.m_pDatabase.get());
    EXPECT_EQ(dialog.Database().GetChildCount(), 1);
    EXPECT_EQ(dialog.Tables().GetName().ToUtf8(), "Tables");
    // The group stands for no object, so code that walks the tree has to expect null here, unlike
    // at the database and table elements.
    EXPECT_EQ(dialog.Tables().GetObject(), nullptr);
    EXPECT_EQ(dialog.Shown(), "orders (filtered) customers");
    EXPECT_EQ(dialog.Table(u"customers").GetChildCount(), 0);
}

// --- an object that cannot be indexed

TEST(CPmxDialogSelectedTablesTest, AnUnindexableTableIsShownUncheckedAndItsCheckIsRefused)
{
    CSelectedTablesFixture dialog;
    // "blobs" is read as selected and also as not indexable; the second has to win.
    dialog.Open(DB_TEST_KIND, {{u"orders"}, {u"blobs", 1, 1}});
    // Drawn unchecked, and deselected with it.
    EXPECT_EQ(dialog.Table(u"blobs").GetCheckState(), Element::CHECK_UNCHECKED);
    EXPECT_EQ(dialog.Selected(), "orders");
    // One of the two tables shown is checked, so the group is partly checked, and "blobs" keeps it
    // from becoming fully checked.
    EXPECT_EQ(dialog.Tables().GetCheckState(), Element::CHECK_PARTLY);
    EXPECT_EQ(dialog.Text(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), "1");

    // False tells the caller that the click changed nothing; the user learns the reason from the
    // single message box.
    EXPECT_FALSE(dialog.m_pDialog->ClickCheck(dialog.Table(u"blobs")));
    const std::vector<CScriptedMessageBox::CBox> boxes = dialog.m_boxes.GetBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, OrvaneMessages::LoadString(4161));
    EXPECT_EQ(boxes[0].strCaption, OrvaneMessages::GetCaption());
    EXPECT_EQ(boxes[0].nType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(dialog.Selected(), "orders");
    EXPECT_EQ(dialog.Text(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), "1");

    // The partly checked group unchecks everything; checked again, the table stays out.
    EXPECT_TRUE(dialog.m_pDialog->ClickCheck(dialog.Tables()));
    EXPECT_EQ(dialog.Selected(), "");
    // Everything is unchecked now, so this click checks the group, but only "orders" can follow.
    // The group ends partly checked again.
    dialog.m_pDialog->ClickCheck(dialog.Tables());
    EXPECT_EQ(dialog.Selected(), "orders");
    EXPECT_EQ(dialog.Table(u"blobs").GetCheckState(), Element::CHECK_UNCHECKED);
    EXPECT_EQ(dialog.Tables().GetCheckState(), Element::CHECK_PARTLY);
    // Still the one box from the direct click: leaving "blobs" out of a group click is silent.
    EXPECT_EQ(dialog.m_boxes.GetCount(), 1u);
}

// --- ending

struct CEndCase
{
    const char* pszName;
    std::vector<CTableSpec> tables;
    // Done by one click on the tables group, which clears only when something is checked. Together
    // with kNoneOn it would check all tables instead.
    bool bUncheckAll;
    UINT nButton;
    // Ends with this result; 0 stays open after the refusal.
    int nResult;
};

class CPmxDialogSelectedTablesEndTest : public ::testing::TestWithParam<CEndCase>
{
};

// A case that ends must give exactly one result and no box. A refused OK must give no result and
// one box, and the dialog must stay usable, which the second half proves by checking a table and
// pressing OK again.
TEST_P(CPmxDialogSelectedTablesEndTest, OkNeedsACheckedTableAndCancelAlwaysEnds)
{
    const CEndCase& test = GetParam();
    CSelectedTablesFixture dialog;
    dialog.Open(DB_TEST_KIND, test.tables);
    if (test.bUncheckAll)
        dialog.m_pDialog->ClickCheck(dialog.Tables());
    dialog.m_pDialog->OnCommand(test.nButton);
    if (test.nResult != 0)
    {
        EXPECT_EQ(dialog.m_pView->m_endResults, std::vector<int>{test.nResult});
        EXPECT_EQ(dialog.m_boxes.GetCount(), 0u);
        return;
    }
    EXPECT_TRUE(dialog.m_pView->m_endResults.empty());
    const std::vector<CScriptedMessageBox::CBox> boxes = dialog.m_boxes.GetBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText.ToUtf8(), "Check at least one table to convert.");
    EXPECT_EQ(boxes[0].nType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // The user checks a table and OK ends now.
    if (dialog.Tables().GetChildCount() == 0)
        return;
    // Nothing is checked at this point in the refused cases, so one click on the first table
    // checks it. The case with only a hidden table has returned already, as it has no element to
    // click.
    dialog.m_pDialog->ClickCheck(*dialog.Tables().GetChild(0));
    dialog.m_pDialog->OnCommand(IDOK);
    EXPECT_EQ(dialog.m_pView->m_endResults, std::vector<int>{IDOK});
}

// A table that exists but is hidden does not satisfy OK: with "history_store" alone the button is
// refused just as with nothing checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxDialogSelectedTablesEndTest,
    ::testing::Values(CEndCase{"OkWithTables", kOneOff, false, IDOK, IDOK},
                      CEndCase{"OkWithNoneChecked", kThree, true, IDOK, 0},
                      CEndCase{"OkWithNoneReadSelected", kNoneOn, false, IDOK, 0},
                      CEndCase{"OkWhenOnlyHiddenTablesExist", {{u"history_store"}}, false, IDOK, 0},
                      CEndCase{"CancelWithNoneChecked", kThree, true, IDCANCEL, IDCANCEL},
                      CEndCase{"CancelWithTables", kThree, false, IDCANCEL, IDCANCEL}),
    [](const ::testing::TestParamInfo<CEndCase>& testCase) { return std::string(testCase.param.pszName); });

// What the Source step does after IDOK: the checked tables become the description's selection.
TEST(CPmxDialogSelectedTablesTest, AfterOkTheCheckedTablesBecomeTheDescriptionsSelection)
{
    // The target knows "orders" and "customers", and automatic update is off, so "order_lines"
    // starts unchecked and "history_store" is hidden. The two clicks turn "customers" off and
    // "order_lines" on, which leaves "orders" and "order_lines" for the description.
    CTestDatabaseInfo target;
    target.SetAutoStructureUpdate(0);
    AddTable(target, {u"orders", 1});
    AddTable(target, {u"customers", 1});
    CSelectedTablesFixture dialog;
    dialog.Open(DB_TEST_KIND, {{u"orders"}, {u"order_lines"}, {u"history_store"}, {u"customers"}}, &target);
    dialog.m_pDialog->ClickCheck(dialog.Table(u"customers"));
    dialog.m_pDialog->ClickCheck(dialog.Table(u"order_lines"));
    dialog.m_pDialog->OnCommand(IDOK);
    ASSERT_EQ(dialog.m_pView->m_endResults, std::vector<int>{IDOK});

    // The dialog wrote its result into the structure, so the structure is all that has to be
    // passed on.
    dialog.m_connection.SetSelectedTables(dialog.m_pDatabase.get(), TRUE);
    std::string strNames;
    // Only the keys are compared. Each is followed by a space, the last one too, and the expected
    // text also depends on the order in which the map gives them.
    POSITION pos = dialog.m_connection.GetSelectedTables()->GetStartPosition();
    while (pos != nullptr)
    {
        CString strKey;
        CString strValue;
        dialog.m_connection.GetSelectedTables()->GetNextAssoc(pos, strKey, strValue);
        strNames += strKey.ToUtf8() + " ";
    }
    EXPECT_EQ(strNames, "orders order_lines ");
}
} // namespace
