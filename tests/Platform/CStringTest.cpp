/*
 * Checks CString's construction, indexing, extraction, searching, editing, tokenizing, trimming,
 * case mapping, comparison and UTF-8 conversion, mostly at their edges. Operations that yield a
 * new or changed string are run from tables by ExpectEdits, with Producing adapting those that
 * return a new one; the other tests loop over their own tables or check single calls. Positions
 * and lengths are in UTF-16 units throughout, so a character beyond U+FFFF counts as two.
 * Out-of-range input is either clamped or answered with a CPlatformException, depending on the
 * operation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CPlatformException.h"
#include "CString.h"

namespace
{
// Each case applies one operation to a copy of its source text and checks the text and the
// number it returns (count, length or position; unused cases return 0).
struct EditCase
{
    const char* pszName;
    const char16_t* pszSource;
    // Receives the copy by reference and changes it in place; the return value is checked against
    // nExpectedResult.
    std::function<int(CString&)> edit;
    const char16_t* pszExpected;
    int nExpectedResult;
};

void ExpectEdits(const std::vector<EditCase>& cases)
{
    for (const EditCase& test : cases)
    {
        // A fresh string per case keeps the cases independent. As it is built from a pointer, the
        // source text ends at its first NUL.
        CString str(test.pszSource);
        const int nResult = test.edit(str);
        EXPECT_EQ(str.ToUtf8(), CString(test.pszExpected).ToUtf8()) << test.pszName;
        EXPECT_EQ(nResult, test.nExpectedResult) << test.pszName;
    }
}

// Wraps an operation that returns a new string instead of changing its source.
std::function<int(CString&)> Producing(std::function<CString(const CString&)> produce)
{
    // Captures the operation by value, because the returned function outlives this call's
    // parameter; a reference would dangle by the time the table runs.
    return [produce](CString& str) {
        // The new string is complete before it replaces the source that the operation read from.
        // The fixed 0 matches the expected result in those table rows.
        str = produce(str);
        return 0;
    };
}
}

TEST(CStringTest, Construction)
{
    EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString(u"abcdef", 3), u"abc");
    // With an explicit length a NUL is ordinary content; without one it would end the text at "a".
    EXPECT_EQ(CString(u"a\0b", 3).GetLength(), 3);
    EXPECT_EQ(CString(u'x', 3), u"xxx");
    // A negative repeat count gives an empty string, whereas a negative length for a buffer
    // throws. A null pointer is accepted as empty only without a length: null with length 2 throws
    // as well.
    EXPECT_TRUE(CString(u'x', -2).IsEmpty());
    EXPECT_THROW(CString(u"abc", -1), CPlatformException);
    EXPECT_THROW(CString(static_cast<const char16_t*>(nullptr), 2), CPlatformException);

    CString str;
    str = u'q';
    EXPECT_EQ(str, u"q");
    str = static_cast<const char16_t*>(nullptr);
    EXPECT_TRUE(str.IsEmpty());
    // Operands may be a CString, a single unit or a literal on either side, as long as each + has
    // a CString on one side; evaluation from left to right ensures that here.
    EXPECT_EQ(CString(u"ab") + u'c' + CString(u"d") + u"e", u"abcde");
    EXPECT_EQ(u'a' + CString(u"b"), u"ab");
    EXPECT_EQ(u"a" + CString(u"b"), u"ab");
}

TEST(CStringTest, GetAtAndSetAtCheckTheIndex)
{
    CString str(u"abc");
    EXPECT_EQ(str.GetAt(0), u'a');
    EXPECT_EQ(str[2], u'c');
    str.SetAt(1, u'X');
    EXPECT_EQ(str, u"aXc");
    // 3 equals the length, so the position just past the text is refused too, for reading as well
    // as writing.
    for (const int nIndex : {-1, 3, 100})
    {
        EXPECT_THROW(str.GetAt(nIndex), CPlatformException) << nIndex;
        EXPECT_THROW(str.SetAt(nIndex, u'y'), CPlatformException) << nIndex;
    }
    // The refused writes must not have touched the text.
    EXPECT_EQ(str, u"aXc");
}

// Extraction never throws for odd positions or counts. A negative start becomes 0 and a negative
// count gives an empty string; anything past the end is cut off.
TEST(CStringTest, ExtractionClampsLikeMfc)
{
    // Mid(-2,3) returns "abc": moving the start up to 0 does not shorten the count, otherwise only
    // "a" would be left. Mid(1,INT_MAX) guards against overflow: start plus count does not fit an
    // int, so the count has to be limited to the five units that remain.
    ExpectEdits({
        {"Mid(2)", u"abcdef", Producing([](const CString& s) { return s.Mid(2); }), u"cdef", 0},
        {"Mid(-3)", u"abcdef", Producing([](const CString& s) { return s.Mid(-3); }), u"abcdef", 0},
        {"Mid(6)", u"abcdef", Producing([](const CString& s) { return s.Mid(6); }), u"", 0},
        {"Mid(99)", u"abcdef", Producing([](const CString& s) { return s.Mid(99); }), u"", 0},
        {"Mid(1,3)", u"abcdef", Producing([](const CString& s) { return s.Mid(1, 3); }), u"bcd", 0},
        {"Mid(4,99)", u"abcdef", Producing([](const CString& s) { return s.Mid(4, 99); }), u"ef", 0},
        {"Mid(-2,3)", u"abcdef", Producing([](const CString& s) { return s.Mid(-2, 3); }), u"abc", 0},
        {"Mid(2,-1)", u"abcdef", Producing([](const CString& s) { return s.Mid(2, -1); }), u"", 0},
        {"Mid(1,INT_MAX)", u"abcdef", Producing([](const CString& s) { return s.Mid(1, 0x7FFFFFFF); }), u"bcdef", 0},
        {"Left(2)", u"abcdef", Producing([](const CString& s) { return s.Left(2); }), u"ab", 0},
        {"Left(-1)", u"abcdef", Producing([](const CString& s) { return s.Left(-1); }), u"", 0},
        {"Left(99)", u"abcdef", Producing([](const CString& s) { return s.Left(99); }), u"abcdef", 0},
        {"Right(2)", u"abcdef", Producing([](const CString& s) { return s.Right(2); }), u"ef", 0},
        {"Right(-1)", u"abcdef", Producing([](const CString& s) { return s.Right(-1); }), u"", 0},
        {"Right(99)", u"abcdef", Producing([](const CString& s) { return s.Right(99); }), u"abcdef", 0},
        {"SpanIncluding", u"aabxa", Producing([](const CString& s) { return s.SpanIncluding(u"ab"); }), u"aab", 0},
        {"SpanIncluding all", u"abba", Producing([](const CString& s) { return s.SpanIncluding(u"ab"); }), u"abba", 0},
        {"SpanExcluding", u"key=value", Producing([](const CString& s) { return s.SpanExcluding(u"=:"); }), u"key", 0},
        {"SpanExcluding none", u"key", Producing([](const CString& s) { return s.SpanExcluding(u"=:"); }), u"key", 0},
    });
}

TEST(CStringTest, Search)
{
    // Units 0 to 5 are the letters and the last character takes 6 and 7, so the length is 8. The
    // start positions 8 and 9 below are therefore the end and one past it.
    const CString str(u"abcabc\U00010400");
    struct SearchCase
    {
        const char* pszName;
        int nFound;
        int nExpected;
    };
    // The searches run while this table is built; the loop only compares. A negative start finds
    // nothing here, unlike Mid, which clamps it. Empty text is found at the start position itself,
    // but an empty set for FindOneOf matches nothing. FindOneOf returns the first position holding
    // any unit of the set: 'c' at 2 for "xc".
    const SearchCase cases[] = {
        {"Find b", str.Find(u'b'), 1},
        {"Find b from 2", str.Find(u'b', 2), 4},
        {"Find z", str.Find(u'z'), -1},
        {"Find b from -1", str.Find(u'b', -1), -1},
        {"Find b from end", str.Find(u'b', 8), -1},
        {"Find text", str.Find(u"ca"), 2},
        {"Find text from 3", str.Find(u"bc", 3), 4},
        {"Find missing text", str.Find(u"cb"), -1},
        {"Find empty text", str.Find(u"", 3), 3},
        {"Find text past end", str.Find(u"a", 9), -1},
        {"Find null", str.Find(static_cast<const char16_t*>(nullptr)), -1},
        {"Find surrogate pair", str.Find(u"\U00010400"), 6},
        {"ReverseFind", str.ReverseFind(u'a'), 3},
        {"ReverseFind missing", str.ReverseFind(u'z'), -1},
        {"FindOneOf", str.FindOneOf(u"xc"), 2},
        {"FindOneOf none", str.FindOneOf(u"xyz"), -1},
        {"FindOneOf empty set", str.FindOneOf(u""), -1},
    };
    for (const SearchCase& test : cases)
        EXPECT_EQ(test.nFound, test.nExpected) << test.pszName;
}

// The number returned differs by operation: Replace and Remove give the count of changes, Insert
// and Delete the length afterwards, even when nothing changed.
TEST(CStringTest, ReplaceRemoveInsertDelete)
{
    // Replace goes on after the text it matched and never looks at what it put in: "aa" with a to
    // aa gives "aaaa" and 2, where rescanning would not end. In "aaa" the first two units match
    // and the last one stays. An empty or null old text changes nothing. Delete(-3,2) starts at 0
    // and still removes two units; Insert clamps its position to the start or the end.
    ExpectEdits({
        {"Replace text", u"a.b.c", [](CString& s) { return s.Replace(u".", u"::"); }, u"a::b::c", 2},
        {"Replace scans left to right", u"aaa", [](CString& s) { return s.Replace(u"aa", u"b"); }, u"ba", 1},
        {"Replace with empty", u"a--b--", [](CString& s) { return s.Replace(u"--", u""); }, u"ab", 2},
        {"Replace with null", u"a-b", [](CString& s) { return s.Replace(u"-", nullptr); }, u"ab", 1},
        {"Replace missing", u"abc", [](CString& s) { return s.Replace(u"x", u"y"); }, u"abc", 0},
        {"Replace empty old", u"abc", [](CString& s) { return s.Replace(u"", u"y"); }, u"abc", 0},
        {"Replace null old", u"abc", [](CString& s) { return s.Replace(nullptr, u"y"); }, u"abc", 0},
        {"Replace growing into itself", u"aa", [](CString& s) { return s.Replace(u"a", u"aa"); }, u"aaaa", 2},
        {"Replace char", u"a.b.c", [](CString& s) { return s.Replace(u'.', u'/'); }, u"a/b/c", 2},
        {"Replace char by itself", u"a.b", [](CString& s) { return s.Replace(u'.', u'.'); }, u"a.b", 0},
        {"Remove", u"a b c ", [](CString& s) { return s.Remove(u' '); }, u"abc", 3},
        {"Remove missing", u"abc", [](CString& s) { return s.Remove(u'x'); }, u"abc", 0},
        {"Insert char", u"ac", [](CString& s) { return s.Insert(1, u'b'); }, u"abc", 3},
        {"Insert char before start", u"bc", [](CString& s) { return s.Insert(-5, u'a'); }, u"abc", 3},
        {"Insert char past end", u"ab", [](CString& s) { return s.Insert(99, u'c'); }, u"abc", 3},
        {"Insert text", u"ad", [](CString& s) { return s.Insert(1, u"bc"); }, u"abcd", 4},
        {"Insert text past end", u"ab", [](CString& s) { return s.Insert(99, u"cd"); }, u"abcd", 4},
        {"Insert null", u"ab", [](CString& s) { return s.Insert(1, static_cast<const char16_t*>(nullptr)); }, u"ab", 2},
        {"Delete one", u"abc", [](CString& s) { return s.Delete(1); }, u"ac", 2},
        {"Delete many", u"abcdef", [](CString& s) { return s.Delete(1, 3); }, u"aef", 3},
        {"Delete past end", u"abcdef", [](CString& s) { return s.Delete(4, 99); }, u"abcd", 4},
        {"Delete from negative", u"abcdef", [](CString& s) { return s.Delete(-3, 2); }, u"cdef", 4},
        {"Delete at end", u"abc", [](CString& s) { return s.Delete(3, 1); }, u"abc", 3},
        {"Delete negative count", u"abc", [](CString& s) { return s.Delete(0, -1); }, u"abc", 3},
    });
}

TEST(CStringTest, TokenizeSkipsDelimitersAndEndsWithMinusOne)
{
    struct TokenizeCase
    {
        const char16_t* pszSource;
        // A set of single delimiter units, not one separator string. An empty set leaves the whole
        // source as one token.
        const char16_t* pszTokens;
        std::vector<std::u16string> expected;
    };
    const TokenizeCase cases[] = {
        {u"  a,,b ; c  ", u" ,;", {u"a", u"b", u"c"}},
        {u"one", u",", {u"one"}},
        {u"x,", u",", {u"x"}},
        {u",,,", u",", {}},
        {u"", u",", {}},
        {u"no delimiters given", u"", {u"no delimiters given"}},
    };
    for (const TokenizeCase& test : cases)
    {
        const CString str(test.pszSource);
        std::vector<std::u16string> tokens;
        int iStart = 0;
        // The position is tested after each call and before the token is used. The last real token
        // comes back with iStart not yet -1; only the following call sets it, and its result is
        // dropped.
        for (CString strToken = str.Tokenize(test.pszTokens, iStart); iStart != -1; strToken = str.Tokenize(test.pszTokens, iStart))
        {
            tokens.push_back(strToken.Str());
            // Stops the test if iStart fails to advance, which would otherwise loop forever. No
            // case has more than three tokens.
            ASSERT_LE(tokens.size(), 10U) << "endless tokenizing of " << str.ToUtf8();
        }
        EXPECT_EQ(tokens, test.expected) << str.ToUtf8();
    }
    // As in MFC, the position moves past the delimiter that ended the token.
    int iStart = 0;
    EXPECT_EQ(CString(u",ab,c").Tokenize(u",", iStart), u"ab");
    // In ",ab,c" the token ends at the comma at index 3, so the next search starts at 4, on the
    // 'c'.
    EXPECT_EQ(iStart, 4);

    // The end marker is not a valid start: tokenizing again after the end throws instead of
    // starting over.
    iStart = -1;
    EXPECT_THROW(CString(u"a").Tokenize(u",", iStart), CPlatformException);
}

// Without an argument Trim removes Unicode white space, including the ideographic and no-break
// spaces. U+200B has no width but does not count as white space, so it stays.
TEST(CStringTest, TrimVariants)
{
    // A set is matched unit by unit in any order, so "[]()" strips the nested brackets of
    // "[(ab)]". An empty or null set removes nothing; it does not fall back to white space. The
    // lambdas return 0 because only the text matters here.
    ExpectEdits({
        {"Trim", u" \t\r\n\v\fab c\r\n ", [](CString& s) { s.Trim(); return 0; }, u"ab c", 0},
        {"Trim Unicode spaces", u"\u3000\u00A0\u2003ab\u2028\u0085", [](CString& s) { s.Trim(); return 0; }, u"ab", 0},
        {"Trim keeps other characters", u"\u200Bab_", [](CString& s) { s.Trim(); return 0; }, u"\u200Bab_", 0},
        {"Trim all white", u" \t ", [](CString& s) { s.Trim(); return 0; }, u"", 0},
        {"TrimLeft", u"  ab  ", [](CString& s) { s.TrimLeft(); return 0; }, u"ab  ", 0},
        {"TrimRight", u"  ab  ", [](CString& s) { s.TrimRight(); return 0; }, u"  ab", 0},
        {"Trim char", u"xxabxx", [](CString& s) { s.Trim(u'x'); return 0; }, u"ab", 0},
        {"TrimLeft char", u"xxabxx", [](CString& s) { s.TrimLeft(u'x'); return 0; }, u"abxx", 0},
        {"TrimRight char", u"xxabxx", [](CString& s) { s.TrimRight(u'x'); return 0; }, u"xxab", 0},
        {"Trim set", u"[(ab)]", [](CString& s) { s.Trim(u"[]()"); return 0; }, u"ab", 0},
        {"TrimLeft set", u"-+ab+-", [](CString& s) { s.TrimLeft(u"+-"); return 0; }, u"ab+-", 0},
        {"TrimRight set", u"-+ab+-", [](CString& s) { s.TrimRight(u"+-"); return 0; }, u"-+ab", 0},
        {"Trim empty set", u" ab ", [](CString& s) { s.Trim(u""); return 0; }, u" ab ", 0},
        {"Trim null set", u" ab ", [](CString& s) { s.Trim(static_cast<const char16_t*>(nullptr)); return 0; }, u" ab ", 0},
    });
}

// Each code point maps to exactly one other, which is what keeps the length. So ß stays as it is
// in upper case instead of becoming SS, and capital sigma always lowers to σ, even at the end of a
// word.
TEST(CStringTest, CaseMappingPerCodePointKeepsLength)
{
    struct CaseCase
    {
        const char16_t* pszSource;
        const char16_t* pszUpper;
        const char16_t* pszLower;
    };
    // Surrogate pairs must be mapped as one character: U+10428 and U+10400 are a lower and upper
    // case pair. A lone surrogate passes through and its neighbours are still mapped. Its literal
    // is split after \xD800 because the escape would otherwise take the following b as another hex
    // digit.
    const CaseCase cases[] = {
        {u"Hello, World 123", u"HELLO, WORLD 123", u"hello, world 123"},
        {u"äÄöÖüÜ", u"ÄÄÖÖÜÜ", u"ääööüü"},
        {u"straße", u"STRAßE", u"straße"},
        {u"σΣς", u"ΣΣΣ", u"σσς"},
        {u"жЖяЯ", u"ЖЖЯЯ", u"жжяя"},
        {u"\U00010428\U00010400", u"\U00010400\U00010400", u"\U00010428\U00010428"},
        {u"İi", u"İI", u"ii"},
        {u"a\xD800" u"b", u"A\xD800" u"B", u"a\xD800" u"b"},
    };
    for (const CaseCase& test : cases)
    {
        // MakeUpper and MakeLower change the string in place, so each direction needs its own
        // copy.
        CString strUpper(test.pszSource);
        CString strLower(test.pszSource);
        EXPECT_EQ(strUpper.MakeUpper().ToUtf8(), CString(test.pszUpper).ToUtf8());
        EXPECT_EQ(strLower.MakeLower().ToUtf8(), CString(test.pszLower).ToUtf8());
        EXPECT_EQ(strUpper.GetLength(), CString(test.pszSource).GetLength());
        EXPECT_EQ(strLower.GetLength(), CString(test.pszSource).GetLength());
    }
}

TEST(CStringTest, CompareAndCompareNoCase)
{
    struct CompareCase
    {
        const char16_t* pszLeft;
        const char16_t* pszRight;
        // Both results are exactly -1, 0 or 1. Compare goes by plain code unit: 'a' is 0x61 and
        // 'B' 0x42, so "a" is greater, while ignoring case puts it before "B".
        int nCompare;
        int nCompareNoCase;
    };
    // Σ and ς must be equal without case although lowering Σ gives σ, so lowering alone is not
    // enough. ß is not expanded: "straße" and "STRASSE" differ at the fifth letter. When one text
    // is the start of the other, the shorter is less, and null counts as empty. In the last row
    // Compare sees 0xFFFF against the surrogate 0xD800 and returns 1, while CompareNoCase goes by
    // code point and returns -1.
    const CompareCase cases[] = {
        {u"abc", u"abc", 0, 0},
        {u"abc", u"ABC", 1, 0},
        {u"a", u"B", 1, -1},
        {u"B", u"a", -1, 1},
        {u"ab", u"AB C", 1, -1},
        {u"AB C", u"ab", -1, 1},
        {u"äöü", u"ÄÖÜ", 1, 0},
        {u"Σ", u"ς", -1, 0},
        {u"ЖУК", u"жук", -1, 0},
        {u"\U00010400", u"\U00010428", -1, 0},
        {u"straße", u"STRASSE", 1, 1},
        {u"", u"", 0, 0},
        {u"a", nullptr, 1, 1},
        // Code points order U+FFFF before U+10000; code units would order it after.
        {u"\uFFFF", u"\U00010000", 1, -1},
    };
    for (const CompareCase& test : cases)
    {
        const CString str(test.pszLeft);
        const std::string strName = str.ToUtf8() + " vs " + CString(test.pszRight).ToUtf8();
        EXPECT_EQ(str.Compare(test.pszRight), test.nCompare) << strName;
        EXPECT_EQ(str.CompareNoCase(test.pszRight), test.nCompareNoCase) << strName;
    }
}

// Between two CStrings every unit counts, NUL included; a pointer ends at its first NUL.
TEST(CStringTest, CompareCountsEveryUnitOfACString)
{
    const CString strNul(u"a\0b", 3);
    const CString strOther(u"A\0C", 3);
    EXPECT_EQ(0, strNul.Compare(CString(u"a\0b", 3)));
    EXPECT_EQ(0, strNul.CompareNoCase(CString(u"A\0B", 3)));
    // The first two units are equal without case, so b against C decides. Stopping at the NUL
    // would give 0.
    EXPECT_EQ(-1, strNul.CompareNoCase(strOther));
    EXPECT_EQ(1, strNul.CompareNoCase(CString(u"a")));
    EXPECT_EQ(1, strNul.Compare(strOther.GetString())) << "the pointer is \"A\"";
}

TEST(CStringTest, MakeReverseKeepsSurrogatePairs)
{
    // Reversing unit by unit would put the low surrogate before the high one and leave two broken
    // halves; the pair has to move as a whole.
    CString str(u"ab\U00010400c");
    EXPECT_EQ(str.MakeReverse(), u"c\U00010400ba");
    CString strEmpty;
    EXPECT_EQ(strEmpty.MakeReverse(), u"");
}

TEST(CStringTest, Utf8RoundTrip)
{
    // The two escaped sequences are four bytes each and become surrogate pairs, the characters
    // written as U+1F600 and U+10400 in the UTF-16 text.
    const char* pszUtf8 = "Grüße, Ελλάδα, Москва, 日本, \xF0\x9F\x98\x80, \xF0\x90\x90\x80";
    const char16_t* pszUtf16 = u"Grüße, Ελλάδα, Москва, 日本, \U0001F600, \U00010400";
    EXPECT_EQ(CString(pszUtf8), pszUtf16);
    EXPECT_EQ(CString(std::string(pszUtf8)), pszUtf16);
    EXPECT_EQ(CString::FromUtf8(pszUtf8), pszUtf16);
    EXPECT_EQ(CString(pszUtf16).ToUtf8(), pszUtf8);
    // The byte FF cannot occur in UTF-8. It becomes one U+FFFD and decoding goes on with the next
    // byte, so b is kept. The literal is split so that b is not read as part of the escape.
    EXPECT_EQ(CString::FromUtf8("a\xFF" "b"), u"a\uFFFDb");
}
