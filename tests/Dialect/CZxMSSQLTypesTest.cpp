/*
 * Checks the static helpers that turn column types, defaults and row values into T-SQL text, with
 * no server involved. Most tests walk a table of cases: the loop passes a row's inputs to the
 * helper and compares the result with the text, kind or flag stored in that row. One group covers
 * type names, sizes, key columns and server versions; the other covers literals for row values,
 * where date-times are first judged by how they fit their type. The tests share no state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "CZxMSSQLMoment.h"
#include "CZxMSSQLTypes.h"
#include "values/CZxVariant.h"

namespace
{
TEST(CZxMSSQLTypesTest, TypeStringsBySizeAndServer)
{
    // A length of 0 or -1 means that no size is given. bLegacy stands for a server without the
    // (MAX) types, so an unbounded size there must become a number.
    struct Case
    {
        const char16_t* pszType;
        long nLength;
        long nPrecision;
        long nScale;
        BOOL bLegacy;
        const char16_t* pszExpected;
    };
    // The limits are tested from both sides: VARCHAR keeps 7999 and turns to MAX at 8000, while
    // NVARCHAR keeps 4000 and turns at 4001. For decimals the length serves as precision unless a
    // precision is given, so 10 with 12 gives 12. With neither, 18 is used, but a scale of 20
    // raises it to 20. Precision is cut to 38 and scale to the precision: 50 and 40 give (38,38),
    // 5 and 9 give (5,5).
    const Case cases[] = {
        {u"int", 10, 0, 0, FALSE, u"int"},
        {u"VARCHAR", 50, 0, 0, FALSE, u"VARCHAR(50)"},
        {u"VARCHAR", -1, 0, 0, FALSE, u"VARCHAR(MAX)"},
        {u"VARCHAR", 8000, 0, 0, FALSE, u"VARCHAR(MAX)"},
        {u"VARCHAR", 7999, 0, 0, FALSE, u"VARCHAR(7999)"},
        {u"VARCHAR", -1, 0, 0, TRUE, u"VARCHAR(4000)"},
        {u"NVARCHAR", 4000, 0, 0, FALSE, u"NVARCHAR(4000)"},
        {u"NVARCHAR", 4001, 0, 0, FALSE, u"NVARCHAR(MAX)"},
        {u"NVARCHAR", 0, 0, 0, TRUE, u"NVARCHAR(4000)"},
        {u"VARBINARY", 9000, 0, 0, TRUE, u"VARBINARY(8000)"},
        {u"VARBINARY", 0, 0, 0, FALSE, u"VARBINARY(MAX)"},
        {u"BINARY", 0, 0, 0, FALSE, u"BINARY(8000)"},
        {u"CHAR", 10, 0, 0, FALSE, u"CHAR(10)"},
        {u"decimal", 10, 0, 2, FALSE, u"decimal(10,2)"},
        {u"DECIMAL", 10, 12, 2, FALSE, u"DECIMAL(12,2)"},
        {u"NUMERIC", 0, 0, 0, FALSE, u"NUMERIC(18,0)"},
        {u"NUMERIC", 0, 0, 20, FALSE, u"NUMERIC(20,20)"},
        {u"NUMERIC", 50, 0, 40, FALSE, u"NUMERIC(38,38)"},
        {u"DECIMAL", 5, 0, 9, FALSE, u"DECIMAL(5,5)"},
    };
    for (const Case& c : cases)
    {
        // EXPECT failures don't stop the loop, so the trace is what tells which row of the table
        // failed.
        SCOPED_TRACE(CString(c.pszExpected).ToUtf8());
        EXPECT_EQ(CZxMSSQLTypes::BuildTypeString(c.pszType, c.nLength, c.nPrecision, c.nScale, c.bLegacy),
                  c.pszExpected);
    }
}

TEST(CZxMSSQLTypesTest, KindsLengthsAndChecksOfTypeNames)
{
    // Kind and known are checked apart because a name can have a kind without being a type of the
    // server.
    struct Case
    {
        const char16_t* pszType;
        DataTypes nKind;
        BOOL bLength;
        BOOL bKnown;
    };
    // Case and surrounding blanks don't matter, as " bit " and "Money" show. A name that matches
    // nothing, the empty one included, falls back to DT_TEXT. "bool" and "DOUBLE" still get a
    // fitting kind but count as unknown, so a kind alone doesn't prove that the type can be
    // written.
    const Case cases[] = {
        {u" bit ", DT_BOOLEAN, FALSE, TRUE},      {u"Money", DT_NUMBER, FALSE, TRUE},
        {u"numeric", DT_NUMBER, TRUE, TRUE},      {u"DATETIME2", DT_DATETIME, FALSE, TRUE},
        {u"image", DT_BINARY, FALSE, TRUE},       {u"ROWVERSION", DT_BINARY, FALSE, TRUE},
        {u"NVARCHAR", DT_TEXT, TRUE, TRUE},       {u"UNIQUEIDENTIFIER", DT_TEXT, FALSE, TRUE},
        {u"BOOLEAN", DT_TEXT, FALSE, FALSE},      {u"", DT_TEXT, FALSE, FALSE},
        {u"dec", DT_NUMBER, TRUE, TRUE},          {u" INTEGER", DT_NUMBER, FALSE, TRUE},
        {u"CHARACTER", DT_TEXT, TRUE, TRUE},      {u"sql_variant", DT_BINARY, FALSE, TRUE},
        {u"bool", DT_BOOLEAN, FALSE, FALSE},      {u"DOUBLE", DT_NUMBER, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        EXPECT_EQ(CZxMSSQLTypes::GetDataType(c.pszType), c.nKind);
        EXPECT_EQ(CZxMSSQLTypes::HaveLength(c.pszType), c.bLength);
        EXPECT_EQ(CZxMSSQLTypes::IsKnownType(c.pszType), c.bKnown);
    }
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"BOOLEAN", 0, 0), CZxMSSQLTypes::CODE_UNSUPPORTED_TYPE);
    // With no size at all the decimal's size has to be guessed, and the code reports it. In the
    // next check a 9 in the last argument is enough to make the result ZX_CORRECT, and INT needs
    // no size in the first place.
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"DECIMAL", 0, 0), CZxMSSQLTypes::CODE_SIZE_GUESSED);
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"DECIMAL", 0, 9), ZX_CORRECT);
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"INT", 0, 0), ZX_CORRECT);
}

TEST(CZxMSSQLTypesTest, LargeObjectsAreNoKeyColumns)
{
    EXPECT_FALSE(CZxMSSQLTypes::CanBeKeyColumn(u"ntext", u"ntext"));
    EXPECT_FALSE(CZxMSSQLTypes::CanBeKeyColumn(u"XML", u"XML"));
    // The type name alone would pass here, as the VARCHAR(900) check below shows. It is the
    // "(max)" in the full type text that rules the column out, and it is found in lower case too.
    EXPECT_FALSE(CZxMSSQLTypes::CanBeKeyColumn(u"varchar", u"varchar(max)"));
    EXPECT_TRUE(CZxMSSQLTypes::CanBeKeyColumn(u"VARCHAR", u"VARCHAR(900)"));
}

// type x length x key columns -> what a key column becomes: the 900 bytes of a clustered key,
// two bytes to a national character, shared by the key's columns; nothing for a bounded or
// keyable type, or one that no text stands for.
TEST(CZxMSSQLTypesTest, AnUnboundedTextKeyColumnBecomesTheLongestKeyableText)
{
    struct CCase
    {
        // An empty pszKeyType with length 0 means that the column gets no replacement type.
        const char16_t* pszType;
        long nLength;
        int nColumns;
        const char* pszKeyType;
        long nKeyLength;
    };
    // NVARCHAR shared by two columns gives 900 / 2 bytes / 2 columns = 225 characters, and by
    // three gives 150. A length of 9000 is beyond what NVARCHAR can be bounded to, so it is
    // treated like -1 or 0, while 40 is bounded and left alone. XML and IMAGE are unbounded too,
    // but have no text type to take their place.
    const CCase cases[] = {
        {u"TEXT", 0, 1, "VARCHAR", 900},      {u"ntext", 0, 1, "NVARCHAR", 450},
        {u"VARCHAR", -1, 1, "VARCHAR", 900},  {u"NVARCHAR", 0, 2, "NVARCHAR", 225},
        {u"NVARCHAR", 9000, 3, "NVARCHAR", 150}, {u"NVARCHAR", 40, 1, "", 0},
        {u"XML", 0, 1, "", 0},                {u"IMAGE", 0, 1, "", 0},
        {u"INT", 0, 1, "", 0},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8() + std::to_string(c.nLength));
        const CZxMSSQLTypes::CKeyText text = CZxMSSQLTypes::GetKeyText(c.pszType, c.nLength, c.nColumns);
        EXPECT_EQ(text.strType.ToUtf8(), c.pszKeyType);
        EXPECT_EQ(text.nLength, c.nKeyLength);
    }
}

// One type, one spelling: the synonyms SQL Server takes name the type it stores.
TEST(CZxMSSQLTypesTest, SynonymsTakeTheirCanonicalSpelling)
{
    // Synonyms are matched in any case and come back in capitals. A name that is no synonym comes
    // back exactly as given, so "int" stays in lower case, and NUMERIC is not folded into DECIMAL.
    EXPECT_EQ(CZxMSSQLTypes::CorrectSynonym(u"integer").ToUtf8(), "INT");
    EXPECT_EQ(CZxMSSQLTypes::CorrectSynonym(u"DEC").ToUtf8(), "DECIMAL");
    EXPECT_EQ(CZxMSSQLTypes::CorrectSynonym(u"Double Precision").ToUtf8(), "FLOAT");
    EXPECT_EQ(CZxMSSQLTypes::CorrectSynonym(u"CHARACTER").ToUtf8(), "CHAR");
    EXPECT_EQ(CZxMSSQLTypes::CorrectSynonym(u"int").ToUtf8(), "int");
    EXPECT_EQ(CZxMSSQLTypes::CorrectSynonym(u"NUMERIC").ToUtf8(), "NUMERIC");
}

// Only SQL Server 2000 lacks the (MAX) types, and only its version text names 2000, whatever
// the build number of a later server holds.
TEST(CZxMSSQLTypesTest, VersionTextsNameTheReleaseWithoutTheBuild)
{
    struct Case
    {
        const char16_t* pszProduct;
        const char16_t* pszText;
        BOOL bLegacy;
    };
    // The release follows from the leading number. The parts are read as numbers, so "8.00" prints
    // as 8.0. A leading number without a known release, such as 20, leaves the year out, and an
    // empty product version reads as 0.0, which doesn't count as legacy.
    const Case cases[] = {
        {u"8.00.2039", u"Microsoft SQL Server 2000 (8.0)", TRUE},
        {u"15.0.2000.5", u"Microsoft SQL Server 2019 (15.0)", FALSE},
        {u"9.00.2047.00", u"Microsoft SQL Server 2005 (9.0)", FALSE},
        {u"16.0.1000.6", u"Microsoft SQL Server 2022 (16.0)", FALSE},
        {u"20.1.2000.1", u"Microsoft SQL Server (20.1)", FALSE},
        {u"", u"Microsoft SQL Server (0.0)", FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszProduct).ToUtf8());
        const CString strText = CZxMSSQLTypes::BuildVersionText(c.pszProduct);
        EXPECT_EQ(strText, c.pszText);
        // The legacy check gets the text built just above, not the raw product version, so the
        // wording of one function and the test in the other must change together.
        EXPECT_EQ(CZxMSSQLTypes::IsLegacyServer(strText), c.bLegacy);
    }
}

TEST(CZxMSSQLTypesTest, ActionsIdentityAndNames)
{
    // T-SQL has no RESTRICT action, and NO ACTION is the form that refuses the change as well. A
    // value that matches no action, like the 42 below, gets the same text, so the clause is never
    // left without an action.
    EXPECT_EQ(CZxMSSQLTypes::FormatAction(FA_RESTRICT), u"NO ACTION");
    EXPECT_EQ(CZxMSSQLTypes::FormatAction(FA_SET_DEFAULT), u"SET DEFAULT");
    EXPECT_EQ(CZxMSSQLTypes::FormatAction(static_cast<ForeignActions>(42)), u"NO ACTION");
    // A seed or increment of 0 is replaced by 1. The comparison is exact, blanks included: the
    // first text ends in a blank and the second doesn't.
    EXPECT_EQ(CZxMSSQLTypes::BuildIdentity(0, 0), u" IDENTITY(1,1) ");
    EXPECT_EQ(CZxMSSQLTypes::BuildIdentity(100, 0), u" IDENTITY(100,1)");
    // Within brackets only the closing one has to be doubled, since it would otherwise end the
    // name.
    EXPECT_EQ(CZxMSSQLTypes::QuoteName(u"a]b"), u"[a]]b]");
}
} // namespace

namespace
{
// value x type -> literal. Control characters leave the quotes, so no line ends in a backslash
// that T-SQL would read as a line continuation, and no value holds a line of its own.
TEST(CZxMSSQLTypesTest, RowLiteralsByColumnType)
{
    // The zero byte comes first so that a value read as terminated text would lose everything; the
    // length is passed with the bytes instead.
    const BYTE bytes[] = {0x00, 0x27, 0xFF};
    struct Case
    {
        const char* pszName;
        CZxVariant value;
        DataTypes nKind;
        const char16_t* pszType;
        const char16_t* pszLiteral;
        bool bWarning;
    };
    // The column type decides the prefix: national and unknown types get N'...' and NCHAR, VARCHAR
    // and CHAR get plain quotes and CHAR. Pieces are joined with +, and no empty piece is written
    // around a control character, yet an empty text still gives N''. A number or bit that can't be
    // read becomes one quoted string with a warning, so "0) GO" stays a value and never acts as
    // SQL. For bits any nonzero number counts as 1, as -1 does.
    const Case cases[] = {
        {"null", CZxVariant(DT_TEXT), DT_TEXT, u"NVARCHAR", u"NULL", false},
        {"national", CZxVariant(u"O'Brien \U0001F600", DT_TEXT), DT_TEXT, u"nvarchar", u"N'O''Brien \U0001F600'", false},
        {"plain", CZxVariant(u"O'Brien", DT_TEXT), DT_TEXT, u"VARCHAR", u"'O''Brien'", false},
        {"backslash before a line break", CZxVariant(u"a\\\nb", DT_TEXT), DT_TEXT, u"NTEXT",
         u"N'a\\'+NCHAR(10)+N'b'", false},
        {"CR LF, Ctrl-Z", CZxVariant(u"\r\n\x1a", DT_TEXT), DT_TEXT, u"NVARCHAR", u"NCHAR(13)+NCHAR(10)+NCHAR(26)",
         false},
        {"plain control", CZxVariant(u"a\n", DT_TEXT), DT_TEXT, u"CHAR", u"'a'+CHAR(10)", false},
        {"GO on a line", CZxVariant(u"x\nGO\ny", DT_TEXT), DT_TEXT, u"NVARCHAR", u"N'x'+NCHAR(10)+N'GO'+NCHAR(10)+N'y'",
         false},
        {"empty", CZxVariant(u"", DT_TEXT), DT_TEXT, u"NVARCHAR", u"N''", false},
        {"unknown type keeps every character", CZxVariant(u"\u00e9", DT_TEXT), DT_TEXT, u"LONGTEXT", u"N'\u00e9'", false},
        {"binary", CZxVariant(bytes, 3, DT_BINARY), DT_BINARY, u"VARBINARY", u"0x0027ff", false},
        {"empty binary", CZxVariant(bytes, 0, DT_BINARY), DT_BINARY, u"IMAGE", u"0x", false},
        {"decimal comma", CZxVariant(u"3,5", DT_NUMBER), DT_NUMBER, u"DECIMAL", u"3.5", false},
        {"number that is none", CZxVariant(u"1 2", DT_NUMBER), DT_NUMBER, u"INT", u"'1 2'", true},
        {"injection", CZxVariant(u"0) GO", DT_NUMBER), DT_NUMBER, u"INT", u"'0) GO'", true},
        {"bit word", CZxVariant(u"false", DT_BOOLEAN), DT_BOOLEAN, u"BIT", u"0", false},
        {"bit number", CZxVariant(u"-1", DT_BOOLEAN), DT_BOOLEAN, u"BIT", u"1", false},
        {"bit that is none", CZxVariant(u"maybe", DT_BOOLEAN), DT_BOOLEAN, u"BIT", u"'maybe'", true},
        {"datetime", CZxVariant(u"2001-02-03 04:05:06.123", DT_DATETIME), DT_DATETIME, u"DATETIME",
         u"'2001-02-03 04:05:06.123'", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Reset for each case, or a warning raised by one row would still stand for the rows after
        // it.
        bool bWarning = false;
        EXPECT_EQ(CZxMSSQLTypes::FormatValue(c.value, c.nKind, c.pszType, &bWarning).ToUtf8(),
                  CString(c.pszLiteral).ToUtf8());
        EXPECT_EQ(bWarning, c.bWarning);
    }
}

TEST(CZxMSSQLTypesTest, NulIsACharacterFunction)
{
    // The length of 3 has to be given, as the array has no terminator and a search for one would
    // stop after the first character.
    const char16_t text[] = {u'a', 0, u'b'};
    EXPECT_EQ(CZxMSSQLTypes::FormatString(CString(text, 3), TRUE).ToUtf8(), "N'a'+NCHAR(0)+N'b'");
    EXPECT_EQ(CZxMSSQLTypes::FormatString(CString(text, 3), FALSE).ToUtf8(), "'a'+CHAR(0)+'b'");
}

// Rounded as SQL Server rounds: DATETIME to 1/300 second (.000, .003, .007), SMALLDATETIME to
// the minute (29.998 seconds down, 29.999 up), DATETIME2(n) half up to n digits; the carry runs
// up to the year, and a value rounded past the type's last moment is clamped to it.
TEST(CZxMSSQLTypesTest, DateTimesAreRoundedAndFittedIntoTheirTypesRange)
{
    using Fit = CZxMSSQLMoment::Fit;
    // pszFitted is not looked at when nFit is Unreadable.
    struct Case
    {
        const char16_t* pszType;
        const char16_t* pszText;
        Fit nFit;
        const char16_t* pszFitted;
    };
    // DATETIME counts in 1/300 second: .991 is 297.3 ticks, so 297 or .990; .992 is 297.6, so 298
    // or .993; .999 is 299.7, so 300, a full second that carries on. Kept speaks of the moment,
    // not the spelling: .5 written as .500 and infinity written as the type's last moment are both
    // Kept. A date before the range moves to the first day but keeps its time of day, while one
    // after it becomes the last moment. DATE passes its time through unchanged.
    const Case cases[] = {
        {u"DATETIME", u"2001-02-03 04:05:06", Fit::Kept, u"2001-02-03 04:05:06"},
        {u"DATETIME", u"2001-02-03 04:05:06.123", Fit::Kept, u"2001-02-03 04:05:06.123"},
        {u"DATETIME", u"2001-02-03 04:05:06.5", Fit::Kept, u"2001-02-03 04:05:06.500"},
        {u"DATETIME", u"2001-02-03 04:05:06.990", Fit::Kept, u"2001-02-03 04:05:06.990"},
        {u"DATETIME", u"2001-02-03 04:05:06.991", Fit::Rounded, u"2001-02-03 04:05:06.990"},
        {u"DATETIME", u"2001-02-03 04:05:06.992", Fit::Rounded, u"2001-02-03 04:05:06.993"},
        {u"DATETIME", u"2001-02-03 04:05:06.995", Fit::Rounded, u"2001-02-03 04:05:06.997"},
        {u"DATETIME", u"2001-02-03 04:05:06.998", Fit::Rounded, u"2001-02-03 04:05:06.997"},
        {u"DATETIME", u"2001-02-03 04:05:06.1234567", Fit::Rounded, u"2001-02-03 04:05:06.123"},
        {u"DATETIME", u"2000-02-29 23:59:59.999", Fit::Rounded, u"2000-03-01 00:00:00.000"},
        {u"DATETIME", u"2000-12-31 23:59:59.9999", Fit::Rounded, u"2001-01-01 00:00:00.000"},
        {u"DATETIME", u"9999-12-31 23:59:59.997", Fit::Kept, u"9999-12-31 23:59:59.997"},
        {u"DATETIME", u"9999-12-31 23:59:59.998", Fit::Rounded, u"9999-12-31 23:59:59.997"},
        {u"DATETIME", u"9999-12-31 23:59:59.999", Fit::Clamped, u"9999-12-31 23:59:59.997"},
        {u"DATETIME", u"9999-12-31 23:59:59.9999999", Fit::Clamped, u"9999-12-31 23:59:59.997"},
        {u"DATETIME", u"1600-05-04 10:11:12.123456", Fit::Clamped, u"1753-01-01 10:11:12.123"},
        {u"DATETIME", u"02/03/2001", Fit::Kept, u"2001-02-03 00:00:00"},
        {u"DATETIME", u"10:11:12", Fit::Kept, u"10:11:12"},
        {u"DATETIME", u"infinity", Fit::Kept, u"9999-12-31 23:59:59.997"},
        {u"DATETIME", u"-Infinity", Fit::Kept, u"1753-01-01 00:00:00"},
        {u"DATETIME", u" infinity\t", Fit::Kept, u"9999-12-31 23:59:59.997"},
        {u"DATETIME", u"\u3000 2001-02-03 04:05:06.5\n", Fit::Kept, u"2001-02-03 04:05:06.500"},
        {u"DATETIME", u"", Fit::Unreadable, u""},
        {u"DATETIME", u"not a date", Fit::Unreadable, u""},
        {u"smalldatetime", u"2001-02-03 04:05:00", Fit::Kept, u"2001-02-03 04:05:00"},
        {u"SMALLDATETIME", u"2001-02-03 04:05:29.998", Fit::Rounded, u"2001-02-03 04:05:00"},
        {u"SMALLDATETIME", u"2001-02-03 04:05:29.999", Fit::Rounded, u"2001-02-03 04:06:00"},
        {u"SMALLDATETIME", u"2079-06-06 23:59:29", Fit::Rounded, u"2079-06-06 23:59:00"},
        {u"SMALLDATETIME", u"2079-06-06 23:59:30", Fit::Clamped, u"2079-06-06 23:59:00"},
        {u"SMALLDATETIME", u"2100-01-01 00:00:00", Fit::Clamped, u"2079-06-06 23:59:00"},
        {u"SMALLDATETIME", u"1899-12-31 10:11:00", Fit::Clamped, u"1900-01-01 10:11:00"},
        {u"DATETIME2", u"2001-02-03 04:05:06.1234567", Fit::Kept, u"2001-02-03 04:05:06.1234567"},
        {u"DATETIME2", u"2001-02-03 04:05:06.123456789012", Fit::Rounded, u"2001-02-03 04:05:06.1234568"},
        {u"DATETIME2", u"2001-02-03 04:05:06.99999995", Fit::Rounded, u"2001-02-03 04:05:07.0000000"},
        {u"DATETIME2", u"9999-12-31 23:59:59.99999999", Fit::Clamped, u"9999-12-31 23:59:59.9999999"},
        {u"DATETIME2", u"0500-01-01 00:00:00", Fit::Kept, u"0500-01-01 00:00:00"},
        {u"DATETIME2(3)", u"2001-02-03 04:05:06.1235", Fit::Rounded, u"2001-02-03 04:05:06.124"},
        {u"DATETIME2(0)", u"2001-02-03 04:05:06.5", Fit::Rounded, u"2001-02-03 04:05:07"},
        {u"DATE", u"2001-02-03 04:05:06.5", Fit::Kept, u"2001-02-03 04:05:06.5"},
    };
    // The form for a row's values fits into one buffer kept from case to case, as a table's
    // values are: nothing of a longer value before may stay behind a shorter one.
    std::u16string strKept;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8() + " " + CString(c.pszText).ToUtf8());
        CString strFitted;
        EXPECT_EQ(CZxMSSQLMoment::FitToType(c.pszText, c.pszType, strFitted), c.nFit);
        // Both forms must agree on the result and on the text; this one writes into the buffer
        // that the previous case has filled.
        EXPECT_EQ(CZxMSSQLMoment::FitToType(std::u16string_view(c.pszText), c.pszType, strKept), c.nFit);
        // For an unreadable text only the result counts, and what the output then holds is left
        // open.
        if (c.nFit != Fit::Unreadable)
        {
            EXPECT_EQ(strFitted.ToUtf8(), CString(c.pszFitted).ToUtf8());
            EXPECT_EQ(CString(strKept).ToUtf8(), CString(c.pszFitted).ToUtf8());
        }
    }
}

// A number in exponent form is read by the server as a float; bound for an exact column it is
// written as its exact decimal text, for an approximate one as it is.
TEST(CZxMSSQLTypesTest, NumbersInExponentFormAreWrittenExactlyForExactTypes)
{
    struct Case
    {
        const char16_t* pszNumber;
        const char16_t* pszType;
        const char16_t* pszLiteral;
    };
    // The digits are moved as text, since the 19 of the BIGINT case are more than a double can
    // hold. A plus sign and trailing zeros go: +12.50E1 gives 125. An exact type has at most 38
    // digits, so 1E+37 is written out in 38, while 1E+38 would need 39 and 1.5E-40 has 41
    // decimals; both keep their exponent. A number without an exponent is left as it is, zeros
    // included.
    const Case cases[] = {
        {u"1.2345E+2", u"DECIMAL", u"123.45"},
        {u"1.2345e2", u"numeric", u"123.45"},
        {u"-5E-3", u"DECIMAL", u"-0.005"},
        {u"+12.50E1", u"MONEY", u"125"},
        {u".5E2", u"INT", u"50"},
        {u"1.234567890123456789E+18", u"BIGINT", u"1234567890123456789"},
        {u"0.000E+5", u"DECIMAL", u"0"},
        {u"1.5E-40", u"DECIMAL", u"1.5E-40"},
        {u"1E+38", u"DECIMAL", u"1E+38"},
        {u"1E+37", u"DECIMAL", u"10000000000000000000000000000000000000"},
        {u"1.2345E+2", u"FLOAT", u"1.2345E+2"},
        {u"1.2345E+2", u"REAL", u"1.2345E+2"},
        {u"123.4500", u"DECIMAL", u"123.4500"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszNumber).ToUtf8() + " " + CString(c.pszType).ToUtf8());
        bool bWarning = false;
        const CZxVariant value(c.pszNumber, DT_NUMBER);
        EXPECT_EQ(CZxMSSQLTypes::FormatValue(value, DT_NUMBER, c.pszType, &bWarning).ToUtf8(),
                  CString(c.pszLiteral).ToUtf8());
        // Keeping the exponent form, as for 1E+38, raises no warning either.
        EXPECT_FALSE(bWarning);
    }
}

// Joined pieces of ordinary strings are cut at 4000 characters (8000 bytes): a long text with a
// control character starts with a (MAX) operand; a short one, or one without pieces, needs none.
TEST(CZxMSSQLTypesTest, LongJoinedTextsStartWithAMaxOperand)
{
    // With the line break this makes 4001 characters, one more than a national string holds.
    const std::u16string strLong(4000, u'a');
    EXPECT_EQ(CZxMSSQLTypes::FormatString(CString(strLong + u"\n"), TRUE).ToUtf8(),
              "CONVERT(NVARCHAR(MAX), N'" + std::string(4000, 'a') + "')+NCHAR(10)");
    // The conversion goes on the first operand, even when that is a lone control character. Joins
    // run from left to right, so a (MAX) operand further back would come after the earlier pieces
    // had already been cut.
    EXPECT_EQ(CZxMSSQLTypes::FormatString(CString(u"\n" + strLong), TRUE).ToUtf8(),
              "CONVERT(NVARCHAR(MAX), NCHAR(10))+N'" + std::string(4000, 'a') + "'");
    // The same text in plain form is 4001 bytes, well below 8000, so it needs no conversion.
    EXPECT_EQ(CZxMSSQLTypes::FormatString(CString(u"\n" + strLong), FALSE).ToUtf8(),
              "CHAR(10)+'" + std::string(4000, 'a') + "'");
    // 2700 characters of three UTF-8 bytes each pass 8000 bytes; 2700 of two do not.
    EXPECT_TRUE(CZxMSSQLTypes::FormatString(CString(std::u16string(2700, u'\u20ac') + u"\r"), FALSE)
                    .ToUtf8()
                    .starts_with("CONVERT(VARCHAR(MAX), '\xE2\x82\xAC"));
    // Here the count is 2700 * 2 + 1 = 5401 bytes, against 2700 * 3 + 1 = 8101 in the check above.
    EXPECT_TRUE(CZxMSSQLTypes::FormatString(CString(std::u16string(2700, u'\u00e9') + u"\r"), FALSE)
                    .ToUtf8()
                    .starts_with("'\xC3\xA9"));
    // 3999 characters and the line break make exactly 4000, which still fits.
    const CString strShortJoin(std::u16string(3999, u'a') + u"\n");
    EXPECT_TRUE(CZxMSSQLTypes::FormatString(strShortJoin, TRUE).ToUtf8().starts_with("N'aaa"));
    // Ten times the limit, but one single literal: nothing is joined, so nothing can be cut.
    const CString strLongAlone(std::u16string(40000, u'a'));
    EXPECT_TRUE(CZxMSSQLTypes::FormatString(strLongAlone, TRUE).ToUtf8().starts_with("N'aaa"));
}
} // namespace
