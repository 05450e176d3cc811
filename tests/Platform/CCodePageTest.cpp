/*
 * Checks the conversions of CCodePage between UTF-8, UTF-16 and named charsets. Tables of
 * hand-written pairs cover well-formed text, malformed text and single charsets, each run through
 * a parameterised test. Two further tests count through short sequences of boundary values and
 * compare the results with ICU's direct UTF functions, wrapped in the two helpers at the top. The
 * rest covers unknown charsets, substitute characters, output that outgrows its input, and use
 * from several threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <unicode/ustring.h>

#include "CCodePage.h"
#include "CPlatformException.h"

namespace
{
using namespace std::string_literals;

// ICU's own converters with U+FFFD substitution: the reference for maximal-subpart handling.
std::u16string IcuUtf8ToUtf16(const std::string& strUtf8)
{
    // A UTF-8 byte yields at most one UTF-16 unit: four bytes make a surrogate pair, and a bad
    // byte makes one U+FFFD. One more unit leaves room for the terminator, so the buffer has a
    // unit even for empty input.
    std::u16string strResult(strUtf8.size() + 1, u'\0');
    int32_t nLength = 0;
    UErrorCode nError = U_ZERO_ERROR;
    u_strFromUTF8WithSub(strResult.data(), static_cast<int32_t>(strResult.size()), &nLength, strUtf8.data(),
                         static_cast<int32_t>(strUtf8.size()), 0xFFFD, nullptr, &nError);
    EXPECT_TRUE(U_SUCCESS(nError)) << u_errorName(nError);
    // The reported length leaves out the terminator, so the spare room is cut off and the strings
    // compare by content.
    strResult.resize(static_cast<std::size_t>(nLength));
    return strResult;
}

std::string IcuUtf16ToUtf8(const std::u16string& strText)
{
    // A unit takes at most three bytes, as U+4E2D or a substituted U+FFFD does, while a surrogate
    // pair takes four bytes for two units. Two units of U+4E2D get a buffer of 7 and fill 6.
    std::string strResult(strText.size() * 3 + 1, '\0');
    int32_t nLength = 0;
    UErrorCode nError = U_ZERO_ERROR;
    u_strToUTF8WithSub(strResult.data(), static_cast<int32_t>(strResult.size()), &nLength, strText.data(),
                       static_cast<int32_t>(strText.size()), 0xFFFD, nullptr, &nError);
    EXPECT_TRUE(U_SUCCESS(nError)) << u_errorName(nError);
    strResult.resize(static_cast<std::size_t>(nLength));
    return strResult;
}

// One row of the UTF tables. The well-formed rows are checked in both directions. For malformed
// input one field is the input and the other the expected result, so such a row does not convert
// back.
struct SUtfPair
{
    std::string strUtf8;
    std::u16string strUtf16;
};

// googletest finds this by argument-dependent lookup when it names a failing parameter. Without it
// the struct would be dumped as raw memory.
void PrintTo(const SUtfPair& c, std::ostream* pStream)
{
    *pStream << ::testing::PrintToString(c.strUtf8);
}

// Holds the first and last character of each encoded length, such as U+0080 and U+07FF for two
// bytes, and the neighbours of the surrogate range, U+D7FF and U+E000. The s suffix keeps the
// embedded NULs, where a plain literal would end at the first one.
const SUtfPair s_aWellFormed[] = {
    {"", u""},
    {"A~", u"A~"},
    {"\xC2\x80", u"\u0080"},
    {"\xC3\xA9", u"\u00E9"},
    {"\xDF\xBF", u"\u07FF"},
    {"\xE0\xA0\x80", u"\u0800"},
    {"\xED\x9F\xBF", u"\uD7FF"},
    {"\xEE\x80\x80", u"\uE000"},
    {"\xEF\xBF\xBF", u"\uFFFF"},
    {"\xF0\x90\x80\x80", u"\xD800\xDC00"},
    {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"a\0b\0"s, u"a\0b\0"s},
    {"x\xC3\xA9y\xF0\x9F\x98\x80z", u"x\u00E9y\xD83D\xDE00z"},
};

class CCodePageWellFormedTest : public ::testing::TestWithParam<SUtfPair>
{
};

TEST_P(CCodePageWellFormedTest, ConvertsBothWays)
{
    const SUtfPair& c = GetParam();
    EXPECT_EQ(c.strUtf16, CCodePage::Utf8ToUtf16(c.strUtf8));
    EXPECT_EQ(c.strUtf8, CCodePage::Utf16ToUtf8(c.strUtf16));
}

INSTANTIATE_TEST_SUITE_P(Cases, CCodePageWellFormedTest, ::testing::ValuesIn(s_aWellFormed));

// A truncated but valid beginning counts as one error: E2 82 gives one U+FFFD, and in E2 82 E2 82
// AC the second E2 starts a whole character again. Where the second byte cannot follow the first,
// each byte counts alone, so E0 80 AF gives three and F4 90 80 80, beyond U+10FFFF, gives four.
// Literals are split before an A because a hex escape would swallow it as a digit.
const SUtfPair s_aMalformedUtf8[] = {
    {"\x80", u"\uFFFD"},
    {"\xBF" "A", u"\uFFFDA"},
    {"\xC3", u"\uFFFD"},
    {"\xC3" "A", u"\uFFFDA"},
    {"\xC0\xAF", u"\uFFFD\uFFFD"},
    {"\xC1\xBF", u"\uFFFD\uFFFD"},
    {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"\xE2\x82", u"\uFFFD"},
    {"\xE2\x82" "A", u"\uFFFDA"},
    {"\xE2\x82\xE2\x82\xAC", u"\uFFFD\u20AC"},
    {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xF0\x9F\x98", u"\uFFFD"},
    {"\xF0\x9F\x98" "A", u"\uFFFDA"},
    {"\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xFE\xFF", u"\uFFFD\uFFFD"},
    {"a\xC3\xA9\xC3", u"a\u00E9\uFFFD"},
    {"\0\xC3\0"s, u"\0\uFFFD\0"s},
};

class CCodePageMalformedUtf8Test : public ::testing::TestWithParam<SUtfPair>
{
};

TEST_P(CCodePageMalformedUtf8Test, GivesOneReplacementPerMaximalSubpart)
{
    const SUtfPair& c = GetParam();
    EXPECT_EQ(c.strUtf16, CCodePage::Utf8ToUtf16(c.strUtf8));
    // The first check holds the code to the table, this one holds it to ICU, so a wrong row in the
    // table would show as well.
    EXPECT_EQ(IcuUtf8ToUtf16(c.strUtf8), CCodePage::Utf8ToUtf16(c.strUtf8));
}

INSTANTIATE_TEST_SUITE_P(Cases, CCodePageMalformedUtf8Test, ::testing::ValuesIn(s_aMalformedUtf8));

const SUtfPair s_aMalformedUtf16[] = {
    {"\xEF\xBF\xBD", u"\xD800"},
    {"\xEF\xBF\xBD", u"\xDC00"},
    {"a\xEF\xBF\xBD", u"a\xD83D"},
    {"\xEF\xBF\xBD" "b", u"\xDBFF" "b"},
    {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},
    {"\xEF\xBF\xBD\xF0\x9F\x98\x80", u"\xD83D\xD83D\xDE00"},
    {"\xF0\x9F\x98\x80\xEF\xBF\xBD", u"\xD83D\xDE00\xDE00"},
};

class CCodePageMalformedUtf16Test : public ::testing::TestWithParam<SUtfPair>
{
};

TEST_P(CCodePageMalformedUtf16Test, LoneSurrogateBecomesReplacement)
{
    const SUtfPair& c = GetParam();
    EXPECT_EQ(c.strUtf8, CCodePage::Utf16ToUtf8(c.strUtf16));
}

INSTANTIATE_TEST_SUITE_P(Cases, CCodePageMalformedUtf16Test, ::testing::ValuesIn(s_aMalformedUtf16));

// Every sequence of up to four bytes drawn from the boundary values of each byte class decodes
// exactly as ICU decodes it.
TEST(CCodePageTest, Utf8DecodingMatchesIcuOnAllShortSequences)
{
    // The values 8F/90 and 9F/A0 are where the allowed second byte changes after F0, F4, E0 and
    // ED. With 24 values, length four alone gives 331776 sequences.
    const unsigned char aBytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                    0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
    const std::size_t nCount = sizeof(aBytes);
    std::size_t nCombinations = 1;
    for (int nLength = 1; nLength <= 4; ++nLength)
    {
        nCombinations *= nCount;
        for (std::size_t nCode = 0; nCode < nCombinations; ++nCode)
        {
            std::string strUtf8;
            // Reads nCode as a base-24 number, lowest digit first. For length 2, code 27 gives
            // digit 3 and then 1, the bytes 80 41. High digits of zero become 00 bytes, so the
            // length stays fixed.
            for (std::size_t nRest = nCode, nIndex = 0; nIndex < static_cast<std::size_t>(nLength); ++nIndex)
            {
                strUtf8 += static_cast<char>(aBytes[nRest % nCount]);
                nRest /= nCount;
            }
            // Stops at the first mismatch, as one decoding error could otherwise be reported many
            // thousands of times.
            ASSERT_EQ(IcuUtf8ToUtf16(strUtf8), CCodePage::Utf8ToUtf16(strUtf8));
        }
    }
}

TEST(CCodePageTest, Utf16EncodingMatchesIcuOnAllShortSequences)
{
    // Both ends of the high and low surrogate ranges are here with their neighbours, so the
    // sequences contain pairs, lone halves and halves in the wrong order. A genuine U+FFFD must
    // come out like a substituted one.
    const char16_t aUnits[] = {0x0000, 0x0041, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF, 0xD800,
                               0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFD, 0xFFFF};
    const std::size_t nCount = sizeof(aUnits) / sizeof(aUnits[0]);
    std::size_t nCombinations = 1;
    for (int nLength = 1; nLength <= 4; ++nLength)
    {
        nCombinations *= nCount;
        for (std::size_t nCode = 0; nCode < nCombinations; ++nCode)
        {
            std::u16string strText;
            for (std::size_t nRest = nCode, nIndex = 0; nIndex < static_cast<std::size_t>(nLength); ++nIndex)
            {
                strText += aUnits[nRest % nCount];
                nRest /= nCount;
            }
            ASSERT_EQ(IcuUtf16ToUtf8(strText), CCodePage::Utf16ToUtf8(strText));
        }
    }
}

struct SCharsetCase
{
    const char* pszCharset;
    std::string strBytes;
    std::u16string strText;
};

void PrintTo(const SCharsetCase& c, std::ostream* pStream)
{
    *pStream << c.pszCharset << ' ' << ::testing::PrintToString(c.strBytes);
}

// Rows must convert both ways without loss. The ibm-037 row is EBCDIC, where A is C1 and 1 is F1,
// so ASCII bytes cannot simply be passed through. The last row carries a NUL in the middle.
const SCharsetCase s_aCharsetCases[] = {
    {"windows-1251", "\xC0", u"\u0410"},
    {"windows-1251", "\xC0\xFF\xA8", u"\u0410\u044F\u0401"},
    {"windows-1252", "\x80\xE9", u"\u20AC\u00E9"},
    {"ISO-8859-2", "\xA3\xB1", u"\u0141\u0105"},
    {"ibm-850", "\x82\x9C", u"\u00E9\u00A3"},
    {"ibm-037", "\xC1\x81\xF1", u"Aa1"},
    {"UTF-8", "\xE4\xB8\xAD", u"\u4E2D"},
    {"windows-1251", "a\0\xC0"s, u"a\0\u0410"s},
};

class CCodePageCharsetTest : public ::testing::TestWithParam<SCharsetCase>
{
};

TEST_P(CCodePageCharsetTest, ConvertsBothWays)
{
    const SCharsetCase& c = GetParam();
    EXPECT_EQ(c.strText, CCodePage::ToUtf16(c.strBytes, c.pszCharset));
    EXPECT_EQ(c.strBytes, CCodePage::FromUtf16(c.strText, c.pszCharset));
}

INSTANTIATE_TEST_SUITE_P(Cases, CCodePageCharsetTest, ::testing::ValuesIn(s_aCharsetCases));

// A default-constructed view has a null data pointer and length zero, which must not be taken for
// missing input.
TEST(CCodePageTest, EmptyViewsWithoutDataConvertToEmpty)
{
    EXPECT_EQ(u"", CCodePage::Utf8ToUtf16(std::string_view()));
    EXPECT_EQ("", CCodePage::Utf16ToUtf8(std::u16string_view()));
    EXPECT_EQ(u"", CCodePage::ToUtf16(std::string_view(), "windows-1251"));
    EXPECT_EQ("", CCodePage::FromUtf16(std::u16string_view(), "windows-1251"));
}

TEST(CCodePageTest, UnknownCharsetThrows)
{
    for (const char* pszCharset : {"no-such-charset", ""})
    {
        EXPECT_THROW(CCodePage::ToUtf16("a", pszCharset), CPlatformException) << pszCharset;
        EXPECT_THROW(CCodePage::FromUtf16(u"a", pszCharset), CPlatformException) << pszCharset;
    }
    // A null name must be refused, although ICU's ucnv_open takes it as a request for the default
    // charset.
    EXPECT_THROW(CCodePage::ToUtf16("a", nullptr), CPlatformException);
}

TEST(CCodePageTest, UnmappableCharacterBecomesSubstituteByte)
{
    EXPECT_EQ("A?B", CCodePage::FromUtf16(u"A\u4E2DB", "windows-1251"));
    // A surrogate pair is one character and gets one substitute, so the four characters of the
    // input give four bytes.
    EXPECT_EQ("A*B*", CCodePage::FromUtf16(u"A\u4E2DB\xD83D\xDE00", "windows-1251", '*'));
    // The substitute of one call does not stick to the converter the thread keeps.
    EXPECT_EQ("?", CCodePage::FromUtf16(u"\u4E2D", "windows-1251"));
    EXPECT_EQ("A?", CCodePage::FromUtf16(u"A\xD800", "ISO-8859-1"));
}

TEST(CCodePageTest, SubstituteInWideCharsetIsTheCharacterOfThatValue)
{
    // The substitute takes the two bytes 3F 00 here. A single byte would put all text after it out
    // of step.
    EXPECT_EQ("A\0?\0"s, CCodePage::FromUtf16(u"A\xD800", "UTF-16LE"));
}

// Never U+001A, which ICU itself writes for a single bad byte in charsets such as Shift_JIS.
TEST(CCodePageTest, BytesWithoutCharacterBecomeReplacementCharacter)
{
    EXPECT_EQ(u"a\uFFFDb", CCodePage::ToUtf16("a\xA1" "b", "ISO-8859-8"));
    // 81 is a lead byte in Shift_JIS, so the input ends in the middle of a character.
    EXPECT_EQ(u"a\uFFFD", CCodePage::ToUtf16("a\x81", "Shift_JIS"));
    EXPECT_EQ(u"\uFFFDa", CCodePage::ToUtf16("\xC3" "a", "UTF-8"));
}

TEST(CCodePageTest, OutputLongerThanInputIsComplete)
{
    // Three bytes for each unit give 15000 bytes from 5000 units, so a buffer sized by the input
    // length would cut the text.
    const std::u16string strText(5000, u'\u4E2D');
    const std::string strUtf8 = CCodePage::Utf16ToUtf8(strText);
    ASSERT_EQ(15000u, strUtf8.size());
    EXPECT_EQ(strUtf8, CCodePage::FromUtf16(strText, "UTF-8"));
    EXPECT_EQ(strText, CCodePage::ToUtf16(strUtf8, "UTF-8"));
    EXPECT_EQ(std::u16string(3000, u'\u0410'), CCodePage::ToUtf16(std::string(3000, '\xC0'), "windows-1251"));
}

TEST(CCodePageTest, ConvertsOnSeveralThreadsAtOnce)
{
    // The vector has its full size before the threads start, and each thread writes its own
    // element, so no lock is needed.
    std::vector<std::string> aResults(4);
    std::vector<std::thread> aThreads;
    for (std::size_t nThread = 0; nThread < aResults.size(); ++nThread)
    {
        aThreads.emplace_back([&aResults, nThread] {
            for (int nRound = 0; nRound < 200; ++nRound)
            {
                // Each round uses two charsets, so a thread has to change between converters all
                // the time. The bytes C0 C1 become U+0410 U+0411, which are 80 81 in ibm-866.
                const std::u16string strText = CCodePage::ToUtf16("\xC0\xC1", "windows-1251");
                aResults[nThread] = CCodePage::FromUtf16(strText, "ibm-866");
            }
        });
    }
    for (std::thread& thread : aThreads)
        thread.join();
    for (const std::string& strResult : aResults)
        EXPECT_EQ("\x80\x81", strResult);
}
} // namespace
