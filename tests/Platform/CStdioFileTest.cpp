/*
 * Checks line-based text files in UTF-8 and UTF-16LE against the real file system. The fixture
 * gives a test its own temporary folder and helpers that write through the class, read all lines
 * back, or look at raw bytes, folder entries and permission bits. Comparing raw bytes on one side
 * keeps a reading error and a matching writing error from cancelling out. Further tests cover
 * replacement on close, the permissions of new and replaced files, and the errors reported by
 * open, read, write and close.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CPlatformException.h"
#include "CStdioFile.h"
#include "CTempFolder.h"

namespace
{
using Encoding = CStdioFile::Encoding;

class CStdioFileTest : public ::testing::Test
{
protected:
    std::vector<std::u16string> ReadLines(const char* pszName, Encoding encoding) const
    {
        CStdioFile file;
        file.Open(m_folder.PathText(pszName), CStdioFile::modeRead, encoding);
        std::vector<std::u16string> lines;
        CString strLine;
        while (file.ReadString(strLine))
            lines.push_back(strLine.Str());
        // Asks once more after the end, since a reader that started over or returned the last line
        // again would break callers that poll.
        EXPECT_FALSE(file.ReadString(strLine)) << "the end of the file stays the end";
        file.Close();
        return lines;
    }
    void WriteText(const char* pszName, UINT nFlags, const CString& strText, Encoding encoding = Encoding::Utf8,
                   int nPermissions = CStdioFile::permDefault) const
    {
        CStdioFile file;
        file.Open(m_folder.PathText(pszName), nFlags, encoding, nPermissions);
        file.WriteString(strText);
        // Closed explicitly so that a write error reaches the test, and because an atomic file
        // replaces its target only here.
        file.Close();
    }
    // The order of a directory listing is unspecified, so compare the result only where at most
    // one entry is expected.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    mode_t PermissionsOf(const char* pszName) const
    {
        struct stat info {};
        EXPECT_EQ(::stat(m_folder.Path(pszName).c_str(), &info), 0);
        // Drops the file type bits, which would otherwise make a comparison with 0600 or 0644
        // fail.
        return info.st_mode & 07777;
    }

    CTempFolder m_folder;
};

// Sets a umask for one test and restores the previous one.
class CUmaskScope
{
public:
    // The umask belongs to the whole process and can be read only by setting it, so the previous
    // value is taken from the same call.
    explicit CUmaskScope(mode_t nMask) : m_nOld(::umask(nMask)) {}
    ~CUmaskScope() { ::umask(m_nOld); }

private:
    mode_t m_nOld;
};

const UINT kCreate = CStdioFile::modeCreate | CStdioFile::modeWrite;
// With modeNoTruncate a missing file is still created, but an existing one keeps its content and
// the new text goes to its end.
const UINT kAppend = CStdioFile::modeCreate | CStdioFile::modeNoTruncate | CStdioFile::modeWrite;
const UINT kAtomic = CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::modeAtomic;

TEST_F(CStdioFileTest, RoundTripKeepsEveryCharacterAndWritesExactBytes)
{
    struct Case
    {
        Encoding encoding;
        std::string strExpectedBytes;
    };
    // "A", U+00E9, U+1F600 (a surrogate pair), CR LF, an empty line, a last line without LF.
    const std::u16string strText = u"A\u00E9\U0001F600\r\n\r\nz";
    // The UTF-16 bytes contain zeros, so the length is given: nine units make 18 bytes. Neither
    // encoding gets a byte order mark, and CR LF is written unchanged.
    const Case cases[] = {
        {Encoding::Utf8, "A\xC3\xA9\xF0\x9F\x98\x80\r\n\r\nz"},
        {Encoding::Utf16LE, std::string("A\0\xE9\0\x3D\xD8\x00\xDE\r\0\n\0\r\0\n\0z\0", 18)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        WriteText("round.txt", kCreate, CString(strText), c.encoding);
        EXPECT_EQ(m_folder.ReadBytes("round.txt"), c.strExpectedBytes);
        // Reading removes the CR LF, keeps the empty line and also returns the last line, which
        // has no line feed.
        EXPECT_EQ(ReadLines("round.txt", c.encoding),
                  (std::vector<std::u16string>{u"A\u00E9\U0001F600", u"", u"z"}));
    }
}

TEST_F(CStdioFileTest, ReadsLinesFromRawBytes)
{
    struct Case
    {
        const char* pszName;
        Encoding encoding;
        std::string strBytes;
        std::vector<std::u16string> expected;
    };
    // An empty file has no lines, while a single LF is one empty line. Just one CR before the LF
    // is removed, so "b\r\r\n" keeps a CR. In the last case the bytes are 00 0A 00 61: a byte
    // search would find an LF at offset 1, but the units are U+0A00 and U+6100.
    const Case cases[] = {
        {"empty file", Encoding::Utf8, "", {}},
        {"LF endings", Encoding::Utf8, "a\nb\n", {u"a", u"b"}},
        {"CR LF endings", Encoding::Utf8, "a\r\nb\r\n", {u"a", u"b"}},
        {"last line without LF", Encoding::Utf8, "a\nb", {u"a", u"b"}},
        {"empty lines", Encoding::Utf8, "\n\r\n\n", {u"", u"", u""}},
        {"only the CR before LF goes", Encoding::Utf8, "a\rb\r\r\n\r", {u"a\rb\r", u"\r"}},
        {"white space kept", Encoding::Utf8, " a \t\n", {u" a \t"}},
        {"UTF-8 BOM skipped", Encoding::Utf8, "\xEF\xBB\xBFx\n", {u"x"}},
        {"BOM only at the start", Encoding::Utf8, "x\n\xEF\xBB\xBFy", {u"x", u"\uFEFFy"}},
        {"UTF-16 BOM skipped", Encoding::Utf16LE, std::string("\xFF\xFEx\0\n\0", 6), {u"x"}},
        {"UTF-16 LF endings", Encoding::Utf16LE, std::string("a\0\n\0b\0", 6), {u"a", u"b"}},
        // U+0A0A and U+010A hold 0x0A bytes that are not line feeds.
        {"UTF-16 units holding 0x0A bytes", Encoding::Utf16LE, std::string("\n\n\n\x01\r\0\n\0", 8),
         {u"\u0A0A\u010A"}},
        {"UTF-16 LF split across units", Encoding::Utf16LE, std::string("\0\n\0a", 4), {u"\u0A00\u6100"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_folder.WriteBytes("in.txt", c.strBytes);
        EXPECT_EQ(ReadLines("in.txt", c.encoding), c.expected);
    }
}

TEST_F(CStdioFileTest, LinesLongerThanTheBufferSurviveInBothEncodings)
{
    std::vector<std::u16string> lines;
    CString strText;
    // Line lengths grow by 997 per step, from 0 to 38883 repeated characters, so the longest takes
    // over 77000 bytes in either encoding.
    for (int nLine = 0; nLine < 40; ++nLine)
    {
        // Odd lengths and a two-unit character make lines straddle every buffer boundary.
        std::u16string strLine(static_cast<std::size_t>(nLine * 997 % 70001), u'\u00E9');
        // The closing letter changes from line to line, so a line that is joined, lost or cut at
        // its end shows in the comparison.
        strLine += u"\U0001F600" + std::u16string(1, static_cast<char16_t>(u'a' + nLine % 26));
        lines.push_back(strLine);
        strText += CString(strLine);
        strText += u"\r\n";
    }
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE})
    {
        WriteText("long.txt", kCreate, strText, encoding);
        EXPECT_EQ(ReadLines("long.txt", encoding), lines);
    }
}

TEST_F(CStdioFileTest, Utf16WithOddTrailingByteThrows)
{
    // Seven bytes: "a", LF, "b" and half a unit.
    m_folder.WriteBytes("odd.txt", std::string("a\0\n\0b\0c", 7));
    CStdioFile file;
    file.Open(m_folder.PathText("odd.txt"), CStdioFile::modeRead, Encoding::Utf16LE);
    CString strLine;
    // The complete line before the damage is still delivered. The error comes with the read that
    // reaches the lone byte, instead of returning "b" as if the file were whole.
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLine, u"a");
    EXPECT_THROW(file.ReadString(strLine), CPlatformException);
}

TEST_F(CStdioFileTest, CreateTruncatesAndNoTruncateAppends)
{
    WriteText("log.txt", kAppend, u"one\r\n");  // creates a missing file
    WriteText("log.txt", kAppend, u"two\r\n");
    EXPECT_EQ(m_folder.ReadBytes("log.txt"), "one\r\ntwo\r\n");
    // Without modeNoTruncate the earlier lines are discarded, so the file holds the new text
    // alone.
    WriteText("log.txt", kCreate, u"three\r\n");
    EXPECT_EQ(m_folder.ReadBytes("log.txt"), "three\r\n");
}

TEST_F(CStdioFileTest, AtomicWriteReplacesOnlyOnClose)
{
    enum class End { Close, Abort, Destroy };
    struct Case
    {
        End end;
        const char* pszExpected;
    };
    const Case cases[] = {{End::Close, "new\r\n"}, {End::Abort, "old\r\n"}, {End::Destroy, "old\r\n"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.end));
        // Restores the old content in each round, as the Close case has replaced it.
        m_folder.WriteBytes("session.sav", "old\r\n");
        {
            // The inner block ends the object's life before the final checks, so for Destroy it is
            // the destructor that has to clean up.
            CStdioFile file;
            file.Open(m_folder.PathText("session.sav"), kAtomic);
            file.WriteString(u"new\r\n");
            // Even flushed text must not show in the target. It stays apart until Close, so a
            // reader sees the old file until then.
            file.Flush();
            EXPECT_EQ(m_folder.ReadBytes("session.sav"), "old\r\n");
            if (c.end == End::Close)
                file.Close();
            else if (c.end == End::Abort)
                file.Abort();
            EXPECT_EQ(file.IsOpen(), c.end == End::Destroy);
        }
        // Destruction without Close counts as an abort. An exception in the middle of writing
        // therefore leaves the old file whole.
        EXPECT_EQ(m_folder.ReadBytes("session.sav"), c.pszExpected);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"session.sav"}) << "no temporary file is left";
    }
}

TEST_F(CStdioFileTest, AbortedAtomicWriteCreatesNothing)
{
    CStdioFile file;
    file.Open(m_folder.PathText("new.sav"), kAtomic);
    file.WriteString(u"text");
    file.Abort();
    // Neither the target nor a temporary file may remain when there was no earlier file to keep.
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(CStdioFileTest, ExplicitPermissionsIgnoreTheUmask)
{
    // With a zero mask no bits are removed, so a file created with wider permissions than the
    // requested 0600 would show it, in plain and in atomic mode.
    CUmaskScope umaskScope(0);
    WriteText("plain.txt", kCreate, u"x", Encoding::Utf8, 0600);
    WriteText("atomic.txt", kAtomic, u"x", Encoding::Utf8, 0600);
    EXPECT_EQ(PermissionsOf("plain.txt"), 0600u);
    EXPECT_EQ(PermissionsOf("atomic.txt"), 0600u);
}

TEST_F(CStdioFileTest, AtomicRewriteKeepsTheTargetsPermissions)
{
    CUmaskScope umaskScope(022);
    WriteText("fresh.txt", kAtomic, u"x");
    EXPECT_EQ(PermissionsOf("fresh.txt"), 0644u);
    // Picks a mode that a new file would not get under this mask, so 0640 after the rewrite can
    // only come from the old target.
    ASSERT_EQ(::chmod(m_folder.Path("fresh.txt").c_str(), 0640), 0);
    WriteText("fresh.txt", kAtomic, u"y");
    EXPECT_EQ(PermissionsOf("fresh.txt"), 0640u);
}

TEST_F(CStdioFileTest, OpenErrorsCarryTheCause)
{
    struct Case
    {
        const char* pszName;
        UINT nFlags;
        int nError;
    };
    // The last case is refused by its flags, not by the file system: appending needs the old
    // content, while an atomic write starts a new file.
    const Case cases[] = {
        {"missing.txt", CStdioFile::modeRead, ENOENT},
        {"no/such/folder.txt", kCreate, ENOENT},
        {"no/such/folder.txt", kAtomic, ENOENT},
        {"append.txt", kAtomic | CStdioFile::modeNoTruncate, EINVAL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CStdioFile file;
        try
        {
            file.Open(m_folder.PathText(c.pszName), c.nFlags);
            ADD_FAILURE() << "no exception";
        }
        catch (const CPlatformException& error)
        {
            EXPECT_EQ(error.GetErrNumber(), c.nError);
            // A position of 0 means that the message starts with this text. The system's wording
            // after the colon is left open here.
            EXPECT_EQ(error.GetErrMessage().Find(u"Cannot open file " + m_folder.PathText(c.pszName) + u": "), 0);
        }
        EXPECT_FALSE(file.IsOpen());
    }
    try
    {
        CStdioFile file;
        file.Open(m_folder.PathText("missing.txt"), CStdioFile::modeRead);
    }
    catch (const CPlatformException& error)
    {
        // Compares the full narrow message, including the system's error text, so it depends on
        // the C library's untranslated wording.
        EXPECT_STREQ(error.what(), ("Cannot open file " + m_folder.Path("missing.txt").string() + ": No such file or directory").c_str());
    }
}

TEST_F(CStdioFileTest, WrongDirectionThrows)
{
    m_folder.WriteBytes("in.txt", "x\n");
    CStdioFile reader;
    reader.Open(m_folder.PathText("in.txt"), CStdioFile::modeRead);
    // The file was opened for reading, so the write must throw at once and not be lost at closing
    // time.
    EXPECT_THROW(reader.WriteString(u"y"), CPlatformException);
    CStdioFile writer;
    writer.Open(m_folder.PathText("out.txt"), kCreate);
    CString strLine;
    EXPECT_THROW(writer.ReadString(strLine), CPlatformException);
}

TEST_F(CStdioFileTest, CloseReportsWriteFailure)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CStdioFile file;
    // This device accepts opening but fails writes with ENOSPC, which imitates a full disk. No
    // create flag is needed, as it already exists.
    file.Open(u"/dev/full", CStdioFile::modeWrite);
    // Must not throw: the short text is only buffered, so the failure appears when Close writes it
    // out. A caller that skips Close would not learn of the loss.
    file.WriteString(u"lost");
    try
    {
        file.Close();
        ADD_FAILURE() << "no exception";
    }
    catch (const CPlatformException& error)
    {
        EXPECT_EQ(error.GetErrNumber(), ENOSPC);
        EXPECT_EQ(error.GetErrMessage().Find(u"Cannot write file /dev/full: "), 0);
    }
    // The file counts as closed even though Close threw, so the object is not left half open.
    EXPECT_FALSE(file.IsOpen());
}
} // namespace
