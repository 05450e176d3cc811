/*
 * Checks how variants are turned into values a column can take: fractions of a second are rounded
 * or sent whole, times are normalised, and unsuitable numbers are refused. Two rule sets, one for
 * SQL Server and one for DB2, go through the same writer, so the differing results come from the
 * rules alone. Timestamps and times are compared in their rendered form, and warnings are caught
 * by a message box port that counts them.
 */
#include <gtest/gtest.h>

#include "AdoTypes.h"
#include "CAdoScript.h"
#include "CZxMessageBox.h"
#include "CZxOdbcException.h"
#include "CZxOdbcValueWriter.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
using CRules = CZxOdbcValueWriter::CRules;
// The two rule sets differ in both flags: the first decides whether a time keeps its fraction, the
// second whether a timestamp is rounded to its column's digits.
const CRules kSqlServer{.bTimeKeepsFraction = TRUE, .bRoundToColumnDigits = TRUE};
const CRules kDB2{.bTimeKeepsFraction = FALSE, .bRoundToColumnDigits = FALSE};

// Counts the boxes shown and keeps the last one.
class CRecordingPort : public IZxMessageBoxPort
{
public:
    // Answers at once with IDOK, so a warning does not wait for a user during the test.
    int MessageBox(HWND, const CString& strText, const CString& strCaption, UINT) override
    {
        ++m_nShown;
        m_strText = strText;
        m_strCaption = strCaption;
        return IDOK;
    }

    int m_nShown = 0;
    CString m_strText;
    CString m_strCaption;
};

struct CRoundCase
{
    const char16_t* pszText;
    int nDigits;
    const char16_t* pszRounded;
};

TEST(CZxOdbcValueWriterTest, FractionsAreRoundedHalfUpWithTheCarryGoingUpToTheYear)
{
    // The first digit dropped decides: .12345649 to 7 digits drops a 9, so 1234564 becomes
    // 1234565. A carry can run through seconds, day and month, into 29 February in a leap year or
    // past it, and on to the next year. The last second of 9999 is cut instead, as the year has no
    // fifth digit to carry into. Shorter fractions are not padded, 0 digits also drops the point,
    // and text that is no timestamp is returned unchanged.
    const CRoundCase cases[] = {
        {u"2024-02-29 23:59:58.123456789012", 7, u"2024-02-29 23:59:58.1234568"},
        {u"2024-02-29 23:59:58.12345649", 7, u"2024-02-29 23:59:58.1234565"},
        {u"2024-02-29 23:59:58.123456", 7, u"2024-02-29 23:59:58.123456"},
        {u"2024-02-29 23:59:58.1234", 3, u"2024-02-29 23:59:58.123"},
        {u"2024-02-29 23:59:58.5", 0, u"2024-02-29 23:59:59"},
        {u"2024-02-29 23:59:59.99999999", 7, u"2024-03-01 00:00:00.0000000"},
        {u"2023-02-28 23:59:59.9995", 3, u"2023-03-01 00:00:00.000"},
        {u"1999-12-31 23:59:59.9999995", 6, u"2000-01-01 00:00:00.000000"},
        {u"1899-12-31 23:59:59.95", 1, u"1900-01-01 00:00:00.0"},
        {u"9999-12-31 23:59:59.99999999", 7, u"9999-12-31 23:59:59.9999999"},
        {u"2024-02-29 23:59:58", 3, u"2024-02-29 23:59:58"},
        {u"no timestamp.99", 1, u"no timestamp.99"},
    };
    for (const CRoundCase& c : cases)
        EXPECT_EQ(CZxOdbcValueWriter::RoundFraction(c.pszText, c.nDigits), CString(c.pszRounded))
            << CString(c.pszText).ToUtf8() << " to " << c.nDigits;
}

// SQL Server's rule: a timestamp goes with at most its column's digits, rounded, and one
// warning names the column; DB2's rule sends every digit.
TEST(CZxOdbcValueWriterTest, OnlyDigitsTheColumnCannotHoldAreRoundedWithOneWarningPerColumn)
{
    CRecordingPort port;
    CZxMessageBox::SetPort(&port);
    const CZxOdbcValueWriter sqlServer(kSqlServer);
    const CZxOdbcValueWriter::CColumn stamp{u"STAMP", ADO_SQL_TYPE_TIMESTAMP, 3};
    const CZxVariant precise(u"2024-02-29 23:59:58.1234567", DT_DATETIME);
    EXPECT_EQ(CAdoScript::RenderValues({sqlServer.ToAdoValue(precise, stamp)}), u"({ts '2024-02-29 23:59:58.123'})");
    // The fourth digit, 6, rounds .999 up to a full second, so 58 becomes 59 and the fraction
    // .000.
    EXPECT_EQ(CAdoScript::RenderValues({sqlServer.ToAdoValue(CZxVariant(u"2024-02-29 23:59:58.9996", DT_DATETIME), stamp)}),
              u"({ts '2024-02-29 23:59:59.000'})");
    // Two values of the column were rounded by the same writer, yet only the first one warned.
    EXPECT_EQ(port.m_nShown, 1);
    EXPECT_EQ(port.m_strCaption, u"Warning");
    EXPECT_EQ(port.m_strText, u"Column STAMP keeps 3 digits of a second's fraction: its values with more are rounded.");
    // Digits the column holds go unchanged and warn of nothing.
    const CZxOdbcValueWriter fresh(kSqlServer);
    const CZxOdbcValueWriter::CColumn wide{u"WIDE", ADO_SQL_TYPE_TIMESTAMP, 7};
    // Seven digits in a column of seven is the limit case. The writer is a new one, so an earlier
    // warning cannot keep one from showing here.
    EXPECT_EQ(CAdoScript::RenderValues({fresh.ToAdoValue(precise, wide)}), u"({ts '2024-02-29 23:59:58.1234567'})");
    const CZxOdbcValueWriter db2(kDB2);
    const CZxVariant twelve(u"2024-02-29 23:59:58.123456789012", DT_DATETIME);
    EXPECT_EQ(CAdoScript::RenderValues({db2.ToAdoValue(twelve, {u"TS", ADO_SQL_TYPE_TIMESTAMP, 6})}),
              u"({ts '2024-02-29 23:59:58.123456789012'})");
    // The count is still 1, so neither the wide column nor the DB2 rule, which sent 12 digits to a
    // column of 6, showed a box.
    EXPECT_EQ(port.m_nShown, 1);
    // The port is a local object, so it has to be taken out before it is destroyed at the end of
    // the test.
    CZxMessageBox::SetPort(nullptr);
}

TEST(CZxOdbcValueWriterTest, ATimeKeepsItsFractionOnlyWhereTheProductsTimeHasOne)
{
    // The value is a plain text; the column's SQL type is what makes the writer treat it as a
    // time.
    const CZxVariant time(u"10:20:30.125", DT_TEXT);
    const CZxOdbcValueWriter::CColumn column{u"AT", ADO_SQL_TYPE_TIME, -1};
    EXPECT_EQ(CAdoScript::RenderValues({CZxOdbcValueWriter(kSqlServer).ToAdoValue(time, column)}), u"({ts '10:20:30.125'})");
    EXPECT_EQ(CAdoScript::RenderValues({CZxOdbcValueWriter(kDB2).ToAdoValue(time, column)}), u"({ts '10:20:30'})");
}

TEST(CZxOdbcValueWriterTest, TextsThatAreNoTimeStayAsTheyAre)
{
    // An hour of 25, a minute of one digit or a word after the time is enough to leave the whole
    // text alone. Accepted times are completed to two digits each with seconds, and 12 AM becomes
    // hour 00.
    for (const char16_t* pszText : {u"noon", u"25:00:00", u"10:2", u"10:20:30 tomorrow"})
        EXPECT_EQ(CZxOdbcValueWriter::ToTimeText(pszText), pszText);
    EXPECT_EQ(CZxOdbcValueWriter::ToTimeText(u"7:05"), u"07:05:00");
    EXPECT_EQ(CZxOdbcValueWriter::ToTimeText(u"12:00 AM"), u"00:00:00");
}

// A value the column cannot take is refused naming the column, for either product; NULL is a
// NULL of the column's kind and bytes stay bytes whatever the column.
TEST(CZxOdbcValueWriterTest, ValuesTheColumnCannotTakeAreRefusedNamingIt)
{
    const CZxOdbcValueWriter writer(kSqlServer);
    const struct
    {
        // All values arrive as text, so the column's type picks the check: 2.5 is a number but not
        // a whole one, and 12abc is refused although it begins with digits.
        const char16_t* pszValue;
        int nSqlType;
        const char16_t* pszMessage;
    } refused[] = {
        {u"2.5", ADO_SQL_INTEGER, u"The value 2.5 of column C is no whole number."},
        {u"12abc", ADO_SQL_DECIMAL, u"The value 12abc of column C is no number."},
        {u"x", ADO_SQL_DOUBLE, u"The value x of column C is no number."},
    };
    for (const auto& c : refused)
    {
        try
        {
            writer.ToAdoValue(CZxVariant(c.pszValue, DT_TEXT), {u"C", c.nSqlType, -1});
            ADD_FAILURE() << CString(c.pszValue).ToUtf8() << " was taken";
        }
        catch (const CZxOdbcException& e)
        {
            EXPECT_EQ(e.GetErrMessage(), c.pszMessage);
        }
    }
    // The variant is a NULL of text kind, but the value takes its kind from the timestamp column.
    const CAdoValue null = writer.ToAdoValue(CZxVariant(DT_TEXT), {u"C", ADO_SQL_TYPE_TIMESTAMP, 3});
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.GetKind(), ADO_VALUE_DATETIME);
    const BYTE bytes[] = {0x00, 0x27, 0xFF};
    const CAdoValue sent = writer.ToAdoValue(CZxVariant(bytes, 3, DT_BINARY), {u"C", ADO_SQL_WVARCHAR, -1});
    // The inner parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(sent.GetBinary(), (std::vector<BYTE>{0x00, 0x27, 0xFF}));
}
} // namespace
