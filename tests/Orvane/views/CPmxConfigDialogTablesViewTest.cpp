/*
 * Drives the page that edits the options of all tables at once, offscreen, and checks both what it
 * shows and what it stores. A click or key on a widget goes through the view to m_dialog, which
 * writes the CZxTableInfo objects, so the tests read the result back from the tables and then
 * compare the widgets with it. The fixture gives its three tables differing options before loading
 * the page, so that some boxes start indeterminate. Tests that send keys or measure the layout
 * call ShowActive first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <memory>
#include <vector>

#include "CDialogViewChecks.h"
#include "CViewTestApp.h"
#include "CZxTableInfo.h"
#include "config/CPmxConfigDialogTablesView.h"
#include "controls/CPmxSliderWidget.h"
#include "controls/CPmxTriStateCheckBox.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogTables.h"

namespace
{
// The width of the room beside the customization tree at the window's first size.
constexpr int kTablesViewWidth = 305;
// The check boxes alone; the slider 2922 and its labels are looked up by their own ids.
constexpr UINT kTablesBoxIds[] = {1653, 1654, 1655, 1651, 2842, 1656, 1657, 1658, 1659};

// The all-tables page, offscreen, over three tables of a SQL Server destination whose options
// differ: "orders" copies no data, "products" neither its indexes nor its data.
class CPmxConfigDialogTablesViewTest : public ::testing::Test
{
protected:
    // The options are set before LoadElement, so the page already finds the tables differing when
    // it loads them.
    CPmxConfigDialogTablesViewTest()
    {
        CViewTestApp::Ensure();
        for (const char16_t* pszName : {u"customers", u"orders", u"products"})
        {
            // The address is kept in m_tables, so a table has to stay where it is while the later
            // ones are added.
            CZxTableInfo& table = m_fixture.AddTable(pszName);
            table.SetChunkSize(50000);
            m_tables.push_back(&table);
        }
        // In the order of m_tables, copy data becomes 1, 0, 0 and copy indexes 1, 1, 0; the tests
        // below start from "100" and "110".
        m_tables[1]->SetCopyData(0);
        m_tables[2]->SetCopyData(0);
        m_tables[2]->SetCopyIndexes(0);
        m_dialog.SetHost(&m_host);
        m_dialog.SetOptionsHost(&m_host);
        // Without a parent the view is a window of its own, which is what ShowActive waits for,
        // and m_pView is its only owner.
        m_pView = std::make_unique<CPmxConfigDialogTablesView>(m_dialog, nullptr);
        m_pView->Initialize();
        m_dialog.LoadElement(m_fixture.m_pTablesElement, &m_fixture.m_source, &m_fixture.m_destination);
        m_pView->resize(kTablesViewWidth, 600);
    }

    // Focus and key presses depend on the window being active, so this waits for it and does not
    // just show the page.
    void ShowActive()
    {
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    }

    // Gives null both when no child has that name and when the child is of another type than T.
    template <class T>
    T* Control(UINT nId) const
    {
        return m_pView->findChild<T*>(CDialogViewChecks::Name(nId));
    }
    CPmxTriStateCheckBox* Box(UINT nId) const { return Control<CPmxTriStateCheckBox>(nId); }

    // The option of every table, one digit each.
    std::string Each(int (CZxTableInfo::*pfnGet)() const) const
    {
        // Digits follow the order in which the tables were added: values 1, 0, 0 give "100". A
        // getter has to return 0 to 9 for its digit to be readable.
        std::string strValues;
        for (const CZxTableInfo* pTable : m_tables)
            strValues += static_cast<char>('0' + (pTable->*pfnGet)());
        return strValues;
    }

    CTableOptionsFixture m_fixture{DB_MSSQL, DB_MSSQL};
    CFakeTableOptionsHost m_host;
    CPmxConfigDialogTables m_dialog{nullptr};
    std::vector<CZxTableInfo*> m_tables;
    // Declared last and so destroyed first, while the dialog it refers to and the hosts behind
    // that still exist.
    std::unique_ptr<CPmxConfigDialogTablesView> m_pView;
};

TEST_F(CPmxConfigDialogTablesViewTest, ShowsEachControlOnceAndTheBoxesAsTheTablesShareThem)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {1653, 1654, 1655, 1651, 2842, 1656, 1657, 1658, 1659, 2922,
                                                       2923, 2919, 2920, 2921}),
              QStringList());
    for (UINT nId : kTablesBoxIds)
    {
        ASSERT_NE(nullptr, Box(nId)) << nId;
        EXPECT_TRUE(Box(nId)->isTristate()) << nId;
    }
    // Copy data is 1, 0, 0 and copy indexes 1, 1, 0, so both boxes are indeterminate; the two
    // after them stand for options on which the tables agree, one on and one off.
    EXPECT_EQ(Box(1659)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Box(1654)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Box(1653)->checkState(), Qt::Checked);
    EXPECT_EQ(Box(1651)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Control<QLabel>(2923)->text(), QStringLiteral("50 000"));
    EXPECT_EQ(Control<QLabel>(2920)->text(), QStringLiteral("40 000"));
    EXPECT_EQ(Control<QLabel>(2921)->text(), QStringLiteral("1 000 000"));
}

TEST_F(CPmxConfigDialogTablesViewTest, TabsInReadingOrderAndEachLetterIsItsOwn)
{
    // The slider ends the order; the labels around it take no focus and are left out.
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView),
              CDialogViewChecks::Names({1653, 1654, 1655, 1651, 2842, 1656, 1657, 1658, 1659, 2922}));
    const QStringList letters = CDialogViewChecks::AllMnemonics(*m_pView);
    EXPECT_EQ(letters.size(), 9) << letters.join(u' ').toStdString();
    // A set drops duplicates, so equal sizes mean that no letter is used twice.
    EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size()) << letters.join(u' ').toStdString();
    for (const QString& strLetter : CDialogViewChecks::WindowMnemonics())
        EXPECT_FALSE(letters.contains(strLetter)) << strLetter.toStdString();
}

TEST_F(CPmxConfigDialogTablesViewTest, FitsTheRoomBesideTheTreeWithEveryTextWhole)
{
    ShowActive();
    // Lets the pending layout and resize events run, or the texts would be measured against old
    // sizes.
    QApplication::processEvents();
    EXPECT_EQ(CDialogViewChecks::CutTexts(*m_pView), QStringList());
    EXPECT_FALSE(m_pView->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
}

// A click on a box the tables differ in sets the option on every table, never a third value.
TEST_F(CPmxConfigDialogTablesViewTest, AClickOnAnIndeterminateBoxSetsTheOptionOnEveryTable)
{
    ShowActive();
    ASSERT_EQ(Each(&CZxTableInfo::GetCopyData), "100");
    // Four pixels from the left at half height hits the box's indicator, however wide the layout
    // makes the widget.
    QTest::mouseClick(Box(1659), Qt::LeftButton, {}, QPoint(4, Box(1659)->height() / 2));
    EXPECT_EQ(Each(&CZxTableInfo::GetCopyData), "111");
    EXPECT_EQ(Box(1659)->checkState(), Qt::Checked);
    QTest::mouseClick(Box(1659), Qt::LeftButton, {}, QPoint(4, Box(1659)->height() / 2));
    EXPECT_EQ(Each(&CZxTableInfo::GetCopyData), "000");
    EXPECT_EQ(Box(1659)->checkState(), Qt::Unchecked);
}

// Space toggles between checked and unchecked only: an indeterminate box becomes checked.
TEST_F(CPmxConfigDialogTablesViewTest, SpaceOnAnIndeterminateBoxSetsTheOptionOnEveryTable)
{
    ShowActive();
    ASSERT_EQ(Each(&CZxTableInfo::GetCopyIndexes), "110");
    Box(1654)->setFocus();
    // From "110" the presses give "111", "000" and "111". The third one matters most: a plain
    // tristate QCheckBox goes from unchecked to partially checked, where this box has to go
    // straight to checked.
    const struct
    {
        const char* pszValues;
        Qt::CheckState nShown;
    } kPresses[] = {{"111", Qt::Checked}, {"000", Qt::Unchecked}, {"111", Qt::Checked}};
    for (const auto& press : kPresses)
    {
        QTest::keyClick(Box(1654), Qt::Key_Space);
        EXPECT_EQ(Each(&CZxTableInfo::GetCopyIndexes), press.pszValues);
        EXPECT_EQ(Box(1654)->checkState(), press.nShown);
    }
}

struct CTablesSliderKeyCase
{
    Qt::Key nKey;
    int nStored;
    const char* pszShown;
};

// A key move stores its chunk on every table and as the database's largest at once.
TEST_F(CPmxConfigDialogTablesViewTest, SliderKeysStoreTheChunkOnEveryTable)
{
    ShowActive();
    auto* pSlider = Control<CPmxSliderWidget>(2922);
    ASSERT_TRUE(pSlider->isEnabled());
    pSlider->setFocus();
    // The cases build on one another and have to stay in this order: from 50000, Right adds a step
    // of 10000, Page Down takes it off again, and Home and End jump to the ends of the range.
    const CTablesSliderKeyCase kCases[] = {
        {Qt::Key_Right, 60000, "60 000"},
        {Qt::Key_PageDown, 50000, "50 000"},
        {Qt::Key_Home, 40000, "40 000"},
        {Qt::Key_End, 1000000, "1 000 000"},
    };
    for (const CTablesSliderKeyCase& c : kCases)
    {
        QTest::keyClick(pSlider, c.nKey);
        for (const CZxTableInfo* pTable : m_tables)
            EXPECT_EQ(pTable->GetChunkSize(), c.nStored) << c.pszShown;
        // The host receives the same value as the tables, after each key and not only at the end.
        EXPECT_EQ(m_host.m_nChunkSizeMax, c.nStored) << c.pszShown;
        EXPECT_EQ(Control<QLabel>(2923)->text(), QString::fromUtf8(c.pszShown));
    }
}
} // namespace
