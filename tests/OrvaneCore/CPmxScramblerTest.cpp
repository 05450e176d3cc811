#include <gtest/gtest.h>

#include "CPmxScrambler.h"

namespace
{
bool IsUpperHex(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F');
}
} // namespace

// Worked out from the runtime generator: srand(2) gives rand() 45 and 29216, keys 90 and 58433;
// 'a' ^ 90 = 0x003B, 'b' ^ 58433 = 0xE423.
TEST(CPmxScramblerTest, MatchesTheRuntimeGeneratorSequence)
{
    EXPECT_EQ(CPmxScrambler::Scramble(u"ab"), CString(u"003BE423"));
    EXPECT_EQ(CPmxScrambler::Unscramble(u"003BE423"), CString(u"ab"));
    EXPECT_EQ(CPmxScrambler::Unscramble(u"003be423"), CString(u"ab"));
}

TEST(CPmxScramblerTest, RoundTripsAnyUnitsAsFourUpperHexDigitsEach)
{
    const std::u16string allUnits = [] {
        std::u16string text;
        for (char32_t ch = 0; ch <= 0xFFFF; ch += 97)
            text += static_cast<char16_t>(ch);
        return text + u'\xFFFF';
    }();
    const CString texts[] = {
        u"",
        u"p",
        u"secret password",
        u"Pässwörd ñ Ωμέγα 密码",
        u"emoji \U0001F600 and a lone \xD800 surrogate",
        CString(allUnits),
        CString(u'x', 3000),
    };
    for (const CString& strText : texts)
    {
        const CString strScrambled = CPmxScrambler::Scramble(strText);
        EXPECT_EQ(strScrambled.GetLength(), 4 * strText.GetLength());
        for (const char16_t ch : strScrambled.View())
            ASSERT_TRUE(IsUpperHex(ch)) << strScrambled.ToUtf8();
        EXPECT_EQ(CPmxScrambler::Unscramble(strScrambled), strText) << strText.ToUtf8();
    }
}

// With one group the seed is 1: rand() = 41, key = 41 * 65536 / 32767 = 82 ('R').
TEST(CPmxScramblerTest, UnscramblesOddInputByTheGroupRules)
{
    struct CCase
    {
        const char16_t* pszInput;
        const char16_t* pszExpected;
    };
    const CCase cases[] = {
        {u"003BE423AB", u"ab"},     // a trailing group of fewer than four is ignored
        {u"003", u""},
        {u"ZZZZ", u"R"},            // a group that begins with a non-digit reads as 0
        {u"3Z00", u"Q"},            // reading stops at the first non-digit: 0x3 ^ 82
        {u"0000", u"R"},
    };
    for (const CCase& testCase : cases)
        EXPECT_EQ(CPmxScrambler::Unscramble(testCase.pszInput), CString(testCase.pszExpected))
            << CString(testCase.pszInput).ToUtf8();
}
