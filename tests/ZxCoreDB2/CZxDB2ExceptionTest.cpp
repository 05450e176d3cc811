/*
 * Pins what an exception raised by the DB2 library reports, whether built directly or by
 * Translate, which runs a callable and converts what it throws. Values are read mostly through the
 * base class, as general callers would. A plain platform error brings over its text alone, while a
 * driver error also brings its SQL state and native code.
 */
#include <gtest/gtest.h>

#include "CAdoException.h"
#include "CPlatformException.h"
#include "CZxDB2Exception.h"

namespace
{
TEST(CZxDB2ExceptionTest, CarriesMessageAndCodeWithNumberZero)
{
    const CZxDB2Exception error(u"No fields.", 7);
    const CZxException& base = error;
    EXPECT_EQ(base.GetErrMessage(), u"No fields.");
    EXPECT_EQ(base.GetErrString(), u"No fields.");
    EXPECT_EQ(base.GetErrCode(), 7);
    EXPECT_EQ(base.GetErrNumber(), 0);
    EXPECT_EQ(base.GetSqlState(), CString());
    EXPECT_EQ(base.GetNativeError(), 0);
    EXPECT_STREQ(base.what(), "No fields.");
    const CZxDB2Exception copy = error;
    EXPECT_EQ(copy.GetErrMessage(), u"No fields.");
    EXPECT_EQ(copy.GetErrCode(), 7);
}

TEST(CZxDB2ExceptionTest, TranslateTurnsPlatformErrorsIntoTheLibraryException)
{
    try
    {
        CZxDB2Exception::Translate([] { throw CPlatformException(3704, u"closed"); });
        FAIL() << "no exception";
    }
    catch (const CZxDB2Exception& e)
    {
        // The 3704 given to the platform exception is not carried over: the code reads 0.
        EXPECT_EQ(e.GetErrMessage(), u"closed");
        EXPECT_EQ(e.GetErrCode(), 0);
        EXPECT_EQ(e.GetSqlState(), CString());
        EXPECT_EQ(e.GetNativeError(), 0);
    }
    // Without an exception Translate hands back the callable's own result.
    EXPECT_EQ(CZxDB2Exception::Translate([] { return 5; }), 5);
}

TEST(CZxDB2ExceptionTest, TranslateKeepsEveryDiagnosticOfTheDriver)
{
    try
    {
        CZxDB2Exception::Translate([] {
            // The first diagnostic supplies state and native code, and the messages of both are
            // joined by a line feed.
            throw CAdoException({CAdoDiagnostic(u"23505", -803, u"SQL0803N  duplicate key"),
                                 CAdoDiagnostic(u"01004", 0, u"SQL0445W  value truncated")});
        });
        FAIL() << "no exception";
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetSqlState(), u"23505");
        EXPECT_EQ(e.GetNativeError(), -803);
        EXPECT_EQ(e.GetErrMessage(), u"SQL0803N  duplicate key\nSQL0445W  value truncated");
        EXPECT_EQ(e.GetErrNumber(), 0);
        // Copying must keep the driver's details as well as the message.
        const CZxDB2Exception copy = dynamic_cast<const CZxDB2Exception&>(e);
        EXPECT_EQ(copy.GetSqlState(), u"23505");
        EXPECT_EQ(copy.GetNativeError(), -803);
    }
}
} // namespace
