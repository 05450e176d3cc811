/*
 * Pins down how CAdoValue behaves without any database: which getter accepts which kind, when two
 * values are equal, and that setting a value in place gives the same result as its factory. The
 * recordset tests lean on these rules when they compare whole values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CAdoValue.h"
#include "CPlatformException.h"

namespace
{
// Tells whether the call throws a CPlatformException. An exception of another type is not caught
// here and fails the test.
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

// A NULL still has a kind, and equality compares it: two NULLs of different kinds are not equal.
TEST(CAdoValueTest, NullKeepsItsKindAndHasNoData)
{
    const CAdoValue value = CAdoValue::Null(ADO_VALUE_BINARY);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(ADO_VALUE_BINARY, value.GetKind());
    EXPECT_THROW(value.GetBinary(), CPlatformException);
    EXPECT_FALSE(value == CAdoValue::Null(ADO_VALUE_TEXT));
    EXPECT_TRUE(value == CAdoValue::Null(ADO_VALUE_BINARY));
}

// Tries all four getters on a value of each of six kinds. GetText serves decimals, texts and
// date-times alike, while an integer is refused by GetDouble and a double by GetInteger.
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

// Equality looks at the kind as well as the characters, so a decimal and a text with the same
// digits differ.
TEST(CAdoValueTest, DecimalTextIsKeptDigitForDigit)
{
    const CAdoValue value = CAdoValue::FromDecimal(u"-0.000000001");
    EXPECT_EQ(CString(u"-0.000000001"), value.GetText());
    EXPECT_FALSE(value == CAdoValue::FromText(u"-0.000000001")) << "a decimal is not a text";
}

// A value set in place after any other is the value its factory makes: nothing of the earlier
// value (a longer text, bytes, a number) is left in it.
TEST(CAdoValueTest, ValueSetInPlaceEqualsTheFreshValue)
{
    const std::vector<BYTE> bytes(100, 0xab);
    const CAdoValue earlier[] = {CAdoValue::FromText(u"a much longer text than any set after it"),
                                 CAdoValue::FromBinary(bytes), CAdoValue::FromInteger(-9), CAdoValue::FromDouble(2.5),
                                 CAdoValue::Null(ADO_VALUE_DECIMAL)};
    struct Case
    {
        std::function<void(CAdoValue&)> set;
        CAdoValue fresh;
    };
    const BYTE twoBytes[] = {0x00, 0x7f};
    // SetBinary with a null pointer and length 0 has to give an empty value, not a NULL. The bytes
    // 00 7f show that the length argument decides the size, not a terminator.
    const Case cases[] = {
        {[](CAdoValue& v) { v.SetText(ADO_VALUE_TEXT, u"ab", 2); }, CAdoValue::FromText(u"ab")},
        {[](CAdoValue& v) { v.SetText(ADO_VALUE_DECIMAL, u"1.5", 3); }, CAdoValue::FromDecimal(u"1.5")},
        {[](CAdoValue& v) { v.SetText(ADO_VALUE_DATETIME, u"", 0); }, CAdoValue::FromDateTime(u"")},
        {[&](CAdoValue& v) { v.SetBinary(twoBytes, 2); }, CAdoValue::FromBinary({0x00, 0x7f})},
        {[](CAdoValue& v) { v.SetBinary(nullptr, 0); }, CAdoValue::FromBinary({})},
        {[](CAdoValue& v) { v.SetInteger(4); }, CAdoValue::FromInteger(4)},
        {[](CAdoValue& v) { v.SetDouble(-0.25); }, CAdoValue::FromDouble(-0.25)},
        {[](CAdoValue& v) { v.SetNull(ADO_VALUE_TEXT); }, CAdoValue::Null(ADO_VALUE_TEXT)},
    };
    // Each of the 5 earlier values meets each of the 8 setters, which makes 40 combinations.
    for (const CAdoValue& before : earlier)
    {
        for (std::size_t n = 0; n < std::size(cases); ++n)
        {
            SCOPED_TRACE(testing::Message() << "kind before " << before.GetKind() << ", case " << n);
            // A fresh copy for each case keeps one setter's result from becoming the starting
            // point of the next.
            CAdoValue value = before;
            cases[n].set(value);
            EXPECT_TRUE(value == cases[n].fresh);
            EXPECT_EQ(CAdoValue::AsText(cases[n].fresh), CAdoValue::AsText(value));
        }
    }
}
