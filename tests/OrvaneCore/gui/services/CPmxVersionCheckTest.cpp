/*
 * Checks how CPmxVersionCheck reads a reply, orders version numbers and decides whether the reply
 * names a newer version. No network is involved: replies are strings handed to Parse, mostly
 * wrapped by Page, and the results are read back through the getters. Three parameterised suites
 * run from tables, so a new case is usually just one more row.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gui/services/CPmxVersionCheck.h"

namespace
{
struct CReplyCase
{
    const char* pszName;
    std::string strReply;
    const char16_t* pszLatest;
    // Each news item becomes one line: " - ", the text, then a carriage return and line feed.
    const char16_t* pszNews;
};

// GoogleTest prints parameters through this operator, so a failing case shows its name and not the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CReplyCase& c)
{
    return out << c.pszName;
}

// A reply as the maker's page gives it: a header, then the product entries.
std::string Page(const std::string& strEntries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><versions><header><title>Products</title></header>" +
           strEntries + "</versions>";
}

class CPmxVersionCheckReplyTest : public ::testing::TestWithParam<CReplyCase>
{
};

TEST_P(CPmxVersionCheckReplyTest, ReadsTheProgramsEntryOnly)
{
    const CReplyCase& c = GetParam();
    CPmxVersionCheck check;
    check.Parse(c.strReply);
    // Wrapped in CString so that the texts are compared, not the pointers.
    EXPECT_EQ(CString(c.pszLatest), check.GetLatestVersion());
    EXPECT_EQ(CString(c.pszNews), check.GetNews());
}

// The entry's name must match exactly, so "orvane" yields nothing, while element names such as LI
// match in any case. Version and news are gathered separately: in ALaterVersionReplacesAnEarlier,
// 2.2.0 is read first and 2.3.1 overwrites it, yet the item "a" between them stays. An empty
// version likewise keeps its news. Input that is empty or not XML leaves both texts empty.
INSTANTIATE_TEST_SUITE_P(
    Replies, CPmxVersionCheckReplyTest,
    ::testing::Values(
        CReplyCase{"TheEntryNamedExactly",
                   Page("<product><name>Other</name><latestversion>9.9</latestversion><li>not ours</li></product>"
                        "<product><name>Orvane</name><latestversion>2.2.0</latestversion><li>Faster copies</li></product>"),
                   u"2.2.0", u" - Faster copies\r\n"},
        CReplyCase{"NotAnEntryNamedInAnotherCase",
                   Page("<product><name>orvane</name><latestversion>2.2.0</latestversion><li>x</li></product>"), u"", u""},
        CReplyCase{"NotTheNameAsALaterChild",
                   Page("<product><name>Other</name><id>Orvane</id><latestversion>2.2.0</latestversion></product>"),
                   u"", u""},
        CReplyCase{"NotTheHeaderThoughItNamesTheProgram",
                   "<versions><header><name>Orvane</name><latestversion>2.2.0</latestversion></header></versions>", u"",
                   u""},
        CReplyCase{"ElementNamesInAnyCase",
                   Page("<product><name>Orvane</name><LatestVersion>2.2.0</LatestVersion><LI>One</LI><Li>Two</Li>"
                        "</product>"),
                   u"2.2.0", u" - One\r\n - Two\r\n"},
        CReplyCase{"ALaterVersionReplacesAnEarlier",
                   Page("<product><name>Orvane</name><latestversion>2.2.0</latestversion><li>a</li>"
                        "<latestversion>2.3.1</latestversion></product>"),
                   u"2.3.1", u" - a\r\n"},
        CReplyCase{"OtherElementsIgnored",
                   Page("<product><name>Orvane</name><date>2026-12-01</date><latestversion>2.2.0</latestversion>"
                        "<ul>skipped</ul></product>"),
                   u"2.2.0", u""},
        CReplyCase{"NoEntry", Page(""), u"", u""},
        CReplyCase{"AnEmptyVersion", Page("<product><name>Orvane</name><latestversion/><li>a</li></product>"), u"",
                   u" - a\r\n"},
        CReplyCase{"TwoLines", Page("<product><name>Orvane</name><li>First line</li><li>Second line</li></product>"), u"",
                   u" - First line\r\n - Second line\r\n"},
        CReplyCase{"TextAsUtf8", Page("<product><name>Orvane</name><li>\xC3\x9C" "bersicht &amp; Stra\xC3\x9F" "e</li></product>"),
                   u"", u" - \u00DCbersicht & Stra\u00DFe\r\n"},
        CReplyCase{"NotXml", "<html><body>Service unavailable<br></body>", u"", u""},
        CReplyCase{"Empty", "", u"", u""}));

struct CCompareCase
{
    const char16_t* pszLatest;
    const char16_t* pszCurrent;
    // 1 if the latest is higher, -1 if it is lower, 0 if they are equal.
    int nExpected;
};

std::ostream& operator<<(std::ostream& out, const CCompareCase& c)
{
    return out << CString(c.pszLatest).ToUtf8() << " against " << CString(c.pszCurrent).ToUtf8();
}

class CPmxVersionCompareTest : public ::testing::TestWithParam<CCompareCase>
{
};

TEST_P(CPmxVersionCompareTest, ComparesPartByPart)
{
    const CCompareCase& c = GetParam();
    EXPECT_EQ(c.nExpected, CPmxVersionCheck::CompareVersions(c.pszLatest, c.pszCurrent));
    // Swapping the arguments must flip the sign, so each row tests both directions and an equal
    // pair must give 0 both ways.
    EXPECT_EQ(-c.nExpected, CPmxVersionCheck::CompareVersions(c.pszCurrent, c.pszLatest));
}

// Parts compare as numbers: in 2.1.10 against 2.1.5 the third parts are 10 and 5, so the first is
// higher, though as text "10" sorts before "5". A missing part counts as zero (2.1 equals 2.1.0)
// and leading zeros do not matter (05 equals 5). A letter ranks after the bare number, so 5, 5a
// and 5b ascend. The last row holds a part too large for a signed 64-bit integer, which must still
// come out higher.
INSTANTIATE_TEST_SUITE_P(Versions, CPmxVersionCompareTest,
                         ::testing::Values(CCompareCase{u"2.1.10", u"2.1.5", 1}, CCompareCase{u"2.1.5", u"2.1.5", 0},
                                           CCompareCase{u"2.1", u"2.1.0", 0}, CCompareCase{u"3", u"2.1.5", 1},
                                           CCompareCase{u"2.2", u"2.1.5", 1}, CCompareCase{u"2.1.5a", u"2.1.5", 1},
                                           CCompareCase{u"2.1.4", u"2.1.5", -1}, CCompareCase{u"2.1.05", u"2.1.5", 0},
                                           CCompareCase{u"2.1.5b", u"2.1.5a", 1},
                                           CCompareCase{u"10.0", u"9.99", 1},
                                           CCompareCase{u"2.1.99999999999999999999", u"2.1.5", 1}));

struct CNewerCase
{
    const char* pszLatest;
    bool bNewer;
};

class CPmxVersionNewerTest : public ::testing::TestWithParam<CNewerCase>
{
};

TEST_P(CPmxVersionNewerTest, ANewerVersionThanThisOne)
{
    const CNewerCase& c = GetParam();
    CPmxVersionCheck check;
    check.Parse(Page(std::string("<product><name>Orvane</name><latestversion>") + c.pszLatest +
                     "</latestversion></product>"));
    // The rows below are chosen around this version, so when the program's version changes, this
    // line and the rows must change together.
    EXPECT_EQ(u"2.1.5", check.GetCurrentVersion());
    EXPECT_EQ(c.bNewer, static_cast<bool>(check.IsNewer())) << c.pszLatest;
}

// An equal version is not newer, but the same number with a letter, 2.1.5a, is. An empty version
// counts as not newer.
INSTANTIATE_TEST_SUITE_P(Versions, CPmxVersionNewerTest,
                         ::testing::Values(CNewerCase{"2.1.10", true}, CNewerCase{"2.1.5", false},
                                           CNewerCase{"3", true}, CNewerCase{"2.2", true},
                                           CNewerCase{"2.1.5a", true}, CNewerCase{"2.1.4", false},
                                           CNewerCase{"", false}));

} // namespace
