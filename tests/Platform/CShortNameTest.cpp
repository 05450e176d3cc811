/*
 * Checks how overlong names are shortened: the result is the start of the name, a separator and a
 * hash of the full name. The limit counts either UTF-16 units or UTF-8 bytes, and the loop
 * measures results with the same helper for both. It derives the expected tail from the hash
 * function, whose own values are fixed by a separate test.
 */
#include <gtest/gtest.h>

#include <string>

#include "CShortName.h"

namespace
{
using Measure = CShortName::Measure;

// The size of a text in what the limit counts.
std::size_t SizeIn(const CString& strText, Measure nMeasure)
{
    return nMeasure == Measure::Utf8Bytes ? strText.ToUtf8().size() : static_cast<std::size_t>(strText.GetLength());
}

TEST(CShortNameTest, TheHashIsFnv1aOfTheUtf8Bytes)
{
    // Known FNV-1a values: a hash must not change between versions, or names already written
    // would no longer be found.
    EXPECT_EQ(CShortName::Hash(CString()), CString(u"811C9DC5"));
    // The hash is written as eight upper-case hex digits, so with the one-character separator a
    // tail takes nine units or nine bytes.
    EXPECT_EQ(CShortName::Hash(u"a"), CString(u"E40C292C"));
    EXPECT_EQ(CShortName::Hash(u"foobar"), CString(u"BF9CF968"));
    EXPECT_NE(CShortName::Hash(u"\u00e9"), CShortName::Hash(u"e"));
}

TEST(CShortNameTest, ALongNameKeepsItsStartAndEndsInTheHashOfTheWhole)
{
    // Forty characters of two units and four UTF-8 bytes each: 80 units or 160 bytes, over both
    // limits used below.
    const CString strSmiles = [] {
        CString str;
        for (int n = 0; n < 40; ++n)
            str += u"\U0001F600";
        return str;
    }();
    // A limit of 128 leaves 119 for the start: 119 letters, 59 two-byte characters (118 bytes) or
    // 39 three-byte ones (117 bytes). For the pairs, 41 units leave 32, which is 16 pairs, and 42
    // bytes leave 33, which is 8 characters.
    const struct
    {
        const char* pszName;
        CString strName;
        std::size_t nMax;
        Measure nMeasure;
    } cases[] = {
        {"ascii within units", CString(std::u16string(200, u'a')), 128, Measure::Utf16Units},
        {"ascii within bytes", CString(std::u16string(200, u'a')), 128, Measure::Utf8Bytes},
        {"two-byte characters within bytes", CString(std::u16string(100, u'\u00e9')), 128, Measure::Utf8Bytes},
        {"three-byte characters within bytes", CString(std::u16string(100, u'\u4e2d')), 128, Measure::Utf8Bytes},
        {"surrogate pairs within units", strSmiles, 41, Measure::Utf16Units},
        {"surrogate pairs within bytes", strSmiles, 42, Measure::Utf8Bytes},
        {"limit smaller than the tail", CString(std::u16string(20, u'a')), 5, Measure::Utf16Units},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const CString strTail = u"_" + CShortName::Hash(c.strName);
        const CString strFitted = CShortName::Fit(c.strName, c.nMax, c.nMeasure, u"_");
        // Stops the test before the subtraction below could give a negative length.
        ASSERT_TRUE(strFitted.GetLength() >= strTail.GetLength());
        EXPECT_EQ(strFitted.Right(strTail.GetLength()), strTail);
        const CString strStart = strFitted.Left(strFitted.GetLength() - strTail.GetLength());
        EXPECT_EQ(c.strName.Left(strStart.GetLength()), strStart);
        // When the limit is smaller than the tail, the tail is still returned whole and exceeds
        // the limit, so the size checks do not apply.
        if (c.nMax >= SizeIn(strTail, c.nMeasure))
        {
            EXPECT_LE(SizeIn(strFitted, c.nMeasure), c.nMax);
            // As much of the start as fits: one more character would not.
            const char16_t chNext = c.strName[strStart.GetLength()];
            // A high surrogate starts a pair, so the next character takes two units. Adding one
            // would measure half a character.
            const int nNext = chNext >= 0xD800 && chNext <= 0xDBFF ? 2 : 1;
            EXPECT_GT(SizeIn(c.strName.Left(strStart.GetLength() + nNext) + strTail, c.nMeasure), c.nMax);
        }
        // Never half a surrogate pair.
        if (!strStart.IsEmpty())
        {
            const char16_t chLast = strStart[strStart.GetLength() - 1];
            EXPECT_FALSE(chLast >= 0xD800 && chLast <= 0xDBFF);
        }
        EXPECT_EQ(CShortName::Fit(c.strName, c.nMax, c.nMeasure, u"_"), strFitted);
    }
}

TEST(CShortNameTest, NamesThatFitStayAndLongNamesSharingTheirStartStayApart)
{
    const CString strFits(std::u16string(128, u'x'));
    EXPECT_EQ(CShortName::Fit(strFits, 128, Measure::Utf16Units, u"_"), strFits);
    EXPECT_EQ(CShortName::Fit(u"\u00e9", 2, Measure::Utf8Bytes, u"_"), CString(u"\u00e9"));
    // The character needs two bytes, so a limit of 1 replaces it by the longer hash form.
    EXPECT_NE(CShortName::Fit(u"\u00e9", 1, Measure::Utf8Bytes, u"_"), CString(u"\u00e9"));
    const CString strStart(std::u16string(200, u'k'));
    const CString strFirst = CShortName::Fit(strStart + u"1", 128, Measure::Utf16Units, u"_");
    const CString strSecond = CShortName::Fit(strStart + u"2", 128, Measure::Utf16Units, u"_");
    EXPECT_NE(strFirst, strSecond);
    // 119 is 128 minus the nine of the tail. The names differ only in their last character, which
    // is cut off, so the hash alone keeps them apart.
    EXPECT_EQ(strFirst.Left(119), strSecond.Left(119));
}
} // namespace
