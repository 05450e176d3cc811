/*
 * Tests how a task is kept on disk: its record as text, the environment saved with it, the state
 * of its last run and the lock on it. The record's round trip stays in memory: FullRecord is
 * written by ToText, cut up by Lines and handed back to FromText. The store tests make tasks
 * through the fixture's manager, take the id from IdOf and then use that manager's store directly.
 * Running and locking depend on live processes, so those tests fork children and wait for them.
 */
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "CEnvGuard.h"
#include "CSchedulerException.h"
#include "store/CSchedulerRunStateFile.h"
#include "manager/CSchedulerTaskCreation.h"
#include "store/CSchedulerTaskLock.h"
#include "store/CSchedulerTaskRecord.h"
#include "store/CSchedulerTaskStore.h"
#include "../support/CStoreTestFixture.h"
#include "CTempFolder.h"

namespace
{
// Splits at line breaks and keeps blank lines, but drops whatever follows the last break: "a\nb\n"
// gives a and b, while "a\nb" gives a alone. A text whose last line lacks its break would
// therefore lose that line here.
std::vector<CString> Lines(const CString& strText)
{
    std::vector<CString> lines;
    int nStart = 0;
    for (int nBreak = strText.Find(u'\n'); nBreak >= 0; nBreak = strText.Find(u'\n', nStart))
    {
        lines.push_back(strText.Mid(nStart, nBreak - nStart));
        nStart = nBreak + 1;
    }
    return lines;
}

// Fills the record with values that are hard to write as lines of text: separators inside values,
// line breaks, an empty value and numbers at the top of their range.
CSchedulerTaskRecord FullRecord()
{
    CSchedulerTaskRecord record;
    record.strId = u"0F8E3C2A-1B4D-4E5F-8A9B-0C1D2E3F4A5B";
    // The equals sign must not be taken for the one that parts key and value.
    record.strName = u"Night = copy [1]";
    record.strApplication = u"/home/u/.local/share/Orvane/Scripts/Night = copy [1].sh";
    record.strWorkingDirectory = u"/opt/Orvane/";
    // Holds real line breaks, a forged Name line, and a backslash sequence spelled out as four
    // characters, which must come back as those four and not as the letter A.
    record.strComment = u"line one\nName=Injected\r\n\\x41 is no A\ttab \u540D";
    record.strAccount = u"dba";
    record.tCreated = 1735732800;
    record.dwFlags = 0xFFFFFFFF;
    // One value has an equals sign of its own, and the other is empty but must still come back as
    // an entry.
    record.environment = {{u"ODBCINI", u"/etc/odbc=1.ini"}, {u"LD_LIBRARY_PATH", u""}};
    CSchedulerTrigger trigger;
    trigger.cbTriggerSize = 48;
    trigger.Reserved1 = 1;
    trigger.wBeginYear = 2024;
    trigger.wBeginMonth = 2;
    trigger.wBeginDay = 29;
    // The largest 16-bit value, as 0xFFFFFFFF below is the largest of 32 bits; reading either as a
    // signed number of the same width would give -1.
    trigger.wEndYear = 0xFFFF;
    trigger.wEndMonth = 12;
    trigger.wEndDay = 31;
    trigger.wStartHour = 23;
    trigger.wStartMinute = 59;
    trigger.MinutesDuration = 0xFFFFFFFF;
    trigger.MinutesInterval = 1440;
    trigger.rgFlags = 7;
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW;
    trigger.Type.Daily.DaysInterval = 3;
    trigger.Type.Weekly = {4, 0x7F};
    trigger.Type.MonthlyDate = {0xFFFFFFFF, 0xFFF};
    trigger.Type.MonthlyDOW = {5, 0x40, 0x800};
    trigger.Reserved2 = 2;
    trigger.wRandomMinutesInterval = 65535;
    // The fields not set here keep their defaults, so the list holds one crowded and one nearly
    // bare trigger, and their order counts in the comparison.
    CSchedulerTrigger second;
    second.TriggerType = CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON;
    record.triggers = {trigger, second};
    return record;
}
} // namespace

TEST(CSchedulerTaskRecordTest, EveryFieldReadsBackAsWritten)
{
    const CSchedulerTaskRecord record = FullRecord();
    const CString strText = record.ToText();
    // One line per key: no value's line break or "=" escapes its line.
    EXPECT_EQ(Lines(strText).size(), 14u) << strText;
    EXPECT_EQ(CSchedulerTaskRecord::FromText(Lines(strText)), record);
}

TEST(CSchedulerTaskRecordTest, ABrokenFileIsRefusedWithItsReason)
{
    const std::vector<CString> good = Lines(FullRecord().ToText());
    // Apart from the first four, the rows start with a valid format, id and name, so the last line
    // alone is to blame. 4294967296 is one more than 32 bits can hold. Mid(8) cuts the eight
    // characters of "Trigger=" from a good line, which then gets one field too many.
    const std::vector<std::vector<CString>> broken = {
        {},
        {u"Format=1", u"Id=X"},                          // no name
        {u"Format=2", u"Id=X", u"Name=N"},               // a format this program does not know
        {u"Id=X", u"Name=N"},                            // no format
        {u"Format=1", u"Id=X", u"Name=N", u"Flags=-1"},
        {u"Format=1", u"Id=X", u"Name=N", u"Flags=4294967296"},
        {u"Format=1", u"Id=X", u"Name=N", u"Created=soon"},
        {u"Format=1", u"Id=X", u"Name=N", u"Trigger=48,0,2025"},
        {u"Format=1", u"Id=X", u"Name=N", u"Trigger=" + good.back().Mid(8) + u",0"},
        {u"Format=1", u"Id=X", u"Name=N", u"Password=secret"},
        {u"Format=1", u"Id=X", u"Name=N", u"no equals sign"},
    };
    for (const std::vector<CString>& lines : broken)
    {
        // The first row has no lines, and back() on an empty vector is undefined, hence the
        // separate label.
        SCOPED_TRACE(lines.empty() ? std::string("(empty)") : lines.back().ToUtf8());
        EXPECT_THROW(CSchedulerTaskRecord::FromText(lines), CSchedulerException);
    }
}

TEST(CSchedulerTaskRecordTest, TheOdbcVariablesOfTheRunningProgramAreRecorded)
{
    const CEnvGuard odbcIni("ODBCINI", "/home/u/odbc.ini");
    const CEnvGuard libraryPath("LD_LIBRARY_PATH", "/opt/db2/lib:/opt/x");
    const CEnvGuard sysIni("ODBCSYSINI", "");
    ::unsetenv("ODBCSYSINI");
    // The comparison covers order as well as content: ODBCINI comes first, and the variable that
    // is unset leaves no entry, not even an empty one.
    EXPECT_EQ(CSchedulerTaskRecord::RecordEnvironment(),
              (std::vector<std::pair<CString, CString>>{{u"ODBCINI", u"/home/u/odbc.ini"},
                                                         {u"LD_LIBRARY_PATH", u"/opt/db2/lib:/opt/x"}}));
}

class CSchedulerTaskStoreTest : public CStoreTestFixture
{
};

TEST_F(CSchedulerTaskStoreTest, ATaskKeepsTheEnvironmentItWasMadeWithUntilMadeAgain)
{
    const CEnvGuard odbcIni("ODBCINI", "/first/odbc.ini");
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"T", u"S", u"/opt/").Succeeded());
    // The id is fetched once and used to the end, so the task must keep it when it is replaced.
    const CString strId = IdOf(u"T");
    const CSchedulerTaskStore& store = m_pManager->GetStore();
    {
        // The program's environment now differs from the recorded one. Setting a comment must
        // carry the old value over, while ReplaceTask records the environment afresh.
        const CEnvGuard changed("ODBCINI", "/second/odbc.ini");
        ASSERT_TRUE(m_pManager->SetComment(u"T", u"c"));
        EXPECT_EQ(store.Read(strId).environment.at(0), (std::pair<CString, CString>{u"ODBCINI", u"/first/odbc.ini"}));
        ASSERT_TRUE(m_pManager->ReplaceTask(u"T", u"S", u"/opt/"));
        EXPECT_EQ(store.Read(strId).environment.at(0), (std::pair<CString, CString>{u"ODBCINI", u"/second/odbc.ini"}));
    }
}

TEST_F(CSchedulerTaskStoreTest, TheRunStateReadsBackAndARunEndsWithItsProcess)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"T"));
    const CString strId = IdOf(u"T");
    // Works on the manager's own store, not on the fixture's m_runState, which answers from
    // memory.
    const CSchedulerRunStateFile runState(m_pManager->GetStore());
    EXPECT_FALSE(runState.IsRunning(strId));
    EXPECT_FALSE(runState.GetLastStarted(strId).has_value());

    // The test's own process is certain to be alive, so the run counts as running.
    runState.Write(strId, {1735732800, ::getpid()});
    EXPECT_EQ(runState.Read(strId), (CSchedulerRunStateFile::CState{1735732800, ::getpid()}));
    EXPECT_TRUE(runState.IsRunning(strId));
    EXPECT_EQ(runState.GetLastStarted(strId), std::optional<std::time_t>(1735732800));

    // Every field of a run that has ended reads back as written, each end kind too.
    for (const CSchedulerRunStateFile::CEnd end :
         {CSchedulerRunStateFile::CEnd::Finished, CSchedulerRunStateFile::CEnd::StoppedAtEnd,
          CSchedulerRunStateFile::CEnd::StoppedByUser, CSchedulerRunStateFile::CEnd::NotStarted})
    {
        // A run killed by SIGKILL ends with 137, as the shell reports it.
        const CSchedulerRunStateFile::CState full{1735732800,   4242,          1735732740,
                                                  987654321012ULL, u"6b1f0c52-9d0e-4c3a-8f1e-2a7d5b9c0e11",
                                                  31337,        123456789ULL,  1735736400,
                                                  137,          end};
        // The state is written over the previous one in each round. Its largest number,
        // 987654321012, does not fit in 32 bits, so a narrowed field would show.
        runState.Write(strId, full);
        EXPECT_TRUE(runState.Read(strId) == full) << static_cast<int>(end);
    }

    // A process that has ended (and been reaped) runs nothing.
    const pid_t nChild = ::fork();
    if (nChild == 0)
        ::_exit(0);
    ::waitpid(nChild, nullptr, 0);
    // The wait above matters: until it is reaped, an ended child remains as a zombie and its
    // process id still exists.
    runState.Write(strId, {1735732800, nChild});
    EXPECT_FALSE(runState.IsRunning(strId));
    // A state without a process id is not running, yet its start time, 60 seconds later than
    // before, must still be reported.
    runState.Write(strId, {1735732860, std::nullopt});
    EXPECT_FALSE(runState.IsRunning(strId));
    EXPECT_EQ(runState.GetLastStarted(strId), std::optional<std::time_t>(1735732860));
}

TEST_F(CSchedulerTaskStoreTest, ATaskLockKeepsOtherProcessesOut)
{
    ASSERT_TRUE(m_pManager->CreateTask(u"T"));
    const CString strId = IdOf(u"T");
    const std::string strLockPath = m_pManager->GetStore().GetTaskLockPath(strId).ToUtf8();
    // 0: the child got the lock at once; 1: it was held; 2: no lock file.
    const auto TryInChild = [&strLockPath] {
        // A separate process opens the file for itself, because flock belongs to the open file: a
        // descriptor inherited through fork would share the parent's lock and not be kept out.
        const pid_t nChild = ::fork();
        if (nChild == 0)
        {
            // Without O_CREAT a missing lock file gives 2 and is not quietly made here. LOCK_NB
            // makes flock answer at once, where a plain LOCK_EX would wait for the parent, which
            // is itself waiting for this child.
            const int hFile = ::open(strLockPath.c_str(), O_RDWR);
            if (hFile < 0)
                ::_exit(2);
            ::_exit(::flock(hFile, LOCK_EX | LOCK_NB) == 0 ? 0 : (errno == EWOULDBLOCK ? 1 : 3));
        }
        int nStatus = 0;
        ::waitpid(nChild, &nStatus, 0);
        // A lock the child did get is gone by now, since its exit closed the file, so one try does
        // not disturb the next.
        return WEXITSTATUS(nStatus);
    };
    {
        const CSchedulerTaskLock lock(m_pManager->GetStore(), strId);
        EXPECT_EQ(TryInChild(), 1);
    }
    // The lock ended with the block above. The result 0, not 2, also shows that the lock file is
    // still there.
    EXPECT_EQ(TryInChild(), 0);
}
