/*
 * Checks that a number in exponent form reaches an exact column with every digit. The first test
 * calls ExactNumberText directly; the second puts FormatValue's literals through an INSERT in
 * Derby and reads the row back, which shows that DECIMAL and BIGINT get plain digits while DOUBLE
 * keeps its exponent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDerbyRunner.h"
#include "CZxDB2Types.h"
#include "CZxLiteralRules.h"
#include "values/CZxVariant.h"

// Numbers in exponent form bound for exact columns: both products read such a constant as a
// float, so the shared rule writes it as plain decimal digits.
namespace
{
TEST(CZxExactNumberTest, ExponentsAreAppliedToTheDigits)
{
    struct Case
    {
        const char16_t* pszNumber;
        // The most digits the plain form may have; beyond it the text comes back unchanged. 1E+30
        // needs 31 and is written out, 1E+31 would need 32 and keeps its exponent.
        int nMaxDigits;
        const char16_t* pszPlain;
    };
    const Case cases[] = {
        {u"1.2345E+2", 31, u"123.45"},
        {u"-1.2345E2", 31, u"-123.45"},
        {u"12345E-2", 31, u"123.45"},
        {u"1.5e-3", 31, u"0.0015"},
        {u".5E1", 31, u"5"},
        {u"5.E1", 31, u"50"},
        {u"-0.0E+3", 31, u"0"},
        {u"007.100E1", 31, u"71"},
        {u"123.45", 31, u"123.45"},
        {u"1E+31", 31, u"1E+31"},
        {u"1E+30", 31, u"1000000000000000000000000000000"},
        {u"1E-32", 31, u"1E-32"},
        {u"1E-31", 31, u"0.0000000000000000000000000000001"},
        {u"1E+999999999999999999999", 38, u"1E+999999999999999999999"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszNumber).ToUtf8());
        EXPECT_EQ(CZxLiteralRules::ExactNumberText(c.pszNumber, c.nMaxDigits).ToUtf8(), CString(c.pszPlain).ToUtf8());
    }
}

// The DB2 script's numbers read back in Derby with every digit; a DOUBLE column keeps the form.
TEST(CZxExactNumberTest, Db2ScriptNumbersReadBackExactlyInDerby)
{
    const CDerbyRunner runner;
    ASSERT_EQ(runner.GetMissing(), "");
    auto literal = [](const char16_t* pszNumber, const char16_t* pszType) {
        bool bWarning = false;
        return CZxDB2Types::FormatValue(CZxVariant(pszNumber, DT_NUMBER), DT_NUMBER, pszType, &bWarning).ToUtf8();
    };
    EXPECT_EQ(literal(u"1.5E+2", u"DOUBLE"), "1.5E+2");
    // The first number has 23 digits, and moving its point two places leaves 20 after it, exactly
    // the column's scale. A double holds about 17 digits, so a constant read as a float would come
    // back changed.
    const std::string strScript =
        "CREATE TABLE t (d DECIMAL(31,20), b BIGINT, f DOUBLE);\n"
        "INSERT INTO t VALUES (" +
        literal(u"1.2345678901234567890123E+2", u"DECIMAL") + ", " + literal(u"1.234567890123456789E+18", u"BIGINT") +
        ", " + literal(u"1.5E+2", u"DOUBLE") + ");\n";
    const CDerbyRunner::CResult result = runner.RunText(strScript, {"SELECT d, b, f FROM t"});
    ASSERT_TRUE(result.DescribeErrors().empty()) << result.strOutput;
    ASSERT_EQ(result.queries.size(), 1u);
    EXPECT_EQ(result.queries[0].rows,
              (std::vector<std::vector<std::string>>{{"123.45678901234567890123", "1234567890123456789", "150.0"}}));
}
} // namespace
