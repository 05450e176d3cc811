/*
 * Drives the database page of the configuration step as a user would and checks both what it shows
 * and what it stores. CDatabaseDialogFixture holds a source, a target and a tree element, and its
 * dialog writes the choices into the target. A test sets the stored state first, calls Load, then
 * plays clicks, slider moves and typed text, each put into the control before the dialog is told.
 * The host counts tree refreshes. Later parts cover type mapping, letter case and the name
 * clean-up, where CCleanUpUser answers the rename prompts from a queue.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableInfo.h"
#include "gui/CScriptedMessageBox.h"
#include "typemap/CZxCoreFieldTypeMapping.h"
#include "gui/CFakeDialogView.h"
#include "gui/config/CPmxConfigDialogDatabase.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "gui/config/IPmxConfigHost.h"
#include "gui/config/IPmxProcessorCountPort.h"
#include "gui/dialogs/CPmxEditNameDlg.h"
#include "gui/dialogs/CPmxEditNamePrompt.h"

namespace
{
using DatabaseDialog = CPmxConfigDialogDatabase;

// A machine of a given number of processors.
class CDatabaseDialogProcessors : public IPmxProcessorCountPort
{
public:
    int GetProcessorCount() const override { return m_nCount; }

    // The dialog reads this through the port, so a test can change it any time before Load. The
    // value matters where the stored thread count is -1, one thread per processor.
    int m_nCount = 4;
};

// Counts the refreshes the dialog asks of the step.
class CDatabaseDialogHost : public IPmxConfigHost
{
public:
    void RefreshTree() override { ++m_nRefreshes; }
    // Selecting an element is accepted and ignored, since these tests watch refreshes only.
    void SelectElement(CPmxStepConfigTreeElement*) override {}

    int m_nRefreshes = 0;
};

// The source and target of a run and the database element over the target, as the step hands
// them to the dialog, with the dialog on a recording view.
class CDatabaseDialogFixture
{
public:
    // The element is added over the target's address, so the dialog edits the very object the test
    // reads afterwards.
    CDatabaseDialogFixture(DBTypes nSource, DBTypes nDestination) : m_source(nSource), m_target(nDestination)
    {
        m_pElement = &m_root.AddChild(CPmxStepConfigTreeElement::TYPE_DATABASE, &m_target, u"sales");
        m_dialog.SetHost(&m_host);
    }

    // Kept apart from the constructor so that a test can fill the target first. It may be called
    // again, and the dialog then shows the target as it is at that moment.
    void Load() { m_dialog.LoadElement(m_pElement, &m_source, &m_target); }

    // What the user does: the box takes the state a click gives, then the dialog hears of it.
    void Click(UINT nId, int nCheck)
    {
        m_dialog.StoreCheck(nId, nCheck);
        m_dialog.OnCommand(nId);
    }
    // A slider applied at a position (the end of a drag, or one key or page move).
    void Apply(UINT nId, int nPos)
    {
        m_dialog.GetControl(nId).m_nPos = nPos;
        m_dialog.OnCommand(nId);
    }

    bool Visible(UINT nId) const { return m_dialog.IsControlVisible(nId) != FALSE; }
    bool Enabled(UINT nId) const { return m_dialog.IsControlEnabled(nId) != FALSE; }
    int Check(UINT nId) const { return m_dialog.GetCheck(nId); }
    std::string Text(UINT nId) const { return m_dialog.GetDlgItemText(nId).ToUtf8(); }
    // The control must exist: the result of FindControl is used without a check.
    int Pos(UINT nId) const { return m_dialog.FindControl(nId)->m_nPos; }

    CTestDatabaseInfo m_source;
    CTestDatabaseInfo m_target;
    CPmxStepConfigTreeElement m_root{0};
    CPmxStepConfigTreeElement* m_pElement;
    CDatabaseDialogProcessors m_processors;
    CDatabaseDialogHost m_host;
    // Members are built in the order they are declared. The dialog takes the address of
    // m_processors and the view takes the dialog, so this order has to stay.
    DatabaseDialog m_dialog{nullptr, &m_processors};
    CFakeDialogView m_view{m_dialog};
};

// One stored state of a run and what the dialog shows for it.
struct CDatabaseLoadCase
{
    const char* pszName;
    DBTypes nSource;
    DBTypes nDestination;
    // The stored count: -1 asks for one thread per processor, and a number above 16 is shown as
    // 16.
    int nThreadsCount;
    // Whether portions are on. In these cases the portion slider shows exactly when this is 1,
    // even beside two threads.
    int bQuant;
    int bWithTriggers;
    int bWithBidirectional;
    // Decides whether the box for closing connections can be used, in the cases where that box
    // shows.
    int bOverwriteDatabase;
    int nProcessors;
    // The thread count shown, and whether the slider, its labels and texts can be used.
    int nShownThreads;
    bool bThreadsEnabled;
    // 2875 and the portion slider beside it.
    bool bQuantVisible;
    // True when one thread is shown or when portions are already stored. Two threads with stored
    // portions keep the box usable, while four threads without them lock it.
    bool bQuantEnabled;
    bool bPortionsVisible;
    bool bBulkVisible;
    bool bCaseVisible;
    // 2891.
    bool bCloseVisible;
    bool bCloseEnabled;
    // 2917, 2919 and 2907; 2918; whether 2907 can be clicked.
    bool bTriggersVisible;
    bool bBidirectionalVisible;
    // Checked only when the trigger controls show. In the other rows the value is not looked at.
    bool bOnlyMasterEnabled;
};

// The shown thread count is the stored one, or the processor count for -1, held to 16 at most: -1
// on 4 processors shows 4, while 40 threads, or -1 on 40 processors, show 16. A DB2 source or a
// trigger replay shows 1 and locks the slider, whatever is stored, so a stored 6 from DB2 still
// shows 1. The closing box appears for a SQL Server database as destination but not for a script.
// Bulk insert and the letter case boxes are hidden for the DB2 script.
TEST(CPmxConfigDialogDatabaseTest, LoadShowsEveryControlForTheRun)
{
    // clang-format off
    const CDatabaseLoadCase kCases[] = {
        {"SQL Server to DB2, one thread per processor on 4", DB_MSSQL, DB_DB2, -1, 0, 0, 0, 0, 4,
         4, true, true, false, false, true, true, false, false, false, false, false},
        {"SQL Server to DB2, 40 threads", DB_MSSQL, DB_DB2, 40, 0, 0, 0, 0, 4,
         16, true, true, false, false, true, true, false, false, false, false, false},
        {"one thread per processor on 40", DB_MSSQL, DB_DB2, -1, 0, 0, 0, 0, 40,
         16, true, true, false, false, true, true, false, false, false, false, false},
        {"DB2 to SQL Server, no threads, overwritten", DB_DB2, DB_MSSQL, 6, 0, 0, 0, 1, 4,
         1, false, true, true, false, true, true, true, true, false, false, false},
        {"DB2 to SQL Server, kept", DB_DB2, DB_MSSQL, 1, 1, 0, 0, 0, 4,
         1, false, true, true, true, true, true, true, false, false, false, false},
        {"DB2 to a DB2 script", DB_DB2, DB_DB2_DUMP, -1, 0, 0, 0, 0, 4,
         1, false, true, true, false, false, false, false, false, false, false, false},
        {"SQL Server to a SQL Server script, three threads", DB_MSSQL, DB_MSSQL_DUMP, 3, 0, 0, 0, 1, 4,
         3, true, true, false, false, true, true, false, false, false, false, false},
        {"SQL Server to SQL Server, portions beside two threads", DB_MSSQL, DB_MSSQL, 2, 1, 0, 0, 0, 8,
         2, true, true, true, true, true, true, true, false, false, false, false},
        {"Azure to SQL Server, one thread with portions", DB_MSSQL_AZURE, DB_MSSQL, 1, 1, 0, 0, 1, 8,
         1, true, true, true, true, true, true, true, true, false, false, false},
        {"triggers replay with one thread", DB_MSSQL, DB_DB2, 4, 0, 1, 0, 0, 4,
         1, false, true, true, false, true, true, false, false, true, false, true},
        {"triggers both ways", DB_MSSQL_AZURE, DB_MSSQL, -1, 0, 1, 1, 1, 4,
         1, false, true, true, false, true, true, true, true, true, true, true},
    };
    // clang-format on
    for (const CDatabaseLoadCase& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        // A new fixture for each row, so no control state or stored value carries over from the
        // row before.
        CDatabaseDialogFixture fixture(c.nSource, c.nDestination);
        CZxDatabaseInfo& target = fixture.m_target;
        target.SetThreadsCount(c.nThreadsCount);
        target.SetQuant(c.bQuant);
        target.SetWithTriggers(c.bWithTriggers);
        target.SetWithBidirectional(c.bWithBidirectional);
        target.SetOverwriteDatabase(c.bOverwriteDatabase);
        fixture.m_processors.m_nCount = c.nProcessors;
        fixture.Load();

        EXPECT_EQ(fixture.Pos(DatabaseDialog::IDC_THREADS_SLIDER), c.nShownThreads);
        EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_THREADS_TEXT), std::to_string(c.nShownThreads));
        // The upper end of the slider is 16 on every machine, also on one with 4 or 40 processors.
        EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_THREADS_MAX_TEXT), "16");
        EXPECT_TRUE(fixture.Visible(DatabaseDialog::IDC_THREADS_SLIDER));
        for (const UINT nId : {DatabaseDialog::IDC_THREADS_SLIDER, DatabaseDialog::IDC_THREADS_LABEL_1,
                               DatabaseDialog::IDC_THREADS_LABEL_2, DatabaseDialog::IDC_THREADS_TEXT,
                               DatabaseDialog::IDC_THREADS_MAX_TEXT})
            EXPECT_EQ(fixture.Enabled(nId), c.bThreadsEnabled) << nId;
        // The limit touches only what is shown: a stored 40 stays 40 while the slider stands at
        // 16, and a stored -1 is not turned into a number.
        EXPECT_EQ(target.GetThreadsCount(), c.nThreadsCount) << "the load stores no thread count";

        EXPECT_EQ(fixture.Visible(DatabaseDialog::IDC_QUANT), c.bQuantVisible);
        EXPECT_EQ(fixture.Enabled(DatabaseDialog::IDC_QUANT), c.bQuantEnabled);
        EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_QUANT), c.bQuant);
        EXPECT_EQ(fixture.Visible(DatabaseDialog::IDC_QUANT_SLIDER), c.bPortionsVisible);
        EXPECT_EQ(fixture.Visible(DatabaseDialog::IDC_QUANT_TEXT), c.bPortionsVisible);
        EXPECT_FALSE(fixture.Visible(DatabaseDialog::IDC_UNUSED_SLIDER));
        EXPECT_FALSE(fixture.Visible(DatabaseDialog::IDC_UNUSED_TEXT));

        EXPECT_EQ(fixture.Visible(DatabaseDialog::IDC_BULK_INSERT), c.bBulkVisible);
        // The test does not set bulk insert, so this is the state a fresh target gives. It holds
        // even in the row where the box is hidden.
        EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_BULK_INSERT), 1);
        for (const UINT nId : {DatabaseDialog::IDC_UPPER_CASE, DatabaseDialog::IDC_LOWER_CASE,
                               DatabaseDialog::IDC_SNAKE_CASE, DatabaseDialog::IDC_CASE_LABEL})
            EXPECT_EQ(fixture.Visible(nId), c.bCaseVisible) << nId;

        EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_OVERWRITE_DATABASE), c.bOverwriteDatabase);
        EXPECT_EQ(fixture.Visible(DatabaseDialog::IDC_CLOSE_CONNECTIONS), c.bCloseVisible);
        // The enabled state means something only while the box is on view, so a hidden one is left
        // unchecked.
        if (c.bCloseVisible)
        {
            EXPECT_EQ(fixture.Enabled(DatabaseDialog::IDC_CLOSE_CONNECTIONS), c.bCloseEnabled);
        }

        for (const UINT nId : {DatabaseDialog::IDC_TRIGGERS_LABEL, DatabaseDialog::IDC_TRIGGER_SYNC,
                               DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER})
            EXPECT_EQ(fixture.Visible(nId), c.bTriggersVisible) << nId;
        EXPECT_EQ(fixture.Visible(DatabaseDialog::IDC_BIDIRECTIONAL), c.bBidirectionalVisible);
        // A new description replays the history; a run without triggers has none to replay.
        EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_TRIGGER_SYNC), c.bWithTriggers);
        // Unlike the thread count, this value may be written by the load: the test never sets it,
        // yet with triggers it reads 1.
        EXPECT_EQ(target.GetCleanHistoryAfterUse(), c.bWithTriggers);
        if (c.bTriggersVisible)
        {
            EXPECT_EQ(fixture.Enabled(DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER), c.bOnlyMasterEnabled);
        }
    }
}

TEST(CPmxConfigDialogDatabaseTest, LoadShowsTheStoredLogsAndCleanUpTexts)
{
    struct CLogCase
    {
        int bLogs;
        int bDiff;
        int bUndiff;
    };
    // Either text log alone, then no logs at all. The last row has to clear and lock both lower
    // boxes, although they are ticked before the load.
    for (const CLogCase& c : {CLogCase{1, 1, 0}, CLogCase{1, 0, 1}, CLogCase{0, 0, 0}})
    {
        SCOPED_TRACE(std::to_string(c.bLogs) + std::to_string(c.bDiff) + std::to_string(c.bUndiff));
        CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
        fixture.m_target.SetCreateLogsEnabled(c.bLogs);
        fixture.m_target.SetCreateDiff(c.bDiff);
        fixture.m_target.SetCreateUndiff(c.bUndiff);
        fixture.m_target.SetGarbageSymbols(u" -");
        fixture.m_target.SetGarbageReplace(u"_");
        // The form's own states, which the stored ones replace.
        fixture.m_dialog.StoreCheck(DatabaseDialog::IDC_CREATE_LOGS, 1 - c.bLogs);
        fixture.m_dialog.StoreCheck(DatabaseDialog::IDC_CREATE_DIFF, 1);
        fixture.m_dialog.StoreCheck(DatabaseDialog::IDC_CREATE_UNDIFF, 1);
        fixture.Load();

        EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_CREATE_LOGS), c.bLogs);
        EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_CREATE_DIFF), c.bDiff);
        EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_CREATE_UNDIFF), c.bUndiff);
        EXPECT_EQ(fixture.Enabled(DatabaseDialog::IDC_CREATE_DIFF), c.bLogs != 0);
        EXPECT_EQ(fixture.Enabled(DatabaseDialog::IDC_CREATE_UNDIFF), c.bLogs != 0);
        // The leading blank is itself a symbol to clean, so the text must come through untrimmed.
        EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_GARBAGE_SYMBOLS), " -");
        EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_GARBAGE_REPLACE), "_");
    }
}
TEST(CPmxConfigDialogDatabaseTest, SeveralThreadsClearQuantAndOneEnablesItAgain)
{
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    fixture.m_target.SetThreadsCount(1);
    fixture.m_target.SetQuant(1);
    fixture.Load();

    // Going from one thread to three switches portions off in the target as well as on the page,
    // and hides the slider and its text.
    fixture.Apply(DatabaseDialog::IDC_THREADS_SLIDER, 3);
    EXPECT_EQ(fixture.m_target.GetThreadsCount(), 3);
    EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_THREADS_TEXT), "3");
    EXPECT_EQ(fixture.m_target.GetQuant(), 0);
    EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_QUANT), 0);
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_QUANT));
    EXPECT_FALSE(fixture.Visible(DatabaseDialog::IDC_QUANT_SLIDER));
    EXPECT_FALSE(fixture.Visible(DatabaseDialog::IDC_QUANT_TEXT));

    fixture.Apply(DatabaseDialog::IDC_THREADS_SLIDER, 1);
    EXPECT_EQ(fixture.m_target.GetThreadsCount(), 1);
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_QUANT));
    // Back at one thread the box can be used again but stays clear. The earlier choice is not
    // remembered, so the user has to tick it anew.
    EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_QUANT), 0);
    EXPECT_EQ(fixture.m_target.GetQuant(), 0);
}

TEST(CPmxConfigDialogDatabaseTest, EveryKeyMoveStoresAsARelease)
{
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    fixture.m_target.SetThreadsCount(1);
    fixture.Load();

    // Right arrow twice, then End past the last mark: each move is applied on its own.
    for (const int nPos : {2, 3})
    {
        fixture.Apply(DatabaseDialog::IDC_THREADS_SLIDER, nPos);
        EXPECT_EQ(fixture.m_target.GetThreadsCount(), nPos);
        EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_THREADS_TEXT), std::to_string(nPos));
    }
    fixture.Apply(DatabaseDialog::IDC_THREADS_SLIDER, 17);
    // Position 17 lies past the end. Both the stored count and the slider itself come back to 16,
    // so the page and the target agree.
    EXPECT_EQ(fixture.m_target.GetThreadsCount(), 16);
    EXPECT_EQ(fixture.Pos(DatabaseDialog::IDC_THREADS_SLIDER), 16);

    fixture.Click(DatabaseDialog::IDC_QUANT, 0);
    // With several threads the portion box is locked, so the slider goes back to 1 before the box
    // is ticked.
    fixture.Apply(DatabaseDialog::IDC_THREADS_SLIDER, 1);
    fixture.Click(DatabaseDialog::IDC_QUANT, 1);
    EXPECT_EQ(fixture.m_target.GetQuant(), 1);
    EXPECT_TRUE(fixture.Visible(DatabaseDialog::IDC_QUANT_SLIDER));
    for (const int nPos : {101, 201, 10000})
    {
        fixture.Apply(DatabaseDialog::IDC_QUANT_SLIDER, nPos);
        // Each position is stored as it stands, with no rounding to a step: 101 stays 101, and
        // 10000 is accepted.
        EXPECT_EQ(fixture.m_target.GetMaxQuant(), nPos);
        EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_QUANT_TEXT), std::to_string(nPos));
    }
}

TEST(CPmxConfigDialogDatabaseTest, TriggerReplayShowsOneThreadAndKeepsTheStoredCount)
{
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_MSSQL);
    fixture.m_target.SetWithTriggers(1);
    fixture.m_target.SetWithBidirectional(1);
    // An explicit 0 counts as a stored answer. Left unset, a run with triggers would load with the
    // replay on, and the slider would stand at 1 instead of the 5 expected below.
    fixture.m_target.SetCleanHistoryAfterUse(0);
    fixture.m_target.SetThreadsCount(5);
    fixture.Load();
    ASSERT_EQ(fixture.Pos(DatabaseDialog::IDC_THREADS_SLIDER), 5);
    // Both-way synchronization depends on the replay, so its box is shown but locked while the
    // replay is off.
    ASSERT_FALSE(fixture.Enabled(DatabaseDialog::IDC_BIDIRECTIONAL));

    fixture.Click(DatabaseDialog::IDC_TRIGGER_SYNC, 1);
    EXPECT_EQ(fixture.m_target.GetCleanHistoryAfterUse(), 1);
    EXPECT_EQ(fixture.Pos(DatabaseDialog::IDC_THREADS_SLIDER), 1);
    EXPECT_EQ(fixture.Text(DatabaseDialog::IDC_THREADS_TEXT), "1");
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_THREADS_SLIDER));
    // The single thread is only displayed. The 5 stays in the target, and that is what lets the
    // slider return to it at the end.
    EXPECT_EQ(fixture.m_target.GetThreadsCount(), 5);
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_BIDIRECTIONAL));
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER));

    fixture.Click(DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER, 1);
    EXPECT_EQ(fixture.m_target.GetUseTriggersOnlyMaster(), 1);
    fixture.Click(DatabaseDialog::IDC_BIDIRECTIONAL, 1);
    EXPECT_EQ(fixture.m_target.GetBidirectionalSync(), 1);
    // The two choices exclude each other: ticking the both-way box clears the only-master value
    // and its box, and locks that box.
    EXPECT_EQ(fixture.m_target.GetUseTriggersOnlyMaster(), 0);
    EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER), 0);
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER));
    fixture.Click(DatabaseDialog::IDC_BIDIRECTIONAL, 0);
    EXPECT_EQ(fixture.m_target.GetBidirectionalSync(), 0);
    // Clearing the both-way box unlocks the only-master box again.
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER));

    // Set once more, so that clearing the replay has something to take down with it.
    fixture.Click(DatabaseDialog::IDC_BIDIRECTIONAL, 1);
    fixture.Click(DatabaseDialog::IDC_TRIGGER_SYNC, 0);
    EXPECT_EQ(fixture.m_target.GetCleanHistoryAfterUse(), 0);
    // Without the replay the both-way choice cannot stand, so it is cleared in the target and on
    // the page, and both dependent boxes are locked.
    EXPECT_EQ(fixture.m_target.GetBidirectionalSync(), 0);
    EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_BIDIRECTIONAL), 0);
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_BIDIRECTIONAL));
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_TRIGGERS_ONLY_MASTER));
    // The slider shows the stored 5 again, read from the target and not from its own last position
    // of 1.
    EXPECT_EQ(fixture.Pos(DatabaseDialog::IDC_THREADS_SLIDER), 5);
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_THREADS_SLIDER));
}

TEST(CPmxConfigDialogDatabaseTest, LogBoxesStoreAndClearingLogsClearsBoth)
{
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    fixture.Load();
    fixture.Click(DatabaseDialog::IDC_CREATE_LOGS, 1);
    EXPECT_EQ(fixture.m_target.GetCreateLogsEnabled(), 1);
    // The two log kinds can be chosen only once logs are on.
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_CREATE_DIFF));
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_CREATE_UNDIFF));
    fixture.Click(DatabaseDialog::IDC_CREATE_DIFF, 1);
    fixture.Click(DatabaseDialog::IDC_CREATE_UNDIFF, 1);
    EXPECT_EQ(fixture.m_target.GetCreateDiff(), 1);
    EXPECT_EQ(fixture.m_target.GetCreateUndiff(), 1);
    // An indeterminate state is no answer.
    fixture.Click(DatabaseDialog::IDC_CREATE_DIFF, 2);
    // State 2 is neither on nor off, so the 1 stored before it must survive.
    EXPECT_EQ(fixture.m_target.GetCreateDiff(), 1);

    fixture.Click(DatabaseDialog::IDC_CREATE_LOGS, 0);
    EXPECT_EQ(fixture.m_target.GetCreateLogsEnabled(), 0);
    // Clearing the logs clears both kinds in the target too. Locking the boxes alone would leave
    // two logs stored that the user could no longer switch off on the page.
    EXPECT_EQ(fixture.m_target.GetCreateDiff(), 0);
    EXPECT_EQ(fixture.m_target.GetCreateUndiff(), 0);
    EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_CREATE_DIFF), 0);
    EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_CREATE_UNDIFF), 0);
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_CREATE_DIFF));
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_CREATE_UNDIFF));
}

TEST(CPmxConfigDialogDatabaseTest, OverwriteReachesEveryTableAndRulesClosingConnections)
{
    CDatabaseDialogFixture fixture(DB_DB2, DB_MSSQL);
    // The pointers are kept because the dialog is given only the target: the tests see through
    // them whether a change reached the tables inside it.
    auto* pOrders = new CTestTableInfo;
    auto* pCustomers = new CTestTableInfo;
    fixture.m_target.AddTable(pOrders);
    fixture.m_target.AddTable(pCustomers);
    fixture.Load();
    ASSERT_FALSE(fixture.Enabled(DatabaseDialog::IDC_CLOSE_CONNECTIONS));

    fixture.Click(DatabaseDialog::IDC_OVERWRITE_DATABASE, 1);
    EXPECT_EQ(fixture.m_target.GetOverwriteDatabase(), 1);
    // The choice for the database is passed down to each table, and the tree is refreshed once for
    // the whole change, not once for each table.
    EXPECT_EQ(pOrders->GetOverwriteTable(), 1);
    EXPECT_EQ(pCustomers->GetOverwriteTable(), 1);
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_CLOSE_CONNECTIONS));
    EXPECT_EQ(fixture.m_host.m_nRefreshes, 1);

    fixture.Click(DatabaseDialog::IDC_CLOSE_CONNECTIONS, 1);
    EXPECT_EQ(fixture.m_target.GetCloseExistingConnections(), 1);
    fixture.Click(DatabaseDialog::IDC_OVERWRITE_DATABASE, 0);
    EXPECT_EQ(fixture.m_target.GetOverwriteDatabase(), 0);
    // Closing connections goes with overwriting, so taking overwriting back must also clear the
    // stored value, the box and its use.
    EXPECT_EQ(fixture.m_target.GetCloseExistingConnections(), 0);
    EXPECT_EQ(fixture.Check(DatabaseDialog::IDC_CLOSE_CONNECTIONS), 0);
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_CLOSE_CONNECTIONS));
}

TEST(CPmxConfigDialogDatabaseTest, CleanUpTextsWaitForEnterLeavingOrTheSave)
{
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    fixture.Load();
    fixture.m_dialog.StoreText(DatabaseDialog::IDC_GARBAGE_SYMBOLS, u" -");
    fixture.m_dialog.OnEditChange(DatabaseDialog::IDC_GARBAGE_SYMBOLS);
    // Typing alone stores nothing. The text waits in the control until Enter, loss of focus or a
    // save.
    EXPECT_TRUE(fixture.m_target.GetGarbageSymbols().IsEmpty());
    // FALSE although Enter did store the text: the return value does not tell whether anything was
    // saved.
    EXPECT_FALSE(fixture.m_dialog.PreTranslateKey(CPmxDialog::VK_RETURN));
    EXPECT_EQ(fixture.m_target.GetGarbageSymbols().ToUtf8(), " -");
    EXPECT_EQ(fixture.m_host.m_nRefreshes, 1);

    fixture.m_dialog.StoreText(DatabaseDialog::IDC_GARBAGE_REPLACE, u"_");
    fixture.m_dialog.OnEditChange(DatabaseDialog::IDC_GARBAGE_REPLACE);
    // A save takes up text that is still waiting, without Enter or a change of focus, and leaves
    // the dialog unmodified.
    EXPECT_TRUE(fixture.m_dialog.SaveChanges(FALSE));
    EXPECT_EQ(fixture.m_target.GetGarbageReplace().ToUtf8(), "_");
    EXPECT_EQ(fixture.m_dialog.GetModified(), 0);

    fixture.m_dialog.StoreText(DatabaseDialog::IDC_GARBAGE_REPLACE, u".");
    fixture.m_dialog.OnEditChange(DatabaseDialog::IDC_GARBAGE_REPLACE);
    // Another control losing the focus does not store the waiting text. Only the edit itself does
    // that, two lines further on.
    fixture.m_dialog.OnKillFocus(DatabaseDialog::IDC_QUANT);
    EXPECT_EQ(fixture.m_target.GetGarbageReplace().ToUtf8(), "_");
    fixture.m_dialog.OnKillFocus(DatabaseDialog::IDC_GARBAGE_REPLACE);
    EXPECT_EQ(fixture.m_target.GetGarbageReplace().ToUtf8(), ".");
}
// Lists the texts of a control's items from top to bottom. The control must exist, as FindControl
// is not checked.
std::vector<std::string> DatabaseDialogItems(const DatabaseDialog& dialog, UINT nId)
{
    std::vector<std::string> items;
    for (const CPmxControlState::CItem& item : dialog.FindControl(nId)->m_items)
        items.push_back(item.strText.ToUtf8());
    return items;
}

// Selects the item of that text as the user would; fails the test when it is not listed.
void SelectDatabaseDialogItem(DatabaseDialog& dialog, UINT nId, const std::string& strText)
{
    const std::vector<std::string> items = DatabaseDialogItems(dialog, nId);
    const auto it = std::find(items.begin(), items.end(), strText);
    // The failed check leaves this helper only. The calling test goes on with the old selection,
    // and its own checks then fail as well.
    ASSERT_NE(it, items.end()) << strText;
    // The position in the list is the selection index. It is stored before OnSelChange, because
    // the dialog looks up its selection when it is told of the change.
    dialog.StoreCurSel(nId, static_cast<int>(it - items.begin()));
    dialog.OnSelChange(nId);
}

// Adds a field with its name, type and ID already set, and returns it so that the test can read
// its type or name after the dialog has worked on the table.
CTestFieldInfo* AddDatabaseDialogField(CTestTableInfo& table, const char16_t* pszName, const char16_t* pszType)
{
    auto* pField = new CTestFieldInfo;
    pField->SetName(pszName);
    pField->SetSQLType(pszType);
    pField->GenerateID();
    table.AddField(pField);
    return pField;
}

TEST(CPmxConfigDialogDatabaseTest, FromTypesListEveryNameOnceInCodeUnitOrder)
{
    for (const DBTypes nKind : {DB_DB2, DB_MSSQL})
    {
        SCOPED_TRACE(static_cast<int>(nKind));
        CDatabaseDialogFixture fixture(DB_MSSQL, nKind);
        fixture.Load();
        ASSERT_NE(fixture.m_dialog.GetTypeMapping(), nullptr);
        // The set drops repeated names and sorts by UTF-16 code unit, which gives the order the
        // list must have.
        std::set<std::u16string> names;
        for (const CString& strName : fixture.m_dialog.GetTypeMapping()->GetCompleteMap())
            names.insert(std::u16string(strName.GetString()));
        std::vector<std::string> expected;
        for (const std::u16string& strName : names)
            expected.push_back(CString(strName.c_str()).ToUtf8());
        EXPECT_EQ(DatabaseDialogItems(fixture.m_dialog, DatabaseDialog::IDC_FROM_TYPE), expected);
        for (const UINT nId : {DatabaseDialog::IDC_FROM_TYPE, DatabaseDialog::IDC_TO_TYPE,
                               DatabaseDialog::IDC_RETYPE_LABEL_1, DatabaseDialog::IDC_RETYPE_LABEL_2,
                               DatabaseDialog::IDC_RETYPE_LABEL_3})
            EXPECT_TRUE(fixture.Visible(nId)) << nId;
        // There is nothing to map to until a type has been chosen on the left.
        EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_TO_TYPE));
    }
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    fixture.Load();
    const std::vector<std::string> items = DatabaseDialogItems(fixture.m_dialog, DatabaseDialog::IDC_FROM_TYPE);
    // Checked first, because the range of four items below would run past the end of a shorter
    // list.
    ASSERT_GE(items.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 4),
              (std::vector<std::string>{"BIGINT", "BLOB", "CHAR", "CLOB"}));
}

TEST(CPmxConfigDialogDatabaseTest, TypeTableIsMadeAgainOnlyForAnotherDestinationKind)
{
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    fixture.Load();
    const CZxCoreFieldTypeMapping* pFirst = fixture.m_dialog.GetTypeMapping();
    fixture.Load();
    // The same pointer after a second load to the same kind shows that the table was kept and not
    // built anew.
    EXPECT_EQ(fixture.m_dialog.GetTypeMapping(), pFirst);

    // The same dialog, a session to SQL Server now.
    CTestDatabaseInfo sqlServer(DB_MSSQL);
    CPmxStepConfigTreeElement root(0);
    CPmxStepConfigTreeElement& element = root.AddChild(CPmxStepConfigTreeElement::TYPE_DATABASE, &sqlServer, u"s");
    fixture.m_dialog.LoadElement(&element, &fixture.m_source, &sqlServer);
    const std::vector<std::string> items = DatabaseDialogItems(fixture.m_dialog, DatabaseDialog::IDC_FROM_TYPE);
    // One name that must be there and one that must be gone: the list was filled again for SQL
    // Server and kept nothing of the DB2 names.
    EXPECT_NE(std::find(items.begin(), items.end(), "NVARCHAR(MAX)"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "INTEGER"), items.end());

    // A kind without a type table hides the group.
    CTestDatabaseInfo excel(DB_EXCEL);
    CPmxStepConfigTreeElement& excelElement = root.AddChild(CPmxStepConfigTreeElement::TYPE_DATABASE, &excel, u"x");
    fixture.m_dialog.LoadElement(&excelElement, &fixture.m_source, &excel);
    // The table of the kind before is let go, so no mapping for SQL Server can be applied to this
    // destination.
    EXPECT_EQ(fixture.m_dialog.GetTypeMapping(), nullptr);
    for (const UINT nId : {DatabaseDialog::IDC_FROM_TYPE, DatabaseDialog::IDC_TO_TYPE,
                           DatabaseDialog::IDC_RETYPE_LABEL_1, DatabaseDialog::IDC_RETYPE_LABEL_2,
                           DatabaseDialog::IDC_RETYPE_LABEL_3})
        EXPECT_FALSE(fixture.Visible(nId)) << nId;
}

TEST(CPmxConfigDialogDatabaseTest, FromTypeWithoutOptionsIsToldAndLeavesNoChoice)
{
    CScriptedMessageBox boxes;
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    fixture.Load();
    // INTEGER comes first because it has targets. The list is then filled and in use, so the next
    // choice has something to clear.
    SelectDatabaseDialogItem(fixture.m_dialog, DatabaseDialog::IDC_FROM_TYPE, "INTEGER");
    EXPECT_TRUE(fixture.Enabled(DatabaseDialog::IDC_TO_TYPE));
    const std::vector<std::string> targets = DatabaseDialogItems(fixture.m_dialog, DatabaseDialog::IDC_TO_TYPE);
    EXPECT_NE(std::find(targets.begin(), targets.end(), "BIGINT"), targets.end());
    EXPECT_EQ(boxes.GetCount(), 0U);

    // DB2 takes a date, a time or a timestamp only as it is.
    SelectDatabaseDialogItem(fixture.m_dialog, DatabaseDialog::IDC_FROM_TYPE, "DATE");
    EXPECT_EQ(boxes.GetTexts(), std::vector<std::string>{"No mapping options for the selected type"});
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_TO_TYPE));
    // The targets offered for INTEGER must not remain, or one of them could be taken for DATE.
    EXPECT_TRUE(DatabaseDialogItems(fixture.m_dialog, DatabaseDialog::IDC_TO_TYPE).empty());
}

// The types are compared whole and without regard to case: INTEGER finds "INTEGER" in one table
// and "integer" in the other, but not SMALLINT. VARCHAR and DECIMAL stay as they are too.
TEST(CPmxConfigDialogDatabaseTest, RetypingReachesEveryFieldOfTheTypeInAnyCaseAndNoOther)
{
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    auto* pOrders = new CTestTableInfo;
    auto* pItems = new CTestTableInfo;
    fixture.m_target.AddTable(pOrders);
    fixture.m_target.AddTable(pItems);
    CTestFieldInfo* pOrderId = AddDatabaseDialogField(*pOrders, u"id", u"INTEGER");
    CTestFieldInfo* pNote = AddDatabaseDialogField(*pOrders, u"note", u"VARCHAR");
    CTestFieldInfo* pQuantity = AddDatabaseDialogField(*pItems, u"quantity", u"integer");
    CTestFieldInfo* pPrice = AddDatabaseDialogField(*pItems, u"price", u"DECIMAL");
    CTestFieldInfo* pSmall = AddDatabaseDialogField(*pItems, u"rank", u"SMALLINT");
    fixture.Load();

    SelectDatabaseDialogItem(fixture.m_dialog, DatabaseDialog::IDC_FROM_TYPE, "INTEGER");
    SelectDatabaseDialogItem(fixture.m_dialog, DatabaseDialog::IDC_TO_TYPE, "BIGINT");

    for (CTestFieldInfo* pField : {pOrderId, pQuantity})
    {
        SCOPED_TRACE(pField->GetName().ToUtf8());
        EXPECT_EQ(pField->GetSQLType().ToUtf8(), "BIGINT");
        // The mapped type is set along with the SQL type, so the two agree after a retype.
        EXPECT_EQ(pField->GetTypeMapped().ToUtf8(), "BIGINT");
    }
    EXPECT_EQ(pNote->GetSQLType().ToUtf8(), "VARCHAR");
    EXPECT_EQ(pPrice->GetSQLType().ToUtf8(), "DECIMAL");
    EXPECT_EQ(pSmall->GetSQLType().ToUtf8(), "SMALLINT");
    // One refresh in all: choosing the type on the left asks for none, and two changed fields in
    // two tables still count as one change.
    EXPECT_EQ(fixture.m_host.m_nRefreshes, 1);
}
// A structure with one object of every kind that takes a letter case.
class CDatabaseDialogCaseFixture : public CDatabaseDialogFixture
{
public:
    // The objects come from the member initializers below, which run before this body, so they are
    // ready to be named and added. Each name is of mixed case without underscores, so upper, lower
    // and snake case give three different results.
    CDatabaseDialogCaseFixture() : CDatabaseDialogFixture(DB_MSSQL, DB_DB2)
    {
        m_pTable->SetName(u"OrderItems");
        m_target.AddTable(m_pTable);
        m_pField->SetName(u"UnitPrice");
        m_pTable->AddField(m_pField);
        m_pIndex->SetName(u"IxOrderItems");
        m_pTable->AddIndex(m_pIndex);
        m_pKey->SetName(u"FkOrder");
        m_pTable->AddForeignKey(m_pKey);
        m_pQuery->SetName(u"BigOrders");
        m_target.AddQuery(m_pQuery);
    }

    // The order is table, field, index, key, query, and the expected lists in the test follow it
    // by position.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CZxObjectInfo* pObject :
             std::vector<const CZxObjectInfo*>{m_pTable, m_pField, m_pIndex, m_pKey, m_pQuery})
            names.push_back(pObject->GetName().ToUtf8());
        return names;
    }

    CTestTableInfo* m_pTable = new CTestTableInfo;
    CTestFieldInfo* m_pField = new CTestFieldInfo;
    CTestIndexInfo* m_pIndex = new CTestIndexInfo;
    CTestForeignKeyInfo* m_pKey = new CTestForeignKeyInfo;
    CTestQueryInfo* m_pQuery = new CTestQueryInfo;
};

TEST(CPmxConfigDialogDatabaseTest, LetterCaseReachesEveryName)
{
    struct CCaseCase
    {
        UINT nBox;
        // The stored code of the case: 1 upper, 2 lower, 3 snake, and 0 once the box is cleared.
        short nCaseState;
        std::vector<std::string> names;
    };
    const CCaseCase kCases[] = {
        {DatabaseDialog::IDC_UPPER_CASE, 1, {"ORDERITEMS", "UNITPRICE", "IXORDERITEMS", "FKORDER", "BIGORDERS"}},
        {DatabaseDialog::IDC_LOWER_CASE, 2, {"orderitems", "unitprice", "ixorderitems", "fkorder", "bigorders"}},
        {DatabaseDialog::IDC_SNAKE_CASE, 3, {"order_items", "unit_price", "ix_order_items", "fk_order", "big_orders"}},
    };
    for (const CCaseCase& c : kCases)
    {
        SCOPED_TRACE(c.nBox);
        CScriptedMessageBox boxes;
        CDatabaseDialogCaseFixture fixture;
        fixture.Load();
        // Another case was chosen before: the new box clears it.
        const UINT nOther = c.nBox == DatabaseDialog::IDC_UPPER_CASE ? DatabaseDialog::IDC_LOWER_CASE
                                                                      : DatabaseDialog::IDC_UPPER_CASE;
        // For snake case this first turns OrderItems into ORDERITEMS. The word border is lost
        // there, so the order_items expected afterwards can come only from the original name.
        fixture.Click(nOther, 1);
        fixture.Click(c.nBox, 1);
        EXPECT_EQ(fixture.m_target.GetCaseState(), c.nCaseState);
        EXPECT_EQ(fixture.Names(), c.names);
        EXPECT_EQ(fixture.Check(nOther), 0);
        EXPECT_EQ(fixture.Check(c.nBox), 1);
        EXPECT_EQ(boxes.GetCount(), 0U);

        // Clearing the box brings back the names as they were at the start, after two changes of
        // case, and not the names of the case chosen first.
        fixture.Click(c.nBox, 0);
        EXPECT_EQ(fixture.m_target.GetCaseState(), 0);
        EXPECT_EQ(fixture.Names(),
                  (std::vector<std::string>{"OrderItems", "UnitPrice", "IxOrderItems", "FkOrder", "BigOrders"}));
    }
}

// Names clash only among siblings, and tables and queries of one database count as such. In upper
// case Orders and ORDERS would become one, so both are kept. In snake case the table OrderItems
// would become order_items, which the query already has.
TEST(CPmxConfigDialogDatabaseTest, SiblingsTheCaseWouldMergeKeepTheirCaseAndAreListed)
{
    CScriptedMessageBox boxes;
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    auto* pOrders = new CTestTableInfo;
    pOrders->SetName(u"Orders");
    auto* pOrdersUpper = new CTestTableInfo;
    pOrdersUpper->SetName(u"ORDERS");
    auto* pItems = new CTestTableInfo;
    pItems->SetName(u"OrderItems");
    auto* pItemsSnake = new CTestQueryInfo;
    pItemsSnake->SetName(u"order_items");
    for (CTestTableInfo* pTable : {pOrders, pOrdersUpper, pItems})
        fixture.m_target.AddTable(pTable);
    fixture.m_target.AddQuery(pItemsSnake);
    // Fields of one name in two tables are no siblings.
    AddDatabaseDialogField(*pOrders, u"Id", u"INTEGER");
    AddDatabaseDialogField(*pItems, u"ID", u"INTEGER");
    fixture.Load();

    fixture.Click(DatabaseDialog::IDC_UPPER_CASE, 1);
    EXPECT_EQ(pOrders->GetName().ToUtf8(), "Orders");
    EXPECT_EQ(pOrdersUpper->GetName().ToUtf8(), "ORDERS");
    // The clash holds back only the pair concerned. The other table and the query still change.
    EXPECT_EQ(pItems->GetName().ToUtf8(), "ORDERITEMS");
    EXPECT_EQ(pItemsSnake->GetName().ToUtf8(), "ORDER_ITEMS");
    // The field changes although its table kept its name, so each level is judged for itself.
    EXPECT_EQ(pOrders->GetFieldInfos().GetHead()->GetName().ToUtf8(), "ID");
    EXPECT_EQ(boxes.GetTexts(),
              std::vector<std::string>{"These names keep their letter case, since the new case would give each "
                                       "pair one name:\n\"Orders\" and \"ORDERS\""});

    // Back to the original names before the next case, with no message of its own: the second box
    // counted below is already the one for snake case.
    fixture.Click(DatabaseDialog::IDC_UPPER_CASE, 0);
    EXPECT_EQ(pItems->GetName().ToUtf8(), "OrderItems");
    fixture.Click(DatabaseDialog::IDC_SNAKE_CASE, 1);
    EXPECT_EQ(pOrders->GetName().ToUtf8(), "orders");
    EXPECT_EQ(pItems->GetName().ToUtf8(), "OrderItems");
    // The query already has the snake form, so keeping its name and changing it would look the
    // same. The table's name is what shows the clash.
    EXPECT_EQ(pItemsSnake->GetName().ToUtf8(), "order_items");
    ASSERT_EQ(boxes.GetCount(), 2U);
    EXPECT_NE(boxes.GetTexts()[1].find("\"OrderItems\" and \"order_items\""), std::string::npos);
}
// The user at the rename prompts of a clean-up: each answer may type a name first, then clicks.
struct CCleanUpAnswer
{
    // Null means nothing is typed and the proposal stands. An empty text is different: the user
    // has cleared the name.
    const char16_t* pszTyped;
    UINT nButton;
};

// Answers the prompts from a script and records what each offered and how it ended.
class CCleanUpUser
{
public:
    // The lambda holds this object and the dialog gets the address of m_prompt, so the user must
    // stay in place for as long as the fixture may open prompts.
    explicit CCleanUpUser(CDatabaseDialogFixture& fixture)
    {
        fixture.m_view.m_fnModal = [this](CPmxDialog& dialog) { return Answer(dialog); };
        fixture.m_dialog.SetRenamePrompt(&m_prompt);
    }

    CPmxEditNamePrompt m_prompt;

    std::deque<CCleanUpAnswer> m_answers;
    // The proposal each prompt showed.
    std::vector<std::string> m_offered;
    // For each answer: whether the prompt stayed open, and the name and focus it showed then.
    std::vector<bool> m_stayedOpen;
    std::vector<std::string> m_shownAfter;
    std::vector<std::vector<UINT>> m_focusAfter;

private:
    // Plays one prompt from opening to closing and returns its result. One prompt can use up
    // several answers, since a refused name leaves it open, and the answers left over go to the
    // next prompt.
    int Answer(CPmxDialog& dialog)
    {
        CFakeDialogView view(dialog);
        dialog.OnInitDialog();
        // Read before an answer is played, so this is the proposal and not something typed.
        m_offered.push_back(dialog.GetDlgItemText(CPmxEditNameDlg::IDC_NAME).ToUtf8());
        while (!m_answers.empty())
        {
            const CCleanUpAnswer answer = m_answers.front();
            m_answers.pop_front();
            if (answer.pszTyped != nullptr)
            {
                dialog.StoreText(CPmxEditNameDlg::IDC_NAME, answer.pszTyped);
                // The dialog must hear of the change, as it would from a keyboard. Setting the
                // text alone would leave it unaware of the new name.
                dialog.OnEditChange(CPmxEditNameDlg::IDC_NAME);
            }
            // Emptied before the click, so what is recorded afterwards is the focus this click
            // caused.
            view.m_focus.clear();
            dialog.OnCommand(answer.nButton);
            // A closed prompt has left an end result in its view. None means that the click was
            // refused.
            m_stayedOpen.push_back(view.m_endResults.empty());
            m_shownAfter.push_back(dialog.GetDlgItemText(CPmxEditNameDlg::IDC_NAME).ToUtf8());
            m_focusAfter.push_back(view.m_focus);
            if (!view.m_endResults.empty())
                return view.m_endResults.back();
        }
        // When the answers run out the prompt is cancelled, so a test with too few of them ends
        // with a wrong result instead of waiting.
        return IDCANCEL;
    }
};

CTestTableInfo* AddDatabaseDialogTable(CZxDatabaseInfo& database, const char16_t* pszName)
{
    auto* pTable = new CTestTableInfo;
    pTable->SetName(pszName);
    database.AddTable(pTable);
    return pTable;
}

void StartDatabaseDialogCleanUp(CDatabaseDialogFixture& fixture, const char16_t* pszSymbols,
                                const char16_t* pszReplace)
{
    // The load comes after the CCleanUpUser has set its prompt, so the clean-up button is
    // available by the time it is pressed.
    fixture.Load();
    // Typed and not yet saved: the clean-up takes them as they are.
    fixture.m_dialog.StoreText(DatabaseDialog::IDC_GARBAGE_SYMBOLS, pszSymbols);
    fixture.m_dialog.OnEditChange(DatabaseDialog::IDC_GARBAGE_SYMBOLS);
    fixture.m_dialog.StoreText(DatabaseDialog::IDC_GARBAGE_REPLACE, pszReplace);
    fixture.m_dialog.OnEditChange(DatabaseDialog::IDC_GARBAGE_REPLACE);
    // The command follows at once, with no Enter, change of focus or save in between.
    fixture.m_dialog.OnCommand(DatabaseDialog::IDC_CLEAN_NAMES);
}

TEST(CPmxConfigDialogDatabaseTest, CleanUpOffersEachNameUntilOkForAll)
{
    CScriptedMessageBox boxes;
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    CTestTableInfo* pItems = AddDatabaseDialogTable(fixture.m_target, u"Order Items-2");
    CTestFieldInfo* pPrice = AddDatabaseDialogField(*pItems, u"unit price", u"DECIMAL");
    CTestFieldInfo* pCount = AddDatabaseDialogField(*pItems, u"item-count", u"INTEGER");
    CTestFieldInfo* pPlain = AddDatabaseDialogField(*pItems, u"plain", u"INTEGER");
    CTestTableInfo* pCustomers = AddDatabaseDialogTable(fixture.m_target, u"Customer List");
    auto* pQuery = new CTestQueryInfo;
    pQuery->SetName(u"big orders");
    fixture.m_target.AddQuery(pQuery);
    fixture.Load();
    // Loaded once without a prompt on purpose: the button has to stay locked while there is no way
    // to ask the user.
    EXPECT_FALSE(fixture.Enabled(DatabaseDialog::IDC_CLEAN_NAMES)) << "no prompt to ask";
    CCleanUpUser user(fixture);
    // The first prompt is cancelled, the second accepted, and the third accepts itself and
    // everything after it.
    user.m_answers = {{nullptr, IDCANCEL}, {nullptr, IDOK}, {nullptr, CPmxEditNameDlg::IDC_OK_FOR_ALL}};
    StartDatabaseDialogCleanUp(fixture, u" -", u"_");

    // Each symbol is replaced on its own, so "Order Items-2" is offered as Order_Items_2. The
    // field "plain" holds no symbol and is not offered, and after the third answer no further
    // prompt appears.
    EXPECT_EQ(user.m_offered, (std::vector<std::string>{"Order_Items_2", "unit_price", "item_count"}));
    // Cancel skips this one name. The walk goes on to the fields of the same table.
    EXPECT_EQ(pItems->GetName().ToUtf8(), "Order Items-2");
    EXPECT_EQ(pPrice->GetName().ToUtf8(), "unit_price");
    EXPECT_EQ(pCount->GetName().ToUtf8(), "item_count");
    EXPECT_EQ(pPlain->GetName().ToUtf8(), "plain");
    // Renamed without a prompt, under the third answer, as is the query.
    EXPECT_EQ(pCustomers->GetName().ToUtf8(), "Customer_List");
    EXPECT_EQ(pQuery->GetName().ToUtf8(), "big_orders");
    EXPECT_EQ(boxes.GetCount(), 0U);
    // The clean-up also stores the typed symbols, so they need no save of their own.
    EXPECT_EQ(fixture.m_target.GetGarbageSymbols().ToUtf8(), " -");
    EXPECT_GE(fixture.m_host.m_nRefreshes, 1);
}

TEST(CPmxConfigDialogDatabaseTest, CleanUpUnderOkForAllLeavesCollidingAndEmptiedNamesAndListsThem)
{
    CScriptedMessageBox boxes;
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    CTestTableInfo* pFirst = AddDatabaseDialogTable(fixture.m_target, u"x y");
    CTestTableInfo* pDashed = AddDatabaseDialogTable(fixture.m_target, u"Or-ders");
    AddDatabaseDialogTable(fixture.m_target, u"ORDERS");
    CTestFieldInfo* pDash = AddDatabaseDialogField(*pDashed, u"-", u"INTEGER");
    CCleanUpUser user(fixture);
    user.m_answers = {{nullptr, CPmxEditNameDlg::IDC_OK_FOR_ALL}};
    // With an empty replacement the symbols are simply removed: "x y" becomes "xy", "Or-ders"
    // becomes "Orders", and "-" becomes nothing.
    StartDatabaseDialogCleanUp(fixture, u" -", u"");

    EXPECT_EQ(user.m_offered, std::vector<std::string>{"xy"});
    EXPECT_EQ(pFirst->GetName().ToUtf8(), "xy");
    // "Orders" differs from the existing ORDERS only in case, which counts as the same name, so
    // the table keeps its old one.
    EXPECT_EQ(pDashed->GetName().ToUtf8(), "Or-ders");
    EXPECT_EQ(pDash->GetName().ToUtf8(), "-");
    // One box at the end lists the names left alone, each with its reason, in the order they were
    // met. The prompts do not come back for them.
    EXPECT_EQ(boxes.GetTexts(),
              std::vector<std::string>{"These names were left as they were:\n"
                                       "\"Or-ders\": Another object here is named \"ORDERS\".\n"
                                       "\"-\": The name would be empty."});
}

TEST(CPmxConfigDialogDatabaseTest, PromptRefusesATypedNameAndStaysOpen)
{
    CScriptedMessageBox boxes;
    CDatabaseDialogFixture fixture(DB_MSSQL, DB_DB2);
    CTestTableInfo* pItems = AddDatabaseDialogTable(fixture.m_target, u"Order Items");
    AddDatabaseDialogTable(fixture.m_target, u"orders");
    CCleanUpUser user(fixture);
    // Two refused answers and one accepted, all for the same prompt: a name taken in another case,
    // an empty name, and a free one.
    user.m_answers = {{u"ORDERS", IDOK}, {u"", CPmxEditNameDlg::IDC_OK_FOR_ALL}, {u"OrderLines", IDOK}};
    StartDatabaseDialogCleanUp(fixture, u" ", u"_");

    EXPECT_EQ(user.m_stayedOpen, (std::vector<bool>{true, true, false}));
    // After the refusal the field shows the proposal again, not the refused text, and has the
    // focus for another try.
    EXPECT_EQ(user.m_shownAfter[0], "Order_Items");
    EXPECT_EQ(user.m_focusAfter[0], std::vector<UINT>{CPmxEditNameDlg::IDC_NAME});
    // The empty name is refused under "OK for all" just as it would be under OK, and each refusal
    // gives its own message at once.
    EXPECT_EQ(boxes.GetTexts(), (std::vector<std::string>{"Another object here is named \"orders\".",
                                                          "The name would be empty."}));
    // The typed name is taken as it is, in place of the proposal Order_Items.
    EXPECT_EQ(pItems->GetName().ToUtf8(), "OrderLines");
}
} // namespace
