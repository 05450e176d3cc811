/*
 * Builds a CAdoException from two diagnostic records and checks that the messages are joined by a
 * line feed, while the SQLSTATE, the native error and the error number come from the first record.
 */
#include <gtest/gtest.h>

#include "CAdoException.h"

TEST(CAdoExceptionTest, KeepsEveryRecordAndTakesStateAndCodeFromTheFirst)
{
    const CAdoException error({CAdoDiagnostic(u"23505", 7, u"[Driver]duplicate key"),
                               CAdoDiagnostic(u"01000", 0, u"[Driver]statement aborted")});
    EXPECT_EQ(CString(u"[Driver]duplicate key\n[Driver]statement aborted"), error.GetErrMessage());
    EXPECT_EQ(CString(u"23505"), error.GetSqlState());
    EXPECT_EQ(7, error.GetNativeError());
    EXPECT_EQ(7, error.GetErrNumber());
    ASSERT_EQ(2u, error.GetRecords().size());
    EXPECT_EQ(CString(u"01000"), error.GetRecords()[1].GetSqlState());
    EXPECT_STREQ("[Driver]duplicate key\n[Driver]statement aborted", error.what());
}
