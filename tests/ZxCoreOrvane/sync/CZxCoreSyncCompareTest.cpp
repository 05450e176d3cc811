/*
 * The comparison that decides whether a source and a destination value count as the same is
 * checked here by type: numbers, nulls, texts, bytes and date-times. IsEqual takes the database
 * kind of each side as well as the two values, because fractions of seconds are ignored for one
 * pair of kinds only. Too loose a rule would leave real differences unsynchronised, and too strict
 * a one would report differences between equal values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sync/CZxCoreSyncCompare.h"
#include "values/CZxVariant.h"

namespace
{
// The text is stored as a number without passing through a double, so the cases keep every digit
// they spell.
CZxVariant Number(const char16_t* pszText)
{
    CZxVariant value;
    value.SetString(pszText, DT_NUMBER);
    return value;
}

TEST(CZxCoreSyncCompareTest, NumbersCompareByTheirDigits)
{
    struct CCase
    {
        const char16_t* pszA;
        const char16_t* pszB;
        bool bEqual;
    };
    // Spelling must not matter: leading and trailing zeros, exponents, the sign of zero, letter
    // case and outer blanks are all ignored. Value must: 0.1 and 0.10000000000000001 round to the
    // same double, yet differ here.
    const CCase cases[] = {
        // Beyond 2^53 a double cannot tell these apart.
        {u"9007199254740993", u"9007199254740992", false},
        {u"9223372036854775807", u"9223372036854775806", false},
        {u"9223372036854775807", u"9223372036854775807", true},
        {u"12345678901234567890.123456789012345678", u"12345678901234567890.123456789012345679", false},
        {u"1.50", u"1.5", true},
        {u"001.5", u"1.5", true},
        {u"-0", u"0", true},
        {u"0.000", u"0", true},
        {u"1500", u"1.5e3", true},
        {u"1.5E+3", u"1500.0", true},
        {u"-2.5", u"2.5", false},
        {u"0.1", u"0.10000000000000001", false},
        {u"NaN", u"nan", true},
        {u"NaN", u"0", false},
        {u"inf", u"Infinity", true},
        {u"-inf", u"inf", false},
        {u" 42 ", u"42", true},
    };
    for (const CCase& c : cases)
    {
        EXPECT_EQ(CZxCoreSyncCompare::IsEqual(Number(c.pszA), Number(c.pszB), DB_MSSQL, DB_MSSQL), c.bEqual)
            << CString(c.pszA).ToUtf8() << " vs " << CString(c.pszB).ToUtf8();
    }
}

TEST(CZxCoreSyncCompareTest, NullsTextsAndBytes)
{
    const CZxVariant nullText(DT_TEXT);
    CZxVariant text;
    text.SetString(u"a'b\r\n\U0001F600", DT_TEXT);
    CZxVariant sameText;
    sameText.SetString(u"a'b\r\n\U0001F600", DT_TEXT);
    CZxVariant otherCase;
    otherCase.SetString(u"A'B\r\n\U0001F600", DT_TEXT);
    const BYTE bytes[] = {0x00, 0x27, 0xFF};
    const BYTE otherBytes[] = {0x00, 0x27, 0xFE};
    CZxVariant binary(bytes, 3, DT_BINARY);
    CZxVariant otherBinary(otherBytes, 3, DT_BINARY);

    // Two nulls are equal even when their types differ, here text and number.
    EXPECT_TRUE(CZxCoreSyncCompare::IsEqual(nullText, CZxVariant(DT_NUMBER), DB_DB2, DB_DB2));
    EXPECT_FALSE(CZxCoreSyncCompare::IsEqual(nullText, text, DB_DB2, DB_DB2));
    // Null is not zero, so a missing number still counts as a difference.
    EXPECT_FALSE(CZxCoreSyncCompare::IsEqual(Number(u"0"), CZxVariant(DT_NUMBER), DB_DB2, DB_DB2));
    EXPECT_TRUE(CZxCoreSyncCompare::IsEqual(text, sameText, DB_DB2, DB_DB2));
    EXPECT_FALSE(CZxCoreSyncCompare::IsEqual(text, otherCase, DB_DB2, DB_DB2));
    EXPECT_TRUE(CZxCoreSyncCompare::IsEqual(binary, CZxVariant(bytes, 3, DT_BINARY), DB_DB2, DB_DB2));
    // The first byte is zero and the arrays differ only in the third, so a comparison that stopped
    // at a zero byte would wrongly call them equal.
    EXPECT_FALSE(CZxCoreSyncCompare::IsEqual(binary, otherBinary, DB_DB2, DB_DB2));
}

TEST(CZxCoreSyncCompareTest, FractionsOfSecondsAreCutOnlyBetweenSqlServerAndDB2)
{
    CZxVariant stamp;
    stamp.SetString(u"2024-01-02 10:11:12.123", DT_DATETIME);
    CZxVariant cut;
    cut.SetString(u"2024-01-02 10:11:12", DT_TEXT);

    EXPECT_TRUE(CZxCoreSyncCompare::IsEqual(stamp, cut, DB_MSSQL, DB_DB2));
    // The cut works in either direction, as long as each value is paired with the kind of its own
    // database.
    EXPECT_TRUE(CZxCoreSyncCompare::IsEqual(cut, stamp, DB_DB2, DB_MSSQL));
    // Between two SQL Server sides the fraction is significant, so the same pair differs.
    EXPECT_FALSE(CZxCoreSyncCompare::IsEqual(stamp, cut, DB_MSSQL, DB_MSSQL));
    // Both date-times: nothing is cut.
    CZxVariant stampCut;
    stampCut.SetString(u"2024-01-02 10:11:12", DT_DATETIME);
    EXPECT_FALSE(CZxCoreSyncCompare::IsEqual(stamp, stampCut, DB_MSSQL, DB_DB2));
    // The values themselves keep their fraction.
    EXPECT_EQ(CString(stamp.GetWString()), CString(u"2024-01-02 10:11:12.123"));

    // A dot is cut only where it follows a time. A dotted date has no colon, in "1.5 10:11" the
    // dot comes before it, and a colon at the very start is not enough; those three come back
    // unchanged.
    EXPECT_EQ(CZxCoreSyncCompare::CutFraction(u"2024-01-02 10:11:12.5"), CString(u"2024-01-02 10:11:12"));
    EXPECT_EQ(CZxCoreSyncCompare::CutFraction(u"2024.01.02"), CString(u"2024.01.02"));
    EXPECT_EQ(CZxCoreSyncCompare::CutFraction(u"1.5 10:11"), CString(u"1.5 10:11"));
    EXPECT_EQ(CZxCoreSyncCompare::CutFraction(u":12.5"), CString(u":12.5"));
}
} // namespace
