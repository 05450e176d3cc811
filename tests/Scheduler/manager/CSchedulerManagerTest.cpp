/*
 * Drives CSchedulerManager end to end against a store in a temporary folder, with a crontab, clock
 * and run state that the tests control. Tasks are made and changed through the manager, and
 * results are checked both through its getters and in the record, script and crontab text it
 * leaves behind. Tests about failures take a snapshot of the stored bytes, make the crontab or the
 * script refuse, and expect the same bytes afterwards. Tests about order and status move the clock
 * or fill in the run state first and then call Refresh, which rebuilds the task list.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "manager/CSchedulerManager.h"
#include "scripts/CSchedulerScript.h"
#include "manager/CSchedulerTaskCreation.h"
#include "store/CSchedulerTaskStatus.h"
#include "../support/CStoreTestFixture.h"

namespace
{
// The login name of the effective user, the one account SetAccount is expected to accept. It is
// empty when the user has no passwd entry, which callers that depend on it assert against.
CString LoginName()
{
    const passwd* pUser = ::getpwuid(::geteuid());
    return pUser != nullptr ? CString(pUser->pw_name) : CString();
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. A failed stat is
// reported and yields 0 from the zeroed struct, so the caller's comparison fails too.
unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Reads the manager's list as it stands and does not refresh it, so a caller decides whether the
// list must be rebuilt first.
std::vector<CString> ListedNames(const CSchedulerManager& manager)
{
    std::vector<CString> names;
    for (const CSchedulerTask& task : manager.GetTasks())
        names.push_back(task.GetName());
    return names;
}
} // namespace

class CSchedulerManagerTest : public CStoreTestFixture
{
};

TEST_F(CSchedulerManagerTest, NamesAreFoundWithOrWithoutJobInAnyCase)
{
    // The name is stored as "Nightly.job"; lookups ignore both case and that suffix, so all the
    // spellings below mean this one task and cannot be created again.
    ASSERT_TRUE(m_pManager->CreateTask(u"Nightly"));
    EXPECT_FALSE(m_pManager->CreateTask(u"NIGHTLY"));
    EXPECT_NE(m_pManager->GetLastErrorText().Find(u"exists already"), -1) << m_pManager->GetLastErrorText();
    EXPECT_FALSE(m_pManager->CreateTask(u"nightly.JOB"));
    EXPECT_TRUE(m_pManager->TaskExists(u"NIGHTLY"));
    EXPECT_TRUE(m_pManager->TaskExists(u"Nightly.job"));
    // A name has to match as a whole; a mere beginning of it finds nothing.
    EXPECT_FALSE(m_pManager->TaskExists(u"Nightl"));

    // The text holds an equals sign and a line break, both of which have a meaning in a record
    // made of Key=value lines, so this also tests that they are escaped and restored.
    ASSERT_TRUE(m_pManager->SetComment(u"nightly.Job", u"copy=all\nrows"));
    EXPECT_EQ(m_pManager->GetComment(u"NIGHTLY"), CString(u"copy=all\nrows"));

    // The checks above ask for a task by name; this one reads the list, which shows the name with
    // its suffix and in the case it was created with.
    m_pManager->Refresh();
    ASSERT_EQ(m_pManager->GetTasks().size(), 1u);
    EXPECT_EQ(m_pManager->GetTasks()[0].GetName(), CString(u"Nightly.job"));

    ASSERT_TRUE(m_pManager->DeleteTask(u"Nightly.job"));
    EXPECT_FALSE(m_pManager->TaskExists(u"Nightly"));
    m_pManager->Refresh();
    EXPECT_TRUE(m_pManager->GetTasks().empty());
}

TEST_F(CSchedulerManagerTest, AMissingTaskFailsEveryOperationWithItsName)
{
    const CString strMissing = u"Missing";
    EXPECT_FALSE(m_pManager->DeleteTask(u"Missing.job"));
    // The message quotes the name without the suffix the caller passed.
    EXPECT_NE(m_pManager->GetLastErrorText().Find(u"\"Missing\""), -1) << m_pManager->GetLastErrorText();
    EXPECT_FALSE(m_pManager->SetComment(strMissing, u"x"));
    EXPECT_FALSE(m_pManager->SetApplication(strMissing, u"/bin/true", u"/"));
    EXPECT_FALSE(m_pManager->AddTrigger(strMissing, DailyAt(22, 0)));
    EXPECT_FALSE(m_pManager->DeleteTrigger(strMissing, 0));
    EXPECT_FALSE(m_pManager->SetFlags(strMissing, 4));
    EXPECT_FALSE(m_pManager->ReplaceTask(strMissing, u"Session", u"/opt/"));
    // Queries about a missing task answer with a neutral value, 0, nothing or an empty text,
    // rather than with a failure of their own.
    EXPECT_EQ(m_pManager->GetTriggerCount(strMissing), 0);
    EXPECT_FALSE(m_pManager->GetTrigger(strMissing, 0).has_value());
    EXPECT_TRUE(m_pManager->GetComment(strMissing).IsEmpty());
    EXPECT_TRUE(m_pManager->GetAccount(strMissing).IsEmpty());
}

TEST_F(CSchedulerManagerTest, TriggersKeepTheirOrderAndEveryField)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"T"));
    // Nearly every field gets a value that differs from the default, so one that is lost on the
    // way to the file and back shows up in the comparison.
    CSchedulerTrigger first = DailyAt(22, 0);
    first.MinutesInterval = 15;
    first.MinutesDuration = 120;
    first.wRandomMinutesInterval = 7;
    first.rgFlags = CSchedulerTrigger::FLAG_HAS_END_DATE | CSchedulerTrigger::FLAG_KILL_AT_DURATION_END;
    first.wEndYear = 2025;
    first.wEndMonth = 12;
    first.wEndDay = 31;
    first.Reserved1 = 3;
    first.Reserved2 = 9;
    // The other kinds' parts are kept too.
    first.Type.Weekly = {2, 0x22};
    // Bit 31 of the day mask stands for no day, since the 31st is bit 30. It must come back all
    // the same, because the store keeps the fields as given.
    first.Type.MonthlyDate = {0x80000001u, 0xFFF};
    first.Type.MonthlyDOW = {5, 0x41, 0x801};
    CSchedulerTrigger second = DailyAt(6, 30);
    second.TriggerType = CSchedulerTrigger::TIME_TRIGGER_WEEKLY;
    // 0x3E sets bits 1 to 5, Monday to Friday.
    second.Type.Weekly = {1, 0x3E};

    ASSERT_TRUE(m_pManager->AddTrigger(u"T", first)) << m_pManager->GetLastErrorText();
    ASSERT_TRUE(m_pManager->AddTrigger(u"T", second)) << m_pManager->GetLastErrorText();
    ASSERT_EQ(m_pManager->GetTriggerCount(u"T"), 2);
    EXPECT_EQ(m_pManager->GetTrigger(u"T", 0), first);
    EXPECT_EQ(m_pManager->GetTrigger(u"T.job", 1), second);
    // At the count: none, without asking the task.
    EXPECT_FALSE(m_pManager->GetTrigger(u"T", 2).has_value());
    EXPECT_FALSE(m_pManager->GetTrigger(u"T", -1).has_value());

    // Replacing the first trigger with the second and then deleting the old second leaves one
    // trigger, which proves that both calls hit the index they were given.
    ASSERT_TRUE(m_pManager->SetTrigger(u"T", 0, second));
    ASSERT_TRUE(m_pManager->DeleteTrigger(u"T", 1));
    EXPECT_EQ(m_pManager->GetTriggerCount(u"T"), 1);
    EXPECT_EQ(m_pManager->GetTrigger(u"T", 0), second);
    // Index 1 was valid before the deletion and now equals the count, so it must be refused for
    // deleting and for replacing.
    EXPECT_FALSE(m_pManager->DeleteTrigger(u"T", 1));
    EXPECT_FALSE(m_pManager->SetTrigger(u"T", 1, first));
}

TEST_F(CSchedulerManagerTest, AnInvalidTriggerIsRefusedAndNothingChanges)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"T"));
    ASSERT_TRUE(m_pManager->AddTrigger(u"T", DailyAt(22, 0)));
    // Two ways to be invalid: a daily interval of 0, which would never move on to a next day, and
    // a year that is no usable date.
    CSchedulerTrigger noDays = DailyAt(22, 0);
    noDays.Type.Daily.DaysInterval = 0;
    CSchedulerTrigger unconverted = DailyAt(22, 0);
    unconverted.wBeginYear = 0xFFFF;
    for (const CSchedulerTrigger& invalid : {noDays, unconverted})
    {
        EXPECT_FALSE(m_pManager->AddTrigger(u"T", invalid));
        EXPECT_NE(m_pManager->GetLastErrorText().Find(u"not valid"), -1) << m_pManager->GetLastErrorText();
        EXPECT_FALSE(m_pManager->SetTrigger(u"T", 0, invalid));
    }
    // The refused calls neither added a trigger nor altered the one at index 0.
    EXPECT_EQ(m_pManager->GetTriggerCount(u"T"), 1);
    EXPECT_EQ(m_pManager->GetTrigger(u"T", 0), DailyAt(22, 0));
}

// Tasks made one a second, A first: the store's order cut into batches of five, the last
// batch first.
TEST_F(CSchedulerManagerTest, TheListHoldsBatchesOfFiveTheLastFirst)
{
    struct CCase
    {
        int nTasks;
        const char16_t* pszExpected;
    };
    // With 7 tasks the creation order ABCDEFG is cut into ABCDE and FG, and putting the last batch
    // first gives FGABCDE. With 12 the batches are ABCDE, FGHIJ and KL, which read KL, FGHIJ,
    // ABCDE. Within a batch the order stays as created, and up to five tasks show no change.
    const CCase cases[] = {
        {1, u"A"},
        {5, u"ABCDE"},
        {6, u"FABCDE"},
        {7, u"FGABCDE"},
        {12, u"KLFGHIJABCDE"},
    };
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.nTasks);
        CTempFolder folder;
        // Must be set before the manager is made, so that its store lies in this case's own
        // folder. The tasks of an earlier case would otherwise be counted in.
        CEnvGuard dataHome("XDG_DATA_HOME", folder.Path("data").string());
        CSchedulerManager manager(m_crontab, m_clock, m_runState, u"/opt/Orvane/Orvane_Sched");
        // Made in turn, with names whose order by name is the reverse, so only the creation
        // time can give the expected order.
        for (int n = 0; n < testCase.nTasks; ++n)
        {
            // One second per task gives them different creation times; without it they would tie
            // and the name would decide.
            ++m_clock.m_tNow;
            CString strName;
            strName.Format(u"%c%c", static_cast<char16_t>(u'A' + n), static_cast<char16_t>(u'z' - n));
            ASSERT_TRUE(manager.CreateTask(strName)) << manager.GetLastErrorText();
        }
        manager.Refresh();
        CString strOrder;
        for (const CSchedulerTask& task : manager.GetTasks())
            strOrder += task.GetName().Left(1);
        EXPECT_EQ(strOrder, CString(testCase.pszExpected));
    }
}

TEST_F(CSchedulerManagerTest, TasksMadeInOneSecondAreListedByNameInAnyCaseThenId)
{
    // The clock stands still, so the creation times are equal and the names decide. They are
    // created in reverse order, and their mixed case would put Charlie before bravo if case
    // counted. Four tasks fit into one batch, so the cutting into fives plays no part.
    for (const char16_t* pszName : {u"delta", u"Charlie", u"bravo", u"Alpha"})
        ASSERT_TRUE(m_pManager->CreateTask(pszName));
    m_pManager->Refresh();
    EXPECT_EQ(ListedNames(*m_pManager),
              (std::vector<CString>{u"Alpha.job", u"bravo.job", u"Charlie.job", u"delta.job"}));
}

TEST_F(CSchedulerManagerTest, SetAccountKeepsTheOtherFlagsAndRefusesAnotherAccount)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"T"));
    // Two flags that have nothing to do with the account; they must survive SetAccount switching
    // its own flag on and off.
    const DWORD dwOthers = CSchedulerTaskRecord::TASK_FLAG_DISABLED | 0x100;
    ASSERT_TRUE(m_pManager->SetFlags(u"T", dwOthers));
    const CString strLogin = LoginName();
    ASSERT_FALSE(strLogin.IsEmpty());

    ASSERT_TRUE(m_pManager->SetAccount(u"T", strLogin, u"secret", TRUE)) << m_pManager->GetLastErrorText();
    // TRUE adds the logged-on flag to the others, and FALSE below takes away just that one.
    EXPECT_EQ(m_pManager->GetFlags(u"T"), dwOthers | CSchedulerTaskRecord::TASK_FLAG_RUN_ONLY_IF_LOGGED_ON);
    EXPECT_EQ(m_pManager->GetAccount(u"T"), strLogin);
    ASSERT_TRUE(m_pManager->SetAccount(u"T", strLogin, u"secret", FALSE));
    EXPECT_EQ(m_pManager->GetFlags(u"T"), dwOthers);

    EXPECT_FALSE(m_pManager->SetAccount(u"T", strLogin + u"x", u"secret", TRUE));
    EXPECT_FALSE(m_pManager->SetAccount(u"T", CString(), CString(), TRUE));
    // After the refusal of an empty account, the message names the login that would have been
    // accepted.
    EXPECT_NE(m_pManager->GetLastErrorText().Find(strLogin), -1) << m_pManager->GetLastErrorText();
    // Both refused calls passed TRUE, so a flag set before the account was checked would show
    // here.
    EXPECT_EQ(m_pManager->GetFlags(u"T"), dwOthers);
    EXPECT_EQ(m_pManager->GetAccount(u"T"), strLogin);
}

TEST_F(CSchedulerManagerTest, NoPasswordReachesAnyFileAndTheModesArePrivate)
{
    const CString strPassword = u"Pa55-w0rd-9f3e";
    // Creates the task together with its script, so the search below covers record, script and
    // crontab changes and not only a bare record.
    const CSchedulerTaskCreation::CResult result =
        CSchedulerTaskCreation::Create(*m_pManager, u"Nightly", u"Copy", m_folder.PathText("program/"));
    ASSERT_TRUE(result.Succeeded()) << result.strReason;
    ASSERT_TRUE(m_pManager->SetAccount(u"Nightly", LoginName(), strPassword, TRUE));
    ASSERT_TRUE(m_pManager->AddTrigger(u"Nightly", DailyAt(22, 0)));
    EXPECT_TRUE(m_pManager->GetAccount(u"Nightly") == LoginName());

    const std::string strAll = AllFileBytes();
    // Finding the task's name first proves that AllFileBytes really read the files; without that,
    // the missing password would prove nothing.
    EXPECT_NE(strAll.find("Nightly"), std::string::npos);
    EXPECT_EQ(strAll.find(strPassword.ToUtf8()), std::string::npos);

    const CString strId = IdOf(u"Nightly");
    EXPECT_EQ(ModeOf(TasksFolder().ToUtf8()), 0700u);
    EXPECT_EQ(ModeOf(ScriptsFolder().ToUtf8()), 0700u);
    // The record is only read and written, so it gets 0600; the script has to be executable and
    // the folders have to be entered, hence 0700 for those.
    EXPECT_EQ(ModeOf((TasksFolder() + strId + u".task").ToUtf8()), 0600u);
    EXPECT_EQ(ModeOf((ScriptsFolder() + u"Nightly.sh").ToUtf8()), 0700u);
}

TEST_F(CSchedulerManagerTest, AChangeStandsOnlyOnceTheCrontabIsWritten)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"T"));
    ASSERT_TRUE(m_pManager->SetComment(u"T", u"before"));
    ASSERT_TRUE(m_pManager->SetApplication(u"T", u"/bin/true", u"/"));
    ASSERT_TRUE(m_pManager->AddTrigger(u"T", DailyAt(22, 0)));
    // Taken after four successful changes. Whatever fails from here on must leave the stored bytes
    // equal to this.
    const std::string strBefore = AllFileBytes();

    // The crontab cannot be read: no change can be known to stand.
    m_crontab.FailReadsAfter(0);
    // A comment appears in no cron line, and yet it fails: a change needs the crontab to be
    // readable even where its own lines stay the same.
    EXPECT_FALSE(m_pManager->SetComment(u"T", u"after"));
    EXPECT_NE(m_pManager->GetLastErrorText().Find(u"Cannot read the crontab"), -1) << m_pManager->GetLastErrorText();
    EXPECT_FALSE(m_pManager->SetAccount(u"T", LoginName(), CString(), TRUE));
    EXPECT_FALSE(m_pManager->CreateTask(u"U"));
    EXPECT_FALSE(m_pManager->DeleteTask(u"T"));
    EXPECT_FALSE(m_pManager->SyncCrontab());
    EXPECT_EQ(AllFileBytes(), strBefore);
    // Lets the reads through again, so the calls below get as far as the write and fail there.
    m_crontab.FailReadsAfter(1000);

    // It cannot be written: the changes of its lines are put back.
    m_crontab.FailWritesAfter(0);
    EXPECT_FALSE(m_pManager->AddTrigger(u"T", DailyAt(6, 0)));
    EXPECT_NE(m_pManager->GetLastErrorText().Find(u"Cannot write the crontab"), -1)
        << m_pManager->GetLastErrorText();
    EXPECT_FALSE(m_pManager->SetTrigger(u"T", 0, DailyAt(6, 0)));
    EXPECT_FALSE(m_pManager->DeleteTrigger(u"T", 0));
    EXPECT_FALSE(m_pManager->SetFlags(u"T", CSchedulerTaskRecord::TASK_FLAG_DISABLED));
    // Taking the application away also takes the task's line out of the crontab, so this change
    // needs a write and has to be undone as well.
    EXPECT_FALSE(m_pManager->SetApplication(u"T", CString(), u"/"));
    EXPECT_FALSE(m_pManager->DeleteTask(u"T"));
    EXPECT_EQ(AllFileBytes(), strBefore);
    // The getters must agree with the restored files: a manager that undid only the file would
    // still answer with the refused values.
    EXPECT_EQ(m_pManager->GetComment(u"T"), CString(u"before"));
    EXPECT_EQ(m_pManager->GetTrigger(u"T", 0), DailyAt(22, 0));
    EXPECT_FALSE(m_pManager->TaskExists(u"U"));
}

TEST_F(CSchedulerManagerTest, EveryChangeRewritesTheCrontabFromTheStore)
{
    const CSchedulerTaskCreation::CResult result =
        CSchedulerTaskCreation::Create(*m_pManager, u"T", u"S", m_folder.PathText("program/"));
    ASSERT_TRUE(result.Succeeded()) << result.strReason;
    ASSERT_TRUE(m_pManager->AddTrigger(u"T", DailyAt(22, 0)));
    const CString strId = IdOf(u"T");
    const std::string strWithLine = m_crontab.Text();
    // The line names the task by its id and the trigger by its index, here 0 for the first one.
    EXPECT_NE(strWithLine.find("fire " + strId.ToUtf8() + " 0"), std::string::npos) << strWithLine;
    // Neither the task's nor the session's name reaches the crontab.
    EXPECT_EQ(strWithLine.find("'T'"), std::string::npos);

    // A crontab emptied by hand is healed from the store.
    CString strError;
    // Written directly to the crontab, behind the manager's back, so the store still holds the
    // task and its trigger.
    ASSERT_TRUE(m_crontab.Write("", strError));
    ASSERT_TRUE(m_pManager->SyncCrontab());
    EXPECT_EQ(m_crontab.Text(), strWithLine);

    ASSERT_TRUE(m_pManager->DeleteTask(u"T"));
    // Deleting the task removes its line in the same step, with no separate SyncCrontab.
    EXPECT_EQ(m_crontab.Text().find(strId.ToUtf8()), std::string::npos);
}

TEST_F(CSchedulerManagerTest, ARunningTaskIsNeitherDeletedNorReplaced)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"T"));
    // Running is decided by the run state, keyed by the task's id, so no process needs to be
    // started.
    m_runState.m_running.insert(IdOf(u"T"));
    EXPECT_FALSE(m_pManager->DeleteTask(u"T.job"));
    EXPECT_EQ(m_pManager->GetLastErrorText(), CString(u"The task is running; stop it first."));
    EXPECT_FALSE(m_pManager->ReplaceTask(u"T", u"S", u"/opt/"));
    EXPECT_EQ(m_pManager->GetLastErrorText(), CString(u"The task is running; stop it first."));
    EXPECT_TRUE(m_pManager->TaskExists(u"T"));
    // The refusal comes before anything is written: the bare task had no script, and a replace
    // that got further would have made one.
    EXPECT_FALSE(std::filesystem::exists((ScriptsFolder() + u"T.sh").ToUtf8()));
}

TEST_F(CSchedulerManagerTest, DeleteRemovesRecordStateLogAndOwnScriptOnly)
{
    const CString strProgram = m_folder.PathText("program/");
    // Create also writes Scripts/Own.sh for this task, which makes that script the task's own,
    // while the second task is made without one.
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"Own", u"S", strProgram).Succeeded());
    ASSERT_TRUE(m_pManager->CreateTask(u"Foreign"));
    const std::filesystem::path foreign = m_folder.Path("foreign.sh");
    m_folder.WriteBytes("foreign.sh", "#!/bin/sh\n");
    ASSERT_TRUE(m_pManager->SetApplication(u"Foreign", CString(foreign.string()), strProgram));
    // A script of this program's folder under another task's name is not the task's own.
    m_folder.WriteBytes("data/Orvane/Scripts/Foreign.sh", "#!/bin/sh\n");
    const CString strOwnId = IdOf(u"Own");
    // These files belong to the task through its id and are planted here, because no run has taken
    // place to write them.
    for (const char16_t* pszExtension : {u".state", u".log"})
        m_folder.WriteBytes((TasksFolder() + strOwnId + pszExtension).ToUtf8(), "x");

    ASSERT_TRUE(m_pManager->DeleteTask(u"Own.job"));
    ASSERT_TRUE(m_pManager->DeleteTask(u"Foreign.job"));

    // The program that the second task ran stays, and so does the script that merely shares its
    // name, because its application pointed elsewhere.
    EXPECT_TRUE(std::filesystem::exists(foreign));
    EXPECT_TRUE(std::filesystem::exists((ScriptsFolder() + u"Foreign.sh").ToUtf8()));
    EXPECT_FALSE(std::filesystem::exists((ScriptsFolder() + u"Own.sh").ToUtf8()));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(TasksFolder().ToUtf8()))
        left.push_back(entry.path().filename().string());
    // Record, state and log of both tasks are gone; the store's lock file is the one thing that
    // remains in the folder.
    EXPECT_EQ(left, std::vector<std::string>{"store.lock"});
}

TEST_F(CSchedulerManagerTest, ReplaceTaskKeepsIdAndRowAndStartsAfresh)
{
    const CString strProgram = m_folder.PathText("program/");
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"A", u"Old session", strProgram).Succeeded());
    // Steps of one second fix the rows as A, B, C.
    ++m_clock.m_tNow;
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"B", u"Other", strProgram).Succeeded());
    ++m_clock.m_tNow;
    ASSERT_TRUE(m_pManager->CreateTask(u"C"));
    ASSERT_TRUE(m_pManager->AddTrigger(u"A", DailyAt(22, 0)));
    ASSERT_TRUE(m_pManager->AddTrigger(u"B", DailyAt(23, 0)));
    ASSERT_TRUE(m_pManager->SetComment(u"A", u"old comment"));
    // Triggers, comment and flags are all set to something other than empty, so that starting
    // afresh is visible in each.
    ASSERT_TRUE(m_pManager->SetFlags(u"A", 0x2004));
    const CString strId = IdOf(u"A");
    const CString strOtherId = IdOf(u"B");
    m_folder.WriteBytes((TasksFolder() + strId + u".state").ToUtf8(), "Started=1\n");
    m_folder.WriteBytes((TasksFolder() + strId + u".log").ToUtf8(), "old run\n");
    const std::string strOtherScript = m_folder.ReadBytes((ScriptsFolder() + u"B.sh").ToUtf8());
    const std::string strOtherRecord = m_folder.ReadBytes((TasksFolder() + strOtherId + u".task").ToUtf8());
    // The comma operator makes Refresh run before the names are read, so the list is current when
    // it is remembered.
    const std::vector<CString> before = (m_pManager->Refresh(), ListedNames(*m_pManager));
    // If the replacement took a new creation time, A would now move behind C and the comparison of
    // the rows would fail.
    ++m_clock.m_tNow;

    const CString strNewProgram = m_folder.PathText("program2/");
    // The name is given in another case and with the suffix, so the replacement uses the same
    // lookup as the other calls.
    ASSERT_TRUE(m_pManager->ReplaceTask(u"a.job", u"New session", strNewProgram)) << m_pManager->GetLastErrorText();

    EXPECT_EQ(IdOf(u"A"), strId);
    // Read without a Refresh: the manager's own list must already be right after the call.
    EXPECT_EQ(ListedNames(*m_pManager), before);
    EXPECT_EQ(m_pManager->GetTriggerCount(u"A"), 0);
    EXPECT_TRUE(m_pManager->GetComment(u"A").IsEmpty());
    EXPECT_EQ(m_pManager->GetFlags(u"A"), 0u);
    EXPECT_EQ(m_pManager->GetTasks().front().GetName(), CString(u"A.job"));
    // The new record runs the script, which keeps its path, and works in the new program folder.
    EXPECT_EQ(m_pManager->GetTasks().front().GetTexts().strApplication, ScriptsFolder() + u"A.sh");
    EXPECT_EQ(m_pManager->GetTasks().front().GetTexts().strWorkingDirectory, strNewProgram);
    EXPECT_EQ(m_folder.ReadBytes((ScriptsFolder() + u"A.sh").ToUtf8()),
              CSchedulerScript::MakeText(u"New session", strNewProgram).ToUtf8());
    // With its triggers gone, A has nothing left for cron, while B's line must still be there.
    EXPECT_EQ(m_crontab.Text().find(strId.ToUtf8()), std::string::npos) << m_crontab.Text();
    EXPECT_NE(m_crontab.Text().find(strOtherId.ToUtf8()), std::string::npos);
    // State and log describe runs of the old task and go with it; otherwise the new one would seem
    // to have been started before.
    EXPECT_FALSE(std::filesystem::exists((TasksFolder() + strId + u".state").ToUtf8()));
    EXPECT_FALSE(std::filesystem::exists((TasksFolder() + strId + u".log").ToUtf8()));
    // B's script and record are compared byte by byte, so even a harmless rewrite with other
    // content would be noticed.
    EXPECT_EQ(m_folder.ReadBytes((ScriptsFolder() + u"B.sh").ToUtf8()), strOtherScript);
    EXPECT_EQ(m_folder.ReadBytes((TasksFolder() + strOtherId + u".task").ToUtf8()), strOtherRecord);
    EXPECT_TRUE(m_pManager->TaskExists(u"C"));
}

TEST_F(CSchedulerManagerTest, AReplaceThatCannotWriteItsScriptOrCrontabChangesNothing)
{
    const CString strProgram = m_folder.PathText("program/");
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"A", u"Old", strProgram).Succeeded());
    ASSERT_TRUE(m_pManager->AddTrigger(u"A", DailyAt(22, 0)));
    // A log lets the snapshot also show whether a failed replacement removed the old task's
    // history too early.
    m_folder.WriteBytes((TasksFolder() + IdOf(u"A") + u".log").ToUtf8(), "old run\n");
    const std::string strBefore = AllFileBytes();

    // The script cannot be replaced: a folder stands where its temporary file would be renamed.
    const std::filesystem::path script = (ScriptsFolder() + u"A.sh").ToUtf8();
    std::filesystem::rename(script, m_folder.Path("saved.sh"));
    std::filesystem::create_directory(script);
    // A file cannot be renamed over a folder, and the content inside keeps the folder from being
    // cleared as an empty one.
    std::filesystem::create_directory(script / "inside");
    EXPECT_FALSE(m_pManager->ReplaceTask(u"A", u"New", strProgram));
    EXPECT_NE(m_pManager->GetLastErrorText().Find(u"script"), -1) << m_pManager->GetLastErrorText();
    // The obstacle goes and the old script returns before the comparison, so any difference left
    // comes from the failed call.
    std::filesystem::remove_all(script);
    std::filesystem::rename(m_folder.Path("saved.sh"), script);
    EXPECT_EQ(AllFileBytes(), strBefore);

    m_crontab.FailWritesAfter(0);
    EXPECT_FALSE(m_pManager->ReplaceTask(u"A", u"New", strProgram));
    // Here the script itself can be written, and the crontab fails afterwards. The old script,
    // record and log must therefore all be back in place.
    EXPECT_EQ(AllFileBytes(), strBefore);
}

TEST_F(CSchedulerManagerTest, AnUnreadableTaskFileIsLeftAloneAndNamedAndAnAbandonedOneGoes)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"Good"));
    const std::string strGarbage = "not a task\n";
    m_folder.WriteBytes("data/Orvane/Tasks/broken.task", strGarbage);
    // A folder whose name ends like a task file cannot be read as one, and must be named in the
    // error like the broken file.
    std::filesystem::create_directory(m_folder.Path("data/Orvane/Tasks/folder.task"));
    // What a writer killed before its rename leaves behind.
    m_folder.WriteBytes("data/Orvane/Tasks/killed.task.Ab12Cd", "Format=1\nId=killed\nName=Half\n");

    m_pManager->Refresh();
    // The readable task is still listed, so one bad file does not empty the list.
    EXPECT_EQ(ListedNames(*m_pManager), std::vector<CString>{u"Good.job"});
    const CString strError = m_pManager->GetLastErrorText();
    EXPECT_NE(strError.Find(u"broken.task"), -1) << strError;
    EXPECT_NE(strError.Find(u"folder.task"), -1) << strError;
    // Changes to other tasks keep working while the unreadable file lies in the store.
    ASSERT_TRUE(m_pManager->SetComment(u"Good", u"still works"));
    EXPECT_EQ(m_folder.ReadBytes("data/Orvane/Tasks/broken.task"), strGarbage);
    // The name goes on after ".task", which marks it as a temporary file. It is removed, whereas
    // the broken file with a proper name stays as it was.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("data/Orvane/Tasks/killed.task.Ab12Cd")));
}

TEST_F(CSchedulerManagerTest, TheStatusIsTheFirstThatHolds)
{
    // The clock of the fixture stands between 2024 and 2030, so the first one-time trigger is in
    // the past and the second still ahead. The start-up trigger has no time that could be
    // computed.
    CSchedulerTrigger startUp = DailyAt(0, 0);
    startUp.TriggerType = CSchedulerTrigger::EVENT_TRIGGER_AT_SYSTEMSTART;
    CSchedulerTrigger spentOnce = DailyAt(8, 0);
    spentOnce.TriggerType = CSchedulerTrigger::TIME_TRIGGER_ONCE;
    spentOnce.wBeginYear = 2024;
    CSchedulerTrigger laterOnce = spentOnce;
    laterOnce.wBeginYear = 2030;
    CSchedulerTrigger disabled = DailyAt(22, 0);
    disabled.rgFlags = CSchedulerTrigger::FLAG_DISABLED;
    struct CCase
    {
        const char16_t* pszName;
        bool bApplication;
        DWORD dwFlags;
        std::vector<CSchedulerTrigger> triggers;
        bool bRunning;
        bool bStarted;
        const char16_t* pszStatus;
    };
    // The rows follow the order in which the status is decided: running, disabled, no application,
    // no valid trigger, no further run, never started, ready. Several rows also meet a later
    // condition, such as the first, which is disabled and has no trigger, to show that the earlier
    // one wins. A start-up trigger alone does not count as valid, and a disabled one counts but
    // gives no run.
    const std::vector<CCase> cases = {
        {u"running though disabled", true, CSchedulerTaskRecord::TASK_FLAG_DISABLED, {}, true, true, u"Task is running"},
        {u"disabled", true, CSchedulerTaskRecord::TASK_FLAG_DISABLED, {DailyAt(22, 0)}, false, true, u"Task has been disabled"},
        {u"no application", false, 0, {DailyAt(22, 0)}, false, false, u"Task is not scheduled"},
        {u"no triggers", true, 0, {}, false, false, u"Task has no valid triggers"},
        {u"start-up only", true, 0, {startUp}, false, false, u"Task has no valid triggers"},
        {u"spent", true, 0, {spentOnce, startUp}, false, true, u"Task has no more runs"},
        {u"disabled trigger", true, 0, {disabled}, false, false, u"Task has no more runs"},
        {u"never run", true, 0, {spentOnce, laterOnce}, false, false, u"Task has not been run"},
        {u"ready", true, 0x2000, {DailyAt(22, 0)}, false, true, u"Task is ready"},
    };
    for (const CCase& testCase : cases)
    {
        ASSERT_TRUE(m_pManager->CreateTask(testCase.pszName));
        if (testCase.bApplication)
        {
            ASSERT_TRUE(m_pManager->SetApplication(testCase.pszName, u"/bin/true", u"/"));
        }
        ASSERT_TRUE(m_pManager->SetFlags(testCase.pszName, testCase.dwFlags));
        for (const CSchedulerTrigger& trigger : testCase.triggers)
            ASSERT_TRUE(m_pManager->AddTrigger(testCase.pszName, trigger)) << m_pManager->GetLastErrorText();
        // The run state is keyed by id, which exists only once the task has been created.
        const CString strId = IdOf(testCase.pszName);
        if (testCase.bRunning)
            m_runState.m_running.insert(strId);
        // A start one hour before the fixture's clock; only the fact that there was one separates
        // "ready" from "has not been run".
        if (testCase.bStarted)
            m_runState.m_started[strId] = m_clock.m_tNow - 3600;
    }
    // One Refresh after all records and run states are in place, so the statuses are worked out
    // from the finished setup.
    m_pManager->Refresh();
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(CString(testCase.pszName).ToUtf8());
        const auto& tasks = m_pManager->GetTasks();
        const auto it = std::find_if(tasks.begin(), tasks.end(), [&](const CSchedulerTask& task) {
            return task.GetName() == CString(testCase.pszName) + u".job";
        });
        // Stops the test when the task is not listed, because the next line would otherwise read
        // through the end iterator.
        ASSERT_NE(it, tasks.end());
        EXPECT_EQ(it->GetStatusText(), CString(testCase.pszStatus));
    }
    // A code that has no text of its own falls back to "Unknown".
    EXPECT_EQ(CSchedulerTaskStatus::GetText(CSchedulerTaskStatus::SCHED_S_TASK_TERMINATED), CString(u"Unknown"));
}
