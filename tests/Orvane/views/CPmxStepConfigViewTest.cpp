/*
 * Drives the configuration step through its form with mouse and key events and checks that the
 * tree, the step's current element, the shown dialog and the warning pane agree. The fixture fills
 * the settings, makes the step over them, then the view over the step, and activates the step once
 * the view is initialized. Some tests act on the tree and read the step; others call the step and
 * read the tree. Check marks land in the step's own copy of the target, so a test that alters the
 * settings' target must activate the step again before it looks, and must fetch elements after
 * that.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>

#include "CDialogViewChecks.h"
#include "app/CPmxForms.h"
#include "base/CPmxQtText.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepConfig.h"
#include "steps/CPmxStepConfigView.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "controls/CPmxWarningWidget.h"
#include "CViewTestApp.h"
#include "OrvaneMessages.h"

namespace
{
// The tests compare the recorded box with this text, so they know which message was shown and not
// just that one was.
constexpr char16_t kHeld[] = u"The name \"a b\" holds a blank.";

// The step whose shown dialog holds an edit it cannot take while told.
class CHoldingStepConfig : public CPmxStepConfig
{
public:
    using CPmxStepConfig::CPmxStepConfig;

    // Off at first, so the fixture's activation and the tests that need no refusal move freely.
    // While it is on, each save through the override below fails.
    bool m_bHolds = false;

protected:
    // FALSE tells the step that the shown dialog cannot be left. It is returned with or without
    // bFromDialog; the flag decides just whether the user is told, so the number of boxes shows
    // how often the step asked on the user's behalf.
    BOOL SaveDialogChanges(CPmxConfigDialog&, BOOL bFromDialog) override
    {
        if (!m_bHolds)
            return TRUE;
        // The fixture's m_boxes records this box, and the tests count and read it there.
        if (bFromDialog)
            MessageBox(kHeld, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
};

// The step's form, offscreen, over a target of two tables for the database "sales".
class CPmxStepConfigViewTest : public CShellSessionFixture
{
protected:
    // The order of the steps below counts: the settings are complete before the step gets them,
    // and the view is initialized before OnActivate, so the form stands ready when the step fills
    // its tree.
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        // Qt allows no widget before the application object exists, so this comes well ahead of
        // the view.
        CViewTestApp::Ensure();
        // The element dialogs beside the tree show their program's forms.
        CPmxForms::RegisterAll();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        auto pDestinationInfo = std::make_unique<CTestDatabaseConnectionInfo>();
        pDestinationInfo->SetDatabaseName(u"sales");
        m_pSettings->SetDestinationConnection(std::move(pDestinationInfo));
        // Source and destination stay empty; the tables are in the target alone, which is what the
        // tree lists.
        m_pSettings->SetSourceStructure(std::make_unique<CTestDatabaseInfo>());
        m_pSettings->SetDestinationStructure(std::make_unique<CTestDatabaseInfo>());
        auto pTarget = std::make_unique<CTestDatabaseInfo>();
        for (const char16_t* pszName : {u"customers", u"orders"})
        {
            // The pointer stays in use after AddTable: the field and the selection set below must
            // reach the very table the target holds. Nothing here deletes it.
            auto* pTable = new CTestTableInfo;
            pTable->SetName(pszName);
            pTable->SetSrcName(pszName);
            pTarget->AddTable(pTable);
            // The tree checks a table through its parts.
            CTestTableBuilder::AddField(*pTable, u"id");
            // Both tables start out checked. The check box test relies on this, as its first click
            // has to take the mark away.
            pTable->SetSelected(TRUE);
        }
        m_pSettings->SetTargetStructure(std::move(pTarget));

        m_pStep = std::make_unique<CHoldingStepConfig>(m_pSettings.get(), nullptr);
        m_pView = std::make_unique<CPmxStepConfigView>(*m_pStep, nullptr);
        m_pView->Initialize();
        m_pStep->OnActivate();
        // The resize test measures from this width: going from 700 to 1300 gives the tree 600
        // more.
        m_pView->resize(700, 400);
        m_pView->show();
        // The tests click at positions taken from the laid-out tree, so the window has to be up
        // before any of them runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get()));
        // A control's object name is "c" followed by its id, and that is how the tests find
        // controls in the form.
        m_pTree = m_pView->findChild<QTreeView*>(QStringLiteral("c%1").arg(CPmxStepConfig::IDC_TREE));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_pTree
        // without checking it.
        ASSERT_NE(nullptr, m_pTree);
    }
    // Taken down in the reverse order of making: the view refers to the step, and the step was
    // given a bare pointer to the settings.
    void TearDown() override
    {
        m_pView.reset();
        m_pStep.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }

    // These helpers ask the model anew at each call, so they stay right after a re-activation has
    // replaced the tree. The database is the one top row looked at, its first child is the group
    // of tables, and tables follow in the order they were added: Table(0) is "customers", Table(1)
    // is "orders".
    QModelIndex Database() const { return m_pTree->model()->index(0, 0); }
    QModelIndex Tables() const { return m_pTree->model()->index(0, 0, Database()); }
    QModelIndex Table(int nRow) const { return m_pTree->model()->index(nRow, 0, Tables()); }
    Qt::CheckState State(const QModelIndex& index) const
    {
        return m_pTree->model()->data(index, Qt::CheckStateRole).value<Qt::CheckState>();
    }
    // Asks the style where it draws the check indicator, since its place differs between styles.
    // The features must name a check indicator, or the style lays out the item without one and
    // gives no usable rectangle.
    QPoint CheckBoxOf(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(m_pTree->viewport());
        option.rect = m_pTree->visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        return m_pTree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_pTree).center();
    }
    // The middle of the row lies away from the check box, so this selects the item and leaves its
    // mark alone. visualRect is in viewport coordinates, which is why the viewport gets the click.
    void ClickName(const QModelIndex& index)
    {
        QTest::mouseClick(m_pTree->viewport(), Qt::LeftButton, Qt::NoModifier, m_pTree->visualRect(index).center());
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    // Made with the fixture, before SetUp runs, so a test that expects no box covers the opening
    // of the step as well.
    CScriptedMessageBox m_boxes;
    std::unique_ptr<CHoldingStepConfig> m_pStep;
    std::unique_ptr<CPmxStepConfigView> m_pView;
    // Owned by the form; it dangles once m_pView is reset.
    QTreeView* m_pTree = nullptr;
};

TEST_F(CPmxStepConfigViewTest, ShowsTheTreeBesideTheDialogAreaAndThePaneBelow)
{
    // Compares with an empty list rather than testing a flag, so a failure prints the ids that are
    // missing.
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {CPmxStepConfig::IDC_TREE, CPmxStepConfig::IDC_WARNING}),
              QStringList());
    auto* pSplitter = m_pView->findChild<QSplitter*>();
    ASSERT_NE(nullptr, pSplitter);
    ASSERT_EQ(2, pSplitter->count());
    EXPECT_EQ(m_pTree, pSplitter->widget(0));
    auto* pPane = m_pView->findChild<CPmxWarningWidget*>(QStringLiteral("c%1").arg(CPmxStepConfig::IDC_WARNING));
    ASSERT_NE(nullptr, pPane);
    EXPECT_GE(pPane->geometry().top(), pSplitter->geometry().bottom());
    // The step opens on the database: its options stand beside the tree, and Tab goes on from
    // the tree into them.
    auto* pArea = qobject_cast<QStackedWidget*>(pSplitter->widget(1));
    ASSERT_NE(nullptr, pArea);
    ASSERT_NE(nullptr, m_pStep->GetShownDialog());
    // The step knows dialogs and the stack knows widgets; FindChildView leads from one to the
    // other, so this holds just when both show the same element.
    EXPECT_EQ(m_pView->FindChildView(*m_pStep->GetShownDialog()), pArea->currentWidget());
    EXPECT_TRUE(pArea->isVisible());
    EXPECT_GT(pArea->width(), 0);
    const QStringList order = CDialogViewChecks::TabOrder(*m_pView);
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.front(), CDialogViewChecks::Names({CPmxStepConfig::IDC_TREE}).front());
    // A table shows its own dialog in the same place.
    m_pTree->setFocus();
    // A change of the current index alone makes the step switch. The shown dialog is read again
    // below because it is now another one.
    m_pTree->setCurrentIndex(Table(0));
    ASSERT_NE(nullptr, m_pStep->GetShownDialog());
    EXPECT_EQ(m_pView->FindChildView(*m_pStep->GetShownDialog()), pArea->currentWidget());
}

// A window made wider gives the width to the tree, whose names and types want it; beside a
// dialog's form, the dialog area keeps its own.
TEST_F(CPmxStepConfigViewTest, TheTreeTakesWhatTheWindowGains)
{
    auto* pSplitter = m_pView->findChild<QSplitter*>();
    const int nTree = m_pTree->width();
    m_pView->resize(1300, 400);
    // The new sizes reach the splitter's children through events, so these run before a width is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(nTree + 600, m_pTree->width());

    // A form in the dialog area, as an element's dialog will have one.
    auto* pArea = qobject_cast<QStackedWidget*>(pSplitter->widget(1));
    pArea->show();
    QApplication::processEvents();
    const int nTreeBeside = m_pTree->width();
    const int nArea = pArea->width();
    ASSERT_GT(nArea, 0);
    m_pView->resize(1500, 400);
    QApplication::processEvents();
    // From 1300 to 1500 the window gains 200, and the exact sum leaves no pixel of it to the area
    // or the handle.
    EXPECT_EQ(nTreeBeside + 200, m_pTree->width());
    EXPECT_EQ(nArea, pArea->width());
}

TEST_F(CPmxStepConfigViewTest, OpensOnTheDatabaseWithItsTablesListed)
{
    // This text is the destination connection's database name from SetUp; the target structure was
    // given none.
    EXPECT_EQ(QStringLiteral("sales"), Database().data().toString());
    EXPECT_TRUE(m_pTree->isExpanded(Database()));
    EXPECT_TRUE(m_pTree->isExpanded(Tables()));
    EXPECT_EQ(QStringLiteral("orders"), Table(1).data().toString());
    EXPECT_EQ(Database(), m_pTree->currentIndex());
    EXPECT_EQ(m_pStep->GetDatabaseElement(), m_pStep->GetElement());
}

TEST_F(CPmxStepConfigViewTest, EscapeClosesNothing)
{
    QTest::keyClick(m_pTree, Qt::Key_Escape);
    QTest::keyClick(m_pView.get(), Qt::Key_Escape);
    QApplication::processEvents();
    // Escape makes a plain QDialog reject and hide itself. Visibility is the telling check, since
    // a rejected dialog's result is 0 too.
    EXPECT_TRUE(m_pView->isVisible());
    EXPECT_EQ(0, m_pView->result());
}

TEST_F(CPmxStepConfigViewTest, AHeldEditKeepsTheSelectionByMouseAndByKey)
{
    m_pStep->m_bHolds = true;
    ClickName(Table(1));
    EXPECT_EQ(Database(), m_pTree->currentIndex());
    // Qt keeps the current index and the selection apart. A refused move has to restore both, or
    // the tree would mark one item while the step stands on another.
    EXPECT_EQ(QModelIndexList{Database()}, m_pTree->selectionModel()->selectedIndexes());
    EXPECT_EQ(m_pStep->GetDatabaseElement(), m_pStep->GetElement());
    ASSERT_EQ(1u, m_boxes.GetCount());
    EXPECT_EQ(CString(kHeld), m_boxes.GetBoxes()[0].strText);

    m_pTree->setFocus();
    // Down would go from the database to the group of tables. The refusal adds a second box to the
    // one from the click, hence the count of 2.
    QTest::keyClick(m_pTree, Qt::Key_Down);
    EXPECT_EQ(Database(), m_pTree->currentIndex());
    EXPECT_EQ(2u, m_boxes.GetCount());

    // With the hold gone, the same click goes through, which shows that the refusals left the tree
    // and the step in working order.
    m_pStep->m_bHolds = false;
    ClickName(Table(1));
    EXPECT_EQ(Table(1), m_pTree->currentIndex());
    ASSERT_NE(nullptr, m_pStep->GetElement());
    EXPECT_EQ(CString(u"orders"), m_pStep->GetElement()->GetName());
    EXPECT_EQ(m_pStep->GetDialog(3), m_pStep->GetShownDialog());
}

TEST_F(CPmxStepConfigViewTest, TheStepsOwnChoiceIsSelectedUnasked)
{
    m_pStep->SelectElement(m_pStep->GetDatabaseElement()->GetChild(0));
    EXPECT_EQ(Tables(), m_pTree->currentIndex());
    // Set after the first selection. If the re-activation asked the dialog on the user's behalf,
    // the held edit would show a box and the count below would not be 0.
    m_pStep->m_bHolds = true;
    // A re-activation selects the database of the new tree without asking the dialog.
    m_pStep->OnActivate();
    EXPECT_EQ(Database(), m_pTree->currentIndex());
    EXPECT_EQ(0u, m_boxes.GetCount());
}

TEST_F(CPmxStepConfigViewTest, CheckBoxesTakeTheMouseAndSpace)
{
    // Takes "orders" out and leaves "customers" in, so their parent turns partially checked.
    QTest::mouseClick(m_pTree->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(Table(1)));
    EXPECT_EQ(Qt::Unchecked, State(Table(1)));
    EXPECT_EQ(Qt::PartiallyChecked, State(Tables()));
    EXPECT_FALSE(m_pStep->GetTargetCopy()->FindTableBySrcName(u"orders")->GetSelected());

    m_pTree->setFocus();
    m_pTree->setCurrentIndex(Tables());
    // Space on the partly checked group clears it rather than filling it: "customers" goes off and
    // "orders" is off already. The second Space then checks both.
    QTest::keyClick(m_pTree, Qt::Key_Space);
    EXPECT_EQ(Qt::Unchecked, State(Tables()));
    EXPECT_EQ(Qt::Unchecked, State(Table(0)));
    QTest::keyClick(m_pTree, Qt::Key_Space);
    EXPECT_EQ(Qt::Checked, State(Table(0)));
    EXPECT_EQ(Qt::Checked, State(Table(1)));
    EXPECT_EQ(0u, m_boxes.GetCount());
}
TEST_F(CPmxStepConfigViewTest, ThePaneSpeaksForTheItemTheUserSelects)
{
    // The table cannot be converted; the step shows the settings' target anew.
    m_pSettings->GetTargetStructure()->FindTableBySrcName(u"orders")->SetCorrect(1);
    // Activation puts the selection back on the database, so the pane first speaks for the whole:
    // the error of one table shows at the database too.
    m_pStep->OnActivate();
    auto* pPane = m_pView->findChild<CPmxWarningWidget*>(QStringLiteral("c%1").arg(CPmxStepConfig::IDC_WARNING));
    ASSERT_NE(nullptr, pPane);
    const QString strDatabaseError = CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_ERR_DATABASE));
    EXPECT_EQ(strDatabaseError, pPane->accessibleName());

    ClickName(Table(1));
    EXPECT_EQ(CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_ERR_NOT_CONVERTIBLE)),
              pPane->accessibleName());
    EXPECT_EQ(CPmxWarning::SEVERITY_ERROR, m_pStep->GetWarning().GetSeverity());

    // "orders" is still in error, yet the pane reports no problem, because it speaks for the
    // selected table and not for its neighbours.
    ClickName(Table(0));
    EXPECT_EQ(CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_WARN_NO_PROBLEM)), pPane->accessibleName());
    EXPECT_EQ(CPmxWarning::SEVERITY_NONE, m_pStep->GetWarning().GetSeverity());
}

TEST_F(CPmxStepConfigViewTest, AFieldTheStepSelectsIsShownWithItsAncestorsOpened)
{
    // The path runs from the database to its group of tables, then "orders" (child 1), then that
    // table's fields (child 0), where "id" is the first.
    CPmxStepConfigTreeElement& orders = *m_pStep->GetDatabaseElement()->GetChild(0)->GetChild(1);
    CPmxStepConfigTreeElement& fields = *orders.GetChild(0);
    ASSERT_EQ(CPmxStepConfigTreeElement::TYPE_FIELDS, fields.GetType());
    // Closed beforehand, so the open state checked later comes from SelectElement.
    EXPECT_FALSE(m_pTree->isExpanded(Table(1)));

    m_pStep->SelectElement(fields.GetChild(0));

    const QModelIndex current = m_pTree->currentIndex();
    EXPECT_EQ(fields.GetChild(0)->GetName(), CPmxQtText::FromQt(current.data().toString()));
    // The parent of the field is the group of fields, and the parent of that is the table.
    EXPECT_EQ(Table(1), current.parent().parent());
    EXPECT_TRUE(m_pTree->isExpanded(Table(1)));
    EXPECT_TRUE(m_pTree->isExpanded(current.parent()));
    EXPECT_FALSE(m_pTree->isExpanded(Table(0)));
    EXPECT_EQ(m_pStep->GetDialog(CPmxStepConfigTreeElement::TYPE_FIELD), m_pStep->GetShownDialog());
}

// A field whose name and type reach past the tree's width is shown whole: the column takes the
// opened items' width and the tree scrolls sideways.
TEST_F(CPmxStepConfigViewTest, ALongFieldIsShownWholeAndTheTreeScrollsSideways)
{
    CZxTableInfo* pOrders = m_pSettings->GetTargetStructure()->FindTableBySrcName(u"orders");
    // The fixture's "id" is field 0, so this one becomes field 1. It goes into the settings'
    // target and reaches the tree with the activation that follows.
    CTestTableBuilder::AddField(*pOrders, u"the_delivery_address_as_the_customer_typed_it_on_the_order_form_before_the_shop_checked_it_against_the_post");
    m_pStep->OnActivate();
    CPmxStepConfigTreeElement& fields = *m_pStep->GetDatabaseElement()->GetChild(0)->GetChild(1)->GetChild(0);
    m_pStep->SelectElement(fields.GetChild(1));
    QApplication::processEvents();

    const QModelIndex current = m_pTree->currentIndex();
    ASSERT_TRUE(current.data().toString().startsWith(QStringLiteral("the_delivery_address")));
    // QTreeView makes sizeHintForColumn protected while its base class has it public, hence the
    // cast.
    EXPECT_GE(m_pTree->columnWidth(0), static_cast<QAbstractItemView*>(m_pTree)->sizeHintForColumn(0));
    EXPECT_GT(m_pTree->columnWidth(0), m_pTree->viewport()->width());
    EXPECT_GT(m_pTree->horizontalScrollBar()->maximum(), 0);
}

// The step with the element dialogs' forms, as the program registers them.
class CPmxStepConfigListsViewTest : public CPmxStepConfigViewTest
{
protected:
    // The base SetUp makes the first two calls again, so both have to bear being repeated.
    void SetUp() override
    {
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        CPmxStepConfigViewTest::SetUp();
    }
};

// The fields of a table are listed beside the tree; a double-click on a row, or Enter on it,
// selects that field in the tree, which opens down to it.
TEST_F(CPmxStepConfigListsViewTest, ADoubleClickOrEnterOnAListedFieldSelectsItInTheTree)
{
    CZxTableInfo* pOrders = m_pSettings->GetTargetStructure()->FindTableBySrcName(u"orders");
    // A second field, so that the double-click can aim at row 1 and Enter at row 0, and a mix-up
    // of rows would be noticed.
    CTestTableBuilder::AddField(*pOrders, u"placed_at");
    m_pStep->OnActivate();
    CPmxStepConfigTreeElement& fields = *m_pStep->GetDatabaseElement()->GetChild(0)->GetChild(1)->GetChild(0);
    m_pStep->SelectElement(&fields);
    QApplication::processEvents();
    auto* pList = m_pView->findChild<QTreeWidget*>(QStringLiteral("c1851"));
    ASSERT_NE(nullptr, pList);
    ASSERT_TRUE(pList->isVisible());
    ASSERT_EQ(2, pList->topLevelItemCount());

    const QPoint row = pList->visualItemRect(pList->topLevelItem(1)).center();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    // Qt's tree widget accepts a double-click just on the row it last saw pressed, so a press on
    // the same spot has to come before it.
    QTest::mousePress(pList->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    EXPECT_EQ(fields.GetChild(1), m_pStep->GetElement());
    EXPECT_EQ(fields.GetChild(1)->GetName(), CPmxQtText::FromQt(m_pTree->currentIndex().data().toString()));
    EXPECT_TRUE(m_pTree->isExpanded(m_pTree->currentIndex().parent()));

    // Goes back to the group of fields so that the list shows again. The element references are
    // still good, as the step was not activated in between.
    m_pStep->SelectElement(&fields);
    QApplication::processEvents();
    pList->setFocus();
    pList->setCurrentItem(pList->topLevelItem(0));
    QTest::keyClick(pList, Qt::Key_Return);
    EXPECT_EQ(fields.GetChild(0), m_pStep->GetElement());
    EXPECT_EQ(fields.GetChild(0)->GetName(), CPmxQtText::FromQt(m_pTree->currentIndex().data().toString()));
    EXPECT_EQ(0u, m_boxes.GetCount());
}
} // namespace
