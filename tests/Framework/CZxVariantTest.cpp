/*
 * Drives CZxVariant, a typed cell value that holds its content as bytes in some charset, through
 * setting, reading, converting, comparing, copying and saving. Many tests walk a table of cases: a
 * value is set, then StoredBytes shows what it holds and BytesIn or GetWString shows what a
 * conversion makes of it. Converted text is cached inside the value, so some tests compare
 * returned pointers to tell cached or stored text from a new conversion. The persistence tests use
 * a fixture that enters a store section before anything is written. The last test converts on many
 * threads at once and checks against results computed beforehand on one thread.
 */
#include "values/CZxVariant.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CNumberText.h"
#include "values/CZxCharsetTables.h"
#include "CZxFrameworkException.h"
#include "DBTypes.h"
#include "SessionSerializer.h"

namespace
{
constexpr int UTF8 = CZxVariant::CHARSET_UTF8;
constexpr int UTF16 = CZxVariant::CHARSET_UTF16;

// Copies the bytes exactly as held, with no conversion, so a UTF-16 value gives two bytes per
// unit. The length comes from GetBuffer, which lets zero bytes through.
std::string StoredBytes(const CZxVariant& value)
{
    int nLength = 0;
    const BYTE* pBuffer = value.GetBuffer(nLength);
    return std::string(reinterpret_cast<const char*>(pBuffer), static_cast<std::size_t>(nLength));
}

// Asks the value to convert and copies the result at once, because the returned pointer belongs to
// the value and a request for another charset can replace the text behind it.
std::string BytesIn(const CZxVariant& value, int nCharSet)
{
    int nLength = 0;
    const char* pText = value.GetString(nCharSet, &nLength);
    return std::string(pText, static_cast<std::size_t>(nLength));
}

// Passes only a pointer, so the text ends at its first NUL. Cases with zeros inside must use
// SetBuffer or a CString instead.
CZxVariant Text(const std::string& strBytes, int nCharSet, int nType = DT_TEXT)
{
    return CZxVariant(strBytes.c_str(), nCharSet, nType);
}

// A copy would drop the binary part, so it is set in place.
void SetBinaryText(CZxVariant& value, const std::optional<std::string>& binary)
{
    // No binary at all and an empty binary are different inputs: nullopt skips the call and leaves
    // the value without a binary part.
    if (binary)
        value.SetBinary(reinterpret_cast<const BYTE*>(binary->data()), static_cast<int>(binary->size()));
}
} // namespace

// --- setters

TEST(CZxVariantTest, IntegerSettersStoreDecimalAsciiText)
{
    struct SCase
    {
        const char* pszName;
        std::function<int(CZxVariant&)> set;
        const char* pszText;
    };
    // The limits check that no digit or sign is lost at either end. The char case 0xFF becomes -1
    // because the expected text takes char as signed, while 0x7F stays 127.
    const SCase cases[] = {
        {"int", [](CZxVariant& v) { return v.SetInt(42, DT_NUMBER); }, "42"},
        {"negative int", [](CZxVariant& v) { return v.SetInt(INT_MIN, DT_NUMBER); }, "-2147483648"},
        {"char 0xFF", [](CZxVariant& v) { return v.SetChar(static_cast<char>(0xFF), DT_NUMBER); }, "-1"},
        {"char 0x7F", [](CZxVariant& v) { return v.SetChar(0x7F, DT_NUMBER); }, "127"},
        {"short", [](CZxVariant& v) { return v.SetShort(SHRT_MIN, DT_NUMBER); }, "-32768"},
        {"long", [](CZxVariant& v) { return v.SetLong(-7L, DT_NUMBER); }, "-7"},
        {"int64 max", [](CZxVariant& v) { return v.SetInt64(INT64_MAX, DT_NUMBER); }, "9223372036854775807"},
        {"int64 min", [](CZxVariant& v) { return v.SetInt64(INT64_MIN, DT_NUMBER); }, "-9223372036854775808"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        // Starts from UTF-16 text of another type, so a setter that replaced only the bytes would
        // be caught by the length, charset or type checks below.
        CZxVariant value(u"old text", DT_TEXT);
        ASSERT_EQ(1, test.set(value));
        EXPECT_EQ(test.pszText, StoredBytes(value));
        EXPECT_EQ(static_cast<int>(std::strlen(test.pszText)), value.GetLength());
        EXPECT_EQ(CZxVariant::CHARSET_ASCII, value.GetCharSet());
        EXPECT_EQ(DT_NUMBER, value.GetType());
        // Reading the number back must agree with CNumberText on the same text, so the setter and
        // the getter cannot drift apart.
        EXPECT_EQ(CNumberText::ToInt64(std::string_view(test.pszText)), value.GetInt64());
    }
}

TEST(CZxVariantTest, FloatingSettersStoreTheShortestExactText)
{
    struct SCase
    {
        double dValue;
        bool bFloat;
        const char* pszText;
    };
    // The text is the shortest that reads back as the same number: one third needs sixteen digits.
    // Float 0.1 must be formatted as a float, since widened to double first it would print as
    // 0.10000000149011612. Two to the power 24, 16777216, must come out in plain digits without an
    // exponent.
    const SCase cases[] = {
        {0.1, false, "0.1"}, {-2.5, false, "-2.5"}, {42.0, false, "42"},
        {1.0 / 3.0, false, "0.3333333333333333"}, {0.1, true, "0.1"}, {16777216.0, true, "16777216"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.pszText);
        CZxVariant value;
        if (test.bFloat)
        {
            ASSERT_EQ(1, value.SetFloat(static_cast<float>(test.dValue), DT_NUMBER));
            // Exact equality is right here, because text that identifies the float uniquely reads
            // back without any rounding error.
            EXPECT_EQ(static_cast<float>(test.dValue), value.GetFloat());
        }
        else
        {
            ASSERT_EQ(1, value.SetDouble(test.dValue, DT_NUMBER));
            EXPECT_EQ(test.dValue, value.GetDouble());
        }
        EXPECT_EQ(test.pszText, StoredBytes(value));
        EXPECT_EQ(CZxVariant::CHARSET_ASCII, value.GetCharSet());
    }
}

TEST(CZxVariantTest, DateTimeSetterAndGetter)
{
    CZxVariant value(COleDateTime(2024, 2, 29, 13, 5, 9), DT_DATETIME);
    EXPECT_EQ("2024-02-29 13:05:09", StoredBytes(value));
    EXPECT_EQ(CZxVariant::CHARSET_ASCII, value.GetCharSet());
    EXPECT_EQ(COleDateTime(2024, 2, 29, 13, 5, 9), value.GetDateTime());

    COleDateTime dtInvalid;
    dtInvalid.SetStatus(COleDateTime::invalid);
    // An invalid date is stored as words, and those words read back as an invalid date, so the
    // status survives although only text is kept.
    value.SetDateTime(dtInvalid, DT_DATETIME);
    EXPECT_EQ("Invalid DateTime", StoredBytes(value));
    EXPECT_EQ(COleDateTime::invalid, value.GetDateTime().GetStatus());

    COleDateTime dtNull;
    dtNull.SetStatus(COleDateTime::null);
    // A null date gives a value that is empty but not null. That differs from a value built from a
    // type alone, which is null and reads back as a date with null status.
    value.SetDateTime(dtNull, DT_DATETIME);
    EXPECT_FALSE(value.IsNULL());
    EXPECT_EQ(0, value.GetLength());

    EXPECT_EQ(COleDateTime::null, CZxVariant(DT_DATETIME).GetDateTime().GetStatus());
}

TEST(CZxVariantTest, NullSourcesAndTypeOnlyConstructionGiveNull)
{
    CZxVariant value(DT_NUMBER);
    EXPECT_TRUE(value.IsNULL());
    EXPECT_EQ(DT_NUMBER, value.GetType());
    // A null value has no text to point to, so GetWString gives nullptr and callers must test for
    // it, while the number getters answer zero.
    EXPECT_EQ(nullptr, value.GetWString());
    EXPECT_EQ(0, value.GetInt());
    EXPECT_EQ(0.0, value.GetDouble());

    // A real number is set first, so the null source has to clear existing content. Success is
    // still 1, and the type becomes the one passed in.
    value.SetInt(5, DT_NUMBER);
    EXPECT_EQ(1, value.SetBuffer(nullptr, 0, DT_BINARY));
    EXPECT_TRUE(value.IsNULL());
    EXPECT_EQ(DT_BINARY, value.GetType());

    value.SetInt(5, DT_NUMBER);
    EXPECT_EQ(1, value.SetString(static_cast<const char16_t*>(nullptr), DT_TEXT));
    EXPECT_TRUE(value.IsNULL());

    // Without any setter the charset is already Latin-1 and the type is TYPE_NONE; only the
    // content is missing.
    const CZxVariant fresh;
    EXPECT_TRUE(fresh.IsNULL());
    EXPECT_EQ(CZxVariant::TYPE_NONE, fresh.GetType());
    EXPECT_EQ(CZxVariant::CHARSET_LATIN1, fresh.GetCharSet());
}

TEST(CZxVariantTest, SetBufferKeepsRawBytesWithTheirZeros)
{
    // Zeros at both ends show that the given length rules: measured as a C string, this buffer
    // would be empty.
    const BYTE raw[] = {0x00, 0xFF, 0x41, 0x00};
    CZxVariant value(raw, 4, DT_BINARY);
    // The literal is split because a hex escape takes every hex digit after it, so the letter A
    // would become part of the escape.
    EXPECT_EQ(std::string("\0\xFF" "A\0", 4), StoredBytes(value));
    EXPECT_EQ(CZxVariant::CHARSET_ASCII, value.GetCharSet());
    // A negative length is a caller error and throws, unlike a length that is merely too large,
    // which makes SetBuffer return 0.
    EXPECT_THROW(value.SetBuffer(raw, -1, DT_BINARY), CZxFrameworkException);
}

// A NUL inside a text is a character like any other: it stays through every setter that knows
// the length, every conversion and GetText.
TEST(CZxVariantTest, TextsKeepTheirNulCharacters)
{
    // Six UTF-16 units, the last one a NUL, so the stored length is 12 bytes. In UTF-8 the
    // Cyrillic letter takes two bytes and the total is 7; in charset 9 it takes one and the total
    // is 6.
    const CString strText(std::u16string(u"a\0b\0\u0410\0", 6));
    const CZxVariant value(strText, DT_TEXT);
    EXPECT_EQ(value.GetLength(), 12);
    EXPECT_EQ(value.GetText(), strText);
    int nLength = 0;
    const char* pUtf8 = value.GetString(UTF8, &nLength);
    EXPECT_EQ(std::string(pUtf8, static_cast<std::size_t>(nLength)), std::string("a\0b\0\xD0\x90\0", 7));
    const char* pCyrillic = value.GetString(9, &nLength);
    EXPECT_EQ(std::string(pCyrillic, static_cast<std::size_t>(nLength)), std::string("a\0b\0\xC0\0", 6));
    EXPECT_EQ(CZxCharsetTables::Decode(std::string("a\0\xC0", 3), 9), std::u16string(u"a\0\u0410", 3));

    CZxVariant raw;
    raw.SetBuffer(reinterpret_cast<const BYTE*>("a\0b\0"), 4, DT_TEXT);
    EXPECT_EQ(raw.GetText(), CString(std::u16string(u"a\0b\0", 4)));

    EXPECT_EQ(CZxVariant(value).GetText(), strText);
    CZxVariant assigned;
    assigned.SetString(value.GetText(), DT_TEXT);
    EXPECT_TRUE(assigned == value);
    // Comparison must go on past the first NUL, or this text would equal a plain "a". The next
    // check adds one letter after the last NUL, which has to count too.
    EXPECT_FALSE(value.IsEqualValue(CZxVariant(CString(u"a"), DT_TEXT)));
    EXPECT_FALSE(value.IsEqualValue(CZxVariant(CString(std::u16string(u"a\0b\0\u0410\0x", 7)), DT_TEXT)));
    EXPECT_TRUE(CZxVariant(DT_TEXT).GetText().IsEmpty());
}

TEST(CZxVariantTest, TooLargeTextFailsAndLeavesNull)
{
    // Only one byte really exists, so reading the claimed INT_MAX bytes would run far outside the
    // array.
    const BYTE raw[] = {0x41};
    CZxVariant value(u"kept?", DT_TEXT);
    // The size is refused before any byte is read.
    EXPECT_EQ(0, value.SetBuffer(raw, INT_MAX, DT_BINARY));
    // A failed set does not bring the old text back: the value is null and already carries the new
    // type.
    EXPECT_TRUE(value.IsNULL());
    EXPECT_EQ(DT_BINARY, value.GetType());
    // A constructor has no return value to report the failure with, so the same size raises
    // bad_alloc here.
    EXPECT_THROW(CZxVariant(raw, INT_MAX, DT_BINARY), std::bad_alloc);
}

TEST(CZxVariantTest, SettingFromItsOwnTextKeepsTheText)
{
    CZxVariant value("caf\xE9", 2, DT_TEXT);
    // The source pointer leads into the value being set. The setter has to take the new text
    // before it releases or overwrites its own memory, otherwise it would read what it has just
    // destroyed.
    ASSERT_EQ(1, value.SetString(value.GetWString(), DT_TEXT));
    EXPECT_EQ(std::u16string(u"caf\u00E9"), value.GetWString());
    // The value is UTF-16 by now, so this pointer leads to the converted UTF-8 text, which must
    // also outlive the replacement. The byte 0xE9 thus ends up stored as the pair C3 A9.
    ASSERT_EQ(1, value.SetString(value.GetString(UTF8), UTF8, DT_TEXT));
    EXPECT_EQ("caf\xC3\xA9", StoredBytes(value));
}

// A cell set again and again may keep its buffer: each new text reads back alone, ended where
// it ends, in every charset, however long the texts before it were and wherever it came from.
TEST(CZxVariantTest, AValueSetAgainReadsOnlyItsNewText)
{
    CZxVariant value(u"a longer text than any that follows it here", DT_TEXT);
    struct SCase
    {
        const char* pszName;
        std::function<int(CZxVariant&)> set;
        const char* pszUtf8;
        int nCharSet;
    };
    // The cases run in order on one value and build on each other. "Its own tail" needs the 123456
    // stored just before it: skipping two characters leaves 3456, taken from inside the value
    // itself. The long text near the end is longer than the starting one, so the buffer has to
    // grow again after the short ones.
    const SCase cases[] = {
        {"shorter UTF-8", [](CZxVariant& v) { return v.SetString("abcd", UTF8, DT_TEXT); }, "abcd", UTF8},
        {"one byte less", [](CZxVariant& v) { return v.SetString("abc", UTF8, DT_TEXT); }, "abc", UTF8},
        {"a number", [](CZxVariant& v) { return v.SetLong(123456L, DT_NUMBER); }, "123456", CZxVariant::CHARSET_ASCII},
        {"its own tail",
         [](CZxVariant& v) { return v.SetString(v.GetString(CZxVariant::CHARSET_ASCII) + 2, UTF8, DT_TEXT); }, "3456",
         UTF8},
        {"its own UTF-16 text", [](CZxVariant& v) { return v.SetString(v.GetWString(), DT_TEXT); }, "3456", UTF16},
        {"Latin-1", [](CZxVariant& v) { return v.SetString("\xE9t\xE9", 2, DT_TEXT); }, "\xC3\xA9t\xC3\xA9", 2},
        {"its own UTF-8 text", [](CZxVariant& v) { return v.SetString(v.GetString(UTF8), UTF8, DT_TEXT); },
         "\xC3\xA9t\xC3\xA9", UTF8},
        {"a longer one again",
         [](CZxVariant& v) { return v.SetString(u"longer than every text before it in this table", DT_TEXT); },
         "longer than every text before it in this table", UTF16},
        {"empty", [](CZxVariant& v) { return v.SetString("", UTF8, DT_TEXT); }, "", UTF8},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        ASSERT_EQ(1, test.set(value));
        EXPECT_EQ(test.nCharSet, value.GetCharSet());
        EXPECT_EQ(test.pszUtf8, BytesIn(value, UTF8));
        // Measuring by strlen proves that a terminator directly follows the new text. After "abcd"
        // is replaced by "abc", a missing one would let the old "d" show through.
        EXPECT_EQ(std::strlen(test.pszUtf8), std::strlen(value.GetString(UTF8)));
        EXPECT_EQ(CString::FromUtf8(test.pszUtf8).View(), std::u16string_view(value.GetWString()));
        EXPECT_EQ(CString::FromUtf8(test.pszUtf8), value.GetText());
    }
}

// --- getters and conversions

TEST(CZxVariantTest, GetWStringConvertsOnceAndReturnsTheCachedText)
{
    CZxVariant value;
    value.SetInt(42, DT_NUMBER);
    const char16_t* pFirst = value.GetWString();
    EXPECT_EQ(std::u16string(u"42"), pFirst);
    // The same pointer twice means the second call found the cached text and did not convert
    // again. The stored bytes remain ASCII, so converting does not change what the value holds.
    EXPECT_EQ(pFirst, value.GetWString());
    EXPECT_EQ("42", StoredBytes(value));

    // A UTF-16 value hands out its own text.
    CZxVariant wide(u"abc", DT_TEXT);
    int nLength = 0;
    // No copy is made when the stored charset is already the requested one. The length reported by
    // GetBuffer is in bytes, hence 6 for three characters.
    EXPECT_EQ(reinterpret_cast<const char16_t*>(wide.GetBuffer(nLength)), wide.GetWString());
    EXPECT_EQ(6, nLength);
}

TEST(CZxVariantTest, CacheFollowsTheLastCharsetAskedFor)
{
    // Each charset can express just one of the two letters: charset 9 has the Cyrillic one,
    // charset 2 the accented one. Switching back and forth would expose a cached text returned for
    // the wrong charset.
    CZxVariant value(u"\u0410\u00E9", DT_TEXT);
    EXPECT_EQ("\xC0?", BytesIn(value, 9));
    EXPECT_EQ("?\xE9", BytesIn(value, 2));
    EXPECT_EQ("\xC0?", BytesIn(value, 9));
    EXPECT_EQ("\xD0\x90\xC3\xA9", BytesIn(value, UTF8));
    value.SetString(u"x", DT_TEXT);
    EXPECT_EQ("x", BytesIn(value, 9));
}

TEST(CZxVariantTest, SingleByteConversionsBothWays)
{
    struct SCase
    {
        std::string strBytes;
        int nCharSet;
        std::u16string strText;
        bool bBack;    // the text converts back to the same bytes
    };
    // Bytes with no character decode to a question mark and cannot be restored, so those rows are
    // checked one way only. Charset 25 places letters where ASCII has punctuation, for example
    // 0x40 gives U+00C9, so even bytes below 0x80 must go through the table.
    const SCase cases[] = {
        {"\xC0", 9, u"\u0410", true},
        {"\x88", 9, u"?", false},
        {"\xE9", 2, u"\u00E9", true},
        {"\xE9", 77, u"\u00E9", true},
        {"\xA3", 3, u"\u0141", true},
        {"@[\\]^`{|}~", 25, u"\u00C9\u00C4\u00D6\u00C5\u00DC\u00E9\u00E4\u00F6\u00E5\u00FC", true},
        {"\x80\xFC", 14, u"\u0410\u207F", true},
        {"\xC0\xFD", 16, u"\u10D0\u2116", true},
        {"\x80\xA6", 20, u"\u010C\u016E", true},
        {"\xE1\xC1", 21, u"\u0410\u0430", true},
        {"\xA1\x80", 26, u"\u0E01?", false},
        {"~\x7F", 7, u"~?", false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "charset " << test.nCharSet);
        const CZxVariant stored = Text(test.strBytes, test.nCharSet);
        EXPECT_EQ(test.strText, stored.GetWString());
        if (test.bBack)
        {
            // Encodes from a fresh UTF-16 value, so the bytes must come from the reverse lookup
            // and cannot be the ones stored above.
            EXPECT_EQ(test.strBytes, BytesIn(CZxVariant(test.strText.c_str(), DT_TEXT), test.nCharSet));
        }
    }
    // The euro sign has no byte in charset 3, and a missing character becomes a question mark
    // where one might expect an error.
    EXPECT_EQ("?", BytesIn(CZxVariant(u"\u20AC", DT_TEXT), 3));
}

TEST(CZxVariantTest, EightBitToEightBitAndUtf8GoThroughUnicode)
{
    struct SCase
    {
        std::string strBytes;
        int nFrom;
        int nTo;
        std::string strExpected;
    };
    // Each conversion decodes to Unicode and then encodes. In the first row 0xC0 in charset 9 is
    // U+0410, which charset 14 writes as 0x80. A character lost in either step comes out as a
    // question mark, and the characters after it are still converted.
    const SCase cases[] = {
        {"\xC0\xFF", 9, 14, "\x80\xEF"},          // Windows-1251 -> IBM 866
        {"\xE1", 21, 9, "\xC0"},                  // KOI8-R -> Windows-1251
        {"\x88" "a", 9, 2, "?a"},                 // undefined byte on the way
        {"\xE9", 2, 7, "?"},                      // no byte in ASCII
        {"\xE9\xC0", 2, UTF8, "\xC3\xA9\xC3\x80"},
        {"\xC3\xA9\xE2\x82\xAC", UTF8, 8, "\xE9\x80"},
        {"\xF0\x9F\x98\x80!", UTF8, 2, "?!"},     // one '?' for one character
        {"\xC3\xA9", 27, 2, "\xE9"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.nFrom << " -> " << test.nTo);
        EXPECT_EQ(test.strExpected, BytesIn(Text(test.strBytes, test.nFrom), test.nTo));
    }
}

TEST(CZxVariantTest, Utf8EncodesAndDecodesWholeCharacters)
{
    struct SCase
    {
        std::u16string strText;
        std::string strUtf8;
    };
    // The rows sit on the borders where the encoded length changes: U+0080 is the first two-byte
    // character, U+07FF the last, and U+0800 the first with three. U+1F600 is two UTF-16 units but
    // must become one four-byte sequence, not two of three bytes.
    const SCase cases[] = {
        {u"A", "A"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u0080", "\xC2\x80"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\uFFFD", "\xEF\xBF\xBD"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {u"a\u00E9\u20AC\U0001F600", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.strUtf8);
        EXPECT_EQ(test.strUtf8, BytesIn(CZxVariant(test.strText.c_str(), DT_TEXT), UTF8));
        EXPECT_EQ(test.strText, Text(test.strUtf8, UTF8).GetWString());
    }
}

TEST(CZxVariantTest, MalformedUtf8AndLoneSurrogatesBecomeReplacementCharacters)
{
    const struct
    {
        std::string strUtf8;
        std::u16string strText;
    } decodeCases[] = {
        {"a\xC3", u"a\uFFFD"},          // cut short by the end
        {"\x80" "b", u"\uFFFD" "b"},    // continuation without a lead
        {"a\xFF" "b", u"a\uFFFD" "b"},  // never a UTF-8 byte
    };
    for (const auto& test : decodeCases)
        EXPECT_EQ(test.strText, Text(test.strUtf8, UTF8).GetWString()) << test.strUtf8;

    const char16_t szLoneHigh[] = {u'x', 0xD800, u'y', 0};
    const char16_t szLoneLow[] = {0xDC00, 0};
    // EF BF BD is U+FFFD in UTF-8, one for each broken unit.
    EXPECT_EQ("x\xEF\xBF\xBDy", BytesIn(CZxVariant(szLoneHigh, DT_TEXT), UTF8));
    EXPECT_EQ("\xEF\xBF\xBD", BytesIn(CZxVariant(szLoneLow, DT_TEXT), UTF8));
}

TEST(CZxVariantTest, Charset27IsKeptOnlyForUtf8Requests)
{
    const CZxVariant value = Text("\xC3\xA9", 27);
    int nLength = 0;
    const char* pStored = reinterpret_cast<const char*>(value.GetBuffer(nLength));
    // Equal pointers mean the stored bytes are handed out unconverted: requests for charset 27 and
    // for UTF-8 are interchangeable here. A request for another charset still decodes them, so C3
    // A9 becomes the single byte E9 in charset 2.
    EXPECT_EQ(pStored, value.GetString(27));
    EXPECT_EQ(pStored, value.GetString(UTF8));
    EXPECT_EQ("\xE9", BytesIn(value, 2));
    EXPECT_EQ(std::u16string(u"\u00E9"), value.GetWString());

    const CZxVariant utf8 = Text("\xC3\xA9", UTF8);
    EXPECT_EQ(reinterpret_cast<const char*>(utf8.GetBuffer(nLength)), utf8.GetString(27));

    const CZxVariant latin = Text("\xE9", 2);
    // When the stored text is in neither of the two, asking for 27 converts, and the result is
    // UTF-8.
    EXPECT_EQ("\xC3\xA9", BytesIn(latin, 27));
}

TEST(CZxVariantTest, NumberGettersReadLeadingDigits)
{
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number; with no digits at all the answer is zero, not an error.
    EXPECT_EQ(-17, Text("  -17abc", 7).GetInt());
    EXPECT_EQ(0, Text("abc", 7).GetInt());
    EXPECT_EQ(42, CZxVariant(u"  42", DT_TEXT).GetInt());
    // The number 255 does not fit a signed char and wraps to the one with bits 0xFF.
    EXPECT_EQ(static_cast<char>(0xFF), Text("255", 7).GetChar());
    EXPECT_EQ(INT64_MIN, Text("-9223372036854775808", 7).GetLong());
    EXPECT_EQ(1.25, CZxVariant(u"1,25", DT_NUMBER).GetDouble());
    EXPECT_EQ(1.25, Text("1,25", 7).GetDouble());
    // GetFloat stops at a comma and yields 1, while GetDouble takes the comma as a decimal point
    // and yields 1.25. Swapping one getter for the other therefore changes results.
    EXPECT_EQ(1.0f, Text("1,25", 7).GetFloat());
}

TEST(CZxVariantTest, GetDoubleLeavesTheTextAlone)
{
    CZxVariant narrow = Text("1,5", 7, DT_NUMBER);
    CZxVariant wide(u"2,5", DT_NUMBER);
    EXPECT_EQ(1.5, narrow.GetDouble());
    EXPECT_EQ(2.5, wide.GetDouble());
    // Accepting the comma must not rewrite it to a point in the stored text, which is what the
    // user sees and what gets converted later.
    EXPECT_EQ("1,5", StoredBytes(narrow));
    EXPECT_EQ(std::u16string(u"2,5"), wide.GetWString());
}

// --- comparison

TEST(CZxVariantTest, IsEqualValueAgainstOperatorEquals)
{
    struct SCase
    {
        const char* pszName;
        CZxVariant a;
        CZxVariant b;
        bool bEqualValue;
        bool bEqual;
        std::optional<std::string> binaryA = std::nullopt;
        std::optional<std::string> binaryB = std::nullopt;
    };
    // IsEqualValue accepts text 5 against number 5 and a binary part on one side only; the
    // operator refuses both. If either side is a number, values are compared as numbers, so 5
    // equals 5.0, but two texts must match by character. Two numbers that both contain an E are
    // compared as text, so E1 and e1 differ, while E1 against 0 reads as zero and is equal. The
    // binary kind compares stored bytes, which makes "ab" in ASCII and in UTF-16 unequal.
    SCase cases[] = {
        {"decimal comma number", Text("1,5", 7, DT_NUMBER), Text("1.5", 7, DT_NUMBER), true, true},
        {"number forms", Text("2", 7, DT_NUMBER), CZxVariant(u"2.000", DT_NUMBER), true, true},
        {"different numbers", Text("2", 7, DT_NUMBER), Text("2.5", 7, DT_NUMBER), false, false},
        {"nulls of different kinds", CZxVariant(DT_TEXT), CZxVariant(DT_NUMBER), true, true},
        {"null and empty", CZxVariant(DT_TEXT), Text("", 2), false, false},
        {"text 5 and number 5", Text("5", 7, DT_TEXT), Text("5", 7, DT_NUMBER), true, false},
        {"number 5 and text 5.0", Text("5", 7, DT_NUMBER), Text("5.0", 7, DT_TEXT), true, false},
        {"text 5 and text 5.0", Text("5", 7, DT_TEXT), Text("5.0", 7, DT_TEXT), false, false},
        {"texts in two charsets", Text("caf\xE9", 2), CZxVariant(u"caf\u00E9", DT_TEXT), true, true},
        {"utf-8 against latin-1", Text("caf\xC3\xA9", UTF8), Text("caf\xE9", 2), true, true},
        {"case counts", Text("abc", 2), Text("ABC", 2), false, false},
        {"binary kind compares stored bytes", Text("ab", 7, DT_BINARY), CZxVariant(u"ab", DT_BINARY), false, false},
        {"binary kind same bytes", Text("ab", 7, DT_BINARY), Text("ab", 2, DT_BINARY), true, true},
        {"E texts compare as text", Text("E1", 7, DT_NUMBER), Text("e1", 7, DT_NUMBER), false, false},
        {"one E text compares as number", Text("E1", 7, DT_NUMBER), Text("0", 7, DT_NUMBER), true, true},
        {"binary part on one side", Text("x", 2), Text("x", 2), true, false, "\x01\x02"},
        {"equal binary parts", Text("x", 2), Text("x", 2), true, true, "\x01\x02", "\x01\x02"},
        {"different binary parts", Text("x", 2), Text("x", 2), false, false, "\x01\x02", "\x01\x03"},
        {"binary lengths", Text("x", 2), Text("x", 2), false, false, "\x01", std::string("\x01\0", 2)},
        {"number ignores binary parts", Text("1", 7, DT_NUMBER), Text("1", 7, DT_NUMBER), true, true, "\x01", "\x02"},
    };
    for (SCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        SetBinaryText(test.a, test.binaryA);
        SetBinaryText(test.b, test.binaryB);
        EXPECT_EQ(test.bEqualValue, bool(test.a.IsEqualValue(test.b)));
        EXPECT_EQ(test.bEqual, test.a == test.b);
        EXPECT_EQ(!test.bEqual, test.a != test.b);
    }
    // Both number texts are as they were.
    EXPECT_EQ("1,5", StoredBytes(cases[0].a));
    EXPECT_EQ("1.5", StoredBytes(cases[0].b));
}

// --- copies

TEST(CZxVariantTest, CopyConstructionDropsTheBinaryPartAssignmentKeepsIt)
{
    CZxVariant source = Text("caf\xE9", 3, DT_TEXT);
    SetBinaryText(source, "\x07\x08\x09");

    const CZxVariant copied(source);
    // Starts at -1 to prove that GetBinary writes a zero length even when there is no binary part.
    int nLength = -1;
    EXPECT_EQ(nullptr, copied.GetBinary(nLength));
    EXPECT_EQ(0, nLength);
    EXPECT_EQ("caf\xE9", StoredBytes(copied));
    EXPECT_EQ(3, copied.GetCharSet());
    EXPECT_EQ(DT_TEXT, copied.GetType());

    // The target begins with another text, type and charset, so assignment has to replace all of
    // them.
    CZxVariant assigned(u"other", DT_NUMBER);
    assigned = source;
    const BYTE* pBinary = assigned.GetBinary(nLength);
    // Stops the test on a wrong length, because the comparison below would otherwise read through
    // a null or too short buffer.
    ASSERT_EQ(3, nLength);
    EXPECT_EQ(0, std::memcmp(pBinary, "\x07\x08\x09", 3));
    // Different addresses show that assignment makes a copy of its own, so neither value depends
    // on the other's lifetime.
    EXPECT_NE(source.GetBinary(nLength), pBinary);
    EXPECT_EQ("caf\xE9", StoredBytes(assigned));
    EXPECT_EQ(3, assigned.GetCharSet());
    EXPECT_TRUE(assigned == source);

    // Assigning a null value must also remove the binary part left by the previous assignment.
    assigned = CZxVariant(DT_BINARY);
    EXPECT_TRUE(assigned.IsNULL());
    EXPECT_EQ(nullptr, assigned.GetBinary(nLength));
}

// --- persistence

// Each test stores its value in a section of its own in the session store, as metadata does.
class CZxVariantStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSerializer->EnterSection(u"Value", TRUE); }

    // Created while the fixture is constructed, which happens before SetUp runs, so the section
    // can be entered there.
    std::unique_ptr<CZxSerializer> m_pSerializer = CreateSessionSerializer();
};

TEST_F(CZxVariantStoreTest, SerializeNullWritesNoValueAndReadsBack)
{
    CZxVariant(DT_DATETIME).Serialize(m_pSerializer.get());
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(1, m_pSerializer->ReadInt(u"IsNULL", -1));
    EXPECT_EQ(DT_DATETIME, m_pSerializer->ReadInt(u"Type", -1));
    EXPECT_FALSE(m_pSerializer->HasValue(u"Value"));

    CZxVariant restored(u"to be replaced", DT_TEXT);
    restored.UnSerialize(m_pSerializer.get());
    EXPECT_TRUE(restored.IsNULL());
    EXPECT_EQ(DT_DATETIME, restored.GetType());
}

TEST_F(CZxVariantStoreTest, SerializeTextWritesUtf16AndReadsBackAsUtf16)
{
    // The charset of the source is not restored: text is written as UTF-16 and comes back as
    // UTF-16, with equal characters but different stored bytes. The split literal keeps the letter
    // e out of the hex escape.
    Text("Gr\xC3\xBC\xC3\x9F" "e", UTF8).Serialize(m_pSerializer.get());
    EXPECT_EQ(0, m_pSerializer->ReadInt(u"IsNULL", -1));
    EXPECT_EQ(DT_TEXT, m_pSerializer->ReadInt(u"Type", -1));
    EXPECT_EQ(CString(u"Gr\u00FC\u00DFe"), m_pSerializer->ReadString(u"Value", u"", FALSE));

    CZxVariant restored;
    restored.UnSerialize(m_pSerializer.get());
    EXPECT_EQ(UTF16, restored.GetCharSet());
    EXPECT_EQ(DT_TEXT, restored.GetType());
    EXPECT_EQ(std::u16string(u"Gr\u00FC\u00DFe"), restored.GetWString());
}

TEST_F(CZxVariantStoreTest, SerializedTextKeepsItsNulCharacters)
{
    // A NUL in first place would make the text look empty to any step that measured it by its
    // terminator, whether saving or loading.
    const CString strText(std::u16string(u"\0a\0\0b\0", 6));
    CZxVariant(strText, DT_TEXT).Serialize(m_pSerializer.get());
    EXPECT_EQ(m_pSerializer->ReadString(u"Value", u"", FALSE), strText);
    CZxVariant restored;
    restored.UnSerialize(m_pSerializer.get());
    EXPECT_EQ(restored.GetText(), strText);
}

// UTF-16 given by bytes ends at its NUL unit, not at the zero high byte of a Latin letter, so
// the text is kept whole and saves and restores as it was.
TEST_F(CZxVariantStoreTest, Utf16TextGivenByBytesIsKeptWholeThroughSaveAndLoad)
{
    // In little-endian memory "A" has a zero as its second byte and U+0100 has one as its first,
    // so a search for a single zero byte would cut either text short. Rounds write to the same
    // keys, each replacing the text before it.
    for (const char16_t* pszText : {u"A", u"Ab", u"A\u00E9\U0001F600z", u"\u0100"})
    {
        const CString strText(pszText);
        const CZxVariant value(reinterpret_cast<const char*>(pszText), UTF16, DT_TEXT);
        // The value counts bytes and CString counts UTF-16 units. The third text has five units,
        // because the emoji takes two, and so ten bytes.
        EXPECT_EQ(2 * strText.GetLength(), value.GetLength()) << strText;
        EXPECT_EQ(strText, value.GetText());
        value.Serialize(m_pSerializer.get());
        CZxVariant restored;
        restored.UnSerialize(m_pSerializer.get());
        EXPECT_EQ(strText, restored.GetText());
    }
}

TEST_F(CZxVariantStoreTest, UnSerializeKindZeroAndMissingKeys)
{
    // A stored type of 0 makes the value null even though IsNULL says otherwise, and the text
    // under Value is dropped.
    m_pSerializer->WriteInt(u"IsNULL", 0);
    m_pSerializer->WriteInt(u"Type", 0);
    m_pSerializer->WriteString(u"Value", u"ignored", FALSE);
    CZxVariant value(u"x", DT_TEXT);
    value.UnSerialize(m_pSerializer.get());
    EXPECT_TRUE(value.IsNULL());
    EXPECT_EQ(CZxVariant::TYPE_NONE, value.GetType());

    // A section without any of the keys is read differently: the result is empty but not null,
    // since a missing IsNULL does not count as null.
    m_pSerializer->EnterSection(u"Empty", TRUE);
    value.UnSerialize(m_pSerializer.get());
    EXPECT_FALSE(value.IsNULL());
    EXPECT_EQ(0, value.GetLength());
    EXPECT_EQ(CZxVariant::TYPE_NONE, value.GetType());
}

// --- threads

TEST(CZxVariantTest, ConversionsIntoManyCharsetsOnManyThreads)
{
    // More charsets than reverse-table slots, so the threads keep refilling slots under each other.
    const int nCharSets[] = {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26};
    // Mixes letters of several scripts, so charsets produce different bytes and a table mixed up
    // between threads shows in the result.
    const std::u16string strText = u"Az\u00E9\u0410\u0105\u05D0\u10D0\u0E01\u20AC";
    // Filled and used before any thread starts, so the expected bytes cannot be disturbed by the
    // slots the threads compete for.
    CZxCharsetTables privateTables;
    std::vector<std::string> expected;
    for (int nCharSet : nCharSets)
        expected.push_back(privateTables.Encode(strText, nCharSet));

    constexpr int THREAD_COUNT = 8;
    constexpr int ROUND_COUNT = 1500;
    // Sized in full up front, with one counter per thread, so the threads share no counter and
    // need no lock.
    std::vector<int> nFailures(THREAD_COUNT, 0);
    std::vector<std::thread> threads;
    for (int nThread = 0; nThread < THREAD_COUNT; ++nThread)
    {
        // The thread number is captured by value because the loop goes on changing it; the rest is
        // captured by reference and stays alive until the joins below.
        threads.emplace_back([&, nThread] {
            for (int nRound = 0; nRound < ROUND_COUNT; ++nRound)
            {
                // Threads begin at different charsets, for example 0, 7, 14 and 21 for the first
                // four, then step through all 22. In 1500 rounds each thread passes the whole list
                // 68 times.
                const std::size_t nIndex = static_cast<std::size_t>(nThread * 7 + nRound) % std::size(nCharSets);
                // A new value in each round has no cached text yet, so the conversion really has
                // to use the tables.
                const CZxVariant value(strText.c_str(), DT_TEXT);
                if (BytesIn(value, nCharSets[nIndex]) != expected[nIndex])
                    ++nFailures[nThread];
            }
        });
    }
    // Joining comes before the counters are read, otherwise a thread could still be writing its
    // own.
    for (std::thread& thread : threads)
        thread.join();
    for (int nThread = 0; nThread < THREAD_COUNT; ++nThread)
        EXPECT_EQ(0, nFailures[nThread]) << "thread " << nThread;
}
