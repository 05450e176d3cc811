#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CTestFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/CFakeDialogView.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogFKS.h"
#include "gui/config/CPmxConfigDialogFields.h"
#include "gui/config/CPmxConfigDialogIndexes.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// The step as a list dialog reaches it: the elements it is asked to select, in order.
class CListsRecordingHost : public IPmxConfigHost
{
public:
    void RefreshTree() override {}
    void SelectElement(Element* pElement) override { m_selected.push_back(pElement); }

    std::vector<Element*> m_selected;
};

// One member of a list: its name, whether it is checked and its correctness code.
struct CListsMember
{
    const char16_t* pszName;
    int bSelected;
    int nCode;
};

// The members of every list, in the table's order: a correct one, one left out with an error,
// one with a warning (the code the tree gives what is left out) and one with an error.
const CListsMember kListsMembers[] = {
    {u"a_ok", 1, 0},
    {u"b_left_out", 0, 7},
    {u"c_warned", 1, 115},
    {u"d_wrong", 1, 5},
};

// A table "orders" whose fields, indexes or foreign keys are the members above, under the group
// element of the list.
class CListsFixture
{
public:
    explicit CListsFixture(int nGroupType)
    {
        m_pTable = &m_tables.AddTable(u"orders", false);
        Element& table = m_tables.Element(*m_pTable);
        m_pGroup = &table.AddChild(nGroupType, nullptr);
        for (const CListsMember& member : kListsMembers)
        {
            CZxObjectInfo* pObject = AddMember(nGroupType, member.pszName);
            pObject->SetSelected(member.bSelected);
            pObject->SetCorrect(member.nCode);
            m_pGroup->AddChild(nGroupType + 1, pObject);
        }
    }

    CZxObjectInfo* AddMember(int nGroupType, const char16_t* pszName)
    {
        if (nGroupType == Element::TYPE_FIELDS)
        {
            CTestFieldInfo* pField = CTestTableBuilder::AddField(*m_pTable, pszName);
            pField->SetSQLTypeString(CString(u"VARCHAR(") + CString(pszName).Left(1) + u")");
            return pField;
        }
        if (nGroupType == Element::TYPE_INDEXES)
            return CTestTableBuilder::AddIndex(*m_pTable, pszName, {u"id"});
        return CTestTableBuilder::AddForeignKey(*m_pTable, pszName, *m_pTable, {u"id"});
    }

    CTableOptionsFixture m_tables;
    CZxTableInfo* m_pTable = nullptr;
    Element* m_pGroup = nullptr;
};

// A list dialog over the fixture, with its view and the recording step.
template <class Dialog>
class CListsHarness
{
public:
    CListsHarness()
    {
        m_dialog.AttachView(&m_view);
        m_dialog.SetHost(&m_host);
        m_dialog.OnInitDialog();
    }
    void Load(CListsFixture& fixture)
    {
        m_dialog.LoadElement(fixture.m_pGroup, &fixture.m_tables.m_source, &fixture.m_tables.m_destination);
    }
    const std::vector<CPmxControlState::CItem>& Rows() { return m_dialog.GetControl(Dialog::IDC_LIST).m_items; }

    CListsRecordingHost m_host;
    Dialog m_dialog{nullptr};
    CFakeDialogView m_view{m_dialog};
};

struct CListsRow
{
    const char16_t* pszText;
    int nImage;
    // The member's position under the group.
    int nMember;
};

// The rows a list shows: the checked members with an error first, then with a warning, then
// the correct ones, each with its state's picture; a field shows its type beside its name.
template <class Dialog>
void ExpectListsRows(int nGroupType, int nTitleId, const std::vector<CListsRow>& expected)
{
    CListsFixture fixture(nGroupType);
    CListsHarness<Dialog> harness;
    EXPECT_EQ(OrvaneMessages::LoadString(nTitleId), harness.m_dialog.GetDlgItemText(Dialog::IDC_LIST));
    // What an earlier element left goes.
    harness.m_dialog.AddItem(Dialog::IDC_LIST, u"left from before");
    harness.Load(fixture);
    const std::vector<CPmxControlState::CItem>& rows = harness.Rows();
    ASSERT_EQ(expected.size(), rows.size()) << nGroupType;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(CString(expected[i].pszText), rows[i].strText) << nGroupType << " row " << i;
        EXPECT_EQ(expected[i].nImage, rows[i].nImage) << nGroupType << " row " << i;
        EXPECT_EQ(expected[i].nMember, rows[i].nData) << nGroupType << " row " << i;
    }
}

using List = CPmxConfigDialogElementList;

TEST(CPmxConfigDialogElementListTest, ErrorsThenWarningsThenCorrectOnesWithoutTheUncheckedOnes)
{
    ExpectListsRows<CPmxConfigDialogFields>(Element::TYPE_FIELDS, 5052,
                                            {{u"d_wrong (VARCHAR(d))", List::ROW_ERROR, 3},
                                             {u"c_warned (VARCHAR(c))", List::ROW_WARNING, 2},
                                             {u"a_ok (VARCHAR(a))", List::ROW_CORRECT, 0}});
    ExpectListsRows<CPmxConfigDialogIndexes>(Element::TYPE_INDEXES, 5053,
                                             {{u"d_wrong", List::ROW_ERROR, 3},
                                              {u"c_warned", List::ROW_WARNING, 2},
                                              {u"a_ok", List::ROW_CORRECT, 0}});
    ExpectListsRows<CPmxConfigDialogFKS>(Element::TYPE_FOREIGN_KEYS, 5054,
                                         {{u"d_wrong", List::ROW_ERROR, 3},
                                          {u"c_warned", List::ROW_WARNING, 2},
                                          {u"a_ok", List::ROW_CORRECT, 0}});
}

// The three pictures are three different states, and the codes at the edges of the error and
// warning ranges fall where they belong.
TEST(CPmxConfigDialogElementListTest, TheEdgesOfTheCodeRangesChooseThePicture)
{
    const struct
    {
        int nCode;
        int nImage;
    } kCases[] = {{1, List::ROW_ERROR}, {100, List::ROW_ERROR}, {101, List::ROW_WARNING}, {0, List::ROW_CORRECT}};
    for (const auto& c : kCases)
    {
        CListsFixture fixture(Element::TYPE_INDEXES);
        for (int i = 0; i < fixture.m_pGroup->GetChildCount(); ++i)
            fixture.m_pGroup->GetChild(i)->GetObject()->SetSelected(i == 0);
        fixture.m_pGroup->GetChild(0)->GetObject()->SetCorrect(c.nCode);
        CListsHarness<CPmxConfigDialogIndexes> harness;
        harness.Load(fixture);
        ASSERT_EQ(1u, harness.Rows().size()) << c.nCode;
        EXPECT_EQ(c.nImage, harness.Rows()[0].nImage) << c.nCode;
    }
}

// A double-click on a row (its row stored first, as the view does) and Enter on the current row
// select that member in the tree; with no row current, Enter selects nothing and is still taken.
TEST(CPmxConfigDialogElementListTest, DoubleClickAndEnterSelectTheRowsMember)
{
    CListsFixture fixture(Element::TYPE_FIELDS);
    CListsHarness<CPmxConfigDialogFields> harness;
    harness.Load(fixture);
    EXPECT_TRUE(harness.m_dialog.PreTranslateKey(CPmxDialog::VK_RETURN));
    EXPECT_TRUE(harness.m_host.m_selected.empty());

    harness.m_dialog.StoreCurSel(CPmxConfigDialogFields::IDC_LIST, 1);
    harness.m_dialog.OnCommand(CPmxConfigDialogFields::IDC_LIST);
    harness.m_dialog.StoreCurSel(CPmxConfigDialogFields::IDC_LIST, 0);
    EXPECT_TRUE(harness.m_dialog.PreTranslateKey(CPmxDialog::VK_RETURN));
    // Other keys stay the view's.
    EXPECT_FALSE(harness.m_dialog.PreTranslateKey(CPmxDialog::VK_ESCAPE));
    const std::vector<Element*> expected = {fixture.m_pGroup->GetChild(2), fixture.m_pGroup->GetChild(3)};
    EXPECT_EQ(expected, harness.m_host.m_selected);
    EXPECT_EQ(CString(u"c_warned"), expected[0]->GetObject()->GetName());
}

// A group whose table is not there, or no group at all, is nothing to list: the rows stay as
// they were and a double-click selects nothing.
TEST(CPmxConfigDialogElementListTest, AGroupWithoutItsTableListsNothing)
{
    CPmxStepConfigTreeElement root(0);
    Element& group = root.AddChild(Element::TYPE_FIELDS, nullptr);
    CListsHarness<CPmxConfigDialogFields> harness;
    harness.m_dialog.AddItem(CPmxConfigDialogFields::IDC_LIST, u"kept");
    harness.m_dialog.LoadElement(&group, nullptr, nullptr);
    EXPECT_EQ(1u, harness.Rows().size());
    harness.m_dialog.StoreCurSel(CPmxConfigDialogFields::IDC_LIST, 0);
    harness.m_dialog.OnCommand(CPmxConfigDialogFields::IDC_LIST);
    EXPECT_TRUE(harness.m_host.m_selected.empty());
}
} // namespace
