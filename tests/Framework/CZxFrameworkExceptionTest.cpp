/*
 * Checks what a caught CZxFrameworkException tells its handler: number and message through
 * CZxException, and the message as UTF-8 through what() of std::exception. One test throws from a
 * table of cases, the other copies and assigns an exception whose what() has already run.
 */
#include "CZxFrameworkException.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace
{
struct CCase
{
    int nNumber;
    const char16_t* pszMessage;
    const char* pszUtf8;
};

// The euro sign, U+20AC, must come out as the bytes e2 82 ac. The expected literal is split after
// \x9f because the letter e that follows would otherwise be read as a further hex digit.
const CCase s_cases[] = {
    {CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"CZxVariant: negative length", "CZxVariant: negative length"},
    {CZxFrameworkException::ZXFE_NO_CLASS_FOR_KIND, u"Stra\u00dfe \u20ac", "Stra\xc3\x9f" "e \xe2\x82\xac"},
    {-5, u"", ""},
};
} // namespace

// Thrown by value and caught through the base, as the engine and the front ends catch it.
TEST(CZxFrameworkExceptionTest, CarriesNumberAndMessageThroughEveryBase)
{
    for (const CCase& c : s_cases)
    {
        SCOPED_TRACE(c.pszUtf8);
        try
        {
            throw CZxFrameworkException(c.nNumber, c.pszMessage);
        }
        catch (const CZxException& error)
        {
            EXPECT_EQ(c.nNumber, error.GetErrNumber());
            EXPECT_EQ(0, error.GetErrCode());
            EXPECT_EQ(CString(c.pszMessage), error.GetErrString());
            EXPECT_EQ(CString(c.pszMessage), error.GetErrMessage());
        }
        // A try block enters at most one handler, so the second base needs its own throw.
        try
        {
            throw CZxFrameworkException(c.nNumber, c.pszMessage);
        }
        catch (const std::exception& error)
        {
            EXPECT_STREQ(c.pszUtf8, error.what());
        }
    }
}

TEST(CZxFrameworkExceptionTest, ACopyKeepsNumberMessageAndWhat)
{
    const CZxFrameworkException original(9, u"kept");
    original.what();   // a copy made after what() must not share or lose the text
    CZxFrameworkException copy(original);
    CZxFrameworkException assigned(0, u"other");
    assigned = original;

    for (const CZxFrameworkException* pError : {&copy, &assigned})
    {
        EXPECT_EQ(9, pError->GetErrNumber());
        EXPECT_EQ(CString(u"kept"), pError->GetErrMessage());
        EXPECT_STREQ("kept", pError->what());
        // Compares addresses, not text.
        EXPECT_NE(original.what(), pError->what());
    }
}
