#include <gtest/gtest.h>

#include "CAdoValue.h"
#include "CPlatformException.h"

namespace
{
template <typename Call>
bool Throws(Call call)
{
    try
    {
        call();
    }
    catch (const CPlatformException&)
    {
        return true;
    }
    return false;
}
}

TEST(CAdoValueTest, NullKeepsItsKindAndHasNoData)
{
    const CAdoValue value = CAdoValue::Null(ADO_VALUE_BINARY);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(ADO_VALUE_BINARY, value.GetKind());
    EXPECT_THROW(value.GetBinary(), CPlatformException);
    EXPECT_FALSE(value == CAdoValue::Null(ADO_VALUE_TEXT));
    EXPECT_TRUE(value == CAdoValue::Null(ADO_VALUE_BINARY));
}

TEST(CAdoValueTest, EachGetterAcceptsOnlyItsKinds)
{
    struct Case
    {
        CAdoValue value;
        bool bInteger, bDouble, bText, bBinary;
    };
    const Case cases[] = {
        {CAdoValue::FromInteger(-5), true, false, false, false},
        {CAdoValue::FromDouble(0.5), false, true, false, false},
        {CAdoValue::FromDecimal(u"12345678901234567890.123456789"), false, false, true, false},
        {CAdoValue::FromText(u"x"), false, false, true, false},
        {CAdoValue::FromDateTime(u"2024-02-29 10:00:00"), false, false, true, false},
        {CAdoValue::FromBinary({1, 2}), false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.GetKind());
        EXPECT_EQ(!c.bInteger, Throws([&] { c.value.GetInteger(); }));
        EXPECT_EQ(!c.bDouble, Throws([&] { c.value.GetDouble(); }));
        EXPECT_EQ(!c.bText, Throws([&] { c.value.GetText(); }));
        EXPECT_EQ(!c.bBinary, Throws([&] { c.value.GetBinary(); }));
    }
}

TEST(CAdoValueTest, DecimalTextIsKeptDigitForDigit)
{
    const CAdoValue value = CAdoValue::FromDecimal(u"-0.000000001");
    EXPECT_EQ(CString(u"-0.000000001"), value.GetText());
    EXPECT_FALSE(value == CAdoValue::FromText(u"-0.000000001")) << "a decimal is not a text";
}
