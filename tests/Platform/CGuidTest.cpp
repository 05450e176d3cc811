#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "CGuid.h"

namespace
{
// H: an upper-case hex digit; V: the RFC 4122 variant digit; anything else stands for itself,
// including the version digit 4.
constexpr std::string_view c_szShape = "{HHHHHHHH-HHHH-4HHH-VHHH-HHHHHHHHHHHH}";

bool MatchesShape(char ch, char chShape)
{
    switch (chShape)
    {
    case 'H':
        return std::string_view("0123456789ABCDEF").find(ch) != std::string_view::npos;
    case 'V':
        return std::string_view("89AB").find(ch) != std::string_view::npos;
    default:
        return ch == chShape;
    }
}
}  // namespace

TEST(CGuidTest, ManyIdsAreWellFormedRandomAndUnique)
{
    const int nIds = 10000;
    std::set<std::string> ids;
    std::array<std::set<char>, c_szShape.size()> digitsSeen;
    for (int n = 0; n < nIds; ++n)
    {
        const std::string strId = CGuid::NewText().ToUtf8();
        ASSERT_EQ(strId.size(), c_szShape.size()) << strId;
        for (std::size_t nIndex = 0; nIndex < strId.size(); ++nIndex)
        {
            ASSERT_TRUE(MatchesShape(strId[nIndex], c_szShape[nIndex])) << strId;
            digitsSeen[nIndex].insert(strId[nIndex]);
        }
        ids.insert(strId);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(nIds));

    // Every random digit takes all its values: no byte is left unfilled or stuck.
    for (std::size_t nIndex = 0; nIndex < c_szShape.size(); ++nIndex)
    {
        const std::size_t nExpected = c_szShape[nIndex] == 'H' ? 16 : c_szShape[nIndex] == 'V' ? 4 : 1;
        EXPECT_EQ(digitsSeen[nIndex].size(), nExpected) << nIndex;
    }
}
