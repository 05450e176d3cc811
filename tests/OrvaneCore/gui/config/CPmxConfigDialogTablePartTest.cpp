#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTestForeignKeyFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/CFakeDialogView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogFK.h"
#include "gui/config/CPmxConfigDialogIndex.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// The target's "orders" with two indexes and three foreign keys, one of them to a table that was
// not read, and "customers" the keys refer to; each index and key under its group element.
class CPartsFixture
{
public:
    CPartsFixture()
    {
        m_pCustomers = &m_tables.AddTable(u"customers", false);
        CTestTableBuilder::AddField(*m_pCustomers, u"region");
        m_pOrders = &m_tables.AddTable(u"orders", false);
        for (const char16_t* pszField : {u"customer_id", u"placed_at", u"region"})
            CTestTableBuilder::AddField(*m_pOrders, pszField);
        m_pIndex = CTestTableBuilder::AddIndex(*m_pOrders, u"ix_orders_customer", {u"customer_id", u"placed_at"});
        m_pOtherIndex = CTestTableBuilder::AddIndex(*m_pOrders, u"ix_orders_when", {u"placed_at"});
        m_pKey = AddKey(u"fk_orders_customers", *m_pCustomers, {{u"customer_id", u"id"}, {u"region", u"region"}});
        m_pOtherKey = AddKey(u"fk_orders_region", *m_pCustomers, {{u"region", u"region"}});
        // Read from a source whose "suppliers" was left out: neither it nor the column is found.
        m_pLostKey = new CTestForeignKeyInfo();
        m_pLostKey->SetName(u"fk_orders_suppliers");
        m_pLostKey->SetRefTableName(u"suppliers");
        m_pLostKey->AddForeignKeyFieldInfo(
            new CTestForeignKeyFieldInfo(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, u"supplier_ref", u"supplier_id"));
        m_pOrders->AddForeignKey(m_pLostKey);

        Element& table = m_tables.Element(*m_pOrders);
        Element& indexes = table.AddChild(Element::TYPE_INDEXES, nullptr);
        m_pIndexElement = &indexes.AddChild(Element::TYPE_INDEX, m_pIndex);
        indexes.AddChild(Element::TYPE_INDEX, m_pOtherIndex);
        Element& keys = table.AddChild(Element::TYPE_FOREIGN_KEYS, nullptr);
        m_pKeyElement = &keys.AddChild(Element::TYPE_FOREIGN_KEY, m_pKey);
        keys.AddChild(Element::TYPE_FOREIGN_KEY, m_pOtherKey);
        m_pLostKeyElement = &keys.AddChild(Element::TYPE_FOREIGN_KEY, m_pLostKey);
    }

    CTestForeignKeyInfo* AddKey(const char16_t* pszName, CZxTableInfo& refTable,
                                std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
    {
        auto* pKey = CTestTableBuilder::AddForeignKey(*m_pOrders, pszName, refTable);
        for (const auto& [pszColumn, pszRefColumn] : pairs)
        {
            auto* pPair = new CTestForeignKeyFieldInfo(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, pszColumn, pszRefColumn);
            pPair->SetFieldID(m_pOrders->GetFieldInfoByName(pszColumn)->GetID());
            pPair->SetRefFieldID(refTable.GetFieldInfoByName(pszRefColumn)->GetID());
            pKey->AddForeignKeyFieldInfo(pPair);
        }
        return pKey;
    }

    CTableOptionsFixture m_tables;
    CZxTableInfo* m_pCustomers;
    CZxTableInfo* m_pOrders;
    CTestIndexInfo* m_pIndex;
    CTestIndexInfo* m_pOtherIndex;
    CTestForeignKeyInfo* m_pKey;
    CTestForeignKeyInfo* m_pOtherKey;
    CTestForeignKeyInfo* m_pLostKey;
    Element* m_pIndexElement;
    Element* m_pKeyElement;
    Element* m_pLostKeyElement;
};

// The step as the dialogs reach it: the refreshes asked are counted.
class CPartsRecordingHost : public IPmxConfigHost
{
public:
    void RefreshTree() override { ++m_nRefreshes; }
    void SelectElement(Element*) override {}

    int m_nRefreshes = 0;
};

// An index or key dialog on one element of the fixture, with its view and the step.
template <class Dialog>
class CPartsHarness
{
public:
    explicit CPartsHarness(CPartsFixture& fixture) : m_fixture(fixture)
    {
        m_dialog.AttachView(&m_view);
        m_dialog.SetHost(&m_host);
        m_dialog.OnInitDialog();
    }
    void Load(Element& element)
    {
        m_dialog.LoadElement(&element, &m_fixture.m_tables.m_source, &m_fixture.m_tables.m_destination);
    }
    void Type(const char16_t* pszName)
    {
        m_dialog.StoreText(Dialog::IDC_NAME, pszName);
        m_dialog.OnEditChange(Dialog::IDC_NAME);
    }
    std::vector<CString> Texts(UINT nId)
    {
        std::vector<CString> texts;
        for (const CPmxControlState::CItem& item : m_dialog.GetControl(nId).m_items)
            texts.push_back(item.strText);
        return texts;
    }

    CPartsFixture& m_fixture;
    CPartsRecordingHost m_host;
    Dialog m_dialog{nullptr};
    CFakeDialogView m_view{m_dialog};
};

// An index lists its columns by their fields' names, last column first, under the title 5070;
// the name box offers the indexes of the destination's table of the same name.
TEST(CPmxConfigDialogTablePartTest, AnIndexShowsItsColumnsLastFirstAndTheDestinationsIndexes)
{
    CPartsFixture fixture;
    CZxTableInfo* pLike = CTestTableBuilder::AddTable(fixture.m_tables.m_destination, u"ORDERS", {{u"ID", DT_NUMBER}});
    CTestTableBuilder::AddIndex(*pLike, u"IX_ORDERS_OLD", {u"ID"});
    CTestTableBuilder::AddIndex(*pLike, u"PK_ORDERS", {u"ID"}, 1, 1);
    CPartsHarness<CPmxConfigDialogIndex> harness(fixture);
    EXPECT_EQ(OrvaneMessages::LoadString(5070), harness.m_dialog.GetDlgItemText(1902));
    harness.Load(*fixture.m_pIndexElement);

    EXPECT_EQ((std::vector<CString>{u"placed_at", u"customer_id"}), harness.Texts(1902));
    EXPECT_EQ((std::vector<CString>{u"IX_ORDERS_OLD", u"PK_ORDERS"}), harness.Texts(1901));
    EXPECT_EQ(CString(u"ix_orders_customer"), harness.m_dialog.GetDlgItemText(1901));
    EXPECT_EQ(0, harness.m_dialog.GetModified());

    // A field renamed since shows its new name; a column whose field is gone shows the name the
    // index keeps.
    fixture.m_pOrders->GetFieldInfoByName(u"customer_id")->SetName(u"buyer_id");
    fixture.m_pIndex->GetIndexFieldInfo(1)->SetFieldID(u"no such field");
    harness.Load(*fixture.m_pIndexElement);
    EXPECT_EQ((std::vector<CString>{u"placed_at", u"buyer_id"}), harness.Texts(1902));
}

// A key lists its pairs as "table.column -> referenced table.column", the second pair first; a
// key to a table that was not read shows the names it keeps. Without a like table in the
// destination the name box offers nothing.
TEST(CPmxConfigDialogTablePartTest, AKeyShowsItsPairsLastFirstAndKeptNamesForWhatWasNotRead)
{
    CPartsFixture fixture;
    CPartsHarness<CPmxConfigDialogFK> harness(fixture);
    EXPECT_EQ(OrvaneMessages::LoadString(5070), harness.m_dialog.GetDlgItemText(2002));
    harness.m_dialog.AddItem(2001, u"left from before");
    harness.Load(*fixture.m_pKeyElement);
    EXPECT_EQ((std::vector<CString>{u"orders.region -> customers.region", u"orders.customer_id -> customers.id"}),
              harness.Texts(2002));
    EXPECT_TRUE(harness.Texts(2001).empty());
    EXPECT_EQ(CString(u"fk_orders_customers"), harness.m_dialog.GetDlgItemText(2001));

    fixture.m_pCustomers->SetName(u"clients");
    fixture.m_pCustomers->GetFieldInfoByName(u"id")->SetName(u"client_id");
    harness.Load(*fixture.m_pKeyElement);
    EXPECT_EQ((std::vector<CString>{u"orders.region -> clients.region", u"orders.customer_id -> clients.client_id"}),
              harness.Texts(2002));

    harness.Load(*fixture.m_pLostKeyElement);
    EXPECT_EQ((std::vector<CString>{u"orders.supplier_ref -> suppliers.supplier_id"}), harness.Texts(2002));
    EXPECT_EQ(CString(u"fk_orders_suppliers"), harness.m_dialog.GetDlgItemText(2001));
}

// The update and delete actions 0 to 4 show the texts 5090 to 5094; another value shows nothing.
TEST(CPmxConfigDialogTablePartTest, AKeyShowsItsActions)
{
    const struct
    {
        ForeignActions nUpdate;
        ForeignActions nDelete;
        int nUpdateText;
        int nDeleteText;
    } kCases[] = {
        {FA_NO_ACTION, FA_RESTRICT, 5090, 5091},
        {FA_SET_NULL, FA_CASCADE, 5093, 5092},
        {FA_SET_DEFAULT, static_cast<ForeignActions>(7), 5094, 0},
        {static_cast<ForeignActions>(7), FA_SET_DEFAULT, 0, 5094},
    };
    for (const auto& c : kCases)
    {
        CPartsFixture fixture;
        fixture.m_pKey->SetActionUpdate(c.nUpdate);
        fixture.m_pKey->SetActionDelete(c.nDelete);
        CPartsHarness<CPmxConfigDialogFK> harness(fixture);
        harness.Load(*fixture.m_pKeyElement);
        const CString strUpdate = c.nUpdateText != 0 ? OrvaneMessages::LoadString(c.nUpdateText) : CString();
        const CString strDelete = c.nDeleteText != 0 ? OrvaneMessages::LoadString(c.nDeleteText) : CString();
        EXPECT_EQ(strUpdate, harness.m_dialog.GetDlgItemText(2004)) << c.nUpdate;
        EXPECT_EQ(strDelete, harness.m_dialog.GetDlgItemText(2003)) << c.nDelete;
    }
    // Each action its own text.
    for (int i = 5090; i <= 5094; ++i)
    {
        EXPECT_FALSE(OrvaneMessages::LoadString(i).IsEmpty()) << i;
        for (int j = 5090; j < i; ++j)
            EXPECT_NE(OrvaneMessages::LoadString(i), OrvaneMessages::LoadString(j)) << i << " " << j;
    }
}

// How the user commits a name: Enter, or leaving the name for another control.
enum class CPartsCommit
{
    ENTER,
    LEAVE,
};

struct CPartsRenameCase
{
    const char* pszName;
    bool bKey;
    const char16_t* pszTyped;
    // The name afterwards; the refusal (0 none, 4151 taken with the sibling's name, 4156 empty).
    const char16_t* pszStored;
    int nMessage;
    const char16_t* pszNamesake;
};

const CPartsRenameCase kPartsRenameCases[] = {
    {"a sibling index in other case", false, u"IX_Orders_When", u"ix_orders_customer", 4151, u"ix_orders_when"},
    {"a sibling key in other case, with blanks", true, u" FK_ORDERS_REGION ", u"fk_orders_customers", 4151,
     u"fk_orders_region"},
    {"a key named like an index", true, u"ix_orders_when", u"ix_orders_when", 0, nullptr},
    {"own name in other case", false, u"IX_ORDERS_CUSTOMER", u"IX_ORDERS_CUSTOMER", 0, nullptr},
    {"blanks around a new name", false, u" ix ", u"ix", 0, nullptr},
    {"a new key name", true, u"fk_orders_buyer", u"fk_orders_buyer", 0, nullptr},
    {"blanks", false, u"   ", u"ix_orders_customer", 4156, nullptr},
    {"nothing", true, u"", u"fk_orders_customers", 4156, nullptr},
};

template <class Dialog>
void ExpectPartsRename(const CPartsRenameCase& c, CPartsCommit nCommit)
{
    CPartsFixture fixture;
    CZxObjectInfo& part = c.bKey ? static_cast<CZxObjectInfo&>(*fixture.m_pKey) : *fixture.m_pIndex;
    const std::string strName = std::string(c.pszName) + (nCommit == CPartsCommit::ENTER ? " by Enter" : " by leaving");
    CPartsHarness<Dialog> harness(fixture);
    CScriptedMessageBox boxes;
    harness.Load(c.bKey ? *fixture.m_pKeyElement : *fixture.m_pIndexElement);
    harness.Type(c.pszTyped);
    // Typing alone takes nothing, nor does leaving another control.
    harness.m_dialog.OnKillFocus(Dialog::IDC_COLUMNS);
    EXPECT_EQ(0u, boxes.GetCount()) << strName;
    EXPECT_EQ(0, harness.m_host.m_nRefreshes) << strName;
    if (nCommit == CPartsCommit::ENTER)
        EXPECT_TRUE(harness.m_dialog.PreTranslateKey(CPmxDialog::VK_RETURN)) << strName;
    else
        harness.m_dialog.OnKillFocus(Dialog::IDC_NAME);

    EXPECT_EQ(CString(c.pszStored), part.GetName()) << strName;
    EXPECT_EQ(CString(c.pszStored), harness.m_dialog.GetDlgItemText(Dialog::IDC_NAME)) << strName;
    if (c.nMessage == 0)
    {
        EXPECT_EQ(0u, boxes.GetCount()) << strName;
        EXPECT_TRUE(harness.m_view.m_focus.empty()) << strName;
        EXPECT_EQ(1, harness.m_host.m_nRefreshes) << strName;
        EXPECT_EQ(0, harness.m_dialog.GetModified()) << strName;
        return;
    }
    CString strText = OrvaneMessages::LoadString(c.nMessage);
    if (c.pszNamesake != nullptr)
        strText.Format(OrvaneMessages::LoadString(c.nMessage), c.pszNamesake);
    ASSERT_EQ(1u, boxes.GetCount()) << strName;
    EXPECT_EQ(strText, boxes.GetBoxes()[0].strText) << strName;
    EXPECT_EQ(OrvaneMessages::GetCaption(), boxes.GetBoxes()[0].strCaption) << strName;
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), boxes.GetBoxes()[0].nType) << strName;
    EXPECT_EQ(std::vector<UINT>{Dialog::IDC_NAME}, harness.m_view.m_focus) << strName;
    EXPECT_EQ(0, harness.m_host.m_nRefreshes) << strName;
    // The step leaving afterwards finds the stored name shown and lets the user go.
    EXPECT_TRUE(harness.m_dialog.SaveChanges(FALSE)) << strName;
}

// A name is trimmed, refused when empty or when a sibling of its kind has it in any letter case,
// and taken by Enter as by leaving the name; a refusal names its reason, shows the stored name
// again and gives the name the focus.
TEST(CPmxConfigDialogTablePartTest, ARenameIsTrimmedAndRefusedWhenEmptyOrTakenBySiblingOfItsKind)
{
    for (const CPartsRenameCase& c : kPartsRenameCases)
    {
        for (CPartsCommit nCommit : {CPartsCommit::ENTER, CPartsCommit::LEAVE})
        {
            if (c.bKey)
                ExpectPartsRename<CPmxConfigDialogFK>(c, nCommit);
            else
                ExpectPartsRename<CPmxConfigDialogIndex>(c, nCommit);
        }
    }
}

// The 4151 text names its reason in plain words with the sibling's name, and 4156 is no table's
// alone.
TEST(CPmxConfigDialogTablePartTest, TheRefusalsSayWhy)
{
    CString strTaken;
    strTaken.Format(OrvaneMessages::LoadString(4151), u"ix_orders_when");
    EXPECT_NE(-1, strTaken.Find(u"\"ix_orders_when\"")) << strTaken.ToUtf8();
    EXPECT_EQ(-1, OrvaneMessages::LoadString(4156).Find(u"table")) << OrvaneMessages::LoadString(4156).ToUtf8();
}

// Leaving without the user's asking refuses a taken name without a box; a name chosen from the
// list is taken as typed.
TEST(CPmxConfigDialogTablePartTest, ASaveWithoutTheUserRefusesSilentlyAndAChosenNameIsTaken)
{
    CPartsFixture fixture;
    CZxTableInfo* pLike = CTestTableBuilder::AddTable(fixture.m_tables.m_destination, u"ORDERS", {{u"ID", DT_NUMBER}});
    CTestTableBuilder::AddForeignKey(*pLike, u"FK_ORDERS_OLD", *pLike, {u"ID"});
    CPartsHarness<CPmxConfigDialogFK> harness(fixture);
    CScriptedMessageBox boxes;
    harness.Load(*fixture.m_pKeyElement);
    // Nothing typed: the name is not looked at.
    harness.m_dialog.StoreText(2001, u"fk_orders_region");
    EXPECT_TRUE(harness.m_dialog.SaveChanges(TRUE));
    EXPECT_EQ(CString(u"fk_orders_customers"), fixture.m_pKey->GetName());

    harness.Type(u"FK_ORDERS_REGION");
    EXPECT_FALSE(harness.m_dialog.SaveChanges(FALSE));
    EXPECT_EQ(0u, boxes.GetCount());
    EXPECT_TRUE(harness.m_view.m_focus.empty());
    EXPECT_EQ(CString(u"fk_orders_customers"), fixture.m_pKey->GetName());

    harness.m_dialog.StoreCurSel(2001, 0);
    harness.m_dialog.OnSelChange(2001);
    EXPECT_TRUE(harness.m_dialog.SaveChanges(TRUE));
    EXPECT_EQ(CString(u"FK_ORDERS_OLD"), fixture.m_pKey->GetName());
    EXPECT_EQ(0u, boxes.GetCount());
}
} // namespace
