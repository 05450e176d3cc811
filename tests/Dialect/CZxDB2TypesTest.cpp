/*
 * Checks CZxDB2Types' rules for DB2 columns and constants against tables of cases: a type's kind,
 * lengths and stored name, the longest text a key column takes, and the exact literal of each
 * value. Most tests loop over a local array whose rows hold an input and its expected outcome, so
 * a new case is a new row. Long text literals are not spelled out but read back by
 * CJoinedTextReader, and the text it finds must equal the one written. The tests share no state
 * and work on strings alone, without a database.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CJoinedTextReader.h"
#include "COleDateTime.h"
#include "CZxDB2Types.h"
#include "values/CZxVariant.h"

namespace
{
// One table for the live backend and the script writer: kind, size rule, lengths and synonyms.
TEST(CZxDB2TypesTest, OneTableOfTypeNames)
{
    struct Case
    {
        const char16_t* pszType;
        DataTypes nKind;
        BOOL bLength;
        BOOL bScale;
        // Zero stands for no default, even where a length is allowed: CLOB takes a length and has
        // 0, VARCHAR has 32672. GRAPHIC VARYING counts two-byte characters, so the same 32672
        // bytes give 16336.
        long nDefaultLength;
        // A synonym comes back as the upper-case name it stands for, "int" as INTEGER. Any other
        // spelling comes back untouched, case and blanks included, which is why " xml " and
        // "timestamp" keep their form.
        const char16_t* pszStored;
        // The kind alone does not decide this: VARCHAR and CLOB are both DT_TEXT, yet only the
        // first can be a key column.
        BOOL bKeyable;
    };
    const Case cases[] = {
        {u"CLOB", DT_TEXT, TRUE, FALSE, 0, u"CLOB", FALSE},
        {u"character large object", DT_TEXT, TRUE, FALSE, 0, u"CLOB", FALSE},
        {u" xml ", DT_TEXT, FALSE, FALSE, 0, u" xml ", FALSE},
        {u"DBCLOB", DT_TEXT, TRUE, FALSE, 0, u"DBCLOB", FALSE},
        {u"VARCHAR", DT_TEXT, TRUE, FALSE, 32672, u"VARCHAR", TRUE},
        {u"Character Varying", DT_TEXT, TRUE, FALSE, 32672, u"VARCHAR", TRUE},
        {u"GRAPHIC VARYING", DT_TEXT, TRUE, FALSE, 16336, u"VARGRAPHIC", TRUE},
        {u"LONG VARCHAR", DT_TEXT, FALSE, FALSE, 0, u"LONG VARCHAR", FALSE},
        {u"BLOB", DT_BINARY, TRUE, FALSE, 0, u"BLOB", FALSE},
        {u"BINARY LARGE OBJECT", DT_BINARY, TRUE, FALSE, 0, u"BLOB", FALSE},
        {u"VARBINARY", DT_BINARY, TRUE, FALSE, 32672, u"VARBINARY", TRUE},
        {u"DEC", DT_NUMBER, TRUE, TRUE, 0, u"DECIMAL", TRUE},
        {u"int", DT_NUMBER, FALSE, FALSE, 0, u"INTEGER", TRUE},
        {u"numeric", DT_NUMBER, TRUE, TRUE, 0, u"numeric", TRUE},
        {u"FLOAT", DT_NUMBER, TRUE, FALSE, 0, u"FLOAT", TRUE},
        {u"DOUBLE PRECISION", DT_NUMBER, FALSE, FALSE, 0, u"DOUBLE", TRUE},
        {u"DECFLOAT", DT_NUMBER, TRUE, FALSE, 0, u"DECFLOAT", TRUE},
        {u"timestamp", DT_DATETIME, FALSE, FALSE, 0, u"timestamp", TRUE},
        {u"BOOLEAN", DT_TEXT, FALSE, FALSE, 0, u"BOOLEAN", TRUE},
        {u"NTEXT", DT_TEXT, FALSE, FALSE, 0, u"NTEXT", FALSE},
    };
    for (const Case& c : cases)
    {
        // The checks below show only the two values that differ, so the trace adds the type they
        // belong to.
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        EXPECT_EQ(CZxDB2Types::GetDataType(c.pszType), c.nKind);
        EXPECT_EQ(CZxDB2Types::HaveLength(c.pszType), c.bLength);
        EXPECT_EQ(CZxDB2Types::HaveScale(c.pszType), c.bScale);
        EXPECT_EQ(CZxDB2Types::GetDefaultLength(c.pszType), c.nDefaultLength);
        EXPECT_EQ(CZxDB2Types::CorrectSynonym(c.pszType), CString(c.pszStored));
        EXPECT_EQ(CZxDB2Types::CanBeKeyColumn(c.pszType), c.bKeyable);
    }
    // A length of 0 asks for the default, MAX_LOGGED_LOB_BYTES, halved for DBCLOB because it
    // counts two-byte characters. A length that is given passes through, under a long type name
    // too, and a type that is no large object gets its argument back, even -1.
    EXPECT_EQ(CZxDB2Types::GetLargeObjectLength(u"DBCLOB", 0), CZxDB2Types::MAX_LOGGED_LOB_BYTES / 2);
    EXPECT_EQ(CZxDB2Types::GetLargeObjectLength(u"BINARY LARGE OBJECT", 5000), 5000);
    EXPECT_EQ(CZxDB2Types::GetLargeObjectLength(u"VARCHAR", -1), -1);
}

// type x key columns -> what a key column becomes: the 1024 bytes of an index key on a 4 KB
// page less a nullable varying column's five, shared by the key's columns; VARGRAPHIC counts
// two bytes to a character; nothing for a type a key takes or no text stands for.
TEST(CZxDB2TypesTest, AnUnboundedTextKeyColumnBecomesTheLongestKeyableText)
{
    struct Case
    {
        const char16_t* pszType;
        // The columns share the 1024 bytes before the five are taken off: one column gets 1024 - 5
        // = 1019, each of two gets 1024 / 2 - 5 = 507.
        int nColumns;
        const char* pszKeyType;
        // Counted in characters of pszKeyType, not in bytes: the 1019 bytes of a single DBCLOB
        // column hold 509 two-byte characters, and the odd byte goes unused. It is 0 whenever
        // pszKeyType is empty.
        long nKeyLength;
    };
    const Case cases[] = {
        {u"CLOB", 1, "VARCHAR", 1019},         {u"Character Large Object", 1, "VARCHAR", 1019},
        {u"LONG VARCHAR", 2, "VARCHAR", 507},  {u"DBCLOB", 1, "VARGRAPHIC", 509},
        {u"LONG VARGRAPHIC", 1, "VARGRAPHIC", 509}, {u"BLOB", 1, "", 0},
        {u"XML", 1, "", 0},                    {u"VARCHAR", 1, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        const CZxDB2Types::CKeyText text = CZxDB2Types::GetKeyText(c.pszType, c.nColumns);
        EXPECT_EQ(text.strType.ToUtf8(), c.pszKeyType);
        EXPECT_EQ(text.nLength, c.nKeyLength);
    }
}

// value x type -> literal. Nothing a value holds can end its quotes, its statement or its line.
TEST(CZxDB2TypesTest, RowLiteralsByColumnType)
{
    // 0x27 is the apostrophe's code, which as two hexadecimal digits cannot close the constant,
    // and the leading zero byte must not cut the value short.
    const BYTE bytes[] = {0x00, 0x27, 0xFF};
    const BYTE ab[] = {'A', 'B'};
    struct Case
    {
        const char* pszName;
        CZxVariant value;
        // The column's kind, which chooses the form of the literal. The value carries a kind of
        // its own that may differ: the letters AB held as text become X'4142' in a binary column,
        // not 'AB'.
        DataTypes nKind;
        const char16_t* pszType;
        const char16_t* pszLiteral;
        // Set when the value cannot be read as the column's kind. It is then written as a quoted
        // text rather than dropped or passed on bare, as "1,234.5" is, where a comma beside a
        // point leaves the number unclear.
        bool bWarning;
    };
    // Times are cut, not rounded: 04:05:06.999999 stays 04:05:06 in a TIME column. Dates with
    // slashes are read month first, so 02/03/2001 is 3 February, and a TIMESTAMP without a time
    // gets midnight. Backslashes stay single, because only the apostrophe is doubled inside the
    // quotes.
    const Case cases[] = {
        {"null text is NULL", CZxVariant(DT_TEXT), DT_TEXT, u"VARCHAR", u"NULL", false},
        {"null blob", CZxVariant(DT_BINARY), DT_BINARY, u"BLOB", u"NULL", false},
        {"apostrophe", CZxVariant(u"O'Brien", DT_TEXT), DT_TEXT, u"VARCHAR", u"'O''Brien'", false},
        {"backslash", CZxVariant(u"C:\\temp\\", DT_TEXT), DT_TEXT, u"VARCHAR", u"'C:\\temp\\'", false},
        {"line feed", CZxVariant(u"a\nb", DT_TEXT), DT_TEXT, u"CLOB", u"'a' || CHR(10) || 'b'", false},
        {"CR LF at the end", CZxVariant(u"a\r\n", DT_TEXT), DT_TEXT, u"VARCHAR", u"'a' || CHR(13) || CHR(10)", false},
        {"only a line feed", CZxVariant(u"\n", DT_TEXT), DT_TEXT, u"VARCHAR", u"CHR(10)", false},
        {"tab stays", CZxVariant(u"a\tb", DT_TEXT), DT_TEXT, u"VARCHAR", u"'a\tb'", false},
        {"empty text", CZxVariant(u"", DT_TEXT), DT_TEXT, u"VARCHAR", u"''", false},
        {"non-BMP", CZxVariant(u"\U0001F600\u00e9", DT_TEXT), DT_TEXT, u"VARGRAPHIC", u"'\U0001F600\u00e9'", false},
        {"blob sized to its value", CZxVariant(bytes, 3, DT_BINARY), DT_BINARY, u"BLOB", u"cast(X'0027ff' as BLOB (3))",
         false},
        {"long form of blob", CZxVariant(bytes, 3, DT_BINARY), DT_BINARY, u"binary large object",
         u"cast(X'0027ff' as BLOB (3))", false},
        {"varbinary", CZxVariant(bytes, 3, DT_BINARY), DT_BINARY, u"VARBINARY", u"X'0027ff'", false},
        {"bytes by the column, not the value", CZxVariant(ab, 2, DT_TEXT), DT_BINARY, u"VARBINARY", u"X'4142'",
         false},
        {"decimal comma", CZxVariant(u"3,5", DT_NUMBER), DT_NUMBER, u"DECIMAL", u"3.5", false},
        {"every digit", CZxVariant(u"-123456789012345678901.0123456789", DT_NUMBER), DT_NUMBER, u"DECIMAL",
         u"-123456789012345678901.0123456789", false},
        {"exponent", CZxVariant(u"1.5E-7", DT_NUMBER), DT_NUMBER, u"DOUBLE", u"1.5E-7", false},
        {"comma beside a point", CZxVariant(u"1,234.5", DT_NUMBER), DT_NUMBER, u"DECIMAL", u"'1,234.5'", true},
        {"number that ends the statement", CZxVariant(u"1); DROP TABLE t; --", DT_NUMBER), DT_NUMBER, u"INTEGER",
         u"'1); DROP TABLE t; --'", true},
        {"boolean word", CZxVariant(u"True", DT_BOOLEAN), DT_BOOLEAN, u"SMALLINT", u"1", false},
        {"boolean zero", CZxVariant(u"0", DT_BOOLEAN), DT_BOOLEAN, u"SMALLINT", u"0", false},
        {"timestamp with fraction", CZxVariant(u"2001-02-03 04:05:06.123456", DT_DATETIME), DT_DATETIME,
         u"TIMESTAMP", u"'2001-02-03 04:05:06.123456'", false},
        {"timestamp with DB2's twelve digits", CZxVariant(u"2001-02-03 04:05:06.123456789012", DT_DATETIME),
         DT_DATETIME, u"TIMESTAMP", u"'2001-02-03 04:05:06.123456789012'", false},
        {"month/day/year keeps its fraction", CZxVariant(u"02/03/2001 04:05:06.1234567", DT_DATETIME), DT_DATETIME,
         u"TIMESTAMP", u"'2001-02-03 04:05:06.1234567'", false},
        {"time drops its fraction", CZxVariant(u"04:05:06.123456", DT_DATETIME), DT_DATETIME, u"TIME",
         u"'04:05:06'", false},
        {"time of a timestamp with fraction", CZxVariant(u"2001-02-03 04:05:06.999999", DT_DATETIME), DT_DATETIME,
         u"TIME", u"'04:05:06'", false},
        {"time in DB2's form", CZxVariant(u"04.05.06", DT_DATETIME), DT_DATETIME, u"TIME", u"'04:05:06'", false},
        {"time of month/day/year", CZxVariant(u"02/03/2001 4:05:06 PM", DT_DATETIME), DT_DATETIME, u"TIME",
         u"'16:05:06'", false},
        {"date of a timestamp", CZxVariant(u"2001-02-03 00:00:00", DT_DATETIME), DT_DATETIME, u"DATE",
         u"'2001-02-03'", false},
        {"time", CZxVariant(u"1899-12-30 10:11:12", DT_DATETIME), DT_DATETIME, u"TIME", u"'10:11:12'", false},
        {"month/day/year", CZxVariant(u"02/03/2001", DT_DATETIME), DT_DATETIME, u"TIMESTAMP",
         u"'2001-02-03 00:00:00'", false},
        {"unreadable date", CZxVariant(u"soon", DT_DATETIME), DT_DATETIME, u"TIMESTAMP", u"'soon'", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Cleared for each row, so that a warning left by one case cannot count for the next.
        bool bWarning = false;
        EXPECT_EQ(CZxDB2Types::FormatValue(c.value, c.nKind, c.pszType, &bWarning).ToUtf8(),
                  CString(c.pszLiteral).ToUtf8());
        EXPECT_EQ(bWarning, c.bWarning);
    }
}

// NUL and every other control character leave the quotes; the tab stays inside them.
TEST(CZxDB2TypesTest, ControlCharactersAreCharacterFunctions)
{
    // The length 6 is passed because the array has no terminator and its second character is NUL,
    // where a scan for the end would stop.
    const char16_t text[] = {u'a', 0, u'b', 0x1A, u'\t', 0x1F};
    // The codes are written in decimal, 0x1A as 26 and 0x1F as 31. The tab gets quotes of its own
    // because a character function stands on either side of it.
    EXPECT_EQ(CZxDB2Types::FormatString(CString(text, 6)).ToUtf8(),
              "'a' || CHR(0) || 'b' || CHR(26) || '\t' || CHR(31)");
}

// A time of day by the one rule the live backend's parameters and the script share.
TEST(CZxDB2TypesTest, TimeOfDayHasNoFraction)
{
    const struct
    {
        const char16_t* pszText;
        // Empty when the text is no time of day: "04:05.5" has a fraction without seconds,
        // "25:00:00" an hour past 23. Missing seconds become 00, and 12:00 AM is hour 0.
        const char16_t* pszTime;
    } cases[] = {
        {u"04:05:06.123456", u"04:05:06"}, {u" 7:05 ", u"07:05:00"},       {u"10.30.00", u"10:30:00"},
        {u"12:00 AM", u"00:00:00"},        {u"1899-12-30 23:59:58.5", u"23:59:58"},
        {u"04:05.5", u""},                 {u"soon", u""},                 {u"25:00:00", u""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszText).ToUtf8());
        EXPECT_EQ(CZxDB2Types::ReadTimeOfDay(c.pszText), CString(c.pszTime));
    }
}

// A text longer than one constant holds is joined from pieces within DB2's and Derby's 32 672
// bytes, the join a CLOB so that the whole is one; no character is split and none is lost.
TEST(CZxDB2TypesTest, LongTextsAreWrittenInPieces)
{
    const struct
    {
        const char* pszName;
        std::u16string text;
        // The limit counts the UTF-8 bytes between the quotes as written. 32672 letters just fit,
        // 20000 two-byte characters take 40000 bytes, and 16337 apostrophes are doubled to 32674,
        // two too many.
        bool bJoined;
    } cases[] = {
        {"one constant's worth of ASCII", std::u16string(32672, u'a'), false},
        {"one byte more", std::u16string(32673, u'a'), true},
        {"two-byte characters", std::u16string(20000, u'\u00e9'), true},
        {"apostrophes count as written", std::u16string(16337, u'\''), true},
        {"pairs are not split", [] {
             // The one-byte letter in front shifts the four-byte characters after it, so that none
             // ends exactly on byte 32672: 1 + 4n is odd. A piece filled to the limit would cut a
             // character, so the writer has to stop short of it.
             std::u16string text(u"a");
             for (int n = 0; n < 10000; ++n)
                 text += u"\U0001F600";
             return text;
         }(), true},
        {"line breaks among the pieces", [] {
             // Each line feed becomes a CHR(10) between two constants of 11 bytes, so no constant
             // comes near the limit. What this case tries is the number of operands, 4000 texts
             // and 4000 line feeds.
             std::u16string text;
             for (int n = 0; n < 4000; ++n)
                 text += u"\u00e9t\u00e9 ligne\n";
             return text;
         }(), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const CString strLiteral = CZxDB2Types::FormatString(CString(c.text));
        // None of the texts contains this separator itself, so finding it proves a join.
        EXPECT_EQ(strLiteral.Find(u" || ") >= 0, c.bJoined);
        const CJoinedTextReader::CResult read =
            CJoinedTextReader::Read(std::u16string(strLiteral.View()), CJoinedTextReader::DB2);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(read.faults.empty()) << read.faults.front();
        // Compared inside EXPECT_TRUE so that a failure does not print tens of thousands of
        // characters, as EXPECT_EQ would.
        EXPECT_TRUE(read.strValue == c.text);
    }
}

// A value longer than one hexadecimal constant is joined from pieces, each a BLOB of its own.
TEST(CZxDB2TypesTest, LongBinaryValuesAreWrittenInPieces)
{
    // Two bytes over the limit give one full piece and a second one short enough to be spelled out
    // in the expected text.
    const int nLength = CZxDB2Types::MAX_HEX_CONSTANT_BYTES + 2;
    std::basic_string<BYTE> bytes(static_cast<std::size_t>(nLength), 0xAB);
    const CString strBlob = CZxDB2Types::FormatBinary(bytes.data(), nLength, u"BLOB");
    std::string strDigits;
    for (int nByte = 0; nByte < CZxDB2Types::MAX_HEX_CONSTANT_BYTES; ++nByte)
        strDigits += "ab";
    const std::string strPiece = "cast(X'" + strDigits + "' as BLOB (";
    // The size in each cast is that piece's own count of bytes, half its digits: abab is BLOB (2).
    EXPECT_EQ(strBlob.ToUtf8(), strPiece + std::to_string(CZxDB2Types::MAX_HEX_CONSTANT_BYTES) +
                                    ")) || cast(X'abab' as BLOB (2))");
    // An empty value still gets size 1, because DB2 has no BLOB of length 0. The VARBINARY form
    // has no cast and so needs no minimum.
    EXPECT_EQ(CZxDB2Types::FormatBinary(bytes.data(), 0, u"BLOB"), CString(u"cast(X'' as BLOB (1))"));
    EXPECT_EQ(CZxDB2Types::FormatBinary(bytes.data(), 0, u"VARBINARY"), CString(u"X''"));
    // The position of the first join: X and its opening quote take 2 characters, then come two
    // digits for each byte. It shows that the first piece is filled to the limit before a second
    // one starts.
    EXPECT_EQ(CZxDB2Types::FormatBinary(bytes.data(), nLength, u"VARBINARY").Find(u"' || X'"),
              2 + CZxDB2Types::MAX_HEX_CONSTANT_BYTES * 2);
}

TEST(CZxDB2TypesTest, DefaultsIdentityAndMoments)
{
    // SetDateTime takes whole seconds, so the fraction travels beside the date as a text of
    // digits.
    COleDateTime date;
    date.SetDateTime(2001, 2, 3, 4, 5, 6);
    struct Case
    {
        const char16_t* pszType;
        // The digits after the point, without the point. TIME drops them, and an empty fraction
        // leaves no point at the end of a TIMESTAMP.
        const char16_t* pszFraction;
        const char16_t* pszLiteral;
        const char16_t* pszNow;
    };
    const Case cases[] = {
        {u"DATE", u"", u"'2001-02-03'", u"CURRENT DATE"},
        {u"time", u"5", u"'04:05:06'", u"CURRENT TIME"},
        {u"TIMESTAMP", u"123456", u"'2001-02-03 04:05:06.123456'", u"CURRENT TIMESTAMP"},
        {u"TIMESTAMP", u"", u"'2001-02-03 04:05:06'", u"CURRENT TIMESTAMP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszLiteral).ToUtf8());
        EXPECT_EQ(CZxDB2Types::FormatDateTimeLiteral(date, c.pszFraction, c.pszType), CString(c.pszLiteral));
        EXPECT_EQ(CZxDB2Types::FormatCurrentMoment(c.pszType), CString(c.pszNow));
    }
    // Zero counts as not set for the start and the increment alike, and each becomes 1. In the
    // second check the given start of 100 is kept while the increment still falls back.
    EXPECT_EQ(CZxDB2Types::BuildIdentity(0, 0),
              CString(u" NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH 1, INCREMENT BY 1)"));
    EXPECT_EQ(CZxDB2Types::BuildIdentity(100, 0),
              CString(u" NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH 100, INCREMENT BY 1)"));
}
} // namespace

// The ends of the integer types, compared as digits so that texts past 64 bits compare too.
TEST(CZxDB2TypesTest, IntegerTypesTakeTheirRangeOnly)
{
    // The negative end reaches one further than the positive one, so the sign matters to the
    // comparison: 32768 does not fit SMALLINT, but -32768 does.
    const struct
    {
        const char16_t* pszNumber;
        const char16_t* pszType;
        // A type that is no integer type sets no limit here, as the DECIMAL row shows, so TRUE
        // says nothing about a column's precision.
        BOOL bFits;
    } cases[] = {
        {u"32767", u"SMALLINT", TRUE},
        {u"32768", u"SMALLINT", FALSE},
        {u"-32768", u"smallint", TRUE},
        {u"-32769", u"SMALLINT", FALSE},
        {u"2147483647", u"INTEGER", TRUE},
        {u"2147483648", u"INT", FALSE},
        {u"-2147483648", u"INTEGER", TRUE},
        {u"9223372036854775807", u"BIGINT", TRUE},
        {u"9223372036854775808", u"BIGINT", FALSE},
        {u"-9223372036854775808", u"BIGINT", TRUE},
        {u"-9223372036854775809", u"BIGINT", FALSE},
        {u"99999999999999999999999999999", u"DECIMAL", TRUE},
    };
    // No trace is set in this loop, so each check names its number and type in its own message.
    for (const auto& c : cases)
        EXPECT_EQ(CZxDB2Types::FitsIntegerType(c.pszNumber, c.pszType), c.bFits)
            << CString(c.pszNumber).ToUtf8() << " " << CString(c.pszType).ToUtf8();
}
