/*
 * Checks printf-style formatting into a CString: the text produced, the errors for bad formats and
 * the description of a format's arguments. Table-driven tests hold a format, its CFormatArg list
 * and the expected text, and push them through FormatV. Other tests call Format and AppendFormat
 * with plain C++ values, or compare the digits with those of snprintf. Failure tests also check
 * that the target string keeps its old text, so formatting has to finish before the target
 * changes.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "CPlatformException.h"
#include "CString.h"
#include "CStringFormatter.h"

namespace
{
struct FormatCase
{
    const char16_t* pszFormat;
    std::vector<CFormatArg> args;
    const char16_t* pszExpected;
};

// Calls FormatV directly with an array and a count, so a table can hold argument lists of any
// length. An empty list passes a count of 0, and data() may then be null.
CString FormatArgs(const char16_t* pszFormat, const std::vector<CFormatArg>& args)
{
    CString str;
    str.FormatV(pszFormat, args.data(), args.size());
    return str;
}

void ExpectFormats(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& test : cases)
    {
        // Used only in the failure message. Both sides of the comparison are turned into UTF-8 so
        // that a mismatch prints as readable text.
        const CString strFormat(test.pszFormat);
        EXPECT_EQ(FormatArgs(test.pszFormat, test.args).ToUtf8(), CString(test.pszExpected).ToUtf8())
            << "format: " << strFormat.ToUtf8();
    }
}

constexpr double s_dInf = std::numeric_limits<double>::infinity();
constexpr double s_dNan = std::numeric_limits<double>::quiet_NaN();
}

// The argument's type sets the width, not the prefix: -1 as an int gives 4294967295 under %u,
// while -1LL gives 18446744073709551615 under %I64u. Signedness comes from the conversion letter,
// so 0xFFFFFFFFu prints as -1 under %d. Types shorter than int are widened with their sign first,
// which is why a short -1 is ffffffff under %x.
TEST(CStringFormatTest, IntegersAtTheirOwnWidth)
{
    ExpectFormats({
        {u"%d", {42}, u"42"},
        {u"%i", {-42}, u"-42"},
        {u"%u", {-1}, u"4294967295"},
        {u"%x", {-1}, u"ffffffff"},
        {u"%X", {-1}, u"FFFFFFFF"},
        {u"%o", {8}, u"10"},
        {u"%d", {0xFFFFFFFFu}, u"-1"},
        {u"%u", {0xFFFFFFFFu}, u"4294967295"},
        {u"%ld", {-5L}, u"-5"},
        {u"%llx", {-1LL}, u"ffffffffffffffff"},
        {u"%I64d", {std::numeric_limits<std::int64_t>::min()}, u"-9223372036854775808"},
        {u"%I64d", {std::numeric_limits<std::int64_t>::max()}, u"9223372036854775807"},
        {u"%I64u", {std::numeric_limits<std::uint64_t>::max()}, u"18446744073709551615"},
        {u"%I64X", {std::numeric_limits<std::int64_t>::min()}, u"8000000000000000"},
        {u"%I64u", {-1LL}, u"18446744073709551615"},
        // A 64-bit value is never cut to 32 bits, whatever the prefix says.
        {u"%d", {5000000000LL}, u"5000000000"},
        {u"%I32d", {5000000000LL}, u"5000000000"},
        {u"%lu", {5000000000ULL}, u"5000000000"},
        {u"%zu", {std::size_t(3)}, u"3"},
        {u"%d", {static_cast<short>(-3)}, u"-3"},
        {u"%x", {static_cast<short>(-1)}, u"ffffffff"},
        {u"%d", {u'A'}, u"65"},
        {u"%d", {true}, u"1"},
    });
}

// The h and hh prefixes are the exception to keeping a value's own width: they cut it to 16 or 8
// bits, then apply the sign of the conversion. 70000 - 65536 = 4464, and 200 as a signed byte is
// 200 - 256 = -56. Even the 64-bit -1LL becomes ffff under %hx.
TEST(CStringFormatTest, ShortPrefixesNarrow)
{
    ExpectFormats({
        {u"%hd", {70000}, u"4464"},
        {u"%hd", {0x8000}, u"-32768"},
        {u"%hu", {-1}, u"65535"},
        {u"%hx", {-1LL}, u"ffff"},
        {u"%hhd", {200}, u"-56"},
        {u"%hhu", {-1}, u"255"},
        {u"%hhX", {0x1234}, u"34"},
    });
}

// Flags override each other as in C: '-' beats '0', '+' beats a space, '+' does nothing for
// unsigned conversions, and a precision switches off zero padding, so %05.3d of 7 is two spaces
// and 007.
TEST(CStringFormatTest, IntegerFlagsWidthAndPrecision)
{
    // A prefix or sign counts towards the width: %#08x of 255 is 0x plus six digits. A negative
    // '*' width means left alignment in its absolute value, so -4 pads 7 to four columns on the
    // right. With 6, 3 and -7, %*.*d first makes 007 from the precision, adds the sign, then pads
    // these four characters to six.
    ExpectFormats({
        {u"%04X", {255}, u"00FF"},
        {u"%04X", {0xABCDE}, u"ABCDE"},
        {u"%+d", {5}, u"+5"},
        {u"%+d", {-5}, u"-5"},
        {u"% d", {5}, u" 5"},
        {u"%+ d", {5}, u"+5"},
        {u"%+u", {5}, u"5"},
        {u"%5d", {42}, u"   42"},
        {u"%-5d|", {42}, u"42   |"},
        {u"%05d", {-42}, u"-0042"},
        {u"%-05d|", {42}, u"42   |"},
        {u"%.3d", {7}, u"007"},
        {u"%05.3d", {7}, u"  007"},
        {u"%.0d", {0}, u""},
        {u"%+.0d", {0}, u"+"},
        {u"%#o", {8}, u"010"},
        {u"%#o", {0}, u"0"},
        {u"%#x", {255}, u"0xff"},
        {u"%#X", {255}, u"0XFF"},
        {u"%#x", {0}, u"0"},
        {u"%#08x", {255}, u"0x0000ff"},
        {u"%*d", {5, 42}, u"   42"},
        {u"%-*d|", {4, 7}, u"7   |"},
        {u"%*d|", {-4, 7}, u"7   |"},
        {u"%.*d", {3, 7}, u"007"},
        {u"%*.*d", {6, 3, -7}, u"  -007"},
    });
}

// Exact ties round to the even digit, so %.0f turns 2.5 into 2 but 3.5 into 4. %g uses an exponent
// when it is below -4 or not below the precision, which is 6 by default: 0.0001 stays fixed,
// 0.00001 becomes 1e-05 and 1234567 becomes 1.23457e+06.
TEST(CStringFormatTest, FloatingPoint)
{
    // A negative '*' precision counts as none given, hence six decimals for -1. Infinity is never
    // padded with zeros, even with the '0' flag, and negative zero keeps its sign. '#' keeps the
    // decimal point and, for %g, the trailing zeros.
    ExpectFormats({
        {u"%f", {1.5}, u"1.500000"},
        {u"%5.2f", {3.14159}, u" 3.14"},
        {u"%-8.2f|", {3.5}, u"3.50    |"},
        {u"%08.2f", {-3.5}, u"-0003.50"},
        {u"%+.1f", {2.0}, u"+2.0"},
        {u"% .1f", {2.0}, u" 2.0"},
        {u"%.0f", {2.5}, u"2"},
        {u"%.0f", {3.5}, u"4"},
        {u"%#.0f", {3.0}, u"3."},
        {u"%f", {-0.0}, u"-0.000000"},
        {u"%.2f", {1e20}, u"100000000000000000000.00"},
        {u"%lf", {0.5f}, u"0.500000"},
        {u"%Lf", {1.0}, u"1.000000"},
        {u"%.*f", {-1, 1.5}, u"1.500000"},
        {u"%e", {12345.678}, u"1.234568e+04"},
        {u"%E", {0.00012}, u"1.200000E-04"},
        {u"%.2e", {0.0}, u"0.00e+00"},
        {u"%#.0e", {2.0}, u"2.e+00"},
        {u"%g", {0.0001}, u"0.0001"},
        {u"%g", {0.00001}, u"1e-05"},
        {u"%g", {123456.0}, u"123456"},
        {u"%g", {1234567.0}, u"1.23457e+06"},
        {u"%g", {100.0}, u"100"},
        {u"%g", {0.0}, u"0"},
        {u"%G", {1e-10}, u"1E-10"},
        {u"%.3g", {3.14159}, u"3.14"},
        {u"%.0g", {0.5}, u"0.5"},
        {u"%#g", {1.0}, u"1.00000"},
        {u"%#.3g", {123.0}, u"123."},
        {u"%F", {1.0}, u"1.000000"},
        {u"%f", {s_dInf}, u"inf"},
        {u"%f", {-s_dInf}, u"-inf"},
        {u"%F", {s_dInf}, u"INF"},
        {u"%e", {s_dNan}, u"nan"},
        {u"%G", {s_dNan}, u"NAN"},
        {u"%05f", {s_dInf}, u"  inf"},
        {u"%+g", {s_dInf}, u"+inf"},
    });
}

// The digits must be those printf gives in the C locale; snprintf here is only the yardstick.
TEST(CStringFormatTest, NumbersMatchPrintf)
{
    const char* const aszDoubleFormats[] = {"%f", "%.3f", "%+12.4f", "%e", "%.10E", "%-14.2e|", "%g", "%.1g", "%.12g", "%#g", "%010.3g", "%G"};
    // Includes the extremes: the lowest finite double, the smallest subnormal, and 9.9999995,
    // which %.3f must carry over into a further digit, giving 10.000.
    const double adValues[] = {0.0, 1.0, -1.0, 0.1, 2.5, 1e-5, 123456.789, 9.9999995, 1e15, -1.7976931348623157e308, 4.9e-324, 0.000123456};
    for (const char* pszFormat : aszDoubleFormats)
    {
        for (const double dValue : adValues)
        {
            // Large enough for the longest result: %f of -1.797e308 takes a sign, 309 digits, a
            // point and six decimals, 317 characters in all. A shorter buffer would make snprintf
            // cut the expected text.
            char szExpected[512];
            std::snprintf(szExpected, sizeof szExpected, pszFormat, dValue);
            CString strFormat(pszFormat);
            CString str;
            str.Format(strFormat, dValue);
            EXPECT_EQ(str.ToUtf8(), szExpected) << pszFormat << " of " << dValue;
        }
    }
    // The PRI macros expand to the platform's own 64-bit length prefix, so the same format text
    // suits both snprintf and the formatter here.
    const char* const aszIntegerFormats[] = {"%" PRId64, "%+" PRId64, "%" PRIu64, "%" PRIx64, "%#" PRIo64, "%-22" PRId64 "|", "%020" PRIX64, "%.15" PRId64};
    const std::int64_t anValues[] = {0, 1, -1, 255, -4096, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
    for (const char* pszFormat : aszIntegerFormats)
    {
        for (const std::int64_t nValue : anValues)
        {
            // The longest result is 23 characters: -1 under %#o has 22 octal digits after the
            // leading 0.
            char szExpected[64];
            std::snprintf(szExpected, sizeof szExpected, pszFormat, nValue);
            CString str;
            str.Format(CString(pszFormat), nValue);
            EXPECT_EQ(str.ToUtf8(), szExpected) << pszFormat << " of " << nValue;
        }
    }
}

// The argument's type decides how text is read, not the letter or prefix: char text is taken as
// UTF-8 and char16_t text as UTF-16, for %s and %S alike. A null pointer prints as (null), but an
// empty view prints nothing. Precision counts UTF-16 units after conversion, so %.2s keeps two
// umlauts although they fill four UTF-8 bytes.
TEST(CStringFormatTest, Texts)
{
    const CString strText(u"abc");
    const std::u16string strStd(u"std");
    // The narrow literals in this test work only if the compiler encodes them as UTF-8.
    const std::string strUtf8("grüße");
    ExpectFormats({
        {u"%s", {strText}, u"abc"},
        {u"%S", {strText}, u"abc"},
        {u"%ls|%hs", {strText, strText}, u"abc|abc"},
        {u"%s", {u"literal"}, u"literal"},
        {u"%s", {std::u16string_view(u"view")}, u"view"},
        {u"%s", {strStd}, u"std"},
        {u"%s", {"grüße"}, u"grüße"},
        {u"%s", {strUtf8}, u"grüße"},
        {u"%s", {static_cast<const char16_t*>(nullptr)}, u"(null)"},
        {u"%S", {static_cast<const char*>(nullptr)}, u"(null)"},
        {u"%s|", {std::u16string_view()}, u"|"},
        {u"%.3s", {u"abcdef"}, u"abc"},
        {u"%.10s", {u"abc"}, u"abc"},
        {u"%.0s|", {u"abc"}, u"|"},
        {u"%-8s|", {u"ab"}, u"ab      |"},
        {u"%8s|", {u"ab"}, u"      ab|"},
        {u"%6.2s|", {u"abcdef"}, u"    ab|"},
        {u"%.2s", {"äöü"}, u"äö"},
        // Precision never keeps half of a surrogate pair.
        {u"%.1s|", {u"\U00010400x"}, u"|"},
        {u"%.2s|", {u"\U00010400x"}, u"\U00010400|"},
        {u"%c", {u'A'}, u"A"},
        {u"%c", {66}, u"B"},
        {u"%c", {0xE4}, u"ä"},
        {u"%3c|", {u'A'}, u"  A|"},
        {u"%-3c|", {u'A'}, u"A  |"},
        {u"100%%", {}, u"100%"},
        {u"%d%%", {5}, u"5%"},
        {u"no specifiers", {}, u"no specifiers"},
        {u"", {}, u""},
        {u"%p", {reinterpret_cast<const void*>(0x1234abcdULL)}, u"000000001234ABCD"},
        {u"%p", {static_cast<const void*>(nullptr)}, u"0000000000000000"},
        {u"%d %s %.1f %c %x", {1, u"two", 3.0, u'4', 5}, u"1 two 3.0 4 5"},
    });
}

TEST(CStringFormatTest, ArgumentTypesThroughTheTemplate)
{
    const CString strText(u"cs");
    CString str;
    // Each value must reach the formatter as a number or character according to its C++ type:
    // signed char -2 prints as -2 and false as 0, while only the char16_t at the end is used with
    // %c.
    str.Format(u"%d %d %u %u %d %u %ld %lu %I64d %zu %.1f %.1f %d %c",
               static_cast<short>(-1), static_cast<signed char>(-2), static_cast<unsigned short>(3),
               static_cast<unsigned char>(4), 5L, 6UL, -7LL, 8ULL, std::int64_t(-9), std::size_t(10),
               1.5f, 2.5, false, u'z');
    EXPECT_EQ(str, u"-1 -2 3 4 5 6 -7 8 -9 10 1.5 2.5 0 z");

    // The temporary strings live until the end of this statement, so they remain valid for the
    // whole call.
    str.Format(u"%s %s %s %s %s", strText, std::u16string(u"us"), std::u16string_view(u"sv"), std::string("ü"), "lit");
    EXPECT_EQ(str, u"cs us sv ü lit");
}

TEST(CStringFormatTest, FormatReplacesAndAppendFormatAppends)
{
    CString str(u"old");
    str.Format(u"%d", 1);
    EXPECT_EQ(str, u"1");
    str.AppendFormat(u"+%s", u"2");
    EXPECT_EQ(str, u"1+2");
    str.AppendFormat(u"");
    EXPECT_EQ(str, u"1+2");
}

TEST(CStringFormatTest, TheStringItselfMayBeAnArgument)
{
    CString str(u"abc");
    // The target is also the argument. Clearing it before the arguments are read would give []
    // instead of [abc].
    str.Format(u"[%s]", str);
    EXPECT_EQ(str, u"[abc]");
    str.AppendFormat(u"%s", str);
    EXPECT_EQ(str, u"[abc][abc]");
}

TEST(CStringFormatTest, ExtraArgumentsAreIgnored)
{
    CString str;
    // Neither the number nor the type of surplus arguments matters: the text argument at the end
    // raises no error.
    str.Format(u"%d", 1, 2, u"three");
    EXPECT_EQ(str, u"1");
}

TEST(CStringFormatTest, BadSpecifiersThrowNamingTheSpecifier)
{
    struct ErrorCase
    {
        const char16_t* pszFormat;
        std::vector<CFormatArg> args;
        // The quotes are part of the searched text, so the whole specifier has to be named; a
        // message that quoted only %5 would not match "%5d".
        const char* pszNamed;
    };
    // Besides wrong types and unknown letters, the cases cover ranges. %c takes one UTF-16 unit,
    // so -1 and 0x10000 fail. '*' uses up an argument, which leaves none for the value in %*d with
    // just 5. Width and precision stop at 4096 in either direction, whether written out or passed
    // in; INT_MIN cannot even be negated as an int, and the largest unsigned must not turn into
    // -1.
    const ErrorCase cases[] = {
        {u"%d", {}, "\"%d\""},
        {u"%s and %5d", {u"a"}, "\"%5d\""},
        {u"%d", {u"text"}, "\"%d\""},
        {u"%x", {"utf8"}, "\"%x\""},
        {u"%s", {42}, "\"%s\""},
        {u"%-8s", {1.5}, "\"%-8s\""},
        {u"%f", {42}, "\"%f\""},
        {u"%g", {u"1.5"}, "\"%g\""},
        {u"%x", {1.5}, "\"%x\""},
        {u"%c", {u"x"}, "\"%c\""},
        {u"%c", {-1}, "\"%c\""},
        {u"%c", {0x10000}, "\"%c\""},
        {u"%p", {42}, "\"%p\""},
        {u"%*d", {u"x", 1}, "\"%*d\""},
        {u"%*d", {5}, "\"%*d\""},
        {u"%.*f", {1.5, 1.5}, "\"%.*f\""},
        {u"%y", {1}, "\"%y\""},
        {u"%n", {1}, "\"%n\""},
        {u"%C", {u'x'}, "\"%C\""},
        {u"%hq", {1}, "\"%hq\""},
        {u"%5-d", {1}, "\"%5-d\""},
        {u"%I6d", {1}, "\"%I6d\""},
        {u"50%", {}, "\"%\""},
        {u"abc %5", {1}, "\"%5\""},
        {u"%99999999999d", {1}, "\"%99999999999d\""},
        {u"%*d", {std::numeric_limits<int>::min(), 1}, "\"%*d\""},
        // Widths and precisions that would ask for gigabytes or seconds of padding.
        {u"%1348683123s", {u"x"}, "\"%1348683123s\""},
        {u"%99999999d", {1}, "\"%99999999d\""},
        {u"%4097d", {1}, "\"%4097d\""},
        {u"%-4097s", {u"x"}, "\"%-4097s\""},
        {u"%.4097f", {1.5}, "\"%.4097f\""},
        {u"%.99999999s", {u"x"}, "\"%.99999999s\""},
        {u"%*d", {4097, 1}, "\"%*d\""},
        {u"%*d", {-4097, 1}, "\"%*d\""},
        {u"%.*s", {100000, u"x"}, "\"%.*s\""},
        {u"%*s", {std::numeric_limits<unsigned>::max(), u"x"}, "\"%*s\""},
    };
    for (const ErrorCase& test : cases)
    {
        const std::string strFormat = CString(test.pszFormat).ToUtf8();
        CString str(u"unchanged");
        try
        {
            str.FormatV(test.pszFormat, test.args.data(), test.args.size());
            // Does not leave the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << strFormat;
        }
        catch (const CPlatformException& e)
        {
            EXPECT_NE(std::string(e.what()).find(test.pszNamed), std::string::npos) << strFormat << ": " << e.what();
        }
        // A failure must leave the target alone, even when earlier parts of the format had already
        // succeeded, as in "%s and %5d".
        EXPECT_EQ(str, u"unchanged") << strFormat;
    }
}

TEST(CStringFormatTest, WidthAndPrecisionUpToTheBound)
{
    CString str;
    str.Format(u"%4096d|%-*s|%.4096f", 7, 4096, u"x", 0.5);
    // 0.5 with 4096 decimals is "0." plus 4096 digits, hence 4098; the two '|' add one each.
    EXPECT_EQ(str.GetLength(), 4096 + 1 + 4096 + 1 + 4098);
    EXPECT_EQ(str.Left(4096), CString(u' ', 4095) + u"7");
}

// What a message catalogue compares: the arguments a format asks for, whatever its words.
TEST(CStringFormatTest, DescribesTheArgumentsAFormatAsksFor)
{
    // Each conversion yields its prefix, its letter and a space. Flags and written widths or
    // precisions are dropped, but '*' gets an entry of its own because it takes an argument: %.*s
    // gives "* s ". %% takes none and adds nothing.
    const struct
    {
        const char16_t* pszFormat;
        const char16_t* pszDescription;
    } cases[] = {
        {u"no arguments, 100%%", u""},
        {u"Table \"%s\": %d of %I64u rows", u"s d I64u "},
        {u"%-20ls|%08.3lf|%*d|%.*s", u"ls lf * d * s "},
        {u"%hhd %hd %c %p %x %X %o %e %G", u"hhd hd c p x X o e G "},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(CStringFormatter::DescribeArguments(testCase.pszFormat), testCase.pszDescription)
            << CString(testCase.pszFormat).ToUtf8();
    // Syntax and the 4096 bound are checked from the format alone, with no arguments at hand.
    for (const char16_t* pszBad : {u"50%", u"%y", u"%5-d", u"%4097s", u"%.99999999d"})
        EXPECT_THROW(CStringFormatter::DescribeArguments(pszBad), CPlatformException) << CString(pszBad).ToUtf8();
}

TEST(CStringFormatTest, NullFormatThrows)
{
    CString str;
    // A null format is an error, unlike a null text argument, which prints as (null). The cast
    // gives the null a definite pointer type for overload resolution.
    EXPECT_THROW(str.Format(static_cast<const char16_t*>(nullptr)), CPlatformException);
    EXPECT_THROW(str.AppendFormat(static_cast<const char16_t*>(nullptr), 1), CPlatformException);
}
