/*
 * Tests that creating a scheduled task writes a shell script whose bytes, quoting and file name
 * hold up with awkward input, and that a failed creation leaves nothing of its own behind. Most
 * cases go through CSchedulerTaskCreation with the fixture's manager; one looks at MakeText alone.
 * The quoting case also runs the scripts: WriteFakeConsole puts a recording program where the
 * script expects the console, RunScript starts the script, and the recorded bytes are compared.
 * The failure cases rely on the script being written before the task is made, and on the task
 * being made before its application is set.
 */
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "scripts/CSchedulerScript.h"
#include "manager/CSchedulerTaskCreation.h"
#include "../support/CStoreTestFixture.h"

namespace
{
// Runs the script itself (its first line names /bin/sh) in strFolder and gives its exit code.
int RunScript(const std::string& strScript, const std::string& strFolder)
{
    // The script runs in a child, since execv replaces the calling process and chdir would move
    // the whole test program to another folder.
    const pid_t nChild = ::fork();
    if (nChild == 0)
    {
        // If chdir or execv fails, the child falls through to _exit with 127, the shell's own code
        // for a command it cannot find, and does not go on running the tests as a second copy.
        if (::chdir(strFolder.c_str()) == 0)
        {
            char* const argv[] = {const_cast<char*>(strScript.c_str()), nullptr};
            ::execv(strScript.c_str(), argv);
        }
        ::_exit(127);
    }
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    // A script ended by a signal has no exit code; -1 lies outside 0 to 255, so it cannot be taken
    // for one.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// A console runner that writes each of its arguments, NUL-terminated, to "arguments" in its folder.
void WriteFakeConsole(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path console = folder / "Orvane_Cons";
    {
        // The inner block closes the file before anything runs it, so that its text has been
        // written out by then.
        std::ofstream file(console, std::ios::binary);
        // The arguments go beside the program, found through $0, and not into the working folder,
        // which the caller expects to stay empty. NUL is the one byte an argument cannot hold, so
        // blanks inside an argument cannot be taken for a gap between two.
        file << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$(dirname \"$0\")/arguments\"\n";
    }
    // Without the execute bit the exec in the script would fail.
    std::filesystem::permissions(console, std::filesystem::perms::owner_all);
}
} // namespace

// Adds nothing to the fixture, but gives these tests a suite name of their own. GoogleTest builds
// a new object for each test, so they share neither folder nor manager.
class CSchedulerScriptTest : public CStoreTestFixture
{
};

TEST_F(CSchedulerScriptTest, TheScriptHasExactlyTheseBytes)
{
    const CSchedulerTaskCreation::CResult result =
        CSchedulerTaskCreation::Create(*m_pManager, u"Backup", u"Nightly copy", u"/opt/Orvane/");
    ASSERT_TRUE(result.Succeeded()) << result.strReason;
    EXPECT_EQ(m_folder.ReadBytes("data/Orvane/Scripts/Backup.sh"),
              "#!/bin/sh\n"
              "# File:Orvane_Cons\n"
              "# Session:Nightly copy\n"
              "# -------------------------------------------------------\n"
              "exec '/opt/Orvane/Orvane_Cons' /Session:'Nightly copy'\n");
    m_pManager->Refresh();
    ASSERT_EQ(m_pManager->GetTasks().size(), 1u);
    EXPECT_EQ(m_pManager->GetTasks()[0].GetTexts().strApplication, ScriptsFolder() + u"Backup.sh");
    EXPECT_EQ(m_pManager->GetTasks()[0].GetTexts().strWorkingDirectory, CString(u"/opt/Orvane/"));
}

TEST_F(CSchedulerScriptTest, QuotesAndPathsWithQuotesAreQuotedForSh)
{
    // An apostrophe cannot stand inside a single-quoted shell word, so the word is closed, an
    // escaped quote added and the word opened again: it's becomes 'it'\''s'. Dollar signs and
    // backticks stay as they are, since sh expands nothing within single quotes. The Session
    // comment line carries the name unquoted.
    EXPECT_EQ(CSchedulerScript::MakeText(u"it's $(x) `y` 100%", u"/opt/O'Brien apps/").ToUtf8(),
              "#!/bin/sh\n"
              "# File:Orvane_Cons\n"
              "# Session:it's $(x) `y` 100%\n"
              "# -------------------------------------------------------\n"
              "exec '/opt/O'\\''Brien apps/Orvane_Cons' /Session:'it'\\''s $(x) `y` 100%'\n");
}

TEST_F(CSchedulerScriptTest, HostileSessionNamesReachTheConsoleRunnerAsOneArgument)
{
    // The program folder's name holds a blank, quotes and a command substitution, so the path is
    // put to the same test as the session name.
    const std::filesystem::path program = m_folder.Path("prog 'q' $(touch pwned)");
    WriteFakeConsole(program);
    const std::filesystem::path work = m_folder.Path("work");
    std::filesystem::create_directories(work);
    // Names that sh could split, expand or run if the quoting let them through. The last one is
    // empty and must still arrive, as the bare argument /Session:.
    const char16_t* const names[] = {
        u"it's", u"''", u"'", u"a  b\tc", u"$(touch pwned)", u"`touch pwned`", u"${HOME}", u"$HOME", u"100%",
        u"\"double\"", u"back\\slash\\", u"a;touch pwned & b | c > pwned", u"*", u"-n", u"--", u"~",
        u"\u00FCn\u00EFc\u00F8d\u00E9 \u540D\u524D", u"!x", u"#not a comment", u"",
    };
    for (std::size_t nName = 0; nName < std::size(names); ++nName)
    {
        const CString strSession(names[nName]);
        SCOPED_TRACE(strSession.ToUtf8());
        const CString strTask = u"T" + CString(std::to_string(nName));
        const CSchedulerTaskCreation::CResult result =
            CSchedulerTaskCreation::Create(*m_pManager, strTask, strSession, CString(program.string() + "/"));
        ASSERT_TRUE(result.Succeeded()) << result.strReason;
        // Otherwise the file left by the previous name could stand in for a run that wrote
        // nothing.
        std::filesystem::remove(program / "arguments");

        EXPECT_EQ(RunScript((ScriptsFolder() + strTask + u".sh").ToUtf8(), work.string()), 0);

        // One argument means one NUL, at the end. Were the name with blanks and a tab split, there
        // would be three records: /Session:a, b and c.
        EXPECT_EQ(m_folder.ReadBytes(program / "arguments"), "/Session:" + strSession.ToUtf8() + std::string(1, '\0'));
        // A command that slipped through would create pwned in the working folder; the next two
        // checks look in the folder above it and in the program's folder.
        EXPECT_TRUE(std::filesystem::is_empty(work));
        EXPECT_FALSE(std::filesystem::exists(m_folder.Path("pwned")));
        EXPECT_FALSE(std::filesystem::exists(program / "pwned"));
    }
}

TEST_F(CSchedulerScriptTest, RefusedNamesMakeNeitherScriptNorTask)
{
    struct CCase
    {
        CString strTask;
        CString strSession;
    };
    // A row is bad in one half, the task name or the session. A name such as ../x would lead the
    // script's path out of its folder, and a line break in the session would end the script's
    // comment line and leave the rest to be run as a command.
    const CCase cases[] = {
        {u"", u"S"},
        {u".", u"S"},
        {u"..", u"S"},
        {u"../x", u"S"},
        {u"a/b", u"S"},
        {u"/", u"S"},
        {u"tab\there", u"S"},
        {u"line\nbreak", u"S"},
        {CString(u"del") + CString(static_cast<char16_t>(0x7F)), u"S"},
        {u"T", u"two\nlines"},
        {u"T", u"carriage\rreturn"},
        {u"T", u"end\n"},
    };
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.strTask.ToUtf8() + " / " + testCase.strSession.ToUtf8());
        const CSchedulerTaskCreation::CResult result =
            CSchedulerTaskCreation::Create(*m_pManager, testCase.strTask, testCase.strSession, u"/opt/Orvane/");
        EXPECT_EQ(result.nFailedStep, CSchedulerTaskCreation::Step::Names);
        EXPECT_FALSE(result.strReason.IsEmpty());
    }
    // The manager is called directly here, so it must refuse such names without the help of
    // CSchedulerTaskCreation.
    EXPECT_FALSE(m_pManager->CreateTask(u".."));
    EXPECT_FALSE(m_pManager->ReplaceTask(u"T", u"a\nb", u"/opt/"));
    m_pManager->Refresh();
    EXPECT_TRUE(m_pManager->GetTasks().empty());
    // The folder may be missing, or be there but empty; either shows that no script was left.
    EXPECT_FALSE(std::filesystem::exists(ScriptsFolder().ToUtf8()) && !std::filesystem::is_empty(ScriptsFolder().ToUtf8()));
}

TEST_F(CSchedulerScriptTest, AnUnwritableScriptsFolderMakesNoTask)
{
    // A file where the scripts folder should be: not even root can write there.
    std::filesystem::create_directories(m_folder.Path("data/Orvane"));
    m_folder.WriteBytes("data/Orvane/Scripts", "in the way");
    const CSchedulerTaskCreation::CResult result =
        CSchedulerTaskCreation::Create(*m_pManager, u"T", u"S", u"/opt/Orvane/");
    EXPECT_EQ(result.nFailedStep, CSchedulerTaskCreation::Step::Script);
    EXPECT_NE(result.strReason.Find(u"Scripts"), -1) << result.strReason;
    EXPECT_FALSE(m_pManager->TaskExists(u"T"));
}

TEST_F(CSchedulerScriptTest, AFailedStepRemovesWhatTheEarlierStepsMade)
{
    // The task's creation cannot read the crontab.
    m_crontab.FailReadsAfter(0);
    CSchedulerTaskCreation::CResult result = CSchedulerTaskCreation::Create(*m_pManager, u"T", u"S", u"/opt/Orvane/");
    EXPECT_EQ(result.nFailedStep, CSchedulerTaskCreation::Step::CreateTask);
    EXPECT_NE(result.strReason.Find(u"crontab"), -1) << result.strReason;
    // The script step came before the one that failed, so T.sh has to be removed again.
    EXPECT_FALSE(std::filesystem::exists((ScriptsFolder() + u"T.sh").ToUtf8()));

    // The task is made, its application cannot be set.
    m_crontab.FailReadsAfter(1);
    result = CSchedulerTaskCreation::Create(*m_pManager, u"T", u"S", u"/opt/Orvane/");
    EXPECT_EQ(result.nFailedStep, CSchedulerTaskCreation::Step::SetApplication);
    EXPECT_FALSE(std::filesystem::exists((ScriptsFolder() + u"T.sh").ToUtf8()));
    EXPECT_FALSE(m_pManager->TaskExists(u"T"));
    m_crontab.FailReadsAfter(100);

    // A task of that name exists: its script is not touched.
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, u"T", u"First", u"/opt/Orvane/").Succeeded());
    const std::string strScript = m_folder.ReadBytes((ScriptsFolder() + u"T.sh").ToUtf8());
    // t.JOB differs from T in case and suffix but counts as the same task, so the creation is
    // refused. Cleaning up after the failed step must then spare T.sh, which belongs to the first
    // task.
    result = CSchedulerTaskCreation::Create(*m_pManager, u"t.JOB", u"Second", u"/opt/Orvane/");
    EXPECT_EQ(result.nFailedStep, CSchedulerTaskCreation::Step::CreateTask);
    EXPECT_EQ(m_folder.ReadBytes((ScriptsFolder() + u"T.sh").ToUtf8()), strScript);
}

TEST_F(CSchedulerScriptTest, TooLongANameIsShortenedAsSessionFilesAre)
{
    const CString strLong = CString(u'\u00E9', 200) + u" end";    // 404 bytes of UTF-8
    // Both names share their first 201 characters, more than a file name has room for, so a plain
    // cut would give the two tasks one script.
    const CString strOther = CString(u'\u00E9', 200) + u" other";
    const CSchedulerTaskCreation::CResult result = CSchedulerTaskCreation::Create(*m_pManager, strLong, u"S", u"/opt/");
    ASSERT_TRUE(result.Succeeded()) << result.strReason;
    ASSERT_TRUE(CSchedulerTaskCreation::Create(*m_pManager, strOther, u"S", u"/opt/").Succeeded());
    std::vector<std::string> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(ScriptsFolder().ToUtf8()))
        scripts.push_back(entry.path().filename().string());
    ASSERT_EQ(scripts.size(), 2u);
    for (const std::string& strScript : scripts)
    {
        // Room for the temporary file's suffix, the start of the name kept, a hash at the end.
        EXPECT_LE(strScript.size(), 255u - 7u);
        // A backward search from position 0 can match only at the start, so this asks whether the
        // name begins with those ten characters.
        EXPECT_EQ(strScript.rfind(CString(u'\u00E9', 10).ToUtf8(), 0), 0u) << strScript;
        // The tilde is followed by eight bytes of hash and the three of .sh, hence 12 from the
        // end.
        EXPECT_EQ(strScript.substr(strScript.size() - 12, 1), "~") << strScript;
        EXPECT_EQ(strScript.substr(strScript.size() - 3), ".sh");
    }
    EXPECT_NE(scripts[0], scripts[1]);
    // Deleting by the full name must lead to the shortened script, or the folder would not end up
    // empty.
    ASSERT_TRUE(m_pManager->DeleteTask(strLong));
    ASSERT_TRUE(m_pManager->DeleteTask(strOther));
    EXPECT_TRUE(std::filesystem::is_empty(ScriptsFolder().ToUtf8()));
}
