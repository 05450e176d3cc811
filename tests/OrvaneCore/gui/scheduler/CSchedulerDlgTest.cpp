/*
 * Drives the Scheduler step as a user would, but without a window: a test makes tasks through the
 * bench's manager, opens the step over a recording view, stores a control's value and reports the
 * event, then reads cells, notes, message boxes and files. The step has a manager of its own, so
 * the two meet in the task files, run states and crontab file. Another proc folder or dispatcher
 * must be set before Open, because the step takes the ports when it is made. Runs are real
 * processes, so tests poll the run state and TearDown kills what is left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "gui/scheduler/CSessionDialog.h"
#include "gui/scheduler/CShedulerSettingsDialog.h"
#include "gui/scheduler/CWizardDialog.h"
#include "gui/steps/CSchedulerDlg.h"
#include "manager/CSchedulerManager.h"
#include "store/CSchedulerRunStateFile.h"
#include "store/CSchedulerTaskStore.h"
#include "CSchedulerGuiBench.h"

namespace
{
using Column = CTaskInfoCtrl::Column;

// The Scheduler step over the bench: its own manager on the real run states, its view recording
// timers and answering its dialogs through the bench's script.
class CSchedulerDlgTest : public CSchedulerGuiBench
{
protected:
    // Left runs are found through the task files, so they are killed before the base class clears
    // up. The view goes before the step, since it was built on a reference to it.
    void TearDown() override
    {
        StopLeftRuns();
        m_pView.reset();
        m_pStep.reset();
        CSchedulerGuiBench::TearDown();
    }
    // Makes a fresh step over the ports as they are now, so a test that wants other ones calls
    // UseProcRoot first. The old view goes before its step is replaced. The modal script is in
    // place before any command can open a dialog, and OnActivate brings the crontab up to date
    // with the tasks.
    void Open()
    {
        m_pView.reset();
        m_pStep = std::make_unique<CSchedulerDlg>(m_pSettings.get(), nullptr, *m_pPorts);
        m_pView = std::make_unique<CFakeDialogView>(*m_pStep);
        m_pView->m_fnModal = ModalScript();
        m_pStep->OnInitDialog();
        m_pStep->OnActivate();
    }
    CTaskInfoCtrl& List() { return m_pStep->GetTaskList(); }
    std::string Cell(int nRow, Column nColumn) { return List().GetCell(nRow, nColumn).ToUtf8(); }
    // Storing the selection only sets the control's state; OnSelChange is what tells the step, as
    // the window would after a click. Rows count from 0, while the number column counts from 1.
    void Select(int nRow)
    {
        m_pStep->StoreCurSel(CSchedulerDlg::IDC_TASKS, nRow);
        m_pStep->OnSelChange(CSchedulerDlg::IDC_TASKS);
    }
    // The view only records timers, so no refresh comes by itself: a test fires it here once a run
    // has changed state.
    void Tick() { m_pStep->OnTimer(CSchedulerDlg::IDT_REFRESH); }
    std::vector<std::string> Notes()
    {
        std::vector<std::string> notes;
        for (const CString& strLine : m_pStep->GetActionLog().GetLines())
            notes.push_back(strLine.ToUtf8());
        return notes;
    }
    // Tasks named in order, each made a minute after the one before.
    void MakeTasks(const std::vector<const char16_t*>& names)
    {
        for (const char16_t* pszName : names)
        {
            // The clock moves before the task is made, so no two tasks share a creation time:
            // seven names starting from 10:30 are made at 10:31 to 10:37.
            m_clock.m_tNow += 60;
            MakeTask(pszName);
        }
    }
    // Refreshes first, because the tasks may have changed since the manager last read them. An
    // unknown name is reported as a failure that does not stop the test, and gives an empty id.
    CString IdOf(const CString& strName)
    {
        m_pManager->Refresh();
        for (const CSchedulerTask& task : m_pManager->GetTasks())
        {
            if (CSchedulerManager::ToTaskName(task.GetName()) == strName)
                return task.GetId();
        }
        ADD_FAILURE() << "no task " << strName.ToUtf8();
        return CString();
    }
    // Reads through a new store over the tasks folder and not through the step, so the test sees
    // what the run itself has written.
    CSchedulerRunStateFile::CState State(const CString& strId) const
    {
        const CSchedulerTaskStore store(TasksFolder());
        return CSchedulerRunStateFile(store).Read(strId);
    }
    // Waits, bounded, until the run state of the task answers the question.
    bool WaitForState(const CString& strId, const std::function<bool(const CSchedulerRunStateFile::CState&)>& fnDone)
    {
        // The steady clock keeps the limit of 60 seconds right if the wall clock is set meanwhile.
        // The condition is asked before the first sleep, so a state already reached costs no wait.
        const auto tGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fnDone(State(strId)))
        {
            if (std::chrono::steady_clock::now() > tGiveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // The console runner the task scripts start: it waits until it is stopped, and then ends
    // with 3, as the real one does on a stop.
    void WriteWaitingConsole() const
    {
        std::filesystem::create_directories(HomeFolder().ToUtf8());
        const std::string strPath = HomeFolder().ToUtf8() + "Orvane_Cons";
        // A shell runs a trap only after its foreground command has ended, so the sleep goes to
        // the background and is waited for: TERM interrupts the wait, and the trap kills the sleep
        // by $! and exits with 3. Left alone, the script would end with 0 after 600 seconds. The
        // mode set below makes it executable.
        m_folder.WriteBytes(strPath, "#!/bin/sh\ntrap 'kill $! 2>/dev/null; exit 3' TERM\nsleep 600 & wait $!\nexit 0\n");
        ::chmod(strPath.c_str(), 0700);
    }
    // Kills what a failed or unfinished test left running, so that no process outlives its folder.
    // A test without tasks has no tasks folder, and there is nothing to list then.
    void StopLeftRuns()
    {
        const CSchedulerTaskStore store(TasksFolder());
        const CSchedulerRunStateFile runs(store);
        std::vector<CString> unreadable;
        if (!std::filesystem::exists(TasksFolder().ToUtf8()))
            return;
        for (const CSchedulerTaskRecord& record : store.List(unreadable))
        {
            const CSchedulerRunStateFile::CState state = runs.Read(record.strId);
            // The leader's start time goes with the pid because the system reuses pids: the pair
            // tells this run from a later process with the same number.
            if (state.nPid && state.nLeaderStart && runs.IsRunning(state))
            {
                // The whole session is killed and not just its leader, as a task script starts
                // children, such as the console and its sleep.
                for (const pid_t nPid : runs.GetProcesses().SessionMembers(*state.nPid, *state.nLeaderStart))
                    ::kill(nPid, SIGKILL);
            }
        }
    }

    std::unique_ptr<CSchedulerDlg> m_pStep;
    std::unique_ptr<CFakeDialogView> m_pView;
};

// The expected order is neither that of creation nor of the alphabet: the sixth and seventh task
// come first, then the first five. A list that sorted for itself would fail here.
TEST_F(CSchedulerDlgTest, TheListNumbersTheTasksInTheManagersOrder)
{
    MakeTasks({u"A", u"B", u"C", u"D", u"E", u"F", u"G"});
    // The control's text separates its columns with tabs, and the tab inside this comment is
    // expected to come out as a space.
    ASSERT_TRUE(m_pManager->SetComment(u"G", u"weekly\tcopy"));
    ASSERT_TRUE(m_pManager->AddTrigger(u"A", DailyAt(22, 0)));
    Open();
    EXPECT_EQ(m_pStep->GetControl(CSchedulerDlg::IDC_TASKS).m_strText.ToUtf8(), "N\tTask name\tStatus\tComment\tLast run");
    ASSERT_EQ(List().GetRowCount(), 7);
    const char* const names[] = {"F", "G", "A", "B", "C", "D", "E"};
    for (int nRow = 0; nRow < 7; ++nRow)
    {
        EXPECT_EQ(Cell(nRow, CTaskInfoCtrl::COLUMN_NUMBER), std::to_string(nRow + 1));
        EXPECT_EQ(Cell(nRow, CTaskInfoCtrl::COLUMN_NAME), std::string(names[nRow]));
        EXPECT_EQ(Cell(nRow, CTaskInfoCtrl::COLUMN_LAST_RUN), "");
    }
    EXPECT_EQ(Cell(1, CTaskInfoCtrl::COLUMN_COMMENT), "weekly copy");
    // Row 2 is A, the one task with a trigger, and row 0 is F, which has none; neither has run, so
    // the trigger alone makes the difference.
    EXPECT_EQ(Cell(2, CTaskInfoCtrl::COLUMN_STATUS), "Task has not been run");
    EXPECT_EQ(Cell(0, CTaskInfoCtrl::COLUMN_STATUS), "Task has no valid triggers");
    EXPECT_FALSE(m_pStep->IsControlVisible(CSchedulerDlg::IDC_UNUSED));
    // Comparing the whole map proves that the refresh, every 2000 ms, is the only timer. It has to
    // be gone after OnDeactivate, or a hidden step would go on refreshing.
    EXPECT_EQ(m_pView->m_timers, (std::map<UINT, UINT>{{CSchedulerDlg::IDT_REFRESH, 2000}}));
    m_pStep->OnDeactivate();
    EXPECT_TRUE(m_pView->m_timers.empty());
}

TEST_F(CSchedulerDlgTest, RunAndStopReachTheTaskOfTheSelectedRowAndTheListFollows)
{
    // The console must be in the home folder before the run starts, since the task's script starts
    // it from there.
    WriteWaitingConsole();
    MakeTasks({u"A", u"B", u"C", u"D", u"E", u"F", u"G"});
    const CString strId = IdOf(u"A");
    Open();
    // Without a selection nothing starts.
    m_pStep->OnCommand(CSchedulerDlg::IDC_RUN);
    m_pStep->OnCommand(CSchedulerDlg::IDC_STOP);
    EXPECT_FALSE(State(strId).tLastStarted.has_value());

    Select(2);
    m_pStep->OnCommand(CSchedulerDlg::IDC_RUN);
    // The run is another process and records its pid in its own time, so the test waits for the
    // pid before it refreshes the list.
    ASSERT_TRUE(WaitForState(strId, [](const auto& state) { return state.nPid.has_value(); }));
    Tick();
    EXPECT_EQ(Cell(2, CTaskInfoCtrl::COLUMN_NAME), "A");
    EXPECT_EQ(Cell(2, CTaskInfoCtrl::COLUMN_STATUS), "Task is running");
    // The start alone while the run lasts: "2025-06-02 10:31".
    EXPECT_EQ(Cell(2, CTaskInfoCtrl::COLUMN_LAST_RUN).size(), 16U) << Cell(2, CTaskInfoCtrl::COLUMN_LAST_RUN);
    // B, in the next row, keeps its status: the run belongs to the selected task alone.
    EXPECT_EQ(Cell(3, CTaskInfoCtrl::COLUMN_STATUS), "Task has no valid triggers");

    // A running task is not deleted.
    m_box.Answer(IDYES);
    m_pStep->OnCommand(CSchedulerDlg::IDC_DELETE);
    // The first box is the question answered with yes, the second the refusal.
    ASSERT_EQ(m_box.GetCount(), 2U);
    EXPECT_EQ(m_box.GetTexts()[1], "The task could not be deleted.\n\nThe task is running; stop it first.");
    EXPECT_TRUE(m_pManager->TaskExists(u"A"));

    Select(2);
    m_pStep->OnCommand(CSchedulerDlg::IDC_STOP);
    // Stopping is not immediate either: the exit code appears once the console's trap has run, and
    // the 3 comes from there.
    ASSERT_TRUE(WaitForState(strId, [](const auto& state) { return state.nExitCode.has_value(); }));
    EXPECT_EQ(State(strId).nExitCode, 3);
    Tick();
    EXPECT_EQ(Cell(2, CTaskInfoCtrl::COLUMN_STATUS), "Task has no valid triggers");
    const std::string strLastRun = Cell(2, CTaskInfoCtrl::COLUMN_LAST_RUN);
    // The minute of the start is not known beforehand, so the length is compared: 16 characters of
    // date and time and 13 of ", exit code 3" make 29.
    EXPECT_EQ(strLastRun.size(), std::string("2025-06-02 10:31, exit code 3").size()) << strLastRun;
    EXPECT_EQ(strLastRun.substr(16), ", exit code 3");
}

TEST_F(CSchedulerDlgTest, ARunThatCannotStartSaysWhyInTheNotes)
{
    MakeTasks({u"Backup"});
    // The proc folder does not exist, which gives no cron warning, so the one note expected below
    // comes from the failed start.
    UseProcRoot(m_folder.PathText("no-proc/"), m_folder.PathText("missing/Orvane_Sched"));
    Open();
    Select(0);
    m_pStep->OnCommand(CSchedulerDlg::IDC_RUN);
    ASSERT_EQ(Notes().size(), 1U);
    // A search with rfind from position 0 can match only at the start, so this tests the prefix
    // and leaves the system's own reason after it open.
    EXPECT_EQ(Notes()[0].rfind("The task \"Backup\" could not be started: Cannot start the dispatcher " +
                                   m_folder.PathText("missing/Orvane_Sched").ToUtf8(),
                               0),
              0U)
        << Notes()[0];
    EXPECT_FALSE(State(IdOf(u"Backup")).tLastStarted.has_value());
}

TEST_F(CSchedulerDlgTest, DeleteAsksAndRemovesEverythingOfTheTaskOnYes)
{
    MakeTasks({u"Keep", u"Backup"});
    ASSERT_TRUE(m_pManager->AddTrigger(u"Backup", DailyAt(22, 0)));
    ASSERT_TRUE(m_pManager->AddTrigger(u"Keep", DailyAt(21, 0)));
    const CString strId = IdOf(u"Backup");
    const CSchedulerTaskStore store(TasksFolder());
    // A finished run is written by hand, 100 seconds long and with exit code 0, so the state and
    // log files exist without starting a process, and the task does not count as running.
    CSchedulerRunStateFile::CState state;
    state.tLastStarted = m_clock.m_tNow - 3600;
    state.tEnded = m_clock.m_tNow - 3500;
    state.nExitCode = 0;
    CSchedulerRunStateFile(store).Write(strId, state);
    m_folder.WriteBytes(store.GetLogPath(strId).ToUtf8(), "a run\n");
    const std::string strScript = ScriptsFolder().ToUtf8() + "Backup.sh";
    ASSERT_NE(m_crontab.Text().find(strId.ToUtf8()), std::string::npos);
    Open();
    ASSERT_EQ(Cell(1, CTaskInfoCtrl::COLUMN_NAME), "Backup");

    Select(1);
    // The snapshot holds the names and bytes of the data folder's files and the crontab, so
    // answering no is proved to change nothing at all.
    const std::string strBefore = Snapshot();
    m_box.Answer(IDNO);
    m_pStep->OnCommand(CSchedulerDlg::IDC_DELETE);
    ASSERT_EQ(m_box.GetCount(), 1U);
    const CScriptedMessageBox::CBox box = m_box.GetBoxes()[0];
    EXPECT_EQ(box.strText.ToUtf8(), "Delete the task \"Backup\"? Its script, runs and log go with it.");
    EXPECT_EQ(box.strCaption.ToUtf8(), "Morvale x86 for MSSQL & DB2 2.1.5");
    EXPECT_EQ(box.nType, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    EXPECT_EQ(Snapshot(), strBefore);

    Select(1);
    m_box.Answer(IDYES);
    m_pStep->OnCommand(CSchedulerDlg::IDC_DELETE);
    // Two boxes in all are the two questions; a third would be an error told after the yes.
    EXPECT_EQ(m_box.GetCount(), 2U);
    for (const CString& strPath : {store.GetRecordPath(strId), store.GetStatePath(strId), store.GetLogPath(strId)})
        EXPECT_FALSE(std::filesystem::exists(strPath.ToUtf8())) << strPath.ToUtf8();
    EXPECT_FALSE(std::filesystem::exists(strScript));
    EXPECT_EQ(m_crontab.Text().find(strId.ToUtf8()), std::string::npos);
    EXPECT_NE(m_crontab.Text().find(IdOf(u"Keep").ToUtf8()), std::string::npos);
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_EQ(Cell(0, CTaskInfoCtrl::COLUMN_NAME), "Keep");
}

TEST_F(CSchedulerDlgTest, DeletingATaskAlreadyGoneSaysSo)
{
    MakeTasks({u"Backup"});
    Open();
    // The bench's manager deletes the task behind the step's back, and without a timer tick the
    // step still shows the row. The deletion therefore fails only after the question, and the list
    // is then brought up to date.
    ASSERT_TRUE(m_pManager->DeleteTask(u"Backup"));
    Select(0);
    m_box.Answer(IDYES);
    m_pStep->OnCommand(CSchedulerDlg::IDC_DELETE);
    ASSERT_EQ(m_box.GetCount(), 2U);
    EXPECT_EQ(m_box.GetTexts()[1], "The task does not exist any more.");
    EXPECT_EQ(List().GetRowCount(), 0);
}

TEST_F(CSchedulerDlgTest, TheNotesWarnWhenNoCronDaemonIsSeen)
{
    const struct
    {
        const char* pszCase;
        std::vector<std::string> processes;
        std::vector<std::string> notes;
    } cases[] = {
        {"cron", {"init", "cron"}, {}},
        {"no cron", {"init", "bash"}, {"No cron daemon is running: scheduled tasks will not start."}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        // A folder for each case keeps the processes of one from being found in the next.
        const std::filesystem::path root = m_folder.Path(std::string("proc-") + test.pszCase);
        int nPid = 1;
        for (const std::string& strName : test.processes)
        {
            // This is the layout of /proc/<pid>/stat: pid, name, state, parent, group and session
            // are fields 1 to 6, the loop fills 7 to 21 with zeros, and the 100 after it lands in
            // field 22, the start time.
            std::string strStat = std::to_string(nPid) + " (" + strName + ") S 1 1 1";
            for (int nField = 7; nField <= 21; ++nField)
                strStat += " 0";
            strStat += " 100 0 0\n";
            std::filesystem::create_directories(root / std::to_string(nPid));
            m_folder.WriteBytes(root / std::to_string(nPid) / "stat", strStat);
            nPid += 100;
        }
        UseProcRoot(CString(root.string() + "/"));
        Open();
        EXPECT_EQ(Notes(), test.notes);
    }
}

TEST_F(CSchedulerDlgTest, OpeningTheStepPutsBackABlockRemovedByHandOrSaysWhyNot)
{
    MakeTasks({u"Backup"});
    ASSERT_TRUE(m_pManager->AddTrigger(u"Backup", DailyAt(22, 0)));
    const std::string strCrontab = m_crontab.Text();
    m_crontab.SetText("MAILTO=me\n");
    UseProcRoot(m_folder.PathText("no-proc/"));
    Open();
    // The user's own line stays and the tasks' block follows it, byte for byte as it was before.
    EXPECT_EQ(m_crontab.Text(), "MAILTO=me\n" + strCrontab);
    EXPECT_TRUE(Notes().empty());

    // Emptying the crontab gives the step something to put back; with 0 writes allowed that
    // attempt fails, and -1 afterwards lifts the limit again.
    m_crontab.SetText("");
    m_crontab.m_nWritesAllowed = 0;
    m_pStep->OnActivate();
    m_crontab.m_nWritesAllowed = -1;
    ASSERT_EQ(Notes().size(), 1U);
    EXPECT_EQ(Notes()[0].rfind("The crontab could not be brought up to date with the tasks: ", 0), 0U) << Notes()[0];
    EXPECT_NE(Notes()[0].find("crontab: installing new crontab failed"), std::string::npos);
}

TEST_F(CSchedulerDlgTest, AnUnreadableTaskFileIsNamedInTheNotes)
{
    MakeTasks({u"Backup"});
    // One file that cannot be parsed is named in a note, while the good task beside it is still
    // listed.
    m_folder.WriteBytes(TasksFolder().ToUtf8() + "0000.task", "not a task\n");
    UseProcRoot(m_folder.PathText("no-proc/"));
    Open();
    ASSERT_EQ(Notes().size(), 1U);
    EXPECT_EQ(Notes()[0].rfind("Some tasks cannot be shown: ", 0), 0U) << Notes()[0];
    EXPECT_NE(Notes()[0].find("0000.task"), std::string::npos) << Notes()[0];
    EXPECT_EQ(List().GetRowCount(), 1);
}

TEST_F(CSchedulerDlgTest, NewOpensTheEditDialogForTheTaskItMadeThenListsIt)
{
    SaveSession(u"Daily", u"db_Daily", u"script_Daily");
    Open();
    // The users are taken in the order they are queued: this one chooses the session and confirms
    // the wizard, the next gets the edit dialog. A dialog of another type makes the reference cast
    // throw, which fails the test.
    OnNextModal([](CPmxDialog& dialog, CFakeDialogView&) {
        auto& wizard = dynamic_cast<CWizardDialog&>(dialog);
        CSessionDialog& page = wizard.GetSessionPage();
        page.StoreCurSel(CSessionDialog::IDC_SESSION, 0);
        page.OnSelChange(CSessionDialog::IDC_SESSION);
        wizard.OnCommand(CWizardDialog::IDC_OK);
    });
    std::string strEditTitle;
    OnNextModal([&](CPmxDialog& dialog, CFakeDialogView&) {
        strEditTitle = dialog.GetTitle().ToUtf8();
        // Cancelling the edit does not take the task back, as it was made when the first dialog
        // was confirmed.
        dialog.OnCommand(IDCANCEL);
    });
    m_pStep->OnCommand(CSchedulerDlg::IDC_NEW);
    // An empty queue proves that both dialogs opened; a third would have been reported by the
    // modal script.
    EXPECT_TRUE(m_modalUsers.empty());
    EXPECT_EQ(strEditTitle, "Edit task:  [Morvale__Daily]");
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_EQ(Cell(0, CTaskInfoCtrl::COLUMN_NAME), "[Morvale__Daily]");
}

TEST_F(CSchedulerDlgTest, EditOpensTheSelectedTaskAndNothingWithoutASelection)
{
    MakeTasks({u"Backup"});
    Open();
    // No user is queued yet, so a dialog opened here would fail the test.
    m_pStep->OnCommand(CSchedulerDlg::IDC_EDIT);
    std::string strTitle;
    OnNextModal([&](CPmxDialog& dialog, CFakeDialogView&) {
        strTitle = dialog.GetTitle().ToUtf8();
        auto& wizard = dynamic_cast<CWizardDialog&>(dialog);
        wizard.GetSettingsPage().StoreText(CTaskSettingsDialog::IDC_COMMENT, u"edited");
        wizard.OnCommand(CWizardDialog::IDC_OK);
    });
    Select(0);
    // A double click on the row edits it too.
    m_pStep->OnCommand(CSchedulerDlg::IDC_TASKS);
    EXPECT_EQ(strTitle, "Edit task:  Backup");
    EXPECT_EQ(Cell(0, CTaskInfoCtrl::COLUMN_COMMENT), "edited");
}

TEST_F(CSchedulerDlgTest, TheSchedulerSettingsOfferTheOneSkinAndLanguageDisabledAndStoreNothing)
{
    Open();
    const std::filesystem::path settingsFile = ConfigFolder().ToUtf8() + "/Halvern Technologies/Morvale x86 for MSSQL & DB2.conf";
    ASSERT_TRUE(std::filesystem::exists(settingsFile));
    const std::string strSettings = m_folder.ReadBytes(settingsFile);
    OnNextModal([](CPmxDialog& dialog, CFakeDialogView& view) {
        // ASSERT leaves only this lambda, not the test, and is allowed here because the lambda
        // returns nothing.
        ASSERT_EQ(dialog.GetTemplateID(), CShedulerSettingsDialog::IDD);
        for (const auto& [nId, pszEntry] : {std::pair<UINT, const char*>{CShedulerSettingsDialog::IDC_SKIN, "<None>"},
                                            {CShedulerSettingsDialog::IDC_LANGUAGE, "English"}})
        {
            const CPmxControlState& state = dialog.GetControl(nId);
            ASSERT_EQ(state.m_items.size(), 1U);
            EXPECT_EQ(state.m_items[0].strText.ToUtf8(), pszEntry);
            EXPECT_EQ(state.m_nIndex, 0);
            EXPECT_FALSE(state.m_bEnabled);
        }
        dialog.OnOK();
        // The view lives only as long as the modal call, so its result is checked inside.
        EXPECT_EQ(view.m_endResults, std::vector<int>{IDOK});
    });
    m_pStep->OnCommand(CSchedulerDlg::IDC_SETTINGS);
    EXPECT_TRUE(m_modalUsers.empty());
    EXPECT_EQ(m_folder.ReadBytes(settingsFile), strSettings);
}
} // namespace
