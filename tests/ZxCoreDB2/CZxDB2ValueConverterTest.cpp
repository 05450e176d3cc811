/*
 * Checks how values from the ADO layer become variants and how catalog values are read as text or
 * as a number. The variant cases compare the null state, the type and the text, and binary data is
 * compared byte by byte. Variants that already hold a value are converted into, so anything left
 * over from before would show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CZxDB2ValueConverter.h"
#include "CZxVariant.h"
#include "DBTypes.h"

namespace
{
TEST(CZxDB2ValueConverterTest, ValuesBecomeTypedValuesOfTheirKind)
{
    struct Case
    {
        const char* pszName;
        CAdoValue value;
        bool bNull;
        int nType;
        const char16_t* pszText;
    };
    // The integer is one beyond 2 to the 53rd, so a detour through a double would change its last
    // digit. A null has type 0 whatever its kind, a bare time gets the day 1899-12-30, and the
    // fraction of a timestamp is dropped from the text.
    const Case cases[] = {
        {"NULL", CAdoValue::Null(ADO_VALUE_INTEGER), true, 0, nullptr},
        {"integer", CAdoValue::FromInteger(-9007199254740993LL), false, DT_NUMBER, u"-9007199254740993"},
        {"double", CAdoValue::FromDouble(0.1), false, DT_NUMBER, u"0.1"},
        {"decimal", CAdoValue::FromDecimal(u"-12345678901234567890.50"), false, DT_NUMBER,
         u"-12345678901234567890.50"},
        {"text", CAdoValue::FromText(u"Zoë's"), false, DT_TEXT, u"Zoë's"},
        {"empty text", CAdoValue::FromText(u""), false, DT_TEXT, u""},
        {"date", CAdoValue::FromDateTime(u"2024-02-29"), false, DT_DATETIME, u"2024-02-29 00:00:00"},
        {"time", CAdoValue::FromDateTime(u"13:45:07"), false, DT_DATETIME, u"1899-12-30 13:45:07"},
        {"timestamp", CAdoValue::FromDateTime(u"2024-02-29 13:45:07.123456"), false, DT_DATETIME,
         u"2024-02-29 13:45:07"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CZxVariant variant(u"previous", DT_TEXT);
        CZxDB2ValueConverter::ToVariant(c.value, variant);
        EXPECT_EQ(static_cast<bool>(variant.IsNULL()), c.bNull);
        EXPECT_EQ(variant.GetType(), c.nType);
        if (c.pszText != nullptr)
        {
            EXPECT_EQ(CString(variant.GetWString()), c.pszText);
        }
    }
}

TEST(CZxDB2ValueConverterTest, BytesArriveUnchangedAndAnEmptyValueIsNotNull)
{
    // Zero bytes at both ends show that the length is carried with the data and not found by a
    // terminator.
    const std::vector<BYTE> bytes = {0x00, 0xFF, 0x27, 0x00};
    CZxVariant variant;
    CZxDB2ValueConverter::ToVariant(CAdoValue::FromBinary(bytes), variant);
    int nLength = 0;
    const BYTE* pBytes = variant.GetBuffer(nLength);
    ASSERT_EQ(nLength, 4);
    EXPECT_EQ(std::vector<BYTE>(pBytes, pBytes + nLength), bytes);
    EXPECT_EQ(variant.GetType(), DT_BINARY);

    // The variant still holds four bytes here, so its length must fall to 0 without the value
    // turning into null.
    CZxDB2ValueConverter::ToVariant(CAdoValue::FromBinary({}), variant);
    EXPECT_FALSE(variant.IsNULL());
    EXPECT_EQ(variant.GetLength(), 0);
}

// Null reads as an empty string or 0, and a number given as text may have spaces around it.
TEST(CZxDB2ValueConverterTest, CatalogValuesAsTextAndNumber)
{
    EXPECT_EQ(CAdoValue::AsText(CAdoValue::Null(ADO_VALUE_TEXT)), u"");
    EXPECT_EQ(CAdoValue::AsText(CAdoValue::FromInteger(-5)), u"-5");
    EXPECT_EQ(CAdoValue::AsText(CAdoValue::FromDecimal(u"1.50")), u"1.50");
    EXPECT_EQ(CAdoValue::AsText(CAdoValue::FromText(u"Y")), u"Y");
    EXPECT_EQ(CAdoValue::AsInteger(CAdoValue::Null(ADO_VALUE_INTEGER)), 0);
    EXPECT_EQ(CAdoValue::AsInteger(CAdoValue::FromInteger(1208)), 1208);
    EXPECT_EQ(CAdoValue::AsInteger(CAdoValue::FromDecimal(u"31")), 31);
    EXPECT_EQ(CAdoValue::AsInteger(CAdoValue::FromText(u" 16 ")), 16);
}
} // namespace
