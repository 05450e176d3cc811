/*
 * Drives the trigger page through its widgets over one stored task and checks both what is
 * displayed and what ends up in the manager. The fixture stores five triggers, makes and
 * initializes the view, then gives the task to the dialog. Choosing a list row makes the logic
 * fill the common controls and, for the four kinds in the combo, turn the stack to that kind's
 * page. Edits travel the other way, from a page's control through a pending write to the manager,
 * where Stored reads them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>
#include <memory>

#include "CDialogViewChecks.h"
#include "CStoreTestFixture.h"
#include "CTestTriggers.h"
#include "CTimeZone.h"
#include "CViewTestApp.h"
#include "app/CPmxForms.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/scheduler/CAdvancedDialog.h"
#include "gui/scheduler/CTriggerDialog.h"
#include "scheduler/CAdvancedDialogView.h"
#include "scheduler/CTriggerDialogView.h"

namespace
{
using T = CTestTriggers;
const CString kViewTask = u"Nightly copy";

// The trigger page's real views, offscreen, over a task with one trigger of each kind the combo
// makes and a logon trigger, as the task dialog opens it: the form made, then the task given.
class CTriggerDialogViewTest : public CStoreTestFixture
{
protected:
    // A failed ASSERT in here ends the set-up, and the test framework then skips the test body, so
    // no test runs with a missing view or an incomplete list.
    void SetUp() override
    {
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        m_clock.m_tNow = T::Utc("2025-06-02 10:30");
        ASSERT_TRUE(m_pManager->CreateTask(kViewTask));
        // The order here fixes the row numbers used throughout: 0 daily, 1 weekly, 2 monthly, 3
        // once, 4 logon. The first one, for example, runs at 22:00 every 3 days, and the tests
        // expect "22:00" and 3 on its page. Putting a new trigger anywhere but at the end would
        // shift the rows the tests name.
        for (const CSchedulerTrigger& trigger :
             {T::Daily({2025, 1, 6}, 22, 0, 3), T::Weekly({2025, 1, 6}, 7, 45, 2, T::MON | T::FRI),
              T::MonthlyDow({2025, 1, 1}, 23, 5, 3, T::WED, 0xFFF), T::Once({2025, 7, 4}, 6, 15),
              T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON)})
            ASSERT_TRUE(m_pManager->AddTrigger(kViewTask, trigger)) << m_pManager->GetLastErrorText();
        m_pView = std::make_unique<CTriggerDialogView>(m_dialog, nullptr);
        m_pView->Initialize();
        m_dialog.Init(*m_pManager, CTriggerDialog::MODE_EDIT, kViewTask);
    }

    template <class W = QWidget>
    W* Control(UINT nId) const
    {
        // Searches all levels below the view by the object name made from the id. The result is
        // null when no child has that name or when the child is not a W, so the type asked for
        // must match the widget.
        return m_pView->findChild<W*>(CDialogViewChecks::Name(nId));
    }

    // The kind pages are views of their own inside the trigger view, so their controls are looked
    // up from here and not from the whole page.
    QWidget* PageView(int nKind) { return m_pView->FindChildView(m_dialog.GetPage(nKind)); }

    // Sets the row on the widget, as a user's click would, so the change has to pass through the
    // view to the logic. Qt signals only a real change: choosing the row that is already current
    // does nothing.
    void ChooseRow(int nRow) { Control<QListWidget>(CTriggerDialog::IDC_LIST)->setCurrentRow(nRow); }

    // Reads from the manager and not from the dialog, so it shows only what has really been
    // written. An index without a trigger gives a default one, which makes the comparison fail
    // instead of reading an empty optional.
    CSchedulerTrigger Stored(int nIndex) const { return m_pManager->GetTrigger(kViewTask, nIndex).value_or(CSchedulerTrigger()); }

    CTimeZone m_zone{"UTC"};
    // Two tests end by expecting a count of 0 here, meaning that their steps raised no message
    // box.
    CScriptedMessageBox m_boxes;
    CTriggerDialog m_dialog{nullptr};
    // Made in SetUp and not as a plain member, because members are constructed before SetUp and a
    // widget cannot be made until the application exists. Being declared last, it is also
    // destroyed first, before the dialog it refers to.
    std::unique_ptr<CTriggerDialogView> m_pView;
};

TEST_F(CTriggerDialogViewTest, EveryIdIsShownOnceWithinItsOwnForm)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {CTriggerDialog::IDC_LIST, CTriggerDialog::IDC_TIME, CTriggerDialog::IDC_KIND,
                                                        CTriggerDialog::IDC_NEW, CTriggerDialog::IDC_DELETE,
                                                        CTriggerDialog::IDC_ADVANCED}),
              QStringList());
    // Each kind page is asked separately, so an id has to be found in the form it belongs to and
    // not just somewhere on the trigger page.
    EXPECT_EQ(CDialogViewChecks::MissingIds(*PageView(CTriggerDialog::KIND_DAILY), {CEveryDay::IDC_DAYS}), QStringList());
    EXPECT_EQ(CDialogViewChecks::MissingIds(*PageView(CTriggerDialog::KIND_WEEKLY),
                                            {CEveryWeek::IDC_WEEKS, CEveryWeek::IDC_MONDAY, CEveryWeek::IDC_TUESDAY,
                                             CEveryWeek::IDC_WEDNESDAY, CEveryWeek::IDC_THURSDAY, CEveryWeek::IDC_FRIDAY,
                                             CEveryWeek::IDC_SATURDAY, CEveryWeek::IDC_SUNDAY}),
              QStringList());
    EXPECT_EQ(CDialogViewChecks::MissingIds(
                  *PageView(CTriggerDialog::KIND_MONTHLY),
                  {CEveryMonth::IDC_DAY_MODE, CEveryMonth::IDC_WEEK_MODE, CEveryMonth::IDC_DAY, CEveryMonth::IDC_WHICH_WEEK,
                   CEveryMonth::IDC_WEEKDAY, CEveryMonth::IDC_JANUARY, CEveryMonth::IDC_FEBRUARY, CEveryMonth::IDC_MARCH,
                   CEveryMonth::IDC_APRIL, CEveryMonth::IDC_MAY, CEveryMonth::IDC_JUNE, CEveryMonth::IDC_JULY,
                   CEveryMonth::IDC_AUGUST, CEveryMonth::IDC_SEPTEMBER, CEveryMonth::IDC_OCTOBER, CEveryMonth::IDC_NOVEMBER,
                   CEveryMonth::IDC_DECEMBER}),
              QStringList());
    EXPECT_EQ(CDialogViewChecks::MissingIds(*PageView(CTriggerDialog::KIND_ONCE), {COnceRun::IDC_DATE}), QStringList());
    // The start time in hours and minutes; dates picked in a calendar.
    EXPECT_EQ(Control<QTimeEdit>(CTriggerDialog::IDC_TIME)->displayFormat(), QStringLiteral("HH:mm"));
    auto* pOnce = PageView(CTriggerDialog::KIND_ONCE)->findChild<QDateEdit*>(CDialogViewChecks::Name(COnceRun::IDC_DATE));
    ASSERT_NE(pOnce, nullptr);
    EXPECT_TRUE(pOnce->calendarPopup());
    // The date box was fetched before this row was chosen and is read afterwards: the page is
    // filled anew for the trigger, not replaced by another widget. Row 3 is the single run on 4
    // July 2025.
    ChooseRow(3);
    EXPECT_EQ(pOnce->date(), QDate(2025, 7, 4));

    // Works on trigger 0 as it is stored now, with the index and the trigger passed together. The
    // form is only initialized, never run as a modal dialog.
    CAdvancedDialog advanced(nullptr, *m_pManager, kViewTask, 0, Stored(0));
    CAdvancedDialogView advancedView(advanced, nullptr);
    advancedView.Initialize();
    EXPECT_EQ(CDialogViewChecks::MissingIds(advancedView, {CAdvancedDialog::IDC_END_DATE, CAdvancedDialog::IDC_HAS_END_DATE,
                                                           CAdvancedDialog::IDC_REPEAT, CAdvancedDialog::IDC_INTERVAL,
                                                           CAdvancedDialog::IDC_DURATION, CAdvancedDialog::IDC_KILL_AT_END,
                                                           IDOK, IDCANCEL}),
              QStringList());
}

// Each row of the list turns to its kind's page; the logon trigger to none, with its time greyed.
TEST_F(CTriggerDialogViewTest, TheChosenTriggerShowsItsKindsPage)
{
    auto* pPages = m_pView->findChild<QStackedWidget*>();
    ASSERT_NE(pPages, nullptr);
    // Each row gives the expected page, combo index and time text. Row 2, for instance, was stored
    // with hour 23 and minute 5, so it must show "23:05" and combo entry 2. The logon trigger has
    // no entry in the combo, so its index is -1, which the loop also takes as the sign that no
    // page belongs to it and that the time is disabled.
    const struct
    {
        int nRow;
        int nKind;
        int nCombo;
        QString strTime;
    } rows[] = {{0, CTriggerDialog::KIND_DAILY, 0, QStringLiteral("22:00")},
                {1, CTriggerDialog::KIND_WEEKLY, 1, QStringLiteral("07:45")},
                {2, CTriggerDialog::KIND_MONTHLY, 2, QStringLiteral("23:05")},
                {3, CTriggerDialog::KIND_ONCE, 3, QStringLiteral("06:15")},
                {4, CTriggerDialog::KIND_AT_LOGON, -1, QStringLiteral("12:00")}};
    for (const auto& row : rows)
    {
        ChooseRow(row.nRow);
        QWidget* pExpected = row.nCombo >= 0 ? PageView(row.nKind) : nullptr;
        if (pExpected != nullptr)
        {
            EXPECT_EQ(pPages->currentWidget(), pExpected) << row.nRow;
        }
        // Runs only for the row without a page. It checks the stack against each of the four kind
        // pages, stepping through the kind values from daily to once, which relies on their being
        // consecutive.
        for (int nKind = CTriggerDialog::KIND_DAILY; pExpected == nullptr && nKind <= CTriggerDialog::KIND_ONCE; ++nKind)
            EXPECT_NE(pPages->currentWidget(), PageView(nKind)) << "an empty place";
        EXPECT_EQ(Control<QComboBox>(CTriggerDialog::IDC_KIND)->currentIndex(), row.nCombo) << row.nRow;
        EXPECT_EQ(Control<QTimeEdit>(CTriggerDialog::IDC_TIME)->text(), row.strTime) << row.nRow;
        EXPECT_EQ(Control<QTimeEdit>(CTriggerDialog::IDC_TIME)->isEnabled(), row.nCombo >= 0) << row.nRow;
    }
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

TEST_F(CTriggerDialogViewTest, AnArrowStepWaitsForThePagesTimerAndTypedTextForTheEndOfEditing)
{
    m_pView->show();
    // The edit below is finished by losing focus, and focus moves reliably only in an active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    auto* pDays = PageView(CTriggerDialog::KIND_DAILY)->findChild<QSpinBox*>(CDialogViewChecks::Name(CEveryDay::IDC_DAYS));
    ASSERT_NE(pDays, nullptr);
    // No row has been chosen by the test, so this also shows that the first trigger is selected
    // once the dialog has its task.
    EXPECT_EQ(pDays->value(), 3);
    pDays->setFocus();
    QTest::keyClick(pDays, Qt::Key_Up);
    EXPECT_EQ(pDays->value(), 4);
    // The box already shows 4 while the manager still holds 3: the step has only started the wait,
    // and HasPendingWrite tells that a value is on its way.
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 3) << "written only when the timer fires";
    EXPECT_TRUE(m_dialog.GetPage(CTriggerDialog::KIND_DAILY).HasPendingWrite());
    // Waits by running the event loop, without which the page's timer could never fire. It returns
    // as soon as the stored value is 4 and fails if that does not happen within the time limit.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Stored(0).Type.Daily.DaysInterval == 4; }));

    // Selects the old value first, so that the typed digits replace the 4 instead of being added
    // to it.
    pDays->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(pDays, QStringLiteral("12"));
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 4) << "typing writes nothing by itself";
    EXPECT_TRUE(m_dialog.GetPage(CTriggerDialog::KIND_DAILY).HasPendingWrite());
    // Leaving the edit finishes it: written at once, without the timer.
    QTest::keyClick(pDays, Qt::Key_Tab);
    // Read directly after the key, with no waiting in between, so the value can only have been
    // written by the end of editing. No pending write may be left, or the timer would write a
    // second time.
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 12);
    EXPECT_FALSE(m_dialog.GetPage(CTriggerDialog::KIND_DAILY).HasPendingWrite());
    // Saving a trigger must not move the selection, or the next edit would go to another trigger.
    EXPECT_EQ(Control<QListWidget>(CTriggerDialog::IDC_LIST)->currentRow(), 0);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

// Tab reads the tab from the top: the list and its buttons, the time, the kind and Advanced, then
// the controls of the kind's page shown.
TEST_F(CTriggerDialogViewTest, TabWalksThePageThenTheKindsPage)
{
    m_pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get()));
    // The part of the order that is the same for every kind. The expected lists below add the
    // shown page's own controls after it.
    const QStringList page = CDialogViewChecks::Names({CTriggerDialog::IDC_LIST, CTriggerDialog::IDC_NEW, CTriggerDialog::IDC_DELETE,
                                                       CTriggerDialog::IDC_TIME, CTriggerDialog::IDC_KIND,
                                                       CTriggerDialog::IDC_ADVANCED});
    // Tab passes over the pages the stack hides.
    const auto fnShownOrder = [this] {
        // TabOrder also gives the controls of hidden pages, so each name is looked up again and
        // kept only if its widget is visible within the view. The order of the remaining names is
        // unchanged.
        QStringList order;
        for (const QString& strName : CDialogViewChecks::TabOrder(*m_pView))
        {
            if (m_pView->findChild<QWidget*>(strName)->isVisibleTo(m_pView.get()))
                order << strName;
        }
        return order;
    };
    ChooseRow(1);
    EXPECT_EQ(fnShownOrder(),
              page + CDialogViewChecks::Names({CEveryWeek::IDC_WEEKS, CEveryWeek::IDC_MONDAY, CEveryWeek::IDC_TUESDAY,
                                               CEveryWeek::IDC_WEDNESDAY, CEveryWeek::IDC_THURSDAY, CEveryWeek::IDC_FRIDAY,
                                               CEveryWeek::IDC_SATURDAY, CEveryWeek::IDC_SUNDAY}));
    // Going from the weekly to the single-run page must change only the end of the order: eight
    // controls give way to the one date box.
    ChooseRow(3);
    EXPECT_EQ(fnShownOrder(), page + CDialogViewChecks::Names({COnceRun::IDC_DATE}));
}

// Alt and a letter reaches one control of the page and the kind page shown with it, and none of
// the task dialog's OK, Cancel and Apply.
TEST_F(CTriggerDialogViewTest, EachKindPageKeepsItsMnemonicsApartFromThePages)
{
    m_pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get()));
    // Covers the four rows that have a page. The letters are gathered anew for each row, since
    // choosing a row changes which controls are visible.
    for (int nRow = 0; nRow < 4; ++nRow)
    {
        ChooseRow(nRow);
        QStringList letters = {QStringLiteral("O"), QStringLiteral("C"), QStringLiteral("A")};
        for (QWidget* pWidget : m_pView->findChildren<QWidget*>())
        {
            const QString strLetter =
                QKeySequence::mnemonic(CDialogViewChecks::MnemonicText(*pWidget)).toString(QKeySequence::PortableText);
            if (pWidget->isVisibleTo(m_pView.get()) && !strLetter.isEmpty())
                letters << strLetter;
        }
        // A set drops repeated entries, so the two sizes differ when a letter occurs twice: five
        // entries with one repeated leave a set of four. On failure the message lists all the
        // letters, so the clash can be seen.
        EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size()) << letters.join(u' ').toStdString();
        // Checked for each row because every kind page has texts of its own to fit in.
        EXPECT_EQ(CDialogViewChecks::CutTexts(*m_pView), QStringList()) << nRow;
    }
}

TEST_F(CTriggerDialogViewTest, TheAdvancedDialogShowsItsTextsWholeWithOneMnemonicEach)
{
    CAdvancedDialog advanced(nullptr, *m_pManager, kViewTask, 0, Stored(0));
    CAdvancedDialogView view(advanced, nullptr);
    view.Initialize();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(CDialogViewChecks::CutTexts(view), QStringList());
    const QStringList letters = CDialogViewChecks::AllMnemonics(view);
    // The exact number catches a control that has lost its letter, which the check for repeats
    // below would let pass. It has to be changed along with the form when a control with a letter
    // is added or removed.
    EXPECT_EQ(letters.size(), 7);
    EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size()) << letters.join(u' ').toStdString();
    // Trigger 0 was stored without an end date, so the date box starts disabled. Clicking the
    // check box must enable it at once, before the dialog is confirmed.
    EXPECT_FALSE(view.findChild<QWidget*>(CDialogViewChecks::Name(CAdvancedDialog::IDC_END_DATE))->isEnabled());
    QTest::mouseClick(view.findChild<QWidget*>(CDialogViewChecks::Name(CAdvancedDialog::IDC_HAS_END_DATE)), Qt::LeftButton);
    EXPECT_TRUE(view.findChild<QWidget*>(CDialogViewChecks::Name(CAdvancedDialog::IDC_END_DATE))->isEnabled());
}
} // namespace
