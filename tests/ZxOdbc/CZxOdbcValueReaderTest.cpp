/*
 * Checks how values delivered by the database layer become typed variants, and that texts survive
 * the way through the value writer and back. The tests build the values by hand, so no connection
 * is needed. Each conversion fills a variant passed in by the caller, and the checks look at its
 * kind, its NULL state and its exact content, since a value can lose any of these separately.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "AdoTypes.h"
#include "CAdoScript.h"
#include "CZxOdbcValueReader.h"
#include "CZxOdbcValueWriter.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
// Where the two backends used to read apart: a NULL keeps its column's kind, a date or time keeps
// the text delivered with every digit of its fraction.
TEST(CZxOdbcValueReaderTest, ValuesBecomeTypedValuesOfTheirColumnsKind)
{
    struct Case
    {
        const char* pszName;
        CAdoValue value;
        int nType;
        const char16_t* pszText;    // null: NULL
    };
    // The integer is one beyond 2^53 in size, which a double cannot hold, so a detour through
    // floating point would change its last digit. The long decimal and the 12-digit fraction
    // likewise show that the text is taken over digit by digit.
    const Case cases[] = {
        {"null integer", CAdoValue::Null(ADO_VALUE_INTEGER), DT_NUMBER, nullptr},
        {"null decimal", CAdoValue::Null(ADO_VALUE_DECIMAL), DT_NUMBER, nullptr},
        {"null text", CAdoValue::Null(ADO_VALUE_TEXT), DT_TEXT, nullptr},
        {"null bytes", CAdoValue::Null(ADO_VALUE_BINARY), DT_BINARY, nullptr},
        {"null timestamp", CAdoValue::Null(ADO_VALUE_DATETIME), DT_DATETIME, nullptr},
        {"integer", CAdoValue::FromInteger(-9007199254740993LL), DT_NUMBER, u"-9007199254740993"},
        {"double", CAdoValue::FromDouble(0.1), DT_NUMBER, u"0.1"},
        {"decimal", CAdoValue::FromDecimal(u"-12345678901234567890.50"), DT_NUMBER, u"-12345678901234567890.50"},
        {"text", CAdoValue::FromText(u"Zoë's"), DT_TEXT, u"Zoë's"},
        {"empty text", CAdoValue::FromText(u""), DT_TEXT, u""},
        {"date", CAdoValue::FromDateTime(u"2024-02-29"), DT_DATETIME, u"2024-02-29"},
        {"time", CAdoValue::FromDateTime(u"13:45:07"), DT_DATETIME, u"13:45:07"},
        {"timestamp", CAdoValue::FromDateTime(u"2024-02-29 13:45:07.1234567"), DT_DATETIME,
         u"2024-02-29 13:45:07.1234567"},
        {"timestamp of 12 digits", CAdoValue::FromDateTime(u"2024-02-29 13:45:07.123456789012"), DT_DATETIME,
         u"2024-02-29 13:45:07.123456789012"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The variant starts out holding a text, so a kind or content that ToVariant fails to
        // replace shows up, above all in the NULL cases.
        CZxVariant variant(u"previous", DT_TEXT);
        CZxOdbcValueReader::ToVariant(c.value, variant);
        EXPECT_EQ(variant.GetType(), c.nType);
        EXPECT_EQ(static_cast<bool>(variant.IsNULL()), c.pszText == nullptr);
        if (c.pszText != nullptr)
        {
            EXPECT_EQ(CString(variant.GetWString()), c.pszText);
        }
    }
}

TEST(CZxOdbcValueReaderTest, BytesArriveUnchangedAndAnEmptyValueIsNotNull)
{
    // Zero bytes stand at both ends, so the length has to come from the byte count and not from a
    // terminator.
    const std::vector<BYTE> bytes = {0x00, 0xFF, 0x27, 0x00};
    CZxVariant variant;
    CZxOdbcValueReader::ToVariant(CAdoValue::FromBinary(bytes), variant);
    int nLength = 0;
    const BYTE* pBytes = variant.GetBuffer(nLength);
    EXPECT_EQ(std::vector<BYTE>(pBytes, pBytes + nLength), bytes);
    EXPECT_EQ(variant.GetType(), DT_BINARY);

    // The variant still holds the four bytes from above. An empty value must replace them with
    // length 0 and still not count as NULL.
    CZxOdbcValueReader::ToVariant(CAdoValue::FromBinary({}), variant);
    EXPECT_FALSE(variant.IsNULL());
    EXPECT_EQ(variant.GetLength(), 0);
}

// A text written into a row and read out of one keeps every character, NUL included: a NUL in
// the middle or at either end must not end the value.
TEST(CZxOdbcValueReaderTest, TextsKeepTheirNulCharactersBothWays)
{
    const struct
    {
        // The lengths are given explicitly because a view made from a bare literal would stop at
        // the first NUL. They count UTF-16 units: the O'Brien text has 7 letters and signs, a NUL,
        // a line break of 2 and a surrogate pair of 2, which makes 12.
        std::u16string_view text;
        int nKind;
        int nSqlType;
    } cases[] = {
        {std::u16string_view(u"a\0b", 3), DT_TEXT, ADO_SQL_WVARCHAR},
        {std::u16string_view(u"\0", 1), DT_TEXT, ADO_SQL_WVARCHAR},
        {std::u16string_view(u"\0lead and tail\0", 15), DT_TEXT, ADO_SQL_WVARCHAR},
        {std::u16string_view(u"O'Brien\0\r\n\U0001F6D2", 12), DT_TEXT, ADO_SQL_WVARCHAR},
        {std::u16string_view(u"2024-02-29 13:14:15.123456\0", 27), DT_DATETIME, ADO_SQL_TYPE_TIMESTAMP},
    };
    const CZxOdbcValueWriter writer(CZxOdbcValueWriter::CRules{.bTimeKeepsFraction = TRUE, .bRoundToColumnDigits = TRUE});
    for (const auto& c : cases)
    {
        const CString strText(c.text);
        SCOPED_TRACE(CAdoScript::Visible(strText));
        const CAdoValue value = writer.ToAdoValue(CZxVariant(strText, c.nKind), {u"C", c.nSqlType, -1});
        // A NULL ends the test here, since the text comparisons below would mean nothing for it.
        ASSERT_FALSE(value.IsNull());
        EXPECT_EQ(value.GetText(), strText);
        CZxVariant readBack;
        CZxOdbcValueReader::ToVariant(value, readBack);
        EXPECT_EQ(readBack.GetType(), c.nKind);
        EXPECT_EQ(readBack.GetText(), strText);
    }
}
} // namespace
