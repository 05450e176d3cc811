/*
 * Checks number parsing and printing against exact results, in narrow and in UTF-16 text. Case
 * tables feed parameterized suites: the parsing suites run a text through both widths and compare
 * the value and the index where reading stopped, while the printing suites compare the text and
 * then parse it back. Floating-point results are compared by bits, so a wrong last digit or a lost
 * minus on zero fails. The locale fixture repeats a few checks in a process whose C library writes
 * a decimal comma.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "CNumberText.h"
#include "CTempFolder.h"

namespace
{
// Copies one char to one UTF-16 unit without decoding, which is right only for ASCII. The case
// tables stay within ASCII; a UTF-8 sequence passed here would become several wrong characters.
std::u16string Widen(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

// Same bits, or both NaN: tells -0 from 0 and checks rounding to the last bit.
::testing::AssertionResult IsSameDouble(double dExpected, double dActual)
{
    // The NaN test comes first because NaNs may differ in sign and payload bits. It lets "-NaN"
    // and -dNan match plain dNan, which a pure bit comparison would refuse.
    if ((std::isnan(dExpected) && std::isnan(dActual)) ||
        std::bit_cast<std::uint64_t>(dExpected) == std::bit_cast<std::uint64_t>(dActual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << dExpected << ", got " << dActual;
}

constexpr double dInf = std::numeric_limits<double>::infinity();
constexpr double dNan = std::numeric_limits<double>::quiet_NaN();

struct SIntegerCase
{
    std::string strText;
    // The result clamped to the range of int, so it differs from nInt64 once the number leaves 32
    // bits: "2147483648" gives INT_MAX here and 2147483648 there.
    int nInt;
    std::int64_t nInt64;
    // Index just past the last character used, counting skipped blanks: " 42abc" gives 3. Without
    // a digit it is 0, even when blanks or a sign were passed, as in " - 5".
    std::size_t nEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const SIntegerCase& c, std::ostream* pStream)
{
    *pStream << ::testing::PrintToString(c.strText);
}

// Digits beyond the range are still consumed while the value stays at the limit:
// "9223372036854775808" ends at 19 with INT64_MAX. There is no hexadecimal, so "0x1A" is a 0 that
// ends at the x.
const SIntegerCase s_aIntegerCases[] = {
    {" 42abc", 42, 42, 3},
    {"-7", -7, -7, 2},
    {"+7", 7, 7, 2},
    {"007", 7, 7, 3},
    {"12 34", 12, 12, 2},
    {"\t\n\v\f\r 12", 12, 12, 8},
    {"0x1A", 0, 0, 1},
    {"abc", 0, 0, 0},
    {"", 0, 0, 0},
    {"   ", 0, 0, 0},
    {"-", 0, 0, 0},
    {"+-3", 0, 0, 0},
    {" - 5", 0, 0, 0},
    {"2147483647", INT_MAX, 2147483647LL, 10},
    {"-2147483648", INT_MIN, -2147483648LL, 11},
    {"2147483648", INT_MAX, 2147483648LL, 10},
    {"-2147483649", INT_MIN, -2147483649LL, 11},
    {"99999999999", INT_MAX, 99999999999LL, 11},
    {"-99999999999", INT_MIN, -99999999999LL, 12},
    {"9223372036854775807", INT_MAX, INT64_MAX, 19},
    {"-9223372036854775808", INT_MIN, INT64_MIN, 20},
    {"9223372036854775808", INT_MAX, INT64_MAX, 19},
    {"-9223372036854775809", INT_MIN, INT64_MIN, 20},
    {"18446744073709551617", INT_MAX, INT64_MAX, 20},
    {"-999999999999999999999999x", INT_MIN, INT64_MIN, 25},
};

class CNumberTextIntegerTest : public ::testing::TestWithParam<SIntegerCase>
{
};

TEST_P(CNumberTextIntegerTest, ParsesLikeTheRuntimeInBothWidths)
{
    const SIntegerCase& c = GetParam();
    const std::u16string strWide = Widen(c.strText);
    // A start value no case expects, so a call that leaves the index unwritten fails. It is set
    // again before the wide call, or the narrow result would hide the same omission.
    std::size_t nEnd = 999;
    EXPECT_EQ(c.nInt, CNumberText::ToInt(c.strText));
    EXPECT_EQ(c.nInt, CNumberText::ToInt(strWide));
    EXPECT_EQ(c.nInt64, CNumberText::ToInt64(c.strText, &nEnd));
    EXPECT_EQ(c.nEnd, nEnd);
    nEnd = 999;
    EXPECT_EQ(c.nInt64, CNumberText::ToInt64(strWide, &nEnd));
    EXPECT_EQ(c.nEnd, nEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, CNumberTextIntegerTest, ::testing::ValuesIn(s_aIntegerCases));

// A wide character is never cut to its low byte: U+0131 is not "1", U+0120 not a blank,
// U+0661 (ARABIC-INDIC DIGIT ONE) not a digit.
TEST(CNumberTextTest, WideCharactersAreNotTruncated)
{
    std::size_t nEnd = 999;
    EXPECT_EQ(0, CNumberText::ToInt(u"\u0131"));
    // The escape takes exactly four hex digits, so this is U+0120 followed by "5". Cut to its low
    // byte the first character would be a blank, and the result 5.
    EXPECT_EQ(0, CNumberText::ToInt64(u"\u01205", &nEnd));
    EXPECT_EQ(0u, nEnd);
    EXPECT_EQ(0, CNumberText::ToInt(u"\u0661"));
    // The low byte of U+0132 is "2", so truncation would read 42 and end at 2.
    EXPECT_EQ(4, CNumberText::ToInt64(u"4\u0132", &nEnd));
    EXPECT_EQ(1u, nEnd);
    EXPECT_TRUE(IsSameDouble(0.0, CNumberText::ToDouble(u"\u0131.5", &nEnd)));
    EXPECT_EQ(0u, nEnd);
    EXPECT_TRUE(IsSameDouble(2.5, CNumberText::ToDouble(u"2.5\u0165", &nEnd)));
    EXPECT_EQ(3u, nEnd);
    // The low byte of U+0131 is "1", so truncation would give 2e1, which is 20. As the exponent
    // has no real digit, the "e" is given back and the end is 1.
    EXPECT_TRUE(IsSameDouble(2.0, CNumberText::ToDouble(u"2e\u0131", &nEnd)));
    EXPECT_EQ(1u, nEnd);
}

struct SDoubleCase
{
    std::string strText;
    double dValue;
    std::size_t nEnd;
};

// Cut to 40 characters because two cases hold 400 zeros and would flood the test output.
void PrintTo(const SDoubleCase& c, std::ostream* pStream)
{
    *pStream << ::testing::PrintToString(c.strText.substr(0, 40));
}

// Covers the edges of rounding and range. 9007199254740993 is 2^53 + 1, halfway between two
// doubles, and goes to the even one below. 2e-324 is under half the smallest subnormal and becomes
// 0. The long cases need digits and exponent weighed together: 1 with 400 zeros and e-50 is 1e350,
// still infinite, and its end is 1 + 400 + 4 = 405.
const SDoubleCase s_aDoubleCases[] = {
    {"1.5", 1.5, 3},
    {"1e3", 1000.0, 3},
    {" -2.5e-3x", -2.5e-3, 8},
    {"  \t12.25E+2z", 1225.0, 11},
    {"1e", 1.0, 1},
    {"1e+", 1.0, 1},
    {"1e-x", 1.0, 1},
    {".5", 0.5, 2},
    {"+.5", 0.5, 3},
    {"5.", 5.0, 2},
    {"1,5", 1.0, 1},
    {"0x10", 0.0, 1},
    {"-0", -0.0, 2},
    {"0.1", 0.1, 3},
    {"9007199254740993", 9007199254740992.0, 16},
    {"2.2250738585072014e-308", DBL_MIN, 23},
    {"5e-324", 5e-324, 6},
    {".", 0.0, 0},
    {"-.", 0.0, 0},
    {"abc", 0.0, 0},
    {"", 0.0, 0},
    {"+-1", 0.0, 0},
    {"e5", 0.0, 0},
    {"inf", dInf, 3},
    {"-INF", -dInf, 4},
    {"Infinity", dInf, 8},
    {"infinit", dInf, 3},
    {"nan", dNan, 3},
    {"-NaN", dNan, 4},
    {"1e400", dInf, 5},
    {"-1e400", -dInf, 6},
    {"1e99999999999999999999", dInf, 22},
    {"1e-400", 0.0, 6},
    {"-1e-400", -0.0, 7},
    {"2e-324", 0.0, 6},
    {"1" + std::string(400, '0') + "e-50", dInf, 405},
    {"0." + std::string(400, '0') + "1e10", 0.0, 406},
    {"0.00001e-320", 0.0, 12},
};

class CNumberTextDoubleTest : public ::testing::TestWithParam<SDoubleCase>
{
};

TEST_P(CNumberTextDoubleTest, ParsesLikeWcstodInBothWidths)
{
    const SDoubleCase& c = GetParam();
    std::size_t nEnd = 999;
    EXPECT_TRUE(IsSameDouble(c.dValue, CNumberText::ToDouble(c.strText, &nEnd)));
    EXPECT_EQ(c.nEnd, nEnd);
    nEnd = 999;
    EXPECT_TRUE(IsSameDouble(c.dValue, CNumberText::ToDouble(Widen(c.strText), &nEnd)));
    EXPECT_EQ(c.nEnd, nEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, CNumberTextDoubleTest, ::testing::ValuesIn(s_aDoubleCases));

// The end index may be left out in both widths, and text after the number is then ignored
// silently.
TEST(CNumberTextTest, ToDoubleWithoutEndIndex)
{
    EXPECT_TRUE(IsSameDouble(-2.5, CNumberText::ToDouble(u" -2.5")));
    EXPECT_TRUE(IsSameDouble(7.0, CNumberText::ToDouble("7x")));
}

struct SDoubleFormatCase
{
    double dValue;
    const char* pszText;
};

// The text holds the fewest digits that still identify the double: 123456789012345678 is stored as
// ...680 and printed so. Large values switch to an exponent with a sign, as in 1e+21. A NaN prints
// without its sign, while zero keeps it.
const SDoubleFormatCase s_aDoubleFormatCases[] = {
    {0.1, "0.1"},
    {1.5, "1.5"},
    {-2.5e-3, "-0.0025"},
    {100.0, "100"},
    {1.0 / 3.0, "0.3333333333333333"},
    {1e300, "1e+300"},
    {1e21, "1e+21"},
    {5e-324, "5e-324"},
    {123456789012345678.0, "123456789012345680"},
    {DBL_MAX, "1.7976931348623157e+308"},
    {0.0, "0"},
    {-0.0, "-0"},
    {dInf, "inf"},
    {-dInf, "-inf"},
    {dNan, "nan"},
    {-dNan, "nan"},
};

class CNumberTextFromDoubleTest : public ::testing::TestWithParam<SDoubleFormatCase>
{
};

TEST_P(CNumberTextFromDoubleTest, PrintsShortestFormThatReadsBack)
{
    const SDoubleFormatCase& c = GetParam();
    const CString strText = CNumberText::FromDouble(c.dValue);
    EXPECT_EQ(Widen(c.pszText), strText.Str());
    // Reading the text back proves that no digit needed for the exact value was dropped, also for
    // -0 and the infinities.
    EXPECT_TRUE(IsSameDouble(c.dValue, CNumberText::ToDouble(strText.View())));
}

INSTANTIATE_TEST_SUITE_P(Cases, CNumberTextFromDoubleTest, ::testing::ValuesIn(s_aDoubleFormatCases));

struct SFloatFormatCase
{
    float fValue;
    const char* pszText;
};

// Digits are chosen for float precision: a third prints as 0.33333334, whereas the same value
// taken as a double would need 0.3333333432674408. The literal 16777217 is 2^24 + 1, which a float
// cannot hold, so it is already 16777216 before the call.
const SFloatFormatCase s_aFloatFormatCases[] = {
    {0.1f, "0.1"},
    {1.0f / 3.0f, "0.33333334"},
    {16777217.0f, "16777216"},
    {FLT_MIN, "1.1754944e-38"},
    {FLT_MAX, "3.4028235e+38"},
    {1e-45f, "1e-45"},
    {-0.0f, "-0"},
    {std::numeric_limits<float>::infinity(), "inf"},
    {std::numeric_limits<float>::quiet_NaN(), "nan"},
};

class CNumberTextFromFloatTest : public ::testing::TestWithParam<SFloatFormatCase>
{
};

TEST_P(CNumberTextFromFloatTest, PrintsShortestFormThatReadsBackAsTheSameFloat)
{
    const SFloatFormatCase& c = GetParam();
    const CString strText = CNumberText::FromFloat(c.fValue);
    EXPECT_EQ(Widen(c.pszText), strText.Str());
    // The text is read as a double and then narrowed, so it is rounded twice. The printed digits
    // must survive both roundings.
    const float fBack = static_cast<float>(CNumberText::ToDouble(strText.View()));
    EXPECT_TRUE(IsSameDouble(c.fValue, fBack));
}

INSTANTIATE_TEST_SUITE_P(Cases, CNumberTextFromFloatTest, ::testing::ValuesIn(s_aFloatFormatCases));

// Under a locale whose decimal point is "," reading and writing must not change. The German
// locale is built into a temporary folder, so the test needs no locale installed system-wide.
class CNumberTextLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken first: TearDown puts it back even after a skip.
        const char* pszOldPath = std::getenv("LOCPATH");
        // Copied into a string because a later setenv may invalidate the pointer from getenv. The
        // empty optional keeps "not set" apart from "set to an empty text", which TearDown
        // restores differently.
        m_oldLocPath = pszOldPath == nullptr ? std::nullopt : std::optional<std::string>(pszOldPath);
        if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE"))
            GTEST_SKIP() << "no de_DE locale source (Debian package locales)";
        // The folder carries the locale's name because setlocale looks for a folder of that name
        // below LOCPATH.
        const std::string strOutput = m_folder.Path("de_DE.UTF-8").string();
        const char* const apszArgs[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", strOutput.c_str(), nullptr};
        pid_t nPid = 0;
        const int nSpawnError = ::posix_spawnp(&nPid, "localedef", nullptr, nullptr,
                                               const_cast<char* const*>(apszArgs), environ);
        // posix_spawnp returns the error number instead of setting errno. A missing program skips
        // the test; other spawn errors fail it.
        if (nSpawnError == ENOENT)
            GTEST_SKIP() << "no localedef";
        ASSERT_EQ(nSpawnError, 0) << std::strerror(nSpawnError);
        int nStatus = 0;
        // Waiting reaps the child and makes sure the locale files are complete before setlocale
        // reads them.
        ASSERT_EQ(::waitpid(nPid, &nStatus, 0), nPid);
        ASSERT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "localedef failed: " << nStatus;

        // glibc reads LOCPATH on each setlocale, so it must be set first.
        ASSERT_EQ(::setenv("LOCPATH", m_folder.GetPath().c_str(), 1), 0);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        // Proves that the comma is really in force. Otherwise the test could pass without having
        // tested anything.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }

    void TearDown() override
    {
        // The locale belongs to the whole process, so tests that run later would inherit the
        // comma. "C" is the locale a program starts in.
        std::setlocale(LC_ALL, "C");
        if (m_oldLocPath)
            ::setenv("LOCPATH", m_oldLocPath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }

private:
    // Destroyed after TearDown, so the compiled locale stays on disk for as long as it is in use.
    CTempFolder m_folder;
    std::optional<std::string> m_oldLocPath;
};

// Functions that follow the locale would fail here in both directions: strtod would stop "1.5" at
// the dot and read "1,5" whole, and printf would write "-2,25".
TEST_F(CNumberTextLocaleTest, DecimalPointStaysADot)
{
    std::size_t nEnd = 0;
    EXPECT_TRUE(IsSameDouble(1.5, CNumberText::ToDouble(u"1.5", &nEnd)));
    EXPECT_EQ(3u, nEnd);
    EXPECT_TRUE(IsSameDouble(1.0, CNumberText::ToDouble("1,5", &nEnd)));
    EXPECT_EQ(1u, nEnd);
    EXPECT_EQ(u"-2.25", CNumberText::FromDouble(-2.25).Str());
    EXPECT_EQ(u"0.1", CNumberText::FromFloat(0.1f).Str());
}
} // namespace
