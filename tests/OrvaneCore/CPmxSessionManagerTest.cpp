/*
 * Exercises CPmxSessionManager both as an in-memory tree of sections and values and as a store of
 * session files in a folder. A table of small steps runs against a fresh manager each, and the
 * outcome, or the number of the exception thrown, is folded into one string and compared. The
 * fixture tests save, list, load and delete in a temporary folder, then check the raw bytes, names
 * and modes on disk rather than trusting the manager's own answers. Several tests change state of
 * the whole process, such as the umask, the file size limit and a signal's handling, and put it
 * back before they go on. The last one forks a child that saves without end and kills it at varied
 * moments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "CPlatformException.h"
#include "CPmxSessionManager.h"
#include "CPmxSessionManagerException.h"
#include "CStdioFile.h"
#include "CTempFolder.h"
#include "IPmxConfirmPort.h"

namespace
{
// Keeps the list's order, so a comparison with the result checks order as well as content. A comma
// is added once the text so far is not empty, so an empty first item would leave no trace.
CString Join(CStringList& list)
{
    CString strJoined;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        strJoined += (strJoined.IsEmpty() ? u"" : u",") + list.GetNext(position);
    return strJoined;
}

// Each '9' of the pattern stands for any digit, every other character for itself.
bool MatchesDigitPattern(const CString& strText, std::u16string_view pattern)
{
    // The lengths must agree before the loop, which indexes the pattern by positions of the text;
    // a longer text would read past the pattern's end.
    if (strText.GetLength() != static_cast<int>(pattern.size()))
        return false;
    for (int nIndex = 0; nIndex < strText.GetLength(); ++nIndex)
    {
        const char16_t ch = strText[nIndex];
        // With the pattern "[9999-", "[2024-" matches and "[20x4-" does not. A literal 9 cannot be
        // asked for, as it accepts every digit from 0 to 9.
        if (pattern[nIndex] == u'9' ? (ch < u'0' || ch > u'9') : ch != pattern[nIndex])
            return false;
    }
    return true;
}

// --- the serializer contract the metadata classes rely on

struct CContractCase
{
    const char* pszName;
    // Gets a fresh manager through the serializer interface and returns what it saw as text. It
    // may leave sections entered, since the manager is dropped after the case.
    std::function<CString(CZxSerializer&)> run;
    // Either the returned text or "throws N", where N is the number carried by the exception.
    const char16_t* pszExpected;
};

// Turns a number or a BOOL into text, so that one case can report several results in a single
// string.
CString Number(int nValue)
{
    CString strText;
    strText.Format(u"%d", nValue);
    return strText;
}

// Results within a case are mostly joined by '|'. Adding a case needs no other change, as the test
// below walks the whole table.
const CContractCase kContractCases[] = {
    {"create on an existing name replaces it and puts it last",
     [](CZxSerializer& s) {
         s.EnterSection(u"A", TRUE);
         s.WriteInt(u"Old", 1);
         s.LeaveSection();
         s.EnterSection(u"B", TRUE);
         s.LeaveSection();
         // A already exists with Old in it. Entering with TRUE drops that section and appends an
         // empty one, so the order becomes B,A and Old is gone, which gives "B,A|0".
         s.EnterSection(u"A", TRUE);
         const BOOL bOldKept = s.HasValue(u"Old");
         s.LeaveSection();
         return Join(s.GetSectionNames()) + u"|" + Number(bOldKept);
     },
     u"B,A|0"},
    {"entering without create finds the existing child",
     [](CZxSerializer& s) {
         s.EnterSection(u"A", TRUE);
         s.WriteString(u"V", u"x", FALSE);
         s.LeaveSection();
         s.EnterSection(u"A", FALSE);
         // The default is empty, so "x" can only come from the section written before; had
         // entering made a new section, the result would be empty.
         return s.ReadString(u"V", u"", FALSE);
     },
     u"x"},
    {"entering a missing section", [](CZxSerializer& s) { s.EnterSection(u"Missing", FALSE); return CString(); },
     u"throws 3603"},
    {"leaving the root", [](CZxSerializer& s) { s.LeaveSection(); return CString(); }, u"throws 3606"},
    {"deleting a missing section", [](CZxSerializer& s) { s.DeleteSection(u"Missing"); return CString(); },
     u"throws 3603"},
    {"deleting a missing value", [](CZxSerializer& s) { s.DeleteValue(u"Missing"); return CString(); },
     u"throws 3604"},
    {"deleting a section and a value",
     [](CZxSerializer& s) {
         s.EnterSection(u"A", TRUE);
         s.LeaveSection();
         s.WriteInt(u"V", 1);
         s.DeleteSection(u"A");
         s.DeleteValue(u"V");
         // Two results without a separator: 0 for the section and 0 for the value give "00".
         return Number(s.HasSection(u"A")) + Number(s.HasValue(u"V"));
     },
     u"00"},
    {"missing values give the defaults",
     [](CZxSerializer& s) { return Number(s.ReadInt(u"Missing", 42)) + u"|" + s.ReadString(u"Missing", u"dflt", FALSE); },
     u"42|dflt"},
    {"a missing scrambled value gives the default unchanged",
     [](CZxSerializer& s) { return s.ReadString(u"Missing", u"003BE423", TRUE); }, u"003BE423"},
    {"WriteInt replaces in place, new values go last",
     [](CZxSerializer& s) {
         // The values go into a section of their own because a new root already holds Name,
         // VersionHi and VersionLo, which would show up in the list of names.
         s.EnterSection(u"T", TRUE);
         s.WriteInt(u"a", 1);
         s.WriteInt(u"b", 2);
         s.WriteInt(u"a", -3);
         return Join(s.GetValueNames()) + u"|" + Number(s.ReadInt(u"a", 0));
     },
     u"a,b|-3"},
    {"integers read like the runtime",
     [](CZxSerializer& s) {
         // Leading blanks are skipped, the sign is taken and reading stops at 'a', which gives
         // -12. The empty value exists, so it reads as 0 and not as the default 7.
         s.WriteString(u"n", u"  -12abc", FALSE);
         s.WriteString(u"e", u"", FALSE);
         return Number(s.ReadInt(u"n", 7)) + u"|" + Number(s.ReadInt(u"e", 7));
     },
     u"-12|0"},
    {"scrambled text is stored as four upper-case hex digits per unit",
     [](CZxSerializer& s) {
         s.WriteString(u"p", u"ab", TRUE);
         // The first read leaves the text scrambled and shows the stored form; the second
         // unscrambles the same value.
         return s.ReadString(u"p", u"", FALSE) + u"|" + s.ReadString(u"p", u"", TRUE);
     },
     u"003BE423|ab"},
    {"scrambled text round-trips",
     [](CZxSerializer& s) {
         // The emoji is a surrogate pair, so this text has 10 UTF-16 units and takes 40 digits
         // when stored. Both halves of the pair must survive.
         s.WriteString(u"p", u"pä$$ 密码 \U0001F600", TRUE);
         return s.ReadString(u"p", u"", TRUE);
     },
     u"pä$$ 密码 \U0001F600"},
};

TEST(CPmxSessionManagerContractTest, BehavesAsTheSerializerContractSays)
{
    for (const CContractCase& testCase : kContractCases)
    {
        // Made anew for each case, so that no section or value of one case reaches the next.
        CPmxSessionManager manager;
        CString strResult;
        try
        {
            strResult = testCase.run(manager);
        }
        catch (const CPmxSessionManagerException& error)
        {
            // The exception becomes text, which lets cases that throw and cases that return share
            // one comparison. An exception of another type is not caught here and fails the test.
            strResult.Format(u"throws %d", error.GetErrNumber());
        }
        EXPECT_EQ(strResult, CString(testCase.pszExpected)) << testCase.pszName;
    }
}

TEST(CPmxSessionManagerContractTest, StartsWithANamedVersionedRoot)
{
    CPmxSessionManager manager;
    EXPECT_TRUE(MatchesDigitPattern(manager.ReadString(u"Name", u"", FALSE), u"New session [9999-99-99 99.99.99]"))
        << manager.ReadString(u"Name", u"", FALSE).ToUtf8();
    EXPECT_EQ(Join(manager.GetValueNames()), CString(u"Name,VersionHi,VersionLo"));
    // The defaults differ from the expected 1 and 0, so a missing value cannot pass for a right
    // one.
    EXPECT_EQ(manager.ReadInt(u"VersionHi", 0), 1);
    EXPECT_EQ(manager.ReadInt(u"VersionLo", -1), 0);
    EXPECT_EQ(manager.GetDirectory(), CString());

    // ClearSections is called from inside A. The names read afterwards are those of the root, so
    // clearing also moves back to the root and gives it its first three values again.
    manager.EnterSection(u"A", TRUE);
    manager.ClearSections();
    EXPECT_EQ(Join(manager.GetSectionNames()), CString());
    EXPECT_EQ(Join(manager.GetValueNames()), CString(u"Name,VersionHi,VersionLo"));
}

// --- sessions in a folder

class CRecordingPort : public IPmxConfirmPort
{
public:
    explicit CRecordingPort(BOOL bAnswer) : m_bAnswer(bAnswer) {}
    // Keeps just the latest question. A test that empties m_strText first can tell from it whether
    // a question was asked at all.
    BOOL AskYesNo(const CString& strText, const CString& strCaption) override
    {
        m_strText = strText;
        m_strCaption = strCaption;
        return m_bAnswer;
    }

    BOOL m_bAnswer;
    CString m_strText;
    CString m_strCaption;
};

// Lowers the soft file size limit for its lifetime, with SIGXFSZ ignored so that a write past
// it fails with EFBIG instead of ending the process; unlike permissions, root cannot pass it.
class CFileSizeLimitScope
{
public:
    // The signal is ignored before the limit is lowered, so there is no moment in which a write
    // past the limit could end the process.
    explicit CFileSizeLimitScope(rlim_t nBytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (::getrlimit(RLIMIT_FSIZE, &m_oldLimit) != 0 || ::sigaction(SIGXFSZ, &ignore, &m_oldAction) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot ignore SIGXFSZ");
        // Starts from the old limits so that the hard limit stays as it was; an ordinary process
        // could not raise a lowered hard limit again.
        struct rlimit limit = m_oldLimit;
        limit.rlim_cur = nBytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        {
            // Saved first because the sigaction call may change errno. The handler has to be put
            // back here, as the destructor does not run for an object whose constructor throws.
            const int nError = errno;
            ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
            throw std::system_error(nError, std::generic_category(), "cannot lower RLIMIT_FSIZE");
        }
    }
    // A copy would restore the limit and the handler a second time, possibly while another scope
    // still relies on them.
    CFileSizeLimitScope(const CFileSizeLimitScope&) = delete;
    CFileSizeLimitScope& operator=(const CFileSizeLimitScope&) = delete;
    ~CFileSizeLimitScope()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
    }

private:
    struct rlimit m_oldLimit {};
    struct sigaction m_oldAction {};
};

class CPmxSessionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Version 2.1 differs from the 1.0 of a new manager, so the tests can see that the version
        // set here reaches the saved files and the caption of the questions.
        m_manager.SetVersion(2, 1);
        m_manager.SetDirectory(m_folder.GetText());
    }

    // A session file written by hand: the root with the given lines.
    void WriteSessionFile(const char* pszFileName, const std::u16string& strRootLines)
    {
        // The given lines must bring their own line ends. The text is stored as UTF-16LE, the
        // encoding the manager's session files use.
        m_folder.WriteBytes(pszFileName, CTempFolder::ToUtf16LE(u"<Session>\r\n" + strRootLines + u"</Session>\r\n"));
    }

    // "name=file" per listed session.
    CString Listing()
    {
        // Reads the folder again and rewrites the index, so files a test has just written or
        // removed are taken into account. The list comes in the order of the file names, not of
        // the session names.
        m_manager.GetSessionNames();
        CString strListing;
        for (POSITION position = m_manager.GetSessionList().GetHeadPosition(); position != nullptr;)
        {
            const CPmxSessionInfo& info = m_manager.GetSessionList().GetNext(position);
            strListing += (strListing.IsEmpty() ? u"" : u",") + info.strName + u"=" + info.strFileName;
        }
        return strListing;
    }

    // Returns the bytes as they stand and refreshes nothing, so the index must have been written
    // by a listing or a save before.
    std::string Index() const { return m_folder.ReadBytes("Sessions.txt"); }

    static int ModeOf(const std::filesystem::path& path)
    {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // Drops the file type and keeps the permission bits with setuid, setgid and sticky: a
        // regular file with mode 0100600 gives 0600. If stat fails, the zeroed struct gives 0,
        // which matches no expected mode.
        return static_cast<int>(info.st_mode & 07777);
    }

    // Declared before the manager, so that the folder is made first and removed last.
    CTempFolder m_folder;
    CPmxSessionManager m_manager;
};

TEST_F(CPmxSessionManagerTest, EmptyFolderGivesAnEmptyListAndIndex)
{
    EXPECT_EQ(m_manager.GetSessionNames()->GetCount(), 0);
    // The index is written even when there is nothing to list, and is then an empty file.
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path("Sessions.txt")));
    EXPECT_EQ(Index(), "");
}

TEST_F(CPmxSessionManagerTest, ListsReadableFilesByFileNameAndSkipsDamagedOnes)
{
    WriteSessionFile("c.sav", u"<Name>Gamma</Name>\r\n<VersionHi>2</VersionHi>\r\n<VersionLo>1</VersionLo>\r\n");
    // Without a Name the session is listed as "Unnamed", and the missing VersionLo counts as 0.
    WriteSessionFile("a.sav", u"<VersionHi>2</VersionHi>\r\n");
    // The text ends before the header is complete, with neither a closing tag nor a section after
    // the name, so the file is skipped.
    m_folder.WriteBytes("b.sav", CTempFolder::ToUtf16LE(u"<Session>\r\n<Name>Cut</Name>\r\n"));
    m_folder.WriteBytes("b2.sav", CTempFolder::ToUtf16LE(u"not a session\r\n"));
    // A single byte is half a UTF-16 unit, so the file cannot be decoded as text.
    m_folder.WriteBytes("odd.sav", "\x3C");
    std::filesystem::create_directory(m_folder.Path("folder.sav"));
    WriteSessionFile("notes.txt", u"<Name>Ignored</Name>\r\n");
    WriteSessionFile("UPPER.SAV", u"<Name>Upper</Name>\r\n");

    // Code units are compared, so 'U' (0x55) sorts before 'a' (0x61). UPPER.SAV also shows that
    // the extension is matched without regard to case, while the folder and notes.txt are passed
    // over.
    EXPECT_EQ(Listing(), CString(u"Upper=UPPER.SAV,Unnamed=a.sav,Gamma=c.sav"));
    EXPECT_EQ(Index(), "Upper\r\nUnnamed\r\nGamma\r\n");
    const CPmxSessionInfo& gamma = m_manager.GetSessionList().GetTail();
    EXPECT_EQ(gamma.nVersionHi, 2);
    EXPECT_EQ(gamma.nVersionLo, 1);
    EXPECT_EQ(m_manager.GetSessionList().GetHead().nVersionLo, 0);
}

TEST_F(CPmxSessionManagerTest, SavesLoadsRenamesAndDeletes)
{
    m_manager.EnterSection(u"ConnectionSource", TRUE);
    m_manager.WriteString(u"UserPass", u"s3cret", TRUE);
    m_manager.WriteString(u"Filter", u"a = 1\r\nAND b = 2", FALSE);
    m_manager.LeaveSection();
    // No confirm port is installed and TRUE asks before replacing, so this succeeds only because a
    // new name raises no question.
    ASSERT_TRUE(m_manager.SaveSession(u"First", TRUE));
    EXPECT_EQ(m_manager.GetCurrentFileName(), CString(u"First.sav"));
    EXPECT_EQ(Listing(), CString(u"First=First.sav"));
    // The password is looked for in the file's own encoding; a search for its plain bytes would
    // find nothing even if it were stored readable.
    EXPECT_EQ(m_folder.ReadBytes("First.sav").find(CTempFolder::ToUtf16LE(u"s3cret")), std::string::npos);

    // Emptied first, so that the values checked below can come from the file alone.
    m_manager.ClearSections();
    m_manager.LoadSession(u"First");
    EXPECT_EQ(m_manager.ReadInt(u"VersionHi", 0), 2);
    m_manager.EnterSection(u"ConnectionSource", FALSE);
    EXPECT_EQ(m_manager.ReadString(u"UserPass", u"", TRUE), CString(u"s3cret"));
    EXPECT_EQ(m_manager.ReadString(u"Filter", u"", FALSE), CString(u"a = 1\r\nAND b = 2"));

    // The manager is still inside ConnectionSource here. The listing finds the new name in the
    // file all the same, so a save writes from the root and not from the current section.
    ASSERT_TRUE(m_manager.SaveSession(u"Second", TRUE));
    EXPECT_EQ(Listing(), CString(u"First=First.sav,Second=Second.sav"));
    EXPECT_EQ(Index(), "First\r\nSecond\r\n");

    ASSERT_TRUE(m_manager.DeleteSession(u"First", FALSE));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("First.sav")));
    EXPECT_EQ(Listing(), CString(u"Second=Second.sav"));
}

TEST_F(CPmxSessionManagerTest, EmptyNameSavesUnderTheRootName)
{
    m_manager.WriteString(u"Name", u"Own name", FALSE);
    // An empty name takes the root's Name value. Once that is deleted, the next save falls back to
    // "Noname", which gives the second file.
    ASSERT_TRUE(m_manager.SaveSession(u"", FALSE));
    m_manager.DeleteValue(u"Name");
    ASSERT_TRUE(m_manager.SaveSession(u"", FALSE));
    EXPECT_EQ(Listing(), CString(u"Noname=Noname.sav,Own name=Own name.sav"));
}

// Blanks at the ends of a name are no part of it: the name is saved, listed and found without
// them, while blanks inside it stay.
TEST_F(CPmxSessionManagerTest, NamesAreTrimmedWhenSavedAndWhenLookedUp)
{
    const struct
    {
        const char16_t* pszSaved;
        const char16_t* pszLookedUp;
        const char16_t* pszName;
    } cases[] = {
        {u"nightly ", u"nightly", u"nightly"},
        {u"nightly", u"nightly ", u"nightly"},
        {u" \tnightly\t ", u"  nightly", u"nightly"},
        {u"two  words ", u" two  words", u"two  words"},
    };
    // Each round ends by deleting its session, so the next starts with an empty folder and the
    // listing and index hold exactly one name. Tabs count as blanks too, as the third case shows.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszSaved).ToUtf8());
        ASSERT_TRUE(m_manager.SaveSession(c.pszSaved, FALSE));
        EXPECT_EQ(m_manager.GetSessionName(), CString(c.pszName));
        EXPECT_EQ(Listing(), CString(c.pszName) + u"=" + c.pszName + u".sav");
        EXPECT_EQ(Index(), CString(c.pszName).ToUtf8() + "\r\n");
        // Without this the name checked after loading could be the one left over from saving.
        m_manager.ClearSections();
        m_manager.LoadSession(c.pszLookedUp);
        EXPECT_EQ(m_manager.GetSessionName(), CString(c.pszName));
        ASSERT_TRUE(m_manager.DeleteSession(c.pszLookedUp, FALSE));
        EXPECT_EQ(Listing(), CString());
    }
}

// A file saved under a name with blanks at its ends, as names were saved before, is listed and
// found by the trimmed name, and saving it again keeps its file and trims the name inside.
TEST_F(CPmxSessionManagerTest, AStoredFileNamedWithBlanksIsFoundByTheTrimmedName)
{
    WriteSessionFile("nightly .sav", u"<Name>nightly </Name>\r\n<Marker>stored</Marker>\r\n");
    EXPECT_EQ(Listing(), CString(u"nightly=nightly .sav"));
    EXPECT_EQ(Index(), "nightly\r\n");
    for (const char16_t* pszLookedUp : {u"nightly", u"nightly ", u" nightly"})
    {
        m_manager.ClearSections();
        m_manager.LoadSession(pszLookedUp);
        EXPECT_EQ(m_manager.ReadString(u"Marker", u"", FALSE), CString(u"stored"));
        EXPECT_EQ(m_manager.GetSessionName(), CString(u"nightly"));
    }
    // The empty name stands for the root's Name, now "nightly". It leads to the stored file
    // "nightly .sav", so that file is rewritten and no second "nightly.sav" appears.
    ASSERT_TRUE(m_manager.SaveSession(u"", FALSE));
    EXPECT_EQ(Listing(), CString(u"nightly=nightly .sav"));
    EXPECT_NE(m_folder.ReadBytes("nightly .sav").find(CTempFolder::ToUtf16LE(u"<Name>nightly</Name>")), std::string::npos);
}

TEST_F(CPmxSessionManagerTest, NewSessionNeverOverwritesAnotherSessionsFile)
{
    WriteSessionFile("x.sav", u"<Name>Someone else</Name>\r\n");
    WriteSessionFile("x (2).sav", u"<Name>Another</Name>\r\n");
    // The names x.sav and x (2).sav are taken by other sessions, so the next free number gives x
    // (3).sav.
    ASSERT_TRUE(m_manager.SaveSession(u"x", FALSE));
    // A double quote, refused in a name, is the one character of the set left out.
    ASSERT_TRUE(m_manager.SaveSession(u"a/b:c*?<>|\\\x01", FALSE));
    // The listing keeps the name whole while each refused character becomes one underscore in the
    // file name: seven of them follow the 'c'. The blank in "x (2).sav" (0x20) sorts before the
    // dot in "x.sav" (0x2E).
    EXPECT_EQ(Listing(), CString(u"a/b:c*?<>|\\\x01=a_b_c_______.sav,Another=x (2).sav,x=x (3).sav,Someone else=x.sav"));
}

TEST_F(CPmxSessionManagerTest, SameNameTwiceAddressesTheLaterFile)
{
    WriteSessionFile("a.sav", u"<Name>Twin</Name>\r\n<Marker>first</Marker>\r\n");
    WriteSessionFile("b.sav", u"<Name>Twin</Name>\r\n<Marker>second</Marker>\r\n");
    EXPECT_EQ(Listing(), CString(u"Twin=a.sav,Twin=b.sav"));
    // Both twins are listed, but a lookup by name gives the last one in file name order, so a.sav
    // cannot be reached by its name.
    EXPECT_EQ(m_manager.GetSessionFileName(u"Twin"), CString(u"b.sav"));
    m_manager.LoadSession(u"Twin");
    EXPECT_EQ(m_manager.ReadString(u"Marker", u"", FALSE), CString(u"second"));
}

TEST_F(CPmxSessionManagerTest, ReplacingOrDeletingAsksFirst)
{
    WriteSessionFile("theirs.sav", u"<Name>Theirs</Name>\r\n");
    // The fixture set the folder before this file was written, so the manager has to read the
    // folder again to know the session.
    m_manager.RefreshSessionList();
    const std::string strOriginal = m_folder.ReadBytes("theirs.sav");

    EXPECT_FALSE(m_manager.SaveSession(u"Theirs", TRUE));        // no port installed: No
    CRecordingPort refuse(FALSE);
    m_manager.SetConfirmPort(&refuse);
    EXPECT_FALSE(m_manager.SaveSession(u"Theirs", TRUE));
    EXPECT_FALSE(m_manager.DeleteSession(u"Theirs", TRUE));
    EXPECT_EQ(m_folder.ReadBytes("theirs.sav"), strOriginal);
    EXPECT_NE(refuse.m_strText.Find(u"\"Theirs\""), -1);
    EXPECT_EQ(refuse.m_strCaption, CString(u"Morvale x86 for MSSQL & DB2 2.1.5"));

    CRecordingPort agree(TRUE);
    m_manager.SetConfirmPort(&agree);
    EXPECT_TRUE(m_manager.SaveSession(u"Theirs", TRUE));
    EXPECT_NE(m_folder.ReadBytes("theirs.sav"), strOriginal);
    // Replacing keeps the file the session already had, theirs.sav, instead of making a Theirs.sav
    // after the name.
    EXPECT_EQ(m_manager.GetCurrentFileName(), CString(u"theirs.sav"));
    // Emptied so that text still empty after the next save proves that no question was asked.
    agree.m_strText.Empty();
    EXPECT_TRUE(m_manager.SaveSession(u"Theirs", TRUE));           // its own file: no question
    EXPECT_TRUE(agree.m_strText.IsEmpty());
    EXPECT_TRUE(m_manager.DeleteSession(u"Theirs", TRUE));
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("theirs.sav")));
}

TEST_F(CPmxSessionManagerTest, FailuresCarryTheirMessageNumbers)
{
    // The header is whole, so the file is listed; the body is cut short.
    m_folder.WriteBytes("cut.sav", CTempFolder::ToUtf16LE(u"<Session>\r\n<Name>Cut</Name>\r\n<Tables>\r\n"));
    m_manager.RefreshSessionList();
    // Marks the tree in memory, so that a load which fails halfway would be noticed by the loss of
    // this value.
    m_manager.WriteString(u"Marker", u"kept", FALSE);

    // Runs the action and returns the number of its exception, or 0 if it throws none. Other
    // exception types pass through and fail the test.
    const auto numberOf = [](const std::function<void()>& action) {
        try
        {
            action();
        }
        catch (const CPmxSessionManagerException& error)
        {
            return error.GetErrNumber();
        }
        return 0;
    };
    EXPECT_EQ(numberOf([&] { m_manager.LoadSession(u"Nobody"); }), 3607);
    EXPECT_EQ(numberOf([&] { m_manager.DeleteSession(u"Nobody", FALSE); }), 3607);
    EXPECT_EQ(numberOf([&] { m_manager.LoadSession(u"Cut"); }), 3605);
    EXPECT_EQ(m_manager.ReadString(u"Marker", u"", FALSE), CString(u"kept"));    // a failed load changes nothing

    // A name the console could not pass on whole is refused on saving and on loading, even for a
    // file an older version saved under it.
    m_folder.WriteBytes("quoted.sav", CTempFolder::ToUtf16LE(u"<Session>\r\n<Name>a\"b</Name>\r\n</Session>\r\n"));
    m_manager.RefreshSessionList();
    EXPECT_EQ(numberOf([&] { m_manager.SaveSession(u"Demo\"x", FALSE); }), 3609);
    EXPECT_EQ(numberOf([&] { m_manager.LoadSession(u"a\"b"); }), 3609);
    // The file name would have had the quote replaced by an underscore; the name is refused before
    // a file is made.
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path("Demo_x.sav")));
    // Loads once more to look at the message, which must name the cause and the session. That the
    // call throws is already checked above, so this block needs no failure of its own for a load
    // that succeeds.
    try
    {
        m_manager.LoadSession(u"a\"b");
    }
    catch (const CPmxSessionManagerException& error)
    {
        EXPECT_NE(-1, error.GetErrMessage().Find(u"double quote")) << error.what();
        EXPECT_NE(-1, error.GetErrMessage().Find(u"a\"b")) << error.what();
    }

    // A plain file stands where a folder is needed, so "file/sub" cannot be made whatever rights
    // the test runs with.
    m_folder.WriteBytes("file", "");
    CPmxSessionManager other;
    EXPECT_EQ(numberOf([&] { other.SetDirectory(m_folder.PathText("file/sub")); }), 3608);
}

TEST_F(CPmxSessionManagerTest, LoadsWithoutStructure)
{
    m_manager.EnterSection(u"ConnectionSource", TRUE);
    m_manager.LeaveSection();
    m_manager.EnterSection(u"Structure", TRUE);
    m_manager.WriteInt(u"Big", 1);
    m_manager.LeaveSection();
    m_manager.EnterSection(u"Later", TRUE);
    m_manager.LeaveSection();
    ASSERT_TRUE(m_manager.SaveSession(u"S", FALSE));
    m_manager.LoadSessionWithoutStructure(u"S");
    // Later stands after Structure and is left out along with it. Code that needs a section stored
    // behind Structure has to use LoadSession.
    EXPECT_EQ(Join(m_manager.GetSectionNames()), CString(u"ConnectionSource"));
    // The full load shows that the file held all three sections, so the shorter list came from the
    // way of loading and not from the save.
    m_manager.LoadSession(u"S");
    EXPECT_EQ(Join(m_manager.GetSectionNames()), CString(u"ConnectionSource,Structure,Later"));
}

TEST_F(CPmxSessionManagerTest, IndexIsUtf8WithCrLf)
{
    ASSERT_TRUE(m_manager.SaveSession(u"Ünïcödé 会话 Ωμέγα", FALSE));
    // The literal is split because a hex escape takes every hex digit that follows: "\xAF"
    // directly before 'c' would be read as one longer escape. The index starts with the name
    // itself, without a byte order mark.
    EXPECT_EQ(Index(), "\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9 \xE4\xBC\x9A\xE8\xAF\x9D \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1\r\n");
    EXPECT_EQ(Listing(), CString(u"Ünïcödé 会话 Ωμέγα=Ünïcödé 会话 Ωμέγα.sav"));
}

// The bits are set explicitly, so neither an open nor a narrow umask changes them.
TEST_F(CPmxSessionManagerTest, KeepsFolderAndFilesPrivate)
{
    // Mask 0 takes no bits away, so files made with common defaults would be open to others. Mask
    // 0277 takes the owner's write bit as well: 0700 would become 0500 and 0600 would become 0400.
    for (const mode_t nMask : {mode_t(0), mode_t(0277)})
    {
        // None of the three levels exists yet, so SetDirectory has to make them all, and each is
        // checked below.
        const auto folder = m_folder.Path("umask" + std::to_string(nMask)) / "er" / "sessions";
        // The umask belongs to the whole process, so it is put back on both ways out; otherwise
        // the files of later tests would get odd modes.
        const mode_t nOldMask = ::umask(nMask);
        try
        {
            CPmxSessionManager manager;
            manager.SetDirectory(CString(folder.string()));
            manager.SaveSession(u"Private", FALSE);
        }
        catch (...)
        {
            ::umask(nOldMask);
            throw;
        }
        ::umask(nOldMask);
        EXPECT_EQ(ModeOf(folder.parent_path().parent_path()), 0700) << nMask;
        EXPECT_EQ(ModeOf(folder.parent_path()), 0700) << nMask;
        EXPECT_EQ(ModeOf(folder), 0700) << nMask;
        EXPECT_EQ(ModeOf(folder / "Private.sav"), 0600) << nMask;
        EXPECT_EQ(ModeOf(folder / "Sessions.txt"), 0600) << nMask;
    }
}

TEST_F(CPmxSessionManagerTest, FailedSaveLeavesTheOldFile)
{
    ASSERT_TRUE(m_manager.SaveSession(u"Kept", FALSE));
    const std::string strOriginal = m_folder.ReadBytes("Kept.sav");
    // Makes the new content differ from the old, so that the comparison below would notice a
    // replaced file.
    m_manager.WriteString(u"Changed", u"yes", FALSE);

    int nError = 0;
    {
        // The new file outgrows the limit halfway through the old file's size.
        CFileSizeLimitScope limit(strOriginal.size() / 2);
        try
        {
            m_manager.SaveSession(u"Kept", FALSE);
            ADD_FAILURE() << "no exception";
        }
        catch (const CPlatformException& error)
        {
            nError = error.GetErrNumber();
        }
    }
    // Checked outside the block, once the limit is lifted, so that nothing the checks write is cut
    // off. EFBIG shows that the save failed for the intended reason.
    EXPECT_EQ(nError, EFBIG);
    EXPECT_EQ(m_folder.ReadBytes("Kept.sav"), strOriginal);
    // The two entries are Kept.sav and Sessions.txt, so the failed save left no temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.GetPath()), std::filesystem::directory_iterator()), 2);

    // Only the limit stopped it.
    ASSERT_TRUE(m_manager.SaveSession(u"Kept", FALSE));
    // The change was still in memory after the failure, so saving again writes it.
    EXPECT_NE(m_folder.ReadBytes("Kept.sav").find(CTempFolder::ToUtf16LE(u"<Changed>yes</Changed>")), std::string::npos);
}

// The file name expected when nothing is shortened. It replaces just the slash, the one refused
// character that the cases below contain.
CString ToFileName(const CString& strName)
{
    CString strFileName = strName + u".sav";
    strFileName.Replace(u'/', u'_');
    return strFileName;
}

// Names of any length save: a file name the file system would refuse is shortened, and the
// listing still shows the whole name.
TEST_F(CPmxSessionManagerTest, NamesOfAnyLengthSave)
{
    CString strEmoji;
    for (int nIndex = 0; nIndex < 64; ++nIndex)
        strEmoji += u"\U0001F600";
    // The two names built on this differ in their last letter alone, far behind any place where a
    // file name could be cut, so shortening must not rely on the start of the name.
    const CString strLongStart(std::u16string(300, u'a'));
    // What counts is the length in UTF-8 bytes: 244 letters, 4 for ".sav" and 7 for a temporary
    // ending such as ".AbC123" make 255, and one letter more is too long. The 64 emoji are 128
    // UTF-16 units but 256 bytes.
    const struct
    {
        const char* pszName;
        CString strName;
        bool bShortened;
    } cases[] = {
        {"244 bytes keep their file name", CString(std::u16string(244, u'b')), false},
        {"245 bytes", CString(std::u16string(245, u'c')), true},
        {"64 emoji", strEmoji, true},
        {"300 letters", strLongStart + u"1", true},
        {"the same start, another end", strLongStart + u"2", true},
        {"2000 two-byte letters", CString(std::u16string(2000, u'\u00E9')), true},
        {"3000 letters needing the same replacement", CString(std::u16string(3000, u'/')), true},
    };
    std::set<CString> fileNames;
    for (const auto& testCase : cases)
    {
        // Stores the whole name as a value too, so that the loads below can tell whose file they
        // got.
        m_manager.WriteString(u"Marker", testCase.strName, FALSE);
        ASSERT_TRUE(m_manager.SaveSession(testCase.strName, FALSE)) << testCase.pszName;
        const CString strFileName = m_manager.GetCurrentFileName();
        // An atomic save first writes under the longer temporary name, so that name has to fit
        // into 255 bytes as well.
        EXPECT_LE(strFileName.ToUtf8().size() + CStdioFile::nTemporarySuffixBytes, 255u) << testCase.pszName;
        // A name cut within a multi-byte character would not come back the same from UTF-8.
        EXPECT_EQ(CString::FromUtf8(strFileName.ToUtf8()), strFileName) << testCase.pszName << ": cut inside a character";
        EXPECT_TRUE(fileNames.insert(strFileName).second) << testCase.pszName << ": file name taken twice";
        EXPECT_EQ(m_manager.GetSessionFileName(testCase.strName), strFileName) << testCase.pszName;
        EXPECT_EQ(strFileName == ToFileName(testCase.strName), !testCase.bShortened) << testCase.pszName;
    }

    // Loads only after all the saves, so that a later session which overwrote an earlier one would
    // be noticed.
    for (const auto& testCase : cases)
    {
        m_manager.LoadSession(testCase.strName);
        EXPECT_EQ(m_manager.ReadString(u"Marker", u"", FALSE), testCase.strName) << testCase.pszName;
        EXPECT_EQ(m_manager.ReadString(u"Name", u"", FALSE), testCase.strName) << testCase.pszName;
    }
    EXPECT_EQ(m_manager.GetSessionNames()->GetCount(), static_cast<int>(std::size(cases)));
}

// Only temporary files of this folder's own files whose writer is gone are deleted: not a
// session, not another program's file, not a save still in progress.
TEST_F(CPmxSessionManagerTest, ListingRemovesOnlyAbandonedTemporaryFiles)
{
    // A temporary name is the target's name, a dot and exactly six letters or digits. The target
    // must be the index or end in .sav in either case, but need not exist, as new.sav shows.
    const char* const abandoned[] = {"x.sav.AbC123", "new.sav.zzzzzz", "UP.SAV.000000", "Sessions.txt.Q1w2E3"};
    // Each breaks one part of that pattern: a foreign target, an ending of three, five or seven
    // characters, a character that is neither letter nor digit, or no dot before the ending. The
    // last is the index itself.
    const char* const kept[] = {"notes.txt.AbC123", "x.sav.tmp", "x.sav.AbC12", "x.sav.AbC1234", "x.sav.Ab-123",
                                "x.sav~AbC123", "Sessions.txt"};
    WriteSessionFile("x.sav", u"<Name>X</Name>\r\n");
    for (const char* pszName : abandoned)
        m_folder.WriteBytes(pszName, "half a session");
    for (const char* pszName : kept)
        m_folder.WriteBytes(pszName, "not ours");
    // The folder and the link carry matching names but are not regular files, so they must stay.
    std::filesystem::create_directory(m_folder.Path("folder.sav.ABCDEF"));
    std::filesystem::create_symlink(m_folder.Path("x.sav"), m_folder.Path("link.sav.ABCDEF"));

    // An atomic file is written under a temporary name until Close. It stays open during the
    // listing and so stands for a save in progress.
    CStdioFile inProgress;
    inProgress.Open(m_folder.PathText("busy.sav"), CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
                    CStdioFile::Encoding::Utf16LE);
    inProgress.WriteString(u"<Session>\r\n<Name>Busy</Name>\r\n</Session>\r\n");

    EXPECT_EQ(Listing(), CString(u"X=x.sav"));
    // Collected after Listing, since the listing is what removes the abandoned files.
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath()))
        entries.insert(entry.path().filename().string());
    for (const char* pszName : abandoned)
        EXPECT_EQ(entries.count(pszName), 0u) << pszName;
    for (const char* pszName : kept)
        EXPECT_EQ(entries.count(pszName), 1u) << pszName;
    EXPECT_EQ(entries.count("folder.sav.ABCDEF"), 1u);
    EXPECT_EQ(entries.count("link.sav.ABCDEF"), 1u);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& strName) { return strName.starts_with("busy.sav."); }), 1)
        << "the save in progress keeps its file";

    // Close gives the file its final name, busy.sav, and only then does the session appear in the
    // list.
    inProgress.Close();
    EXPECT_EQ(Listing(), CString(u"Busy=busy.sav,X=x.sav"));
}

// A save killed at any point leaves the old file or the new one whole; the next listing takes
// away what it left, and the folder and its files stay private.
TEST_F(CPmxSessionManagerTest, SaveKilledAtAnyPointLeavesAWholeFile)
{
    const auto folder = m_folder.Path("private") / "sessions";
    CPmxSessionManager manager;
    manager.SetDirectory(CString(folder.string()));
    manager.EnterSection(u"Structure", TRUE);
    for (int nTable = 0; nTable < 600; ++nTable)
    {
        CString strName;
        strName.Format(u"Table%d", nTable);
        manager.EnterSection(strName, TRUE);
        manager.WriteString(u"Filter", u"a = 1\r\nAND b <> '\u00E9\U0001F600' -- enough text to make the file large", FALSE);
        manager.LeaveSection();
    }
    manager.LeaveSection();

    // The two generations the child alternates between, and how long one save takes.
    std::string generations[2];
    auto tSave = std::chrono::steady_clock::duration::zero();
    for (int nGeneration = 0; nGeneration < 2; ++nGeneration)
    {
        // Both values have one digit, so the two files are equally long and only their content
        // tells them apart.
        manager.WriteInt(u"Generation", nGeneration);
        const auto tStart = std::chrono::steady_clock::now();
        ASSERT_TRUE(manager.SaveSession(u"Big", FALSE));
        // The second round overwrites the first, so the time kept is that of replacing an existing
        // file, which is what the child does as well.
        tSave = std::chrono::steady_clock::now() - tStart;
        generations[nGeneration] = m_folder.ReadBytes(folder / "Big.sav");
    }
    // Larger than the file layer's buffer, so a save takes several writes.
    ASSERT_GT(generations[0].size(), 100000u);

    // The delay runs through 0, 1/8 and so on up to 11/8 of the measured time, and 24 kills go
    // through these twelve steps twice.
    constexpr int nKills = 24;
    int nLeftBehind = 0;
    for (int nKill = 0; nKill < nKills; ++nKill)
    {
        const pid_t nChild = ::fork();
        ASSERT_GE(nChild, 0);
        if (nChild == 0)
        {
            // The child saves its own copy of the manager until it is killed. If a save throws, it
            // leaves through _exit, which skips the test framework's cleanup inherited from the
            // parent.
            try
            {
                for (int nGeneration = 0;; nGeneration ^= 1)
                {
                    manager.WriteInt(u"Generation", nGeneration);
                    manager.SaveSession(u"Big", FALSE);
                }
            }
            catch (...)
            {
            }
            ::_exit(1);
        }
        // From the start of the first save to past its end (a child's first save is slower, as
        // it copies the pages it writes to).
        std::this_thread::sleep_for(tSave * (nKill % 12) / 8);
        ::kill(nChild, SIGKILL);
        int nStatus = 0;
        // Waits until the child is really gone, so that nothing writes to the folder while it is
        // examined.
        ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
        // A child that ended through _exit was not ended by a signal, so a failing save shows up
        // here.
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << "the child stopped by itself at kill " << nKill;

        const std::string strFile = m_folder.ReadBytes(folder / "Big.sav");
        ASSERT_TRUE(strFile == generations[0] || strFile == generations[1])
            << "kill " << nKill << " left " << strFile.size() << " bytes";
        // A name that is not temporary has an empty target and adds 0. A leftover may be counted
        // again after later kills, which does no harm, as only zero or more than zero matters.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            nLeftBehind += !CStdioFile::GetTemporaryTarget(CString(entry.path().filename().string())).IsEmpty();
    }
    // Guards the test itself: if every kill fell between saves, the checks above would prove
    // nothing.
    EXPECT_GT(nLeftBehind, 0) << "no kill came in the middle of a save";

    CPmxSessionManager lister;
    // Setting the folder is enough to read it, remove the leftovers and rewrite the index; no
    // listing is asked for before the entries are checked.
    lister.SetDirectory(CString(folder.string()));
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries.insert(entry.path().filename().string());
    EXPECT_EQ(entries, (std::set<std::string>{"Big.sav", "Sessions.txt"}));
    EXPECT_EQ(m_folder.ReadBytes(folder / "Sessions.txt"), "Big\r\n");
    EXPECT_EQ(ModeOf(folder.parent_path()), 0700);
    EXPECT_EQ(ModeOf(folder), 0700);
    EXPECT_EQ(ModeOf(folder / "Big.sav"), 0600);
    EXPECT_EQ(ModeOf(folder / "Sessions.txt"), 0600);
}
} // namespace
