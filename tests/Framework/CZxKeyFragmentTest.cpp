#include <gtest/gtest.h>

#include "history/CZxKeyFragment.h"

namespace
{
using CParts = CZxKeyFragment::CParts;

std::string Show(const CParts& parts)
{
    std::string strShown;
    for (const auto& part : parts)
        strShown += "[" + part.first.ToUtf8() + "=" + part.second.ToUtf8() + "]";
    return strShown;
}

// Every key comes back from its fragment exactly as it went in, whatever its names and values hold.
TEST(CZxKeyFragmentTest, KeysRoundTrip)
{
    struct Case
    {
        const char* pszName;
        CParts parts;
        const char16_t* pszFragment;   // null where the exact text does not matter
    };
    const Case cases[] = {
        {"plain", {{u"id", u"42"}}, u"<id>42</id>"},
        {"less than", {{u"id", u"a<b"}}, u"<id>a&lt;b</id>"},
        {"ampersand and entity text", {{u"id", u"&amp; & >"}}, u"<id>&amp;amp; &amp; &gt;</id>"},
        {"blanks", {{u"first name", u" two  blanks "}}, nullptr},
        {"the old blank marker", {{u"_5_5_5_", u"_5_5_5_"}}, u"<_005F5_005F5_005F5_005F>_5_5_5_</_005F5_005F5_005F5_005F>"},
        {"bracket and leading digit", {{u"1]x", u"v"}}, u"<_0031_005Dx>v</_0031_005Dx>"},
        {"empty value", {{u"id", u""}}, u"<id></id>"},
        {"non-BMP and line break", {{u"nom\u00e9", u"\U0001F600\r\n"}}, nullptr},
        {"composite", {{u"order id", u"7"}, {u"line<no>", u"3&4"}, {u"x", u"</x>"}}, nullptr},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        const CString strFragment = CZxKeyFragment::Build(test.parts);
        if (test.pszFragment)
        {
            EXPECT_EQ(strFragment.ToUtf8(), CString(test.pszFragment).ToUtf8());
        }
        // No key is ever taken for the mark of a key too long for the history's key column.
        EXPECT_FALSE(CZxKeyFragment::IsLongKeyMark(strFragment));
        CParts parsed;
        ASSERT_TRUE(CZxKeyFragment::Parse(strFragment, parsed)) << strFragment.ToUtf8();
        EXPECT_EQ(Show(parsed), Show(test.parts));
    }
}

TEST(CZxKeyFragmentTest, EscapesOnlyTheMarkupCharacters)
{
    EXPECT_EQ(CZxKeyFragment::EscapeText(u"&amp; & > 'q\"").ToUtf8(), "&amp;amp; &amp; &gt; 'q\"");
    EXPECT_EQ(CZxKeyFragment::EncodeName(u"Order_Id 2").ToUtf8(), "Order_005FId_00202");
}

// A broken fragment is refused whole rather than read as part of a key.
TEST(CZxKeyFragmentTest, RefusesWhatIsNotAFragment)
{
    const char16_t* const broken[] = {
        u"",                       // no element
        u"<id>1",                  // left open
        u"<id>1</ix>",             // closed under another name
        u"<id>1</id>tail",         // text outside the elements
        u"<id>a<b</id>",           // bare markup in a value
        u"<id>a&quot;</id>",       // an entity the triggers never write
        u"<first name>1</first name>",  // a name no encoder writes
        u"<_12>1</_12>",           // a short escape
        u"#long key 0x5ba93c9db0cff93f52b521d7420e43f6eda2784f",  // a long key's mark
    };
    for (const char16_t* pszBroken : broken)
    {
        CParts parts{{u"left", u"over"}};
        EXPECT_FALSE(CZxKeyFragment::Parse(pszBroken, parts)) << CString(pszBroken).ToUtf8();
        EXPECT_TRUE(parts.empty());
    }
}
}
