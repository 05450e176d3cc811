/*
 * Checks how tree elements work out their check state and when they count as modified, with a root
 * of the selected-tables kind over test tables and no dialog or widget. One parameterised test
 * builds a group from a short list of numbers, refreshes from the root and compares the group's
 * state. The other follows a single table through refresh, redraw and edits of the object beneath
 * it. Elements take over their objects' values in Refresh, so each edit is followed by one before
 * its effect is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/config/CPmxStepConfigTreeElement.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableInfo.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// A group's state from its children: 0 and 1 stand for a table read deselected or selected, -1
// for an empty group, -2 for a group of a selected and a deselected table.
struct CStateCase
{
    // Used as the test's name, so it must be unique in the list and hold no spaces or punctuation.
    const char* pszName;
    std::vector<int> children;
    int nExpected;
};

class CPmxStepConfigTreeElementStateTest : public ::testing::TestWithParam<CStateCase>
{
};

TEST_P(CPmxStepConfigTreeElementStateTest, AGroupAgreesWithItsChildrenOrIsPartlyChecked)
{
    const CStateCase& test = GetParam();
    CTestDatabaseInfo database;
    Element root(Element::OWNER_SELECTED_TABLES);
    Element& group = root.AddChild(Element::TYPE_TABLES, nullptr);
    auto addTable = [&database](Element& parent, int bSelected) {
        auto* pTable = new CTestTableInfo;
        database.AddTable(pTable);
        pTable->SetSelected(bSelected);
        parent.AddChild(Element::TYPE_TABLE, pTable);
    };
    for (int nChild : test.children)
    {
        if (nChild >= 0)
        {
            addTable(group, nChild);
            continue;
        }
        // Left without children for -1, this subgroup must not sway its parent: {-1, 1, -1, 1}
        // still comes out checked.
        Element& subgroup = group.AddChild(Element::TYPE_TABLES, nullptr);
        if (nChild == -2)
        {
            addTable(subgroup, 1);
            addTable(subgroup, 0);
        }
    }
    root.Refresh(TRUE);
    EXPECT_EQ(group.GetCheckState(), test.nExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxStepConfigTreeElementStateTest,
    ::testing::Values(CStateCase{"NoChildren", {}, Element::CHECK_NONE},
                      CStateCase{"OnlyEmptyGroups", {-1, -1}, Element::CHECK_NONE},
                      CStateCase{"AllChecked", {1, 1, 1}, Element::CHECK_CHECKED},
                      CStateCase{"AllUnchecked", {0, 0}, Element::CHECK_UNCHECKED},
                      CStateCase{"CheckedThenUnchecked", {1, 0}, Element::CHECK_PARTLY},
                      CStateCase{"UncheckedThenChecked", {0, 0, 1}, Element::CHECK_PARTLY},
                      CStateCase{"EmptyGroupsDoNotCount", {-1, 1, -1, 1}, Element::CHECK_CHECKED},
                      CStateCase{"PartlyCheckedChildMakesPartly", {1, -2, 1}, Element::CHECK_PARTLY},
                      CStateCase{"PartlyCheckedFirstChild", {-2}, Element::CHECK_PARTLY}),
    [](const ::testing::TestParamInfo<CStateCase>& stateCase) { return std::string(stateCase.param.pszName); });

TEST(CPmxStepConfigTreeElementTest, AChangedNameOrStateMarksTheElementUntilItIsRedrawn)
{
    CTestDatabaseInfo database;
    auto* pTable = new CTestTableInfo;
    pTable->SetName(u"orders");
    database.AddTable(pTable);
    Element root(Element::OWNER_SELECTED_TABLES);
    Element& table = root.AddChild(Element::TYPE_TABLE, pTable);
    EXPECT_TRUE(table.GetModified());
    root.Refresh(TRUE);
    EXPECT_EQ(table.GetName().ToUtf8(), "orders");
    // Redraw on the root reaches the table below it and clears its mark.
    EXPECT_EQ(root.Redraw(), 0);
    EXPECT_FALSE(table.GetModified());

    // A refresh that finds nothing different leaves the mark clear.
    root.Refresh(TRUE);
    EXPECT_FALSE(table.GetModified());
    pTable->SetName(u"orders_2026");
    root.Refresh(TRUE);
    EXPECT_TRUE(table.GetModified());
    // Clears the mark left by the rename, so that the next one can come from the selection alone.
    root.Redraw();
    pTable->SetSelected(FALSE);
    root.Refresh(TRUE);
    EXPECT_TRUE(table.GetModified());
    EXPECT_EQ(table.GetCheckState(), Element::CHECK_UNCHECKED);
}
} // namespace
