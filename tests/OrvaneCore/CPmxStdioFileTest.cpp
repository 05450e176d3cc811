/*
 * Checks the line rules of CPmxStdioFile: reading drops carriage returns and trims blanks, and
 * writing can mix UTF-16 and UTF-8 lines in one file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CPmxStdioFile.h"
#include "CTempFolder.h"

namespace
{
class CPmxStdioFileTest : public ::testing::Test
{
protected:
    std::vector<CString> ReadAll(const std::u16string& strContent)
    {
        m_folder.WriteBytes("in.txt", CTempFolder::ToUtf16LE(strContent));
        CPmxStdioFile file;
        file.Open(m_folder.PathText("in.txt"), CStdioFile::modeRead, CStdioFile::Encoding::Utf16LE);
        std::vector<CString> lines;
        CString strLine;
        // ReadString returns false at the end, so empty lines are kept and the unterminated last
        // line still counts.
        while (file.ReadString(strLine))
            lines.push_back(strLine);
        return lines;
    }

    CTempFolder m_folder;
};
} // namespace

TEST_F(CPmxStdioFileTest, ReadsLinesWithoutAnyCarriageReturnAndTrimmed)
{
    // The third line, "  <b>x\r y</b>\r\r", loses its outer blanks and its three CRs, including
    // the one in the middle.
    const std::vector<CString> expected = {u"<a>", u"", u"<b>x y</b>", u"tab", u"", u"last"};
    EXPECT_EQ(ReadAll(u"<a>\r\n\r\n  <b>x\r y</b>\r\r\n\ttab \n\r\n last"), expected);
}

TEST_F(CPmxStdioFileTest, WritesUtf16LinesEndedWithCrLfAndAnsiLinesAsUtf8WithLf)
{
    CPmxStdioFile file;
    file.Open(m_folder.PathText("out.txt"), CStdioFile::modeWrite | CStdioFile::modeCreate, CStdioFile::Encoding::Utf16LE);
    file.WriteLine(u"<Ω>");
    file.WriteAnsiLine(u"Zürich 東京");
    file.Close();
    EXPECT_EQ(m_folder.ReadBytes("out.txt"), CTempFolder::ToUtf16LE(u"<Ω>\r\n") + "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC\n");
}
