#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include "CDialogViewChecks.h"
#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "dialogs/CPmxDialogSelectedTablesView.h"
#include "gui/CScriptedMessageBox.h"
#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableInfo.h"
#include "CViewTestApp.h"

namespace
{
// The table choice's form over a quick structure of three tables and the synchronization
// history, all read selected.
class CPmxDialogSelectedTablesViewTest : public ::testing::Test
{
protected:
    // The dialog member already points at the database while that is still empty, so the tables
    // have to be added before the view is made and initialized. The application must likewise
    // exist before the view.
    CPmxDialogSelectedTablesViewTest()
    {
        CViewTestApp::Ensure();
        m_connection.SetDatabaseName(u"sales");
        // The history table sits third on purpose of the row checks: with it left out, the rows
        // are 0 orders, 1 order_lines and 2 customers.
        for (const char16_t* pszName : {u"orders", u"order_lines", u"history_store", u"customers"})
        {
            auto* pTable = new CTestTableInfo;
            pTable->SetName(pszName);
            pTable->SetSrcName(pszName);
            m_database.AddTable(pTable);
        }
        m_pView = std::make_unique<CPmxDialogSelectedTablesView>(m_dialog, nullptr);
        m_pView->Initialize();
        m_pTree = m_pView->findChild<QTreeView*>(QStringLiteral("c%1").arg(CPmxDialogSelectedTables::IDC_TREE));
    }

    // The id must be that of a label on the form, as the lookup result is used without a null
    // check.
    QString Label(UINT nId) const { return m_pView->findChild<QLabel*>(QStringLiteral("c%1").arg(nId))->text(); }

    // The tree has the database as its single root and the "Tables" group as the root's first
    // child; the tables are the group's rows.
    QModelIndex Tables() const { return m_pTree->model()->index(0, 0, m_pTree->model()->index(0, 0)); }
    QModelIndex Table(int nRow) const { return m_pTree->model()->index(nRow, 0, Tables()); }
    Qt::CheckState State(const QModelIndex& index) const
    {
        return m_pTree->model()->data(index, Qt::CheckStateRole).value<Qt::CheckState>();
    }

    // The middle of the item's check box, where the style draws it.
    QPoint CheckBoxOf(const QModelIndex& index) const
    {
        // Asks the style for the place of the box instead of assuming an offset, so the click
        // lands under any style. The check indicator feature has to be set for the style to
        // reserve a box. The rectangle is in viewport coordinates, which is why the clicks go to
        // the viewport, and it is only meaningful for an item that is laid out, so call Show
        // first.
        QStyleOptionViewItem option;
        option.initFrom(m_pTree->viewport());
        option.rect = m_pTree->visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        return m_pTree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_pTree).center();
    }

    // Waits until the window is active, because focus and key handling depend on it. The ASSERT
    // needs a void function, and on failure it leaves only this helper, not the calling test.
    void Show()
    {
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    }

    CScriptedMessageBox m_boxes;
    CTestDatabaseConnectionInfo m_connection;
    CTestDatabaseInfo m_database;
    // Holds pointers to the two members above, so it must stay below them; the view in turn refers
    // to this dialog and comes after it.
    CPmxDialogSelectedTables m_dialog{&m_connection, &m_database, nullptr, nullptr};
    std::unique_ptr<CPmxDialogSelectedTablesView> m_pView;
    QTreeView* m_pTree = nullptr;
};

TEST_F(CPmxDialogSelectedTablesViewTest, ShowsEachControlOnceAndTheTreeOfTheShownTables)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {CPmxDialogSelectedTables::IDC_TREE,
                                                       CPmxDialogSelectedTables::IDC_TABLE_COUNT,
                                                       CPmxDialogSelectedTables::IDC_CHECKED_COUNT, IDOK, IDCANCEL}),
              QStringList());
    const QAbstractItemModel& model = *m_pTree->model();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("sales"));
    EXPECT_EQ(Tables().data().toString(), QStringLiteral("Tables"));
    QStringList names;
    for (int i = 0; i < model.rowCount(Tables()); ++i)
        names << Table(i).data().toString();
    // Four tables were added but three are listed, in the order they were added, without
    // history_store.
    EXPECT_EQ(names, (QStringList{"orders", "order_lines", "customers"}));
    EXPECT_TRUE(m_pTree->isExpanded(Tables()));
    EXPECT_EQ(State(model.index(0, 0)), Qt::Checked);
    EXPECT_EQ(Label(CPmxDialogSelectedTables::IDC_TABLE_COUNT), QStringLiteral("3"));
    EXPECT_EQ(Label(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), QStringLiteral("3"));
}

TEST_F(CPmxDialogSelectedTablesViewTest, TabsFromTheTreeToTheButtonsEachWithItsMnemonic)
{
    // The two count labels take no focus, so only these three are stops.
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView), CDialogViewChecks::Names({CPmxDialogSelectedTables::IDC_TREE, IDOK, IDCANCEL}));
    const QStringList mnemonics = CDialogViewChecks::Mnemonics(*m_pView);
    EXPECT_EQ(mnemonics.size(), 2);
    EXPECT_FALSE(mnemonics.contains(QString()));
    EXPECT_NE(mnemonics.value(0), mnemonics.value(1));
}

TEST_F(CPmxDialogSelectedTablesViewTest, TheMouseOnACheckBoxTogglesTheTableAndRecounts)
{
    Show();
    QTest::mouseClick(m_pTree->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(Table(1)));
    EXPECT_EQ(State(Table(1)), Qt::Unchecked);
    // Two of the three tables are still checked, so the group shows the mixed state.
    EXPECT_EQ(State(Tables()), Qt::PartiallyChecked);
    // The click must reach the table object itself, not just the tree's display.
    EXPECT_FALSE(m_database.FindTableBySrcName(u"order_lines")->GetSelected());
    EXPECT_EQ(Label(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), QStringLiteral("2"));

    // A click on the name only selects the item.
    QTest::mouseClick(m_pTree->viewport(), Qt::LeftButton, Qt::NoModifier, m_pTree->visualRect(Table(0)).center());
    EXPECT_EQ(State(Table(0)), Qt::Checked);

    // A second click on the same box brings back the table, the group's full check and the count
    // of 3.
    QTest::mouseClick(m_pTree->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(Table(1)));
    EXPECT_EQ(State(Table(1)), Qt::Checked);
    EXPECT_EQ(State(Tables()), Qt::Checked);
    EXPECT_EQ(Label(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), QStringLiteral("3"));
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

TEST_F(CPmxDialogSelectedTablesViewTest, SpaceTogglesTheCurrentItemAndAGroupTogglesItsTables)
{
    Show();
    m_pTree->setFocus();
    // The group starts fully checked, so one Space on it unchecks every table below it.
    m_pTree->setCurrentIndex(Tables());
    QTest::keyClick(m_pTree, Qt::Key_Space);
    EXPECT_EQ(State(Tables()), Qt::Unchecked);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(State(Table(i)), Qt::Unchecked) << i;
    EXPECT_EQ(Label(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), QStringLiteral("0"));

    // Checking one table out of three turns the group from unchecked to mixed.
    m_pTree->setCurrentIndex(Table(2));
    QTest::keyClick(m_pTree, Qt::Key_Space);
    EXPECT_EQ(State(Table(2)), Qt::Checked);
    EXPECT_EQ(State(Tables()), Qt::PartiallyChecked);
    EXPECT_EQ(Label(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), QStringLiteral("1"));
    // The history table stays out whatever the group did.
    EXPECT_FALSE(m_database.FindTableBySrcName(u"history_store")->GetSelected());
    EXPECT_TRUE(m_pView->isVisible());
}

TEST_F(CPmxDialogSelectedTablesViewTest, OpensWithTheFocusOnTheDatabaseSoThatSpaceAloneUnchecksAll)
{
    Show();
    // No setFocus here: the test is about where the focus lands when the window opens.
    EXPECT_EQ(QApplication::focusWidget(), m_pTree);
    EXPECT_EQ(m_pTree->currentIndex(), m_pTree->model()->index(0, 0));
    // Sent to whichever widget has the focus, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(State(m_pTree->model()->index(0, 0)), Qt::Unchecked);
    EXPECT_EQ(m_database.GetSelected(), 0);
    EXPECT_EQ(Label(CPmxDialogSelectedTables::IDC_CHECKED_COUNT), QStringLiteral("0"));
}

TEST_F(CPmxDialogSelectedTablesViewTest, EscapeCancels)
{
    Show();
    m_pTree->setFocus();
    // The key goes to the tree, so it has to pass from there to the dialog to cancel it.
    QTest::keyClick(m_pTree, Qt::Key_Escape);
    EXPECT_FALSE(m_pView->isVisible());
    EXPECT_EQ(m_pView->result(), IDCANCEL);
}

TEST_F(CPmxDialogSelectedTablesViewTest, EnterInTheTreeIsOkOnceATableIsChecked)
{
    Show();
    m_pTree->setFocus();
    m_pTree->setCurrentIndex(Tables());
    // Everything starts checked, so this unchecks all the tables and the Return that follows finds
    // nothing to convert.
    QTest::keyClick(m_pTree, Qt::Key_Space);
    QTest::keyClick(m_pTree, Qt::Key_Return);
    // Refused with the reason; the dialog stays.
    ASSERT_EQ(m_boxes.GetCount(), 1u);
    EXPECT_EQ(m_boxes.GetBoxes()[0].strText.ToUtf8(), "Check at least one table to convert.");
    EXPECT_TRUE(m_pView->isVisible());

    m_pTree->setCurrentIndex(Table(0));
    QTest::keyClick(m_pTree, Qt::Key_Space);
    QTest::keyClick(m_pTree, Qt::Key_Return);
    EXPECT_FALSE(m_pView->isVisible());
    EXPECT_EQ(m_pView->result(), IDOK);
    // Still the one box from the refusal: the accepted Enter raised no other.
    EXPECT_EQ(m_boxes.GetCount(), 1u);
}
} // namespace
