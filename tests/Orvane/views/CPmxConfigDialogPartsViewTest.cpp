#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "CDialogViewChecks.h"
#include "CTestFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CViewTestApp.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "app/CPmxForms.h"
#include "base/CPmxDialogView.h"
#include "base/CPmxFormRegistry.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogFK.h"
#include "gui/config/CPmxConfigDialogFKS.h"
#include "gui/config/CPmxConfigDialogFields.h"
#include "gui/config/CPmxConfigDialogIndex.h"
#include "gui/config/CPmxConfigDialogIndexes.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// The step as the element dialogs reach it: the elements asked to be selected.
class CPartsViewHost : public IPmxConfigHost
{
public:
    void RefreshTree() override {}
    void SelectElement(Element* pElement) override { m_selected.push_back(pElement); }

    std::vector<Element*> m_selected;
};

// The target's "orders" with three fields (correct, warned, wrong), two indexes and a foreign
// key on two columns, each under its group element.
class CPartsViewFixture
{
public:
    CPartsViewFixture()
    {
        m_pOrders = &m_tables.AddTable(u"orders", false);
        Element& table = m_tables.Element(*m_pOrders);
        m_pFields = &table.AddChild(Element::TYPE_FIELDS, nullptr);
        const struct
        {
            const char16_t* pszName;
            int nCode;
        } kFields[] = {{u"customer_id", 0}, {u"placed_at", 115}, {u"region", 5}};
        for (const auto& field : kFields)
        {
            CTestFieldInfo* pField = CTestTableBuilder::AddField(*m_pOrders, field.pszName);
            pField->SetSQLTypeString(u"INTEGER");
            pField->SetCorrect(field.nCode);
            m_pFields->AddChild(Element::TYPE_FIELD, pField);
        }
        Element& indexes = table.AddChild(Element::TYPE_INDEXES, nullptr);
        m_pIndex = &indexes.AddChild(Element::TYPE_INDEX,
                                     CTestTableBuilder::AddIndex(*m_pOrders, u"ix_orders_customer", {u"customer_id", u"placed_at"}));
        indexes.AddChild(Element::TYPE_INDEX, CTestTableBuilder::AddIndex(*m_pOrders, u"ix_orders_when", {u"placed_at"}));
        Element& keys = table.AddChild(Element::TYPE_FOREIGN_KEYS, nullptr);
        CTestForeignKeyInfo* pKey =
            CTestTableBuilder::AddForeignKey(*m_pOrders, u"fk_orders_self", *m_pOrders, {u"customer_id", u"region"});
        pKey->SetActionDelete(FA_CASCADE);
        m_pKey = &keys.AddChild(Element::TYPE_FOREIGN_KEY, pKey);
    }

    CTableOptionsFixture m_tables;
    CZxTableInfo* m_pOrders;
    Element* m_pFields;
    Element* m_pIndex;
    Element* m_pKey;
};

// One element dialog's registered form, offscreen, shown as a window of its own.
class CPmxConfigDialogPartsViewTest : public ::testing::Test
{
protected:
    CPmxConfigDialogPartsViewTest()
    {
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
    }

    void Show(CPmxConfigDialog& dialog, Element& element)
    {
        dialog.SetHost(&m_host);
        m_pView = CPmxFormRegistry::Get().Create(dialog, nullptr);
        m_pView->Initialize();
        dialog.LoadElement(&element, &m_fixture.m_tables.m_source, &m_fixture.m_tables.m_destination);
        m_pView->resize(305, 300);
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    }
    template <class T = QWidget>
    T* Control(UINT nId) const
    {
        return m_pView->findChild<T*>(QStringLiteral("c%1").arg(nId));
    }
    QStringList LabelMnemonics() const
    {
        QStringList mnemonics;
        for (QLabel* pLabel : m_pView->findChildren<QLabel*>())
        {
            const QString strLetter = QKeySequence::mnemonic(pLabel->text()).toString(QKeySequence::PortableText);
            if (!strLetter.isEmpty())
                mnemonics << strLetter;
        }
        return mnemonics;
    }

    CPartsViewFixture m_fixture;
    CPartsViewHost m_host;
    CScriptedMessageBox m_boxes;
    // The dialogs outlive the view shown last.
    CPmxConfigDialogFields m_fields{nullptr};
    CPmxConfigDialogIndexes m_indexes{nullptr};
    CPmxConfigDialogFKS m_keys{nullptr};
    CPmxConfigDialogIndex m_index{nullptr};
    CPmxConfigDialogFK m_key{nullptr};
    std::unique_ptr<CPmxDialogView> m_pView;
};

QImage PartsViewPicture(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

// Each list shows its members in one column as wide as the list, titled by the group, the
// error first, then the warning, then the correct one, each with the tree's picture of its kind
// and state; it is the form's only stop.
TEST_F(CPmxConfigDialogPartsViewTest, AListShowsItsRowsWithTheirPicturesInOneColumn)
{
    Show(m_fields, *m_fixture.m_pFields);
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {1851}), QStringList());
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView), CDialogViewChecks::Names({1851}));
    auto* pList = Control<QTreeWidget>(1851);
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(pList->headerItem()->text(0), QStringLiteral("Fields"));
    EXPECT_EQ(pList->columnCount(), 1);
    EXPECT_EQ(pList->header()->sectionSize(0), pList->viewport()->width());
    EXPECT_EQ(pList->selectionBehavior(), QAbstractItemView::SelectRows);
    const struct
    {
        const char* pszText;
        int nTreePicture;
    } kRows[] = {{"region (INTEGER)", 14}, {"placed_at (INTEGER)", 24}, {"customer_id (INTEGER)", 4}};
    ASSERT_EQ(pList->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pList->topLevelItem(i)->text(0), QString::fromUtf8(kRows[i].pszText)) << i;
        const QImage expected = PartsViewPicture(QIcon(QStringLiteral(":/tree/%1.png").arg(kRows[i].nTreePicture)));
        ASSERT_FALSE(expected.isNull()) << i;
        EXPECT_EQ(PartsViewPicture(pList->topLevelItem(i)->icon(0)), expected) << i;
    }
}

// The index and key lists have forms of their own with their titles and the tree's pictures.
TEST_F(CPmxConfigDialogPartsViewTest, TheIndexAndKeyListsHaveFormsOfTheirOwn)
{
    const struct
    {
        UINT nList;
        const char* pszTitle;
        int nTreePicture;
    } kLists[] = {{1951, "Indexes", 6}, {2051, "Foreign Keys", 9}};
    CPmxConfigDialog* dialogs[] = {&m_indexes, &m_keys};
    Element* groups[] = {m_fixture.m_pIndex->GetParent(), m_fixture.m_pKey->GetParent()};
    for (int i = 0; i < 2; ++i)
    {
        Show(*dialogs[i], *groups[i]);
        EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {kLists[i].nList}), QStringList());
        auto* pList = Control<QTreeWidget>(kLists[i].nList);
        ASSERT_NE(nullptr, pList);
        EXPECT_EQ(pList->headerItem()->text(0), QString::fromUtf8(kLists[i].pszTitle));
        ASSERT_GE(pList->topLevelItemCount(), 1);
        EXPECT_EQ(PartsViewPicture(pList->topLevelItem(0)->icon(0)),
                  PartsViewPicture(QIcon(QStringLiteral(":/tree/%1.png").arg(kLists[i].nTreePicture))));
    }
}

// A double-click on a row, and Enter on the row in hand, select that member in the tree.
TEST_F(CPmxConfigDialogPartsViewTest, ADoubleClickOrEnterOnARowSelectsItsMember)
{
    Show(m_fields, *m_fixture.m_pFields);
    auto* pList = Control<QTreeWidget>(1851);
    const QRect row = pList->visualItemRect(pList->topLevelItem(1));
    // As a platform gives a double-click: a click, then a press that comes as the double-click.
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mousePress(pList->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    ASSERT_EQ(1u, m_host.m_selected.size());
    EXPECT_EQ(m_fixture.m_pFields->GetChild(1), m_host.m_selected[0]);

    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Up);
    QTest::keyClick(pList, Qt::Key_Return);
    ASSERT_EQ(2u, m_host.m_selected.size());
    EXPECT_EQ(m_fixture.m_pFields->GetChild(2), m_host.m_selected[1]);
}

// The index's form: its name and its columns, last first, under "Columns"; the name's label
// reaches it and Tab goes from the name to the columns.
TEST_F(CPmxConfigDialogPartsViewTest, TheIndexShowsItsNameAndColumns)
{
    Show(m_index, *m_fixture.m_pIndex);
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {1901, 1902}), QStringList());
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView), CDialogViewChecks::Names({1901, 1902}));
    EXPECT_EQ(LabelMnemonics(), QStringList{QStringLiteral("Alt+I")});
    auto* pName = Control<QComboBox>(1901);
    EXPECT_EQ(pName->currentText(), QStringLiteral("ix_orders_customer"));
    auto* pColumns = Control<QTreeWidget>(1902);
    EXPECT_EQ(pColumns->headerItem()->text(0), QStringLiteral("Columns"));
    ASSERT_EQ(pColumns->topLevelItemCount(), 2);
    EXPECT_EQ(pColumns->topLevelItem(0)->text(0), QStringLiteral("placed_at"));
    EXPECT_EQ(pColumns->topLevelItem(1)->text(0), QStringLiteral("customer_id"));
    EXPECT_EQ(PartsViewPicture(pColumns->topLevelItem(0)->icon(0)), PartsViewPicture(QIcon(QStringLiteral(":/tree/4.png"))));

    pColumns->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([pName] { return pName->hasFocus(); }));
}

// The key's form: its pairs, second first, its actions read whole, the name's own mnemonic.
TEST_F(CPmxConfigDialogPartsViewTest, TheKeyShowsItsPairsAndActionsWhole)
{
    Show(m_key, *m_fixture.m_pKey);
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {2001, 2002, 2003, 2004}), QStringList());
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView), CDialogViewChecks::Names({2001, 2002}));
    EXPECT_EQ(LabelMnemonics(), QStringList{QStringLiteral("Alt+K")});
    auto* pPairs = Control<QTreeWidget>(2002);
    ASSERT_EQ(pPairs->topLevelItemCount(), 2);
    EXPECT_EQ(pPairs->topLevelItem(0)->text(0), QStringLiteral("orders.region -> orders.region"));
    EXPECT_EQ(pPairs->topLevelItem(1)->text(0), QStringLiteral("orders.customer_id -> orders.customer_id"));
    auto* pDelete = Control<QLabel>(2003);
    auto* pUpdate = Control<QLabel>(2004);
    EXPECT_EQ(pDelete->text().toStdString(), OrvaneMessages::LoadString(5092).ToUtf8());
    EXPECT_EQ(pUpdate->text().toStdString(), OrvaneMessages::LoadString(5090).ToUtf8());
    // At the dialog area's width the texts wrap and stay whole.
    for (QLabel* pAction : {pDelete, pUpdate})
        EXPECT_GE(pAction->height(), pAction->heightForWidth(pAction->width())) << pAction->text().toStdString();
}

// Enter commits a typed name; a taken one is refused with its reason, the stored name shows again
// and the focus is back on the name, after Enter as after leaving the name with Tab.
TEST_F(CPmxConfigDialogPartsViewTest, EnterCommitsTheNameAndARefusalKeepsTheUserAtIt)
{
    Show(m_index, *m_fixture.m_pIndex);
    CZxObjectInfo& index = *m_fixture.m_pIndex->GetObject();
    auto* pName = Control<QComboBox>(1901);
    pName->setFocus();
    pName->lineEdit()->selectAll();
    QTest::keyClicks(pName->lineEdit(), QStringLiteral(" ix_orders_buyer "));
    QTest::keyClick(pName->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(index.GetName(), CString(u"ix_orders_buyer"));
    EXPECT_EQ(pName->currentText(), QStringLiteral("ix_orders_buyer"));
    EXPECT_EQ(0u, m_boxes.GetCount());

    for (Qt::Key nKey : {Qt::Key_Return, Qt::Key_Tab})
    {
        pName->setFocus();
        pName->lineEdit()->selectAll();
        QTest::keyClicks(pName->lineEdit(), QStringLiteral("IX_ORDERS_WHEN"));
        QTest::keyClick(pName->lineEdit(), nKey);
        ASSERT_TRUE(QTest::qWaitFor([this, nKey] { return m_boxes.GetCount() == (nKey == Qt::Key_Return ? 1u : 2u); }))
            << nKey;
        ASSERT_TRUE(QTest::qWaitFor([pName] { return pName->hasFocus(); })) << nKey;
        EXPECT_EQ(pName->currentText(), QStringLiteral("ix_orders_buyer")) << nKey;
        EXPECT_EQ(index.GetName(), CString(u"ix_orders_buyer")) << nKey;
    }
    CString strTaken;
    strTaken.Format(OrvaneMessages::LoadString(4151), u"ix_orders_when");
    EXPECT_EQ(m_boxes.GetBoxes()[0].strText, strTaken);

    // Blanks only: the reason is the empty name, and the focus is back on it.
    pName->lineEdit()->selectAll();
    QTest::keyClicks(pName->lineEdit(), QStringLiteral("   "));
    QTest::keyClick(pName->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(3u, m_boxes.GetCount());
    EXPECT_EQ(m_boxes.GetBoxes()[2].strText, OrvaneMessages::LoadString(4156));
    EXPECT_TRUE(pName->hasFocus());
    EXPECT_EQ(pName->currentText(), QStringLiteral("ix_orders_buyer"));
}
} // namespace
