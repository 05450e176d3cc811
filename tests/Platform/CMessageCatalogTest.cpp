/*
 * Checks a message catalogue that lays texts from a file over compiled-in ones. Each test writes
 * the file into a temporary folder, calls Load and reads texts back by number through LoadString.
 * A load takes effect as a whole or not at all: one bad line refuses the file, and the texts stay
 * as they were. A text must also ask for the same printf arguments as the compiled-in text it
 * replaces.
 */
#include <gtest/gtest.h>

#include <string>

#include "CMessageCatalog.h"
#include "CTempFolder.h"

namespace
{
// The placeholders here set the arguments that a translation must ask for, so changing one changes
// which catalogue files are accepted.
const CMessageCatalog::Entry kDefaultTexts[] = {
    {3603, u"Section not found."},
    {3604, u"Value not found."},
    {3605, u"The session file is damaged."},
    {4050, u"Replace the session \"%s\"?"},
    {4060, u"%d of %I64u rows copied (%.1f%%)"},
};

class CMessageCatalogTest : public ::testing::Test
{
protected:
    // The file name must be the name given to m_catalog plus .txt, or Load would not find what was
    // written.
    void WriteCatalog(const std::string& strBytes) const { m_folder.WriteBytes("ZxCore_Res.txt", strBytes); }

    CTempFolder m_folder;
    CMessageCatalog m_catalog{u"ZxCore_Res", kDefaultTexts};
};

TEST_F(CMessageCatalogTest, EmptyFolderGivesCompiledInTexts)
{
    EXPECT_TRUE(m_catalog.Load(u""));
    EXPECT_EQ(m_catalog.LoadString(3604), u"Value not found.");
    EXPECT_TRUE(m_catalog.LoadString(9999).IsEmpty());
}

TEST_F(CMessageCatalogTest, CatalogueOverridesAndFallsBack)
{
    // Mixes what a hand-edited file may hold: a byte order mark, a comment, blank lines and both
    // line endings. The literal is split after A4 because the following d would be read as a hex
    // digit.
    WriteCatalog("\xEF\xBB\xBF# German texts\n"
                 "\n"
                 "   \n"
                 "3604\tWert nicht gefunden.\r\n"
                 "3605\tSitzungsdatei besch\xC3\xA4" "digt.\n");
    ASSERT_TRUE(m_catalog.Load(m_folder.GetText()));
    EXPECT_EQ(m_catalog.LoadString(3604), u"Wert nicht gefunden.");
    EXPECT_EQ(m_catalog.LoadString(3605), u"Sitzungsdatei besch\u00E4digt.");
    // The file has no line for this number, so the compiled-in text shows through.
    EXPECT_EQ(m_catalog.LoadString(3603), u"Section not found.");
    EXPECT_TRUE(m_catalog.LoadString(9999).IsEmpty());

    // A new load starts from the compiled-in texts and does not add to the last one, so the German
    // text is gone.
    ASSERT_TRUE(m_catalog.Load(u""));
    EXPECT_EQ(m_catalog.LoadString(3604), u"Value not found.");
}

TEST_F(CMessageCatalogTest, EscapesAreDecoded)
{
    struct Case
    {
        const char* pszText;
        const char16_t* pszExpected;
    };
    // In the file the third case is C:, two backslashes and n. Reading from the left, the pair
    // becomes one backslash and the n stays a letter, not a line break. The first TAB ends the
    // number, and later ones belong to the text.
    const Case cases[] = {
        {"a\\nb", u"a\nb"},
        {"a\\tb", u"a\tb"},
        {"C:\\\\n", u"C:\\n"},
        {"a\tb", u"a\tb"},  // a TAB inside the text is kept
        {"", u""},
        {" padded ", u" padded "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        WriteCatalog(std::string("3603\t") + c.pszText + "\n");
        ASSERT_TRUE(m_catalog.Load(m_folder.GetText()));
        EXPECT_EQ(m_catalog.LoadString(3603), c.pszExpected);
    }
}

TEST_F(CMessageCatalogTest, FailedLoadKeepsTheTextsAsTheyWere)
{
    // A good load comes first, so that keeping the texts can be told apart from falling back to
    // the compiled-in ones.
    WriteCatalog("3604\tWert nicht gefunden.\n");
    ASSERT_TRUE(m_catalog.Load(m_folder.GetText()));
    // The number must be plain digits from the first column, within range and followed by a TAB.
    // An unknown or unfinished escape also refuses the file.
    const char* malformed[] = {
        "3603 no tab\n",
        "\tno number\n",
        "-3603\tsigned\n",
        " 3603\tleading blank\n",
        "36x3\tnot a number\n",
        "99999999999\ttoo large\n",
        "3603\tunknown \\q escape\n",
        "3603\ttrailing backslash \\\n",
    };
    for (const char* pszLine : malformed)
    {
        SCOPED_TRACE(pszLine);
        // The good line comes before the bad one. If Load applied lines as it read them, 3603
        // would already have changed when it failed.
        WriteCatalog(std::string("3603\tgood line first\n") + pszLine);
        EXPECT_FALSE(m_catalog.Load(m_folder.GetText()));
        EXPECT_EQ(m_catalog.LoadString(3604), u"Wert nicht gefunden.");
        EXPECT_EQ(m_catalog.LoadString(3603), u"Section not found.");
    }
    EXPECT_FALSE(m_catalog.Load(m_folder.GetText() + u"/missing"));
    EXPECT_EQ(m_catalog.LoadString(3604), u"Wert nicht gefunden.");
}

// The texts are format strings that callers fill with the compiled-in text's arguments: a text
// asking for others, or for a huge width, is refused with its file and line.
TEST_F(CMessageCatalogTest, TextsMustAskForTheSameArguments)
{
    // Flags, width and precision may differ, and %% takes no argument. Type, number and order may
    // not: %I64u before %d would read the wrong arguments, and * asks for an extra one. In "50%
    // fehlt" the blank is a flag and f the conversion, so it asks for a number.
    const struct
    {
        const char* pszLine;
        bool bAccepted;
    } cases[] = {
        {"4050\tSitzung \"%s\" ersetzen?", true},
        {"4050\t\"%s\" - 100%% sicher?", true},
        {"4060\t%d von %I64u Zeilen kopiert (%.2f%%)", true},
        {"4060\t%5d von %-12I64u Zeilen (%f%%)", true},
        {"3603\tAbschnitt fehlt.", true},
        {"4050\tErsetzen %d?", false},
        {"4050\tErsetzen?", false},
        {"4050\t%s %s", false},
        {"4050\t%ls", false},
        {"4050\t%1348683123s", false},
        {"4060\t%I64u von %d Zeilen (%.1f%%)", false},
        {"4060\t%d von %I64u Zeilen (%.1f%)", false},
        {"4060\t%d von %*d Zeilen (%.1f%%)", false},
        {"3603\tAbschnitt %s fehlt.", false},
        {"3603\t50% fehlt.", false},
        {"9999\tunknown message with %s", false},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszLine);
        // Puts the compiled-in texts back, so an accepted text from an earlier case cannot disturb
        // the last check.
        ASSERT_TRUE(m_catalog.Load(u""));
        WriteCatalog(std::string("# first line\n") + testCase.pszLine + "\n");
        EXPECT_EQ(m_catalog.Load(m_folder.GetText()), testCase.bAccepted ? TRUE : FALSE);
        if (testCase.bAccepted)
        {
            EXPECT_TRUE(m_catalog.GetLoadError().IsEmpty());
            continue;
        }
        const CString strError = m_catalog.GetLoadError();
        EXPECT_NE(strError.Find(m_folder.PathText("ZxCore_Res.txt") + u":2:"), -1) << strError.ToUtf8();
        EXPECT_EQ(m_catalog.LoadString(4050), u"Replace the session \"%s\"?");
    }
}
} // namespace
