/*
 * Tests how the value of a command-line switch is read, quoted and detected. Reading goes through
 * a table of argument lists, each giving either the value or the error number and a part of the
 * message. Quoting is checked by reading the result back, and detection is checked apart from the
 * value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "process/CCommandLineSwitch.h"
#include "CPlatformException.h"

namespace
{
// A row has one of two shapes: with a value, the error is 0 and the cause null; with a null value,
// both of these describe the refusal.
struct CReadCase
{
    const char* pszName;
    std::vector<CString> arguments;
    const char16_t* pszValue;    // null: refused
    int nError;                  // the refusal's number
    const char16_t* pszCause;    // part of the refusal's message
};

// The same reading serves the console (its one argument, quotes usually removed by the shell)
// and the program (the command line the console builds, the name between quotes).
TEST(CCommandLineSwitchTest, ReadsTheSessionNameOrSaysWhyNot)
{
    constexpr int kMissing = CCommandLineSwitch::kMissing;
    constexpr int kMalformed = CCommandLineSwitch::kMalformed;
    // Quotes are optional but must form one pair around the whole value. So "a"b counts as not
    // closed, because the text opens with a quote and does not end with one, while "a"b" is closed
    // but has a quote inside. An empty value is reported as missing, the same as no switch at all,
    // and a repeated switch is refused instead of one value winning.
    const CReadCase cases[] = {
        {"quoted", {u"/Session:\"Demo to SQL Server script\""}, u"Demo to SQL Server script", 0, nullptr},
        {"unquoted, as a shell leaves it", {u"/Session:Demo to SQL Server script"}, u"Demo to SQL Server script", 0, nullptr},
        {"other switches around it",
         {u"/Pipe_Command:\"/run/c\"", u"/Session:\"nightly\"", u"/Pipe_Status:\"/run/s\""}, u"nightly", 0, nullptr},
        {"extra argument", {u"/Session:a", u"b"}, u"a", 0, nullptr},
        {"blanks and non-BMP kept", {u"/Session:\" a \U0001F600 \""}, u" a \U0001F600 ", 0, nullptr},
        {"trailing quote and text", {u"/Session:Demo to SQL Server script\"x"}, nullptr, kMalformed, u"double quote"},
        {"quote never closed", {u"/Session:\"y."}, nullptr, kMalformed, u"not closed"},
        {"lone quote", {u"/Session:\""}, nullptr, kMalformed, u"not closed"},
        {"quote inside quotes", {u"/Session:\"a\"b\""}, nullptr, kMalformed, u"a\"b"},
        {"quoted then more", {u"/Session:\"a\"b"}, nullptr, kMalformed, u"not closed"},
        {"empty", {u"/Session:"}, nullptr, kMissing, u"/Session:"},
        {"empty quotes", {u"/Session:\"\""}, nullptr, kMissing, u"/Session:"},
        {"no arguments", {}, nullptr, kMissing, u"/Session:"},
        {"switch not at the start", {u"x/Session:a"}, nullptr, kMissing, u"/Session:"},
        {"switch in another case", {u"/session:a"}, nullptr, kMissing, u"/Session:"},
        {"given twice", {u"/Session:a", u"/Session:b"}, nullptr, kMalformed, u"more than once"},
    };
    const CCommandLineSwitch session(u"/Session:");
    for (const CReadCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.pszValue != nullptr)
        {
            EXPECT_EQ(CString(c.pszValue), session.Read(c.arguments));
            // Must skip the part below, since a row with a value has no cause text to look for.
            continue;
        }
        try
        {
            const CString strValue = session.Read(c.arguments);
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "read " << strValue;
        }
        catch (const CPlatformException& e)
        {
            EXPECT_EQ(c.nError, e.GetErrNumber()) << e.what();
            EXPECT_NE(-1, e.GetErrMessage().Find(c.pszCause)) << e.what();
        }
    }
}

TEST(CCommandLineSwitchTest, WhatIsQuotedReadsBackWhole)
{
    const CCommandLineSwitch status(u"/Pipe_Status:");
    for (const CString& strValue : {CString(u"/run/user/1/orvane-1-x/{A}_Status"), CString(u"a b <c> & 'd'")})
    {
        EXPECT_TRUE(CCommandLineSwitch::CanCarry(strValue));
        // Quote gives the switch and its value as a single argument, so blanks and markup
        // characters in the value do not split it.
        EXPECT_EQ(strValue, status.Read({status.Quote(strValue)}));
    }
    // A double quote cannot be carried, in line with Read, which refuses one inside the quotes.
    EXPECT_FALSE(CCommandLineSwitch::CanCarry(u"a\"b"));
}

TEST(CCommandLineSwitchTest, IsInLooksOnlyAtTheStartOfEachArgument)
{
    const CCommandLineSwitch session(u"/Session:");
    // Only presence counts here: the empty quotes are enough, although Read reports such a value
    // as missing.
    EXPECT_TRUE(session.IsIn({u"/Install", u"/Session:\"\""}));
    EXPECT_FALSE(session.IsIn({u"x/Session:a", u"/session:a"}));
}
} // namespace
