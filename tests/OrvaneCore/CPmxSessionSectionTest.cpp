/*
 * Checks how a CPmxSessionSection tree is read from and written to UTF-16 text that holds one
 * value, section start or section end per line. The read cases put their text in a file in a
 * temporary folder, go past the root line with SkipToRoot, run one of the read methods and compare
 * the one-line picture made by Dump. The write tests build a tree, save it through WriteTree, and
 * then compare the bytes or read the file into a second tree. SkipToRoot must come before the read
 * on the same open file, since the read carries on from where it stopped.
 */
#include <gtest/gtest.h>

#include "CPmxSessionManagerException.h"
#include "CPmxSessionSection.h"
#include "CPmxStdioFile.h"
#include "CTempFolder.h"

namespace
{
using ReadFunction = void (CPmxSessionSection::*)(CPmxStdioFile&);

// The tree on one line: Session{Name=S;Conn{Host=h}}.
CString Dump(CPmxSessionSection& section)
{
    CString strDump = section.GetName() + u"{";
    CString strSeparator;
    // Values are listed before child sections whatever their order in the file, so a dump shows
    // the order inside each group but not how the two groups were mixed.
    CStringList& valueNames = section.GetValueNames();
    // The separator is set in the loop's step, so it is still empty for the first item. It is
    // shared with the section loop below: after Name=S the first child gets a ";", while in a
    // section without values it gets none, as in Session{A{}}.
    for (POSITION position = valueNames.GetHeadPosition(); position != nullptr; strSeparator = u";")
    {
        // GetNext returns the current name and moves the position on, so it must be called exactly
        // once per round.
        const CString& strName = valueNames.GetNext(position);
        strDump += strSeparator + strName + u"=" + section.ReadString(strName, CString(), FALSE);
    }
    CStringList& sectionNames = section.GetSectionNames();
    // Dump calls itself for each child, so it suits shallow trees only; the deep nesting test
    // walks its tree in a loop instead.
    for (POSITION position = sectionNames.GetHeadPosition(); position != nullptr; strSeparator = u";")
        strDump += strSeparator + Dump(*section.FindSection(sectionNames.GetNext(position)));
    return strDump + u"}";
}

class CPmxSessionSectionTest : public ::testing::Test
{
protected:
    CString PathOf(const char* pszName) const { return m_folder.PathText(pszName); }

    void OpenForReading(CPmxStdioFile& file, const std::u16string& strContent)
    {
        m_folder.WriteBytes("in.sav", CTempFolder::ToUtf16LE(strContent));
        file.Open(PathOf("in.sav"), CStdioFile::modeRead, CStdioFile::Encoding::Utf16LE);
    }

    void WriteTree(const CPmxSessionSection& root)
    {
        // The file is closed before the method returns, so that what was written is complete on
        // disk when WrittenBytes or a second CPmxStdioFile reads it.
        CPmxStdioFile file;
        file.Open(PathOf("out.sav"), CStdioFile::modeWrite | CStdioFile::modeCreate, CStdioFile::Encoding::Utf16LE);
        root.Write(file);
        file.Close();
    }

    std::string WrittenBytes() const { return m_folder.ReadBytes("out.sav"); }

    // What a whole-file read gives: the tree, or the message number it failed with.
    CString ReadFile(const std::u16string& strContent, ReadFunction pRead)
    {
        // The root lives outside the try block because it is dumped after it. A failed read
        // returns from the catch block, so a half-filled tree is never dumped.
        CPmxSessionSection root(u"Session", nullptr);
        try
        {
            CPmxStdioFile file;
            OpenForReading(file, strContent);
            // This call is inside the try block too, so a text without a root line ends as "throws
            // 3605" just like a failure in the read method.
            CPmxSessionSection::SkipToRoot(file);
            (root.*pRead)(file);
        }
        catch (const CPmxSessionManagerException& error)
        {
            CString strFailure;
            strFailure.Format(u"throws %d", error.GetErrNumber());
            return strFailure;
        }
        return Dump(root);
    }

    CTempFolder m_folder;
};

// One text, the read method to run on it and the result expected from ReadFile.
struct CReadCase
{
    const char* pszName;
    std::u16string strContent;
    // A pointer to member lets one table cover Read, ReadHeader and ReadWithoutStructure, which
    // differ in where they stop.
    ReadFunction pRead;
    // Either the text of Dump or "throws" and the error number, compared as a whole.
    const char16_t* pszExpected;
};

// Two cases need a closer look. With <A>, </B>, <V>x</V>, </Other>, the line </B> closes A, V then
// belongs to the root and </Other> closes the root; Dump puts V first, giving Session{V=x;A{}}. In
// the escape case &#13; and &#10; become CR and LF, and &#38; becomes & only where a # follows:
// &#38;#c gives &#c, but &#38; before another & stays, as do &#x; and &#9;.
const CReadCase kReadCases[] = {
    {"values and sections", u"<Session>\r\n<Name>S</Name>\r\n<Conn>\r\n<Host>h</Host>\r\n</Conn>\r\n</Session>\r\n",
     &CPmxSessionSection::Read, u"Session{Name=S;Conn{Host=h}}"},
    {"text keeps angle brackets and slashes", u"<Session>\r\n<Q>a<b>c</d> x/y</Q>\r\n</Session>\r\n",
     &CPmxSessionSection::Read, u"Session{Q=a<b>c</d> x/y}"},
    {"empty value, last line without CR LF", u"<Session>\r\n<E></E>\r\n</Session>", &CPmxSessionSection::Read,
     u"Session{E=}"},
    {"lines before the root skipped, blanks trimmed", u"\r\nheader text\r\n  <Session>  \r\n\t<V> 1 </V>\r\n</Session>\r\n",
     &CPmxSessionSection::Read, u"Session{V= 1 }"},
    {"an end line closes whatever its name", u"<Session>\r\n<A>\r\n</B>\r\n<V>x</V>\r\n</Other>\r\n",
     &CPmxSessionSection::Read, u"Session{V=x;A{}}"},
    {"nothing after the root's end is read", u"<Session>\r\n</Session>\r\nnot a session line\r\n",
     &CPmxSessionSection::Read, u"Session{}"},
    {"escapes decoded, nothing else", u"<Session>\r\n<Sql>a&#13;&#10;b&#38;#c&#x;&#38;&#9;</Sql>\r\n</Session>\r\n",
     &CPmxSessionSection::Read, u"Session{Sql=a\r\nb&#c&#x;&#38;&#9;}"},
    {"blank line inside", u"<Session>\r\n<V>1</V>\r\n\r\n</Session>\r\n", &CPmxSessionSection::Read, u"throws 3605"},
    {"plain text line", u"<Session>\r\nplain text\r\n</Session>\r\n", &CPmxSessionSection::Read, u"throws 3605"},
    {"text before the first <", u"<Session>\r\nx<V>1</V>\r\n</Session>\r\n", &CPmxSessionSection::Read,
     u"throws 3605"},
    {"value line without its end", u"<Session>\r\n<V>abc\r\n</Session>\r\n", &CPmxSessionSection::Read,
     u"throws 3605"},
    {"cut inside a child", u"<Session>\r\n<Conn>\r\n<Host>h</Host>\r\n", &CPmxSessionSection::Read, u"throws 3605"},
    {"cut inside the root", u"<Session>\r\n<Name>S</Name>\r\n", &CPmxSessionSection::Read, u"throws 3605"},
    {"no root line", u"\r\n<Config>\r\n</Config>\r\n", &CPmxSessionSection::Read, u"throws 3605"},
    {"header stops at the first section",
     u"<Session>\r\n<Name>S</Name>\r\n<Conn>\r\n<Host>h</Host>\r\n</Conn>\r\n<Late>x</Late>\r\n</Session>\r\n",
     &CPmxSessionSection::ReadHeader, u"Session{Name=S}"},
    {"header of a session without sections", u"<Session>\r\n<Name>S</Name>\r\n</Session>\r\n",
     &CPmxSessionSection::ReadHeader, u"Session{Name=S}"},
    {"header cut short", u"<Session>\r\n<Name>S</Name>\r\n", &CPmxSessionSection::ReadHeader, u"throws 3605"},
    {"without structure stops at the root's Structure in any case",
     u"<Session>\r\n<Name>S</Name>\r\n<ConnectionSource>\r\n<Structure>\r\n<X>1</X>\r\n</Structure>\r\n"
     u"</ConnectionSource>\r\n<ConnectionDestination>\r\n</ConnectionDestination>\r\n<sTrUcTuRe>\r\n<Tables>\r\n",
     &CPmxSessionSection::ReadWithoutStructure,
     u"Session{Name=S;ConnectionSource{Structure{X=1}};ConnectionDestination{}}"},
    {"without structure still fails on a cut file", u"<Session>\r\n<ConnectionSource>\r\n",
     &CPmxSessionSection::ReadWithoutStructure, u"throws 3605"},
};
} // namespace

TEST_F(CPmxSessionSectionTest, ReadsFilesByTheLineRules)
{
    // EXPECT_EQ lets the loop go on after a mismatch, and the case name in the message tells which
    // entry failed.
    for (const CReadCase& testCase : kReadCases)
        EXPECT_EQ(ReadFile(testCase.strContent, testCase.pRead), CString(testCase.pszExpected)) << testCase.pszName;
}

TEST_F(CPmxSessionSectionTest, WritesRootValuesFirstAndEveryValueBeforeTheChildren)
{
    CPmxSessionSection root(u"Session", nullptr);
    root.WriteString(u"Name", u"S", FALSE);
    root.WriteInt(u"VersionHi", 2);
    root.WriteInt(u"VersionLo", 1);
    // The & is followed by a blank and not by #, so it cannot be taken for an escape and is
    // written as it stands, as are the angle brackets in the text.
    root.AddSection(u"Conn")->WriteString(u"Host", u"h & #1 <x>", FALSE);
    // Added after the child, yet expected before <Conn> in the file, because a section's values
    // are written ahead of its children.
    root.WriteString(u"Late", u"after the child", FALSE);
    // Writing an existing name replaces the value in its old place: the file has VersionHi once,
    // with 3, still ahead of VersionLo.
    root.WriteInt(u"VersionHi", 3);
    WriteTree(root);
    EXPECT_EQ(WrittenBytes(), CTempFolder::ToUtf16LE(u"<Session>\r\n<Name>S</Name>\r\n<VersionHi>3</VersionHi>\r\n"
                                                      u"<VersionLo>1</VersionLo>\r\n<Late>after the child</Late>\r\n"
                                                      u"<Conn>\r\n<Host>h & #1 <x></Host>\r\n</Conn>\r\n</Session>\r\n"));
}

TEST_F(CPmxSessionSectionTest, MultiLineTextRoundTripsThroughEscapes)
{
    // Holds a CR LF pair, a lone LF, a lone CR and two literal "&#". The line breaks become &#13;
    // and &#10;, and the & of each "&#" becomes &#38;. The typed text &#10; is thus stored as
    // &#38;#10; and comes back as five characters, not as a line break.
    const CString strSql(u"SELECT *\r\nFROM t\nWHERE a = '&#10;' -- &#\r");
    CPmxSessionSection root(u"Session", nullptr);
    root.WriteString(u"Sql", strSql, FALSE);
    WriteTree(root);
    EXPECT_EQ(WrittenBytes(),
              CTempFolder::ToUtf16LE(u"<Session>\r\n<Sql>SELECT *&#13;&#10;FROM t&#10;WHERE a = '&#38;#10;' -- &#38;#&#13;"
                                     u"</Sql>\r\n</Session>\r\n"));

    // A separate tree is filled, so the comparison below can only succeed with text that went
    // through the file.
    CPmxSessionSection copy(u"Session", nullptr);
    CPmxStdioFile file;
    file.Open(PathOf("out.sav"), CStdioFile::modeRead, CStdioFile::Encoding::Utf16LE);
    CPmxSessionSection::SkipToRoot(file);
    copy.Read(file);
    EXPECT_EQ(copy.ReadString(u"Sql", CString(), FALSE), strSql);
}

// Far deeper than the call stack would allow if reading, writing or deleting recursed.
TEST_F(CPmxSessionSectionTest, DeepNestingReadsAndWritesWithoutRecursion)
{
    constexpr int nDepth = 100000;
    {
        // The inner block destroys the deep tree before the copy is read, so deletion is exercised
        // here as well as at the end of the test.
        CPmxSessionSection root(u"Session", nullptr);
        CPmxSessionSection* pSection = &root;
        for (int nLevel = 0; nLevel < nDepth; ++nLevel)
            pSection = pSection->AddSection(u"Level");
        // Set on the innermost section, this value shows later that the walk over the copy ended
        // at the same place.
        pSection->WriteInt(u"Depth", nDepth);
        WriteTree(root);
    }
    CPmxSessionSection copy(u"Session", nullptr);
    CPmxStdioFile file;
    file.Open(PathOf("out.sav"), CStdioFile::modeRead, CStdioFile::Encoding::Utf16LE);
    CPmxSessionSection::SkipToRoot(file);
    copy.Read(file);
    int nLevels = 0;
    const CPmxSessionSection* pSection = &copy;
    // The walk stops at the first section without a child named Level, so nLevels counts the steps
    // below the root.
    for (; pSection->HasSection(u"Level"); ++nLevels)
        pSection = pSection->FindSection(u"Level");
    EXPECT_EQ(nLevels, nDepth);
    // The default 0 differs from nDepth, so a lost value fails the check.
    EXPECT_EQ(pSection->ReadInt(u"Depth", 0), nDepth);
}

// Section and value names holding the line's own delimiters, escapes or line breaks come back
// as they were, and so does the text beside them.
TEST_F(CPmxSessionSectionTest, NamesRoundTripWhateverTheyHold)
{
    // Some names look like whole lines of the format, such as <a>x</a> and </x>, and others
    // already contain escape text. The empty name and the padded one check that neither is dropped
    // or trimmed.
    const std::u16string names[] = {u"a<b", u"a>b", u"/a", u"a/b", u"</x>", u"<", u">", u"/", u"<a>x</a>",
                                    u"a&#60;b", u"a&#b", u"&#38;#", u"a\r\nb", u"", u" padded "};
    for (const std::u16string& strName : names)
    {
        CPmxSessionSection root(u"Session", nullptr);
        // One name is used for a child, for a value in that child and for a value in the root, so
        // both kinds of line are tested and the three must stay apart.
        CPmxSessionSection* pChild = root.AddSection(strName.c_str());
        // The text resembles the start of an end tag, which a reader looking for the wrong "</"
        // would trip over.
        pChild->WriteString(strName.c_str(), u"x</a", FALSE);
        // A plain value after the odd one shows that reading continues correctly on the following
        // line.
        pChild->WriteString(u"After", u"y", FALSE);
        root.WriteString(strName.c_str(), u"<z>", FALSE);
        WriteTree(root);

        CPmxSessionSection copy(u"Session", nullptr);
        CPmxStdioFile file;
        file.Open(PathOf("out.sav"), CStdioFile::modeRead, CStdioFile::Encoding::Utf16LE);
        CPmxSessionSection::SkipToRoot(file);
        copy.Read(file);
        EXPECT_EQ(Dump(copy), Dump(root)) << CString(strName).ToUtf8();
        // This is an ASSERT because the next check uses the pointer returned by FindSection.
        ASSERT_TRUE(copy.HasSection(strName.c_str())) << CString(strName).ToUtf8();
        EXPECT_EQ(copy.FindSection(strName.c_str())->ReadString(strName.c_str(), u"", FALSE), CString(u"x</a"));
        EXPECT_EQ(copy.ReadString(strName.c_str(), u"", FALSE), CString(u"<z>"));
    }
}

TEST_F(CPmxSessionSectionTest, NamesWithoutDelimitersAreWrittenAsBefore)
{
    CPmxSessionSection root(u"Session", nullptr);
    // Blank, underscore and dot are not delimiters, so these names must appear in the file
    // unchanged.
    root.AddSection(u"Table 1")->WriteString(u"Field_2.x", u"v", FALSE);
    // Here the < in the name is written as &#60; in both the start and the end tag, while the >
    // that closes each tag stays plain.
    root.WriteString(u"a<b", u"x", FALSE);
    WriteTree(root);
    EXPECT_EQ(WrittenBytes(), CTempFolder::ToUtf16LE(u"<Session>\r\n<a&#60;b>x</a&#60;b>\r\n<Table 1>\r\n"
                                                      u"<Field_2.x>v</Field_2.x>\r\n</Table 1>\r\n</Session>\r\n"));
}

TEST_F(CPmxSessionSectionTest, TextsKeepTheirNulCharactersInTheFile)
{
    // The lengths are given because construction from a bare literal would stop at the first NUL.
    // The last text is a blank, NUL, CR, LF, NUL and a blank, six units in all.
    const std::u16string texts[] = {std::u16string(u"a\0b", 3), std::u16string(u"\0", 1),
                                    std::u16string(u" \0\r\n\0 ", 6)};
    CPmxSessionSection root(u"Session", nullptr);
    // The index serves as the value's name, "0" to "2", so the loop at the end can find each text
    // again.
    for (std::size_t nIndex = 0; nIndex < std::size(texts); ++nIndex)
        root.WriteString(CString(std::to_string(nIndex)), CString(texts[nIndex]), FALSE);
    WriteTree(root);

    CPmxSessionSection copy(u"Session", nullptr);
    CPmxStdioFile file;
    file.Open(PathOf("out.sav"), CStdioFile::modeRead, CStdioFile::Encoding::Utf16LE);
    CPmxSessionSection::SkipToRoot(file);
    copy.Read(file);
    for (std::size_t nIndex = 0; nIndex < std::size(texts); ++nIndex)
        EXPECT_EQ(copy.ReadString(CString(std::to_string(nIndex)), u"", FALSE), CString(texts[nIndex])) << nIndex;
}
