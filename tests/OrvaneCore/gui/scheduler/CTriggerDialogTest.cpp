/*
 * Tests the trigger page of the task dialog, its kind pages and the advanced dialog against a real
 * manager over a temporary store. The helpers store a control's value and report the event; the
 * tests then compare the stored triggers, the list's lines, the running timers and the message
 * boxes. Some changes are written at once, stepped values and some choices when a timer fires, and
 * typed numbers when the edit is left or the page is flushed. No timer fires by itself, so a test
 * can look at the store between the change and its write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CStoreTestFixture.h"
#include "CTestTriggers.h"
#include "CTimeZone.h"
#include "gui/CFakeDialogView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/scheduler/CAdvancedDialog.h"
#include "gui/scheduler/CTriggerDialog.h"
#include "triggers/CSchedulerTriggerText.h"

namespace
{
using T = CTestTriggers;
const CString kTrigTask = u"Nightly copy";

// The user at a page's controls, as the view reports them.
void TrigStep(CPmxDialog& page, UINT nId, int nValue)
{
    // A step with the arrows changes both the edit's text and the position, so both are stored
    // before the page is told.
    page.StoreText(nId, CString(std::to_string(nValue)));
    page.StorePos(nId, nValue);
    page.OnCommand(nId);
}

void TrigType(CPmxDialog& page, UINT nId, const CString& strText)
{
    // Typing reports an edit change only. A typed number then waits for the focus to leave or for
    // a flush, while a date or start time is tried at once.
    page.StoreText(nId, strText);
    page.OnEditChange(nId);
}

void TrigClick(CPmxDialog& page, UINT nId, int nCheck)
{
    page.StoreCheck(nId, nCheck);
    page.OnCommand(nId);
}

void TrigChoose(CPmxDialog& page, UINT nId, int nIndex)
{
    page.StoreCurSel(nId, nIndex);
    page.OnSelChange(nId);
}

// The trigger page of a task in a temporary store, its clock on 2 June 2025 at 10:30 (UTC, the
// zone of the test), opened as the task dialog opens it: the form made, then the task given.
class CTriggerDialogTest : public CStoreTestFixture
{
protected:
    // The members are made before this body runs, so the zone is already UTC when the clock is
    // set. EXPECT is used because ASSERT returns, which a constructor does not allow.
    CTriggerDialogTest()
    {
        m_clock.m_tNow = T::Utc("2025-06-02 10:30");
        EXPECT_TRUE(m_pManager->CreateTask(kTrigTask)) << m_pManager->GetLastErrorText();
    }

    // The triggers are stored first, as Init reads them from the manager, and the controls must
    // exist before Init fills them. An empty list of triggers opens the page with nothing chosen.
    void Open(const std::vector<CSchedulerTrigger>& triggers)
    {
        for (const CSchedulerTrigger& trigger : triggers)
            ASSERT_TRUE(m_pManager->AddTrigger(kTrigTask, trigger)) << m_pManager->GetLastErrorText();
        m_dialog.OnInitDialog();
        m_dialog.Init(*m_pManager, CTriggerDialog::MODE_EDIT, kTrigTask);
    }

    // A missing trigger is reported and replaced by a default one, so the comparison in the test
    // fails as well instead of reading an empty optional.
    CSchedulerTrigger Stored(int nIndex) const
    {
        const std::optional<CSchedulerTrigger> trigger = m_pManager->GetTrigger(kTrigTask, nIndex);
        EXPECT_TRUE(trigger.has_value()) << nIndex;
        return trigger.value_or(CSchedulerTrigger());
    }

    std::vector<CSchedulerTrigger> AllStored() const
    {
        std::vector<CSchedulerTrigger> triggers;
        for (int i = 0; i < m_pManager->GetTriggerCount(kTrigTask); ++i)
            triggers.push_back(Stored(i));
        return triggers;
    }

    CTriggerPage& Page(int nKind) { return m_dialog.GetPage(nKind); }

    // The cast relies on the kind pages having recording views too; with another view it would
    // throw.
    std::map<UINT, UINT>& TimersOf(CPmxDialog& dialog) { return dynamic_cast<CFakeDialogView&>(*dialog.GetView()).m_timers; }

    // Every timer of the page and its kind pages still running.
    size_t RunningTimers()
    {
        size_t nRunning = m_view.m_timers.size();
        // Walks the kinds by their numbers, which works as long as those from daily to once follow
        // each other without a gap.
        for (int nKind = CTriggerDialog::KIND_DAILY; nKind <= CTriggerDialog::KIND_ONCE; ++nKind)
            nRunning += TimersOf(Page(nKind)).size();
        return nRunning;
    }

    std::vector<std::string> ListTexts()
    {
        std::vector<std::string> texts;
        for (const CPmxControlState::CItem& item : m_dialog.GetControl(CTriggerDialog::IDC_LIST).m_items)
            texts.push_back(item.strText.ToUtf8());
        return texts;
    }

    // The order of these members matters: the zone is set before the dialog is made, and the view
    // comes last because it refers to the dialog. They are destroyed in reverse, so the view goes
    // first.
    CTimeZone m_zone{"UTC"};
    CScriptedMessageBox m_boxes;
    CTriggerDialog m_dialog{nullptr};
    CFakeDialogView m_view{m_dialog};
};

TEST_F(CTriggerDialogTest, ListsTheTriggersByTheirTextsAndShowsTheFirst)
{
    const CSchedulerTrigger daily = T::Daily({2025, 1, 6}, 22, 0, 2);
    const CSchedulerTrigger once = T::Once({2025, 7, 4}, 6, 15);
    Open({daily, once});
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{CSchedulerTriggerText::Describe(daily).ToUtf8(),
                                                      CSchedulerTriggerText::Describe(once).ToUtf8()}));
    // Opening selects the first line, so the time and the kind page below belong to the daily
    // trigger and not to the one that runs once.
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_LIST), 0);
    EXPECT_EQ(m_dialog.GetDlgItemText(CTriggerDialog::IDC_TIME).ToUtf8(), "22:00");
    EXPECT_EQ(m_dialog.GetShownKind(), CTriggerDialog::KIND_DAILY);
    EXPECT_EQ(m_dialog.GetShownPage(), &Page(CTriggerDialog::KIND_DAILY));
    // The combo offers the four kinds it makes, in this order.
    const auto& kinds = m_dialog.GetControl(CTriggerDialog::IDC_KIND).m_items;
    ASSERT_EQ(kinds.size(), 4u);
    // An entry carries its kind as data, so the code need not take the position in the combo for
    // the kind.
    EXPECT_EQ(kinds[0].nData, CTriggerDialog::KIND_DAILY);
    EXPECT_EQ(kinds[3].nData, CTriggerDialog::KIND_ONCE);
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_KIND), 0);
}

// One row per page: a stored trigger, what its page shows, one change by the user and the
// trigger written for it.
struct CTrigPageCase
{
    const char* pszName;
    CSchedulerTrigger stored;
    int nKind;
    // Control ids with what they must show before the change. The three lists are empty where a
    // case looks only at what is written.
    std::vector<std::pair<UINT, std::string>> texts;
    std::vector<std::pair<UINT, int>> checks;
    std::vector<std::pair<UINT, int>> selections;
    // Plays one action of the user on the shown page, through the helpers above.
    std::function<void(CTriggerPage&)> fnChange;
    // The page's timer that the change starts; 0 when it is written at once.
    UINT nTimer;
    // The complete trigger expected in the store, so a field changed by mistake shows up as well.
    CSchedulerTrigger written;
};

// Works on a copy, so a shared constant can be varied inside a table without being changed itself.
CSchedulerTrigger TrigWith(CSchedulerTrigger trigger, const std::function<void(CSchedulerTrigger&)>& fnChange)
{
    fnChange(trigger);
    return trigger;
}

const CSchedulerTrigger kTrigWeekly = T::Weekly({2025, 1, 6}, 7, 45, 2, T::MON | T::FRI);
// Day n of the month is bit n - 1: 0x10 is bit 4, the 5th, and 0x80000 is bit 19, the 20th.
const CSchedulerTrigger kTrigFifthAndTwentieth = T::MonthlyDate({2025, 1, 1}, 3, 0, 0x10 | 0x80000, T::FEB | T::NOV);
// All twelve month bits are set here, so a case that clears March, bit 2, expects 0xFFF & ~0x4 =
// 0xFFB.
const CSchedulerTrigger kTrigThirdWednesday = T::MonthlyDow({2025, 1, 1}, 23, 5, 3, T::WED, 0xFFF);

// Positions in the combos count from 0: the third week is 2, Wednesday is 2 and Friday 4. In the
// monthly case the 5th becomes the 7th, so 0x10 gives way to 0x40 while 0x80000 stays. A timer of
// 0 marks changes that must be in the store as soon as the event returns.
const CTrigPageCase kTrigPageCases[] = {
    {"DailyEveryThreeDaysStepsToFour", T::Daily({2025, 1, 6}, 22, 0, 3), CTriggerDialog::KIND_DAILY,
     {{CEveryDay::IDC_DAYS, "3"}}, {}, {},
     [](CTriggerPage& page) { TrigStep(page, CEveryDay::IDC_DAYS, 4); }, CEveryDay::IDT_WRITE,
     T::Daily({2025, 1, 6}, 22, 0, 4)},
    {"WeeklyMondayAndFridayGetsSunday", kTrigWeekly, CTriggerDialog::KIND_WEEKLY, {{CEveryWeek::IDC_WEEKS, "2"}},
     {{CEveryWeek::IDC_MONDAY, 1}, {CEveryWeek::IDC_TUESDAY, 0}, {CEveryWeek::IDC_WEDNESDAY, 0},
      {CEveryWeek::IDC_THURSDAY, 0}, {CEveryWeek::IDC_FRIDAY, 1}, {CEveryWeek::IDC_SATURDAY, 0}, {CEveryWeek::IDC_SUNDAY, 0}},
     {}, [](CTriggerPage& page) { TrigClick(page, CEveryWeek::IDC_SUNDAY, 1); }, CEveryWeek::IDT_WRITE,
     T::Weekly({2025, 1, 6}, 7, 45, 2, T::MON | T::FRI | T::SUN)},
    // The 20th cannot be shown: it stays while the 5th becomes the 7th.
    {"MonthlyFifthBecomesSeventhKeepingTheTwentieth", kTrigFifthAndTwentieth, CTriggerDialog::KIND_MONTHLY,
     {{CEveryMonth::IDC_DAY, "5"}},
     {{CEveryMonth::IDC_DAY_MODE, 1}, {CEveryMonth::IDC_WEEK_MODE, 0}, {CEveryMonth::IDC_JANUARY, 0},
      {CEveryMonth::IDC_FEBRUARY, 1}, {CEveryMonth::IDC_NOVEMBER, 1}, {CEveryMonth::IDC_DECEMBER, 0}},
     {}, [](CTriggerPage& page) { TrigStep(page, CEveryMonth::IDC_DAY, 7); }, CEveryMonth::IDT_WRITE,
     T::MonthlyDate({2025, 1, 1}, 3, 0, 0x40 | 0x80000, T::FEB | T::NOV)},
    {"MonthlyThirdWednesdayBecomesThirdFriday", kTrigThirdWednesday, CTriggerDialog::KIND_MONTHLY, {},
     {{CEveryMonth::IDC_DAY_MODE, 0}, {CEveryMonth::IDC_WEEK_MODE, 1}, {CEveryMonth::IDC_MARCH, 1}},
     {{CEveryMonth::IDC_WHICH_WEEK, 2}, {CEveryMonth::IDC_WEEKDAY, 2}},
     [](CTriggerPage& page) { TrigChoose(page, CEveryMonth::IDC_WEEKDAY, 4); }, CEveryMonth::IDT_WRITE,
     T::MonthlyDow({2025, 1, 1}, 23, 5, 3, T::FRI, 0xFFF)},
    {"MonthlyWithoutMarchIsWrittenAtOnce", kTrigThirdWednesday, CTriggerDialog::KIND_MONTHLY, {}, {}, {},
     [](CTriggerPage& page) { TrigClick(page, CEveryMonth::IDC_MARCH, 0); }, 0,
     T::MonthlyDow({2025, 1, 1}, 23, 5, 3, T::WED, 0xFFF & ~0x4)},
    {"MonthlySwitchedToWeekModeIsTheFirstMonday", kTrigFifthAndTwentieth, CTriggerDialog::KIND_MONTHLY, {}, {}, {},
     [](CTriggerPage& page) { TrigClick(page, CEveryMonth::IDC_WEEK_MODE, 1); }, CEveryMonth::IDT_WRITE,
     TrigWith(kTrigFifthAndTwentieth,
              [](CSchedulerTrigger& t) {
                  // The type and its fields change together, because the fields of the kinds share
                  // one place. Week 1 and Monday are what the week mode starts with, and the two
                  // months are carried over from the day mode.
                  t.TriggerType = CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW;
                  t.Type.MonthlyDOW = {1, T::MON, T::FEB | T::NOV};
              })},
    {"OnceMovesToTheNextDayAtOnce", T::Once({2025, 7, 4}, 6, 15), CTriggerDialog::KIND_ONCE,
     {{COnceRun::IDC_DATE, "2025-07-04"}}, {}, {},
     [](CTriggerPage& page) { TrigType(page, COnceRun::IDC_DATE, u"2025-07-05"); }, 0,
     // Only the begin date moves; the end date stays as stored.
     TrigWith(T::Once({2025, 7, 4}, 6, 15), [](CSchedulerTrigger& t) { t.wBeginDay = 5; })},
};

void PrintTo(const CTrigPageCase& test, std::ostream* pStream)
{
    *pStream << test.pszName;
}

class CTriggerPageFillTest : public CTriggerDialogTest, public ::testing::WithParamInterface<CTrigPageCase>
{
};

TEST_P(CTriggerPageFillTest, ShowsTheStoredFieldsAndWritesOnlyTheChangedOne)
{
    const CTrigPageCase& test = GetParam();
    Open({test.stored});
    ASSERT_EQ(m_dialog.GetShownKind(), test.nKind);
    CTriggerPage& page = Page(test.nKind);
    for (const auto& [nId, strText] : test.texts)
        EXPECT_EQ(page.GetDlgItemText(nId).ToUtf8(), strText) << nId;
    for (const auto& [nId, nCheck] : test.checks)
        EXPECT_EQ(page.GetCheck(nId), nCheck) << nId;
    for (const auto& [nId, nIndex] : test.selections)
        EXPECT_EQ(page.GetCurSel(nId), nIndex) << nId;

    test.fnChange(page);
    // A change with a timer must not reach the store early. The timer runs for 250 ms and is fired
    // by hand, after which the write must have happened.
    if (test.nTimer != 0)
    {
        EXPECT_EQ(Stored(0), test.stored) << "written before the timer";
        ASSERT_EQ(TimersOf(page).count(test.nTimer), 1u);
        EXPECT_EQ(TimersOf(page)[test.nTimer], 250u);
        page.OnTimer(test.nTimer);
    }
    const CSchedulerTrigger& written = test.written;
    EXPECT_EQ(Stored(0), written);
    // Nothing may run on after the write: a timer left behind would write the trigger again.
    EXPECT_EQ(RunningTimers(), 0u);
    EXPECT_EQ(ListTexts(), std::vector<std::string>{CSchedulerTriggerText::Describe(written).ToUtf8()});
    // The message is built only when the count differs from 0, so front() is not called on an
    // empty list.
    EXPECT_EQ(m_boxes.GetCount(), 0u) << m_boxes.GetTexts().front();
}

INSTANTIATE_TEST_SUITE_P(Pages, CTriggerPageFillTest, ::testing::ValuesIn(kTrigPageCases),
                         [](const auto& test) { return std::string(test.param.pszName); });

// A new trigger of each kind: begins and ends today, starts at the time shown, and holds the
// kind's first fields; with no kind chosen it runs once.
struct CTrigNewCase
{
    // The position in the kind combo, with -1 for no choice. That case expects the same trigger as
    // position 3.
    int nPosition;
    CSchedulerTrigger expected;
};

void PrintTo(const CTrigNewCase& test, std::ostream* pStream)
{
    *pStream << "combo position " << test.nPosition;
}

class CTriggerNewTest : public CTriggerDialogTest, public ::testing::WithParamInterface<CTrigNewCase>
{
};

TEST_P(CTriggerNewTest, ANewTriggerHoldsItsKindsDefaults)
{
    Open({T::Once({2025, 7, 4}, 6, 15)});
    // The values are stored without reporting a change, so the existing trigger is not edited; New
    // reads the controls when it is pressed.
    m_dialog.StoreText(CTriggerDialog::IDC_TIME, u"21:40");
    m_dialog.StoreCurSel(CTriggerDialog::IDC_KIND, GetParam().nPosition);
    m_dialog.OnCommand(CTriggerDialog::IDC_NEW);
    ASSERT_EQ(m_pManager->GetTriggerCount(kTrigTask), 2);
    // The new trigger goes behind the existing one, and the list selects it, so further edits
    // reach the new one.
    EXPECT_EQ(Stored(1), GetParam().expected);
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_LIST), 1);
}

CSchedulerTrigger TrigWeekAll()
{
    // A new weekly trigger starts with all seven days, as one without a day would be refused.
    return T::Weekly({2025, 6, 2}, 21, 40, 1, CSchedulerTrigger::ALL_DAYS);
}

// The date is the clock's day and 21:40 is the time typed in the test. The monthly case has the
// day bits 1, which is the 1st, in all twelve months.
INSTANTIATE_TEST_SUITE_P(Kinds, CTriggerNewTest,
                         ::testing::Values(CTrigNewCase{0, T::Daily({2025, 6, 2}, 21, 40, 1)}, CTrigNewCase{1, TrigWeekAll()},
                                           CTrigNewCase{2, T::MonthlyDate({2025, 6, 2}, 21, 40, 1, 0xFFF)},
                                           CTrigNewCase{3, T::Once({2025, 6, 2}, 21, 40)},
                                           CTrigNewCase{-1, T::Once({2025, 6, 2}, 21, 40)}));

TEST_F(CTriggerDialogTest, AKindChosenForAnEmptyListMakesATriggerOfThatKind)
{
    // With no trigger to show there is no kind page, and the time edit falls back to the clock's
    // 10:30.
    Open({});
    EXPECT_EQ(m_dialog.GetShownPage(), nullptr);
    EXPECT_EQ(m_dialog.GetDlgItemText(CTriggerDialog::IDC_TIME).ToUtf8(), "10:30");
    TrigChoose(m_dialog, CTriggerDialog::IDC_KIND, 1);
    // The trigger is there without a timer having been fired: for an empty list the choice of a
    // kind adds one at once.
    EXPECT_EQ(AllStored(), std::vector<CSchedulerTrigger>{T::Weekly({2025, 6, 2}, 10, 30, 1, CSchedulerTrigger::ALL_DAYS)});
    EXPECT_EQ(m_dialog.GetShownKind(), CTriggerDialog::KIND_WEEKLY);
    EXPECT_EQ(Page(CTriggerDialog::KIND_WEEKLY).GetCheck(CEveryWeek::IDC_SATURDAY), 1);
}

TEST_F(CTriggerDialogTest, DailyBecomesMonthlyWhenTheKindTimerFiresKeepingWhatThePageDoesNotShow)
{
    // The end date, the repetition and the disabled flag are not on the kind pages, so a change of
    // kind could lose them unnoticed.
    const CSchedulerTrigger daily =
        T::Disabled(T::Repeating(T::Until(T::Daily({2025, 1, 6}, 22, 0, 3), {2025, 12, 31}), 15, 60));
    Open({daily});
    TrigChoose(m_dialog, CTriggerDialog::IDC_KIND, 2);
    EXPECT_EQ(m_dialog.GetShownKind(), CTriggerDialog::KIND_MONTHLY);
    // The monthly page starts from a new monthly trigger's fields, not the daily one's.
    EXPECT_EQ(Page(CTriggerDialog::KIND_MONTHLY).GetDlgItemText(CEveryMonth::IDC_DAY).ToUtf8(), "1");
    EXPECT_EQ(Page(CTriggerDialog::KIND_MONTHLY).GetCheck(CEveryMonth::IDC_DAY_MODE), 1);
    // The page already shows the new kind, but the store keeps the daily trigger until the kind's
    // timer fires.
    EXPECT_EQ(Stored(0), daily);
    ASSERT_EQ(m_view.m_timers.count(CTriggerDialog::IDT_KIND), 1u);
    m_dialog.OnTimer(CTriggerDialog::IDT_KIND);

    // Starting from the old trigger makes the comparison cover the fields that must survive; only
    // the type and the kind's own fields are replaced.
    CSchedulerTrigger expected = daily;
    expected.TriggerType = CSchedulerTrigger::TIME_TRIGGER_MONTHLYDATE;
    expected.Type.MonthlyDate = {1, 0xFFF};
    EXPECT_EQ(Stored(0), expected);
    EXPECT_EQ(Stored(0).rgFlags, CSchedulerTrigger::FLAG_HAS_END_DATE | CSchedulerTrigger::FLAG_DISABLED);
    EXPECT_EQ(RunningTimers(), 0u);
}

TEST_F(CTriggerDialogTest, AnEditOnALaterDayKeepsTheBeginDateAndTheRandomDelay)
{
    CSchedulerTrigger weekly = kTrigWeekly;
    // The page has no control for this value, so it can survive only if the write starts from the
    // stored trigger.
    weekly.wRandomMinutesInterval = 20;
    Open({weekly});
    m_dialog.StoreText(CTriggerDialog::IDC_TIME, u"08:05");
    m_dialog.OnEditChange(CTriggerDialog::IDC_TIME);
    CSchedulerTrigger expected = weekly;
    expected.wStartHour = 8;
    expected.wStartMinute = 5;
    // The trigger begins on 6 January and the clock stands at 2 June. Only a new trigger takes
    // today's date, so an edit leaves the begin alone, and the new time is stored without a timer.
    EXPECT_EQ(Stored(0), expected);
    EXPECT_EQ(Stored(0).wBeginMonth, 1);
}

TEST_F(CTriggerDialogTest, ADateOrTimeThatIsNoneIsRefusedAndNothingIsWritten)
{
    const CSchedulerTrigger once = T::Once({2025, 7, 4}, 6, 15);
    Open({once});
    // Comparing the bytes of all files also catches a rewrite that leaves the triggers looking the
    // same.
    const std::string strBefore = AllFileBytes();
    TrigType(Page(CTriggerDialog::KIND_ONCE), COnceRun::IDC_DATE, u"2025-02-30");
    m_dialog.StoreText(CTriggerDialog::IDC_TIME, u"25:00");
    m_dialog.OnEditChange(CTriggerDialog::IDC_TIME);
    const std::vector<std::string> texts = m_boxes.GetTexts();
    // Each bad entry gets a box of its own that quotes what was typed.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("cannot be written"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("2025-02-30"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("25:00"), std::string::npos) << texts[1];
    EXPECT_EQ(AllFileBytes(), strBefore);
    // The page shows the stored trigger again.
    EXPECT_EQ(Page(CTriggerDialog::KIND_ONCE).GetDlgItemText(COnceRun::IDC_DATE).ToUtf8(), "2025-07-04");
    EXPECT_EQ(m_dialog.GetDlgItemText(CTriggerDialog::IDC_TIME).ToUtf8(), "06:15");
}

TEST_F(CTriggerDialogTest, ARefusedWriteKeepsTheOldLine)
{
    Open({kTrigWeekly});
    const std::vector<std::string> before = ListTexts();
    CTriggerPage& page = Page(CTriggerDialog::KIND_WEEKLY);
    // After the first click Friday is still set, which would be valid. Only the second click
    // leaves no day, and the timer fired once sees that final state.
    TrigClick(page, CEveryWeek::IDC_MONDAY, 0);
    TrigClick(page, CEveryWeek::IDC_FRIDAY, 0);
    page.OnTimer(CEveryWeek::IDT_WRITE);
    ASSERT_EQ(m_boxes.GetCount(), 1u);
    EXPECT_NE(m_boxes.GetTexts()[0].find("No valid day of the week"), std::string::npos) << m_boxes.GetTexts()[0];
    EXPECT_EQ(Stored(0), kTrigWeekly);
    EXPECT_EQ(ListTexts(), before);
    // After the refusal the page is filled from the stored trigger again, so Monday is checked as
    // before.
    EXPECT_EQ(page.GetCheck(CEveryWeek::IDC_MONDAY), 1);
}

// The crontab refuses every write: each way the page changes a task tells the cause the manager
// gives, and the task keeps its triggers.
struct CTrigRefusalCase
{
    const char* pszName;
    // Gets the whole trigger page, as some of the changes are made there and not on a kind page.
    std::function<void(CTriggerDialog&)> fnChange;
};

void PrintTo(const CTrigRefusalCase& test, std::ostream* pStream)
{
    *pStream << test.pszName;
}

class CTriggerRefusalTest : public CTriggerDialogTest, public ::testing::WithParamInterface<CTrigRefusalCase>
{
};

TEST_P(CTriggerRefusalTest, TheManagersCauseIsToldAndTheTriggersStay)
{
    // A task with an application has crontab lines, which every change of a trigger rewrites.
    ASSERT_TRUE(m_pManager->SetApplication(kTrigTask, u"/bin/true", u"/"));
    Open({T::Daily({2025, 1, 6}, 22, 0, 3), kTrigWeekly});
    // Triggers and lines are kept from after Open, to be compared once the write has failed.
    const std::vector<CSchedulerTrigger> before = AllStored();
    const std::vector<std::string> lines = ListTexts();
    // The refusal starts only now, because giving the application and adding the triggers above
    // need writes that succeed.
    m_crontab.FailWritesAfter(0);
    GetParam().fnChange(m_dialog);
    ASSERT_EQ(m_boxes.GetCount(), 1u);
    EXPECT_NE(m_boxes.GetTexts()[0].find("test refusal"), std::string::npos) << m_boxes.GetTexts()[0];
    EXPECT_EQ(AllStored(), before);
    EXPECT_EQ(ListTexts(), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CTriggerRefusalTest,
    ::testing::Values(
        CTrigRefusalCase{"DayWrittenByTheTimer",
                         [](CTriggerDialog& dialog) {
                             // The weekly trigger is the second line, and its page can be used
                             // only after that line has been chosen. Sunday is a real change, so
                             // the timer has something to write.
                             TrigChoose(dialog, CTriggerDialog::IDC_LIST, 1);
                             CTriggerPage& page = dialog.GetPage(CTriggerDialog::KIND_WEEKLY);
                             TrigClick(page, CEveryWeek::IDC_SUNDAY, 1);
                             page.OnTimer(CEveryWeek::IDT_WRITE);
                         }},
        CTrigRefusalCase{"StartTime",
                         [](CTriggerDialog& dialog) {
                             // The start time is written on the edit change itself, so this case
                             // needs no timer.
                             dialog.StoreText(CTriggerDialog::IDC_TIME, u"23:00");
                             dialog.OnEditChange(CTriggerDialog::IDC_TIME);
                         }},
        CTrigRefusalCase{"NewTrigger", [](CTriggerDialog& dialog) { dialog.OnCommand(CTriggerDialog::IDC_NEW); }},
        CTrigRefusalCase{"DeleteTrigger", [](CTriggerDialog& dialog) { dialog.OnCommand(CTriggerDialog::IDC_DELETE); }}),
    [](const auto& test) { return std::string(test.param.pszName); });

TEST_F(CTriggerDialogTest, ATypedValueWaitsUntilTheEditIsLeft)
{
    Open({T::Daily({2025, 1, 6}, 22, 0, 3)});
    CTriggerPage& page = Page(CTriggerDialog::KIND_DAILY);
    // Writing at each key would store 1 on the way to 12. No timer is started either, so a slow
    // typist is not overtaken; leaving the edit is what writes.
    TrigType(page, CEveryDay::IDC_DAYS, u"12");
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 3);
    EXPECT_EQ(RunningTimers(), 0u);
    page.OnKillFocus(CEveryDay::IDC_DAYS);
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 12);
}

TEST_F(CTriggerDialogTest, ATypedValueIsWrittenByTheTaskDialogsOk)
{
    Open({T::Daily({2025, 1, 6}, 22, 0, 3)});
    // The edit is never left here, so the flush itself has to pick up the text. The leading space
    // is accepted, and 9 is stored.
    TrigType(Page(CTriggerDialog::KIND_DAILY), CEveryDay::IDC_DAYS, u" 9");
    EXPECT_TRUE(m_dialog.FlushPendingWrites());
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 9);
}

TEST_F(CTriggerDialogTest, ARefusedFlushKeepsTheTaskDialogOpenWithItsCause)
{
    Open({T::Daily({2025, 1, 6}, 22, 0, 3)});
    // An interval of 721 days is refused, so the flush returns false, which is the sign for the
    // task dialog to stay open.
    TrigType(Page(CTriggerDialog::KIND_DAILY), CEveryDay::IDC_DAYS, u"721");
    EXPECT_FALSE(m_dialog.FlushPendingWrites());
    ASSERT_EQ(m_boxes.GetCount(), 1u);
    EXPECT_EQ(m_boxes.GetTexts()[0].rfind("Cannot set trigger: ", 0), 0u) << m_boxes.GetTexts()[0];
    EXPECT_NE(m_boxes.GetTexts()[0].find("721"), std::string::npos);
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 3);
    // Told once: nothing waits any more.
    EXPECT_TRUE(m_dialog.FlushPendingWrites());
}

TEST_F(CTriggerDialogTest, ChoosingAnotherTriggerWritesThePendingChangeToItsOwnTrigger)
{
    const CSchedulerTrigger second = T::Daily({2025, 1, 6}, 5, 0, 1);
    Open({T::Daily({2025, 1, 6}, 22, 0, 3), second});
    // The step leaves a timer running for the first trigger. Choosing the second line must write
    // the 4 before the selection moves, or it would end up in the wrong trigger.
    TrigStep(Page(CTriggerDialog::KIND_DAILY), CEveryDay::IDC_DAYS, 4);
    TrigChoose(m_dialog, CTriggerDialog::IDC_LIST, 1);
    EXPECT_EQ(Stored(0).Type.Daily.DaysInterval, 4);
    EXPECT_EQ(Stored(1), second);
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_LIST), 1);
    EXPECT_EQ(m_dialog.GetDlgItemText(CTriggerDialog::IDC_TIME).ToUtf8(), "05:00");
    EXPECT_EQ(Page(CTriggerDialog::KIND_DAILY).GetDlgItemText(CEveryDay::IDC_DAYS).ToUtf8(), "1");
    EXPECT_EQ(RunningTimers(), 0u);
}

TEST_F(CTriggerDialogTest, CancelWritesThePendingChangeAndLeavesNoTimer)
{
    Open({T::Daily({2025, 1, 6}, 22, 0, 3), kTrigWeekly});
    TrigChoose(m_dialog, CTriggerDialog::IDC_LIST, 1);
    // Two changes wait one after the other: the weeks on the page's timer, then the kind on the
    // page's own. The second makes the first pointless, so one timer is left and the 3 weeks are
    // not expected in the result.
    TrigStep(Page(CTriggerDialog::KIND_WEEKLY), CEveryWeek::IDC_WEEKS, 3);
    TrigChoose(m_dialog, CTriggerDialog::IDC_KIND, 0);
    EXPECT_EQ(RunningTimers(), 1u) << "the kind's timer replaces the page's";
    // The task dialog's Cancel.
    EXPECT_TRUE(m_dialog.FlushPendingWrites());
    m_dialog.StopTimers();
    EXPECT_EQ(RunningTimers(), 0u);
    // The expected trigger is the weekly one with its type changed and an interval of one day,
    // which is what a new daily trigger starts with.
    CSchedulerTrigger expected = kTrigWeekly;
    expected.TriggerType = CSchedulerTrigger::TIME_TRIGGER_DAILY;
    expected.Type.Daily.DaysInterval = 1;
    EXPECT_EQ(Stored(1), expected);
}

TEST_F(CTriggerDialogTest, AnEventTriggerShowsNoKindAndIsKeptUntilAKindIsChosen)
{
    const CSchedulerTrigger logon = T::Event(CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON);
    Open({logon});
    // The kind is known although the combo has no entry for it: the combo shows no choice, there
    // is no page, and the start time is disabled.
    EXPECT_EQ(m_dialog.GetShownKind(), CTriggerDialog::KIND_AT_LOGON);
    EXPECT_EQ(m_dialog.GetShownPage(), nullptr);
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_KIND), -1);
    EXPECT_FALSE(m_dialog.IsControlEnabled(CTriggerDialog::IDC_TIME));
    // Applying and flushing succeed without writing, so merely opening a task with such a trigger
    // cannot turn it into a timed one.
    EXPECT_TRUE(m_dialog.ApplyTrigger());
    EXPECT_TRUE(m_dialog.FlushPendingWrites());
    EXPECT_EQ(Stored(0), logon);

    TrigChoose(m_dialog, CTriggerDialog::IDC_KIND, 0);
    EXPECT_TRUE(m_dialog.IsControlEnabled(CTriggerDialog::IDC_TIME));
    EXPECT_EQ(Page(CTriggerDialog::KIND_DAILY).GetDlgItemText(CEveryDay::IDC_DAYS).ToUtf8(), "1");
    m_dialog.OnTimer(CTriggerDialog::IDT_KIND);
    // Everything except the type and the interval still comes from the event trigger.
    CSchedulerTrigger expected = logon;
    expected.TriggerType = CSchedulerTrigger::TIME_TRIGGER_DAILY;
    expected.Type.Daily.DaysInterval = 1;
    EXPECT_EQ(Stored(0), expected);
}

TEST_F(CTriggerDialogTest, DeleteSelectsTheLineBefore)
{
    const CSchedulerTrigger first = T::Daily({2025, 1, 6}, 1, 0, 1);
    const CSchedulerTrigger second = T::Daily({2025, 1, 6}, 2, 0, 1);
    const CSchedulerTrigger third = T::Daily({2025, 1, 6}, 3, 0, 1);
    Open({first, second, third});
    // Deleting index 2 selects index 1. Deleting index 0 has no line before it, so the selection
    // stays at 0, now the former second trigger. Deleting the last one leaves no page.
    TrigChoose(m_dialog, CTriggerDialog::IDC_LIST, 2);
    m_dialog.OnCommand(CTriggerDialog::IDC_DELETE);
    EXPECT_EQ(AllStored(), (std::vector<CSchedulerTrigger>{first, second}));
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_LIST), 1);
    EXPECT_EQ(m_dialog.GetDlgItemText(CTriggerDialog::IDC_TIME).ToUtf8(), "02:00");
    TrigChoose(m_dialog, CTriggerDialog::IDC_LIST, 0);
    m_dialog.OnCommand(CTriggerDialog::IDC_DELETE);
    EXPECT_EQ(AllStored(), std::vector<CSchedulerTrigger>{second});
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_LIST), 0);
    m_dialog.OnCommand(CTriggerDialog::IDC_DELETE);
    EXPECT_TRUE(AllStored().empty());
    EXPECT_EQ(m_dialog.GetShownPage(), nullptr);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

TEST_F(CTriggerDialogTest, WithoutAChosenTriggerKindAndAdvancedAskForOne)
{
    Open({kTrigWeekly});
    // A position of -1 takes the selection away, which leaves the kind and the advanced button
    // without a trigger to work on.
    TrigChoose(m_dialog, CTriggerDialog::IDC_LIST, -1);
    TrigChoose(m_dialog, CTriggerDialog::IDC_KIND, 2);
    m_dialog.OnCommand(CTriggerDialog::IDC_ADVANCED);
    EXPECT_EQ(m_boxes.GetTexts(), (std::vector<std::string>{"Select a trigger in the list first.",
                                                             "Select a trigger in the list first."}));
    // The kind just chosen is taken back, so the combo does not show a kind that belongs to no
    // trigger.
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_KIND), -1);
    EXPECT_EQ(Stored(0), kTrigWeekly);
}

TEST_F(CTriggerDialogTest, AdvancedOpensForTheChosenTriggerAndItsLineFollows)
{
    Open({T::Daily({2025, 1, 6}, 22, 0, 3), kTrigWeekly});
    TrigChoose(m_dialog, CTriggerDialog::IDC_LIST, 1);
    // The function stands in for the modal loop: it gives the dialog a view, initialises it, plays
    // the user and returns the last end, or -1 if the dialog never ended.
    m_view.m_fnModal = [](CPmxDialog& dialog) {
        auto& advanced = dynamic_cast<CAdvancedDialog&>(dialog);
        CFakeDialogView view(advanced);
        advanced.OnInitDialog();
        // The date counts only with its box checked, so the box is clicked before the date is
        // entered.
        TrigClick(advanced, CAdvancedDialog::IDC_HAS_END_DATE, 1);
        advanced.StoreText(CAdvancedDialog::IDC_END_DATE, u"2025-12-31");
        advanced.OnCommand(IDOK);
        return view.m_endResults.empty() ? -1 : view.m_endResults.back();
    };
    m_dialog.OnCommand(CTriggerDialog::IDC_ADVANCED);
    const CSchedulerTrigger expected = T::Until(kTrigWeekly, {2025, 12, 31});
    // The advanced dialog writes the trigger itself; afterwards the page renews that line and
    // keeps it selected.
    EXPECT_EQ(Stored(1), expected);
    EXPECT_EQ(ListTexts()[1], CSchedulerTriggerText::Describe(expected).ToUtf8());
    EXPECT_EQ(m_dialog.GetCurSel(CTriggerDialog::IDC_LIST), 1);
}

// The advanced dialog over one stored trigger, opened as the trigger page opens it.
class CAdvancedDialogTest : public CTriggerDialogTest
{
protected:
    void OpenAdvanced(const CSchedulerTrigger& trigger)
    {
        ASSERT_TRUE(m_pManager->AddTrigger(kTrigTask, trigger)) << m_pManager->GetLastErrorText();
        // Index 0 holds because the store starts without triggers, so this is to be called once in
        // a test. The trigger page is not opened at all.
        m_pAdvanced = std::make_unique<CAdvancedDialog>(nullptr, *m_pManager, kTrigTask, 0, trigger);
        m_pAdvancedView = std::make_unique<CFakeDialogView>(*m_pAdvanced);
        m_pAdvanced->OnInitDialog();
    }

    // Declared before its view, so that the view is destroyed first.
    std::unique_ptr<CAdvancedDialog> m_pAdvanced;
    std::unique_ptr<CFakeDialogView> m_pAdvancedView;
};

TEST_F(CAdvancedDialogTest, ShowsTheEndDateAndRepetition)
{
    OpenAdvanced(T::Repeating(T::Until(kTrigWeekly, {2025, 12, 31}), 15, 120));
    CAdvancedDialog& dialog = *m_pAdvanced;
    EXPECT_EQ(dialog.GetCheck(CAdvancedDialog::IDC_HAS_END_DATE), 1);
    EXPECT_TRUE(dialog.IsControlEnabled(CAdvancedDialog::IDC_END_DATE));
    EXPECT_EQ(dialog.GetDlgItemText(CAdvancedDialog::IDC_END_DATE).ToUtf8(), "2025-12-31");
    EXPECT_EQ(dialog.GetCheck(CAdvancedDialog::IDC_REPEAT), 1);
    EXPECT_EQ(dialog.GetDlgItemText(CAdvancedDialog::IDC_INTERVAL).ToUtf8(), "15");
    EXPECT_EQ(dialog.GetDlgItemText(CAdvancedDialog::IDC_DURATION).ToUtf8(), "120");
    EXPECT_EQ(dialog.GetControl(CAdvancedDialog::IDC_DURATION).m_nMax, 10080);
    // The stop at the end is a flag of its own; a repetition alone does not set it.
    EXPECT_EQ(dialog.GetCheck(CAdvancedDialog::IDC_KILL_AT_END), 0);
}

TEST_F(CAdvancedDialogTest, WithoutEndOrRepetitionTheirControlsAreDisabled)
{
    OpenAdvanced(kTrigWeekly);
    EXPECT_EQ(m_pAdvanced->GetCheck(CAdvancedDialog::IDC_HAS_END_DATE), 0);
    EXPECT_FALSE(m_pAdvanced->IsControlEnabled(CAdvancedDialog::IDC_END_DATE));
    for (UINT nId : {CAdvancedDialog::IDC_INTERVAL, CAdvancedDialog::IDC_DURATION, CAdvancedDialog::IDC_KILL_AT_END})
        EXPECT_FALSE(m_pAdvanced->IsControlEnabled(nId)) << nId;
    // Checking the box enables its fields at once, before anything is written.
    TrigClick(*m_pAdvanced, CAdvancedDialog::IDC_REPEAT, 1);
    EXPECT_TRUE(m_pAdvanced->IsControlEnabled(CAdvancedDialog::IDC_DURATION));
}

// One row per way out of the dialog: the stored trigger, what the user does, and the trigger
// stored afterwards (the stored one when refused, with the box's words, and the dialog open).
struct CTrigAdvancedCase
{
    const char* pszName;
    CSchedulerTrigger stored;
    std::function<void(CAdvancedDialog&)> fnChange;
    CSchedulerTrigger expected;
    // Part of the text expected in the box, or null when the dialog must close without one.
    const char* pszBox;
};

void TrigRepeat(CAdvancedDialog& dialog, const char16_t* pszEvery, const char16_t* pszFor)
{
    // The box is checked first, since it enables the two fields typed into afterwards. They are
    // texts, so a case can also enter something that is no number.
    TrigClick(dialog, CAdvancedDialog::IDC_REPEAT, 1);
    TrigType(dialog, CAdvancedDialog::IDC_INTERVAL, pszEvery);
    TrigType(dialog, CAdvancedDialog::IDC_DURATION, pszFor);
}

void TrigEndOn(CAdvancedDialog& dialog, const char16_t* pszDate)
{
    TrigClick(dialog, CAdvancedDialog::IDC_HAS_END_DATE, 1);
    // The date is only stored and not reported, as the dialog reads it when OK is pressed.
    dialog.StoreText(CAdvancedDialog::IDC_END_DATE, pszDate);
}

// Begins on 1 March 2025, so the case that ends on 28 February is one day too early.
const CSchedulerTrigger kTrigDaily = T::Daily({2025, 3, 1}, 22, 0, 1);

// The refused cases expect the trigger as it was: 30 minutes in all cannot hold an interval of 60.
// Clearing the repetition must also clear the stop flag, as the result is compared with the plain
// daily trigger, and the disabled flag must outlive a dialog that does not show it.
const CTrigAdvancedCase kTrigAdvancedCases[] = {
    {"DurationShorterThanInterval", kTrigDaily, [](CAdvancedDialog& d) { TrigRepeat(d, u"60", u"30"); }, kTrigDaily,
     "shorter than its interval"},
    {"EndDateAndStopAtTheEnd", kTrigDaily,
     [](CAdvancedDialog& d) {
         TrigEndOn(d, u"2025-12-31");
         TrigRepeat(d, u"15", u"120");
         TrigClick(d, CAdvancedDialog::IDC_KILL_AT_END, 1);
     },
     TrigWith(T::Repeating(T::Until(kTrigDaily, {2025, 12, 31}), 15, 120),
              [](CSchedulerTrigger& t) { t.rgFlags |= CSchedulerTrigger::FLAG_KILL_AT_DURATION_END; }),
     nullptr},
    {"RepetitionCleared",
     TrigWith(T::Repeating(kTrigDaily, 15, 60),
              [](CSchedulerTrigger& t) { t.rgFlags |= CSchedulerTrigger::FLAG_KILL_AT_DURATION_END; }),
     [](CAdvancedDialog& d) { TrigClick(d, CAdvancedDialog::IDC_REPEAT, 0); }, kTrigDaily, nullptr},
    {"DisabledWithAnEndDate", T::Disabled(kTrigDaily), [](CAdvancedDialog& d) { TrigEndOn(d, u"2025-04-30"); },
     T::Until(T::Disabled(kTrigDaily), {2025, 4, 30}), nullptr},
    {"EndBeforeTheBegin", kTrigDaily, [](CAdvancedDialog& d) { TrigEndOn(d, u"2025-02-28"); }, kTrigDaily,
     "cannot be written"},
    {"IntervalThatIsNoNumber", kTrigDaily, [](CAdvancedDialog& d) { TrigRepeat(d, u"ten", u"30"); }, kTrigDaily,
     "\"ten\""},
};

void PrintTo(const CTrigAdvancedCase& test, std::ostream* pStream)
{
    *pStream << test.pszName;
}

class CAdvancedDialogOkTest : public CAdvancedDialogTest, public ::testing::WithParamInterface<CTrigAdvancedCase>
{
};

TEST_P(CAdvancedDialogOkTest, WritesOnlyEndDateAndRepetition)
{
    const CTrigAdvancedCase& test = GetParam();
    OpenAdvanced(test.stored);
    test.fnChange(*m_pAdvanced);
    m_pAdvanced->OnCommand(IDOK);
    EXPECT_EQ(Stored(0), test.expected);
    if (test.pszBox == nullptr)
    {
        // Success means exactly one end, with IDOK, and no box.
        EXPECT_EQ(m_pAdvancedView->m_endResults, std::vector<int>{IDOK});
        EXPECT_EQ(m_boxes.GetCount(), 0u);
        return;
    }
    // A refusal records no end, so the dialog is still open and the user can correct the entry.
    EXPECT_TRUE(m_pAdvancedView->m_endResults.empty());
    ASSERT_EQ(m_boxes.GetCount(), 1u);
    EXPECT_NE(m_boxes.GetTexts()[0].find(test.pszBox), std::string::npos) << m_boxes.GetTexts()[0];
}

INSTANTIATE_TEST_SUITE_P(Answers, CAdvancedDialogOkTest, ::testing::ValuesIn(kTrigAdvancedCases),
                         [](const auto& test) { return std::string(test.param.pszName); });
} // namespace
