#include <gtest/gtest.h>

#include <string_view>

#include "CAdoScript.h"
#include "CZxMSSQLValueConverter.h"
#include "CZxVariant.h"
#include "DBTypes.h"

namespace
{
// A text written into a row and read out of one keeps every character, NUL included: a NUL in
// the middle or at either end must not end the value.
TEST(CZxMSSQLValueConverterTest, TextsKeepTheirNulCharactersBothWays)
{
    const struct
    {
        std::u16string_view text;
        int nKind;
        AdoValueKind nColumnKind;
    } cases[] = {
        {std::u16string_view(u"a\0b", 3), DT_TEXT, ADO_VALUE_TEXT},
        {std::u16string_view(u"\0", 1), DT_TEXT, ADO_VALUE_TEXT},
        {std::u16string_view(u"\0lead and tail\0", 15), DT_TEXT, ADO_VALUE_TEXT},
        {std::u16string_view(u"O'Brien\0\r\n\U0001F6D2", 12), DT_TEXT, ADO_VALUE_TEXT},
        {std::u16string_view(u"2024-02-29 13:14:15.123456\0", 27), DT_DATETIME, ADO_VALUE_DATETIME},
    };
    for (const auto& c : cases)
    {
        const CString strText(c.text);
        SCOPED_TRACE(CAdoScript::Visible(strText));
        const CAdoValue value = CZxMSSQLValueConverter::ToAdoValue(CZxVariant(strText, c.nKind), c.nColumnKind);
        ASSERT_FALSE(value.IsNull());
        EXPECT_EQ(value.GetText(), strText);
        CZxVariant readBack;
        CZxMSSQLValueConverter::ToVariant(value, readBack);
        EXPECT_EQ(readBack.GetType(), c.nKind);
        EXPECT_EQ(readBack.GetText(), strText);
    }
}
} // namespace
