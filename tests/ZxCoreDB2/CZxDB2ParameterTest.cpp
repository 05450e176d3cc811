/*
 * Checks how a value is prepared as a statement parameter for a column. GetSqlType picks the
 * declared parameter type from the column description, and ToAdoValue converts the value to fit it
 * or throws. A table of cases runs through both, and the result is compared in the form in which
 * the scripted command prints its values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CAdoScript.h"
#include "CDB2TestTree.h"
#include "CZxDB2Parameter.h"
#include "db2pg/CDB2TestConnection.h"

namespace
{
// One row of the case table: the column, the value put in, and the parameter type and text
// expected. nForBitData turns character columns into binary ones, so "AB" in a VARCHAR is sent as
// X'4142', the bytes 0x41 and 0x42. Whole-number columns take 42.000 as 42 but refuse 42.5,
// because digits would be lost. A TIME column drops a date part and accepts "10:20 PM", which is
// sent as 22:20:00.
struct CValueCase
{
    const char16_t* pszType;
    int nForBitData;
    const char16_t* pszValue;     // null: a NULL value
    int nValueKind;
    int nSqlType;                 // the parameter's declared type
    const char16_t* pszSent;      // as the scripted command shows it; null: a CZxDB2Exception
};

// Each column type with the value it is given and what travels: NULL is SQL NULL for every type,
// decimals keep every digit with ".", an empty text stays empty, a time loses only its fraction.
const CValueCase kCases[] = {
    {u"INTEGER", 0, u"42", DT_NUMBER, ADO_SQL_INTEGER, u"(42)"},
    {u"INTEGER", 0, u"42.000", DT_NUMBER, ADO_SQL_INTEGER, u"(42)"},
    {u"INTEGER", 0, u"42.5", DT_NUMBER, ADO_SQL_INTEGER, nullptr},
    {u"INTEGER", 0, u"abc", DT_TEXT, ADO_SQL_INTEGER, nullptr},
    {u"INTEGER", 0, nullptr, DT_NUMBER, ADO_SQL_INTEGER, u"(NULL)"},
    {u"BIGINT", 0, u"-9223372036854775808", DT_NUMBER, ADO_SQL_BIGINT, u"(-9223372036854775808)"},
    {u"SMALLINT", 0, u"true", DT_BOOLEAN, ADO_SQL_SMALLINT, u"(1)"},
    {u"BOOLEAN", 0, u"0", DT_NUMBER, ADO_SQL_BOOLEAN, u"(0)"},
    {u"BOOLEAN", 0, nullptr, DT_BOOLEAN, ADO_SQL_BOOLEAN, u"(NULL)"},
    {u"DECIMAL", 0, u"-123456789012345678901.0123456789", DT_NUMBER, ADO_SQL_DECIMAL,
     u"(-123456789012345678901.0123456789)"},
    {u"DECIMAL", 0, u"1,5", DT_NUMBER, ADO_SQL_DECIMAL, u"(1.5)"},
    {u"NUMERIC", 0, u"12.50", DT_TEXT, ADO_SQL_NUMERIC, u"(12.50)"},
    {u"DECFLOAT", 0, u"1.5E+300", DT_NUMBER, ADO_SQL_DECFLOAT, u"(1.5E+300)"},
    {u"DECIMAL", 0, u"12 apples", DT_NUMBER, ADO_SQL_DECIMAL, nullptr},
    {u"DOUBLE", 0, u"0.1", DT_NUMBER, ADO_SQL_DOUBLE, u"(0.1)"},
    {u"REAL", 0, u"2.5", DT_NUMBER, ADO_SQL_REAL, u"(2.5)"},
    {u"VARCHAR", 0, u"", DT_TEXT, ADO_SQL_WVARCHAR, u"('')"},
    {u"VARCHAR", 0, u"O'Brien", DT_TEXT, ADO_SQL_WVARCHAR, u"('O''Brien')"},
    {u"VARCHAR", 0, nullptr, DT_TEXT, ADO_SQL_WVARCHAR, u"(NULL)"},
    {u"CHARACTER", 0, u"12", DT_NUMBER, ADO_SQL_WVARCHAR, u"('12')"},
    {u"CLOB", 0, u"long text", DT_TEXT, ADO_SQL_CLOB, u"('long text')"},
    {u"DBCLOB", 0, u"long text", DT_TEXT, ADO_SQL_DBCLOB, u"('long text')"},
    {u"XML", 0, u"<a/>", DT_TEXT, ADO_SQL_XML, u"('<a/>')"},
    {u"VARCHAR", 1, u"AB", DT_TEXT, ADO_SQL_VARBINARY, u"(X'4142')"},
    {u"CHARACTER", 1, u"AB", DT_TEXT, ADO_SQL_BINARY, u"(X'4142')"},
    {u"BLOB", 0, nullptr, DT_BINARY, ADO_SQL_BLOB, u"(NULL)"},
    {u"VARBINARY", 0, u"", DT_BINARY, ADO_SQL_VARBINARY, u"(X'')"},
    {u"DATE", 0, u"2024-02-29 00:00:00", DT_DATETIME, ADO_SQL_TYPE_DATE, u"({ts '2024-02-29'})"},
    {u"TIMESTAMP", 0, u"2024-02-29 23:59:58.123456", DT_TEXT, ADO_SQL_TYPE_TIMESTAMP,
     u"({ts '2024-02-29 23:59:58.123456'})"},
    {u"TIME", 0, u"10:20:30.999", DT_TEXT, ADO_SQL_TYPE_TIME, u"({ts '10:20:30'})"},
    {u"TIME", 0, u"10.20.30", DT_TEXT, ADO_SQL_TYPE_TIME, u"({ts '10:20:30'})"},
    {u"TIME", 0, u"1899-12-30 07:05:00", DT_DATETIME, ADO_SQL_TYPE_TIME, u"({ts '07:05:00'})"},
    {u"TIME", 0, u"10:20 PM", DT_TEXT, ADO_SQL_TYPE_TIME, u"({ts '22:20:00'})"},
    {u"TIME", 0, nullptr, DT_TEXT, ADO_SQL_TYPE_TIME, u"(NULL)"},
};

TEST(CZxDB2ParameterTest, EachColumnTypeGetsItsParameterTypeAndValue)
{
    for (const CValueCase& test : kCases)
    {
        // Names the column type and the value in a failure message, since the cases share the same
        // lines.
        SCOPED_TRACE(CString(test.pszType).ToUtf8() + " " + (test.pszValue ? CString(test.pszValue).ToUtf8() : "NULL"));
        CZxDB2FieldInfo field;
        field.SetName(u"C");
        field.SetSQLType(test.pszType);
        field.SetForBitData(test.nForBitData);
        // Without a text the variant has only its kind, which stands for NULL; an empty text is a
        // value and must not end up here.
        const CZxVariant value = test.pszValue != nullptr ? CZxVariant(test.pszValue, test.nValueKind)
                                                          : CZxVariant(test.nValueKind);
        // Checked before the failing cases branch off: the parameter type depends on the column
        // alone, so it is right even where the value is refused.
        EXPECT_EQ(CZxDB2Parameter::GetSqlType(field), test.nSqlType);
        if (test.pszSent == nullptr)
        {
            // A value that does not fit must throw here, before anything is sent, instead of being
            // rounded or cut.
            EXPECT_THROW(CZxDB2Parameter::ToAdoValue(value, field), CZxDB2Exception);
            continue;
        }
        const CAdoValue sent = CZxDB2Parameter::ToAdoValue(value, field);
        // The printed form puts the list in parentheses, which is why even a single value is
        // expected as (42).
        EXPECT_EQ(CAdoScript::RenderValues({sent}), test.pszSent);
    }
}

TEST(CZxDB2ParameterTest, BytesTravelUnchanged)
{
    CZxDB2FieldInfo field;
    field.SetSQLType(u"BLOB");
    // Holds a zero byte and 0x27, the quote character: the length must come from the count 3 and
    // not from a terminator, and nothing may be escaped.
    const BYTE bytes[] = {0x00, 0x27, 0xFF};
    const CAdoValue sent = CZxDB2Parameter::ToAdoValue(CZxVariant(bytes, 3, DT_BINARY), field);
    EXPECT_EQ(sent.GetBinary(), (std::vector<BYTE>{0x00, 0x27, 0xFF}));
}

TEST(CZxDB2ParameterTest, AValueThatDoesNotFitNamesItsColumn)
{
    CZxDB2FieldInfo field;
    field.SetName(u"QTY");
    field.SetSQLType(u"INTEGER");
    // The message gives the value as text together with the column's name, so a failed row can be
    // traced to its column.
    EXPECT_EQ(CDB2TestConnection::ErrorMessageOf(
                  [&] { CZxDB2Parameter::ToAdoValue(CZxVariant(u"2.5", DT_NUMBER), field); }),
              u"The value 2.5 of column QTY is no whole number.");
}

} // namespace
