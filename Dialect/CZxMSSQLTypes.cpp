/*
 * Answers what SQL Server makes of a type name and writes types, identities, names and values as
 * its SQL text. Questions about a type go through FindRule to one constant table, so a type's
 * kind, size, key use and spelling are changed in its row. Values take a second path:
 * ResolveColumn turns a column's kind and type into a form once, and AppendValue writes each value
 * with it, leaving quoting and numbers to CZxLiteralRules. FormatValue joins both steps for a
 * single value. The only shared data are constants, so no call depends on an earlier one except
 * for the form AppendValue is given.
 */
#include "CZxMSSQLTypes.h"

#include <algorithm>
#include <iterator>

#include "CNumberText.h"
#include "COleDateTime.h"
#include "CZxLiteralRules.h"
#include "CZxSqlText.h"
#include "values/CZxVariant.h"

namespace
{
using MssqlSizeRule = CZxMSSQLTypes::SizeRule;
using MssqlTypeRule = CZxMSSQLTypes::CTypeRule;

constexpr long CHAR_BYTES = CZxMSSQLTypes::MAX_CHAR_BYTES;
constexpr long NCHAR_CHARS = CZxMSSQLTypes::MAX_NCHAR_CHARS;

// Zero stands for none: a longest sized of 0 means the type never turns into (MAX), a largest of 0
// that a length is not capped. A null key text or canonical spelling likewise means there is none.
// Each name stands once, so the order of the rows does not matter to FindRule.
constexpr MssqlTypeRule MSSQL_TYPE_RULES[] = {
    // name, kind, known, size rule, longest sized, largest, default length, national, keyable,
    // the bounded text a key column of the type becomes when unbounded, the canonical spelling
    {u"BIGINT", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"INT", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"INTEGER", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true, nullptr, u"INT"},
    {u"SMALLINT", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"TINYINT", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"BIT", DT_BOOLEAN, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"DECIMAL", DT_NUMBER, true, MssqlSizeRule::Decimal, 0, 0, 0, false, true},
    {u"DEC", DT_NUMBER, true, MssqlSizeRule::Decimal, 0, 0, 0, false, true, nullptr, u"DECIMAL"},
    {u"NUMERIC", DT_NUMBER, true, MssqlSizeRule::Decimal, 0, 0, 0, false, true},
    {u"MONEY", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"SMALLMONEY", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"FLOAT", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"REAL", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"DOUBLE PRECISION", DT_NUMBER, true, MssqlSizeRule::None, 0, 0, 0, false, true, nullptr, u"FLOAT"},
    {u"DATE", DT_DATETIME, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"TIME", DT_DATETIME, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"DATETIME", DT_DATETIME, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"DATETIME2", DT_DATETIME, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"DATETIMEOFFSET", DT_DATETIME, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"SMALLDATETIME", DT_DATETIME, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    // A date in the trees converted from other products.
    {u"TIMESTAMP", DT_DATETIME, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"CHAR", DT_TEXT, true, MssqlSizeRule::Length, 0, 0, NCHAR_CHARS, false, true},
    {u"CHARACTER", DT_TEXT, true, MssqlSizeRule::Length, 0, 0, NCHAR_CHARS, false, true, nullptr, u"CHAR"},
    {u"VARCHAR", DT_TEXT, true, MssqlSizeRule::Length, CHAR_BYTES - 1, 0, NCHAR_CHARS, false, true, u"VARCHAR"},
    {u"TEXT", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, false, false, u"VARCHAR"},
    {u"NCHAR", DT_TEXT, true, MssqlSizeRule::Length, 0, 0, NCHAR_CHARS, true, true},
    {u"NVARCHAR", DT_TEXT, true, MssqlSizeRule::Length, NCHAR_CHARS, 0, NCHAR_CHARS, true, true, u"NVARCHAR"},
    {u"NTEXT", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, true, false, u"NVARCHAR"},
    {u"SYSNAME", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, true, true},
    {u"XML", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, true, false},
    {u"UNIQUEIDENTIFIER", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"GEOMETRY", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"GEOGRAPHY", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"HIERARCHYID", DT_TEXT, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"BINARY", DT_BINARY, true, MssqlSizeRule::Length, 0, CHAR_BYTES, CHAR_BYTES, false, true},
    {u"VARBINARY", DT_BINARY, true, MssqlSizeRule::Length, CHAR_BYTES, CHAR_BYTES, CHAR_BYTES, false, true},
    {u"IMAGE", DT_BINARY, true, MssqlSizeRule::None, 0, 0, 0, false, false},
    {u"ROWVERSION", DT_BINARY, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"SQL_VARIANT", DT_BINARY, true, MssqlSizeRule::None, 0, 0, 0, false, true},
    // Names of other products that converted trees may hold; the server rejects them.
    {u"BOOL", DT_BOOLEAN, false, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"COUNTER", DT_NUMBER, false, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"MEDIUMINT", DT_NUMBER, false, MssqlSizeRule::None, 0, 0, 0, false, true},
    {u"DOUBLE", DT_NUMBER, false, MssqlSizeRule::None, 0, 0, 0, false, true},
};
// An unknown name's texts are N'' literals, so that no character is lost on the way.
constexpr MssqlTypeRule MSSQL_OTHER_TYPE = {u"", DT_TEXT, false, MssqlSizeRule::None, 0, 0, 0, true, true};

// The server joins left to right in the type of the operands so far: a first operand of a (MAX)
// type makes every join one, where ordinary strings are cut at their longest (4000 characters,
// 8000 bytes as UTF-8 counts them, the most any code page of a VARCHAR takes for a character).
constexpr CZxLiteralRules::CTextForm NATIONAL_FORM = {
    u"N'", u"NCHAR(%d)", u"+", u"CONVERT(NVARCHAR(MAX), ", u")", NCHAR_CHARS, false, 1, 0};
// Lengths are counted in UTF-8 bytes here, as a VARCHAR's limit is one of bytes: an e with an
// acute accent counts as two, where NATIONAL_FORM counts one code unit.
constexpr CZxLiteralRules::CTextForm PLAIN_FORM = {
    u"'", u"CHAR(%d)", u"+", u"CONVERT(VARCHAR(MAX), ", u")", CHAR_BYTES, true, 1, 0};

// The release names by major version, for the version text.
struct CRelease
{
    int nMajor;
    const char16_t* pszName;
};
// A major version that is not listed is no error: BuildVersionText then leaves the release name
// out.
constexpr CRelease RELEASES[] = {{7, u"7.0"},  {8, u"2000"},  {9, u"2005"},  {10, u"2008"}, {11, u"2012"},
                                 {12, u"2014"}, {13, u"2016"}, {14, u"2017"}, {15, u"2019"}, {16, u"2022"}};
} // namespace

CString CZxMSSQLTypes::NormalizeType(const CString& strType)
{
    // Needed where a type text is compared directly, as in CanBeKeyColumn; FindRule does without
    // it, because IsTypeName ignores case and outer blanks itself.
    CString strUpper(strType);
    strUpper.Trim();
    return strUpper.MakeUpper();
}

const CZxMSSQLTypes::CTypeRule& CZxMSSQLTypes::FindRule(const CString& strType)
{
    // The whole name is compared, so strType must come without its size: VARCHAR finds its row,
    // VARCHAR(20) ends at MSSQL_OTHER_TYPE.
    const auto* pRule = std::ranges::find_if(
        MSSQL_TYPE_RULES, [&](const MssqlTypeRule& rule) { return CZxLiteralRules::IsTypeName(strType.View(), rule.pszName); });
    // An unknown name is no failure: it is answered as national text without a size. Both results
    // are constants, so the reference stays valid.
    return pRule != std::end(MSSQL_TYPE_RULES) ? *pRule : MSSQL_OTHER_TYPE;
}

BOOL CZxMSSQLTypes::IsKnownType(const CString& strType)
{
    return FindRule(strType).bKnown;
}

DataTypes CZxMSSQLTypes::GetDataType(const CString& strType)
{
    return FindRule(strType).nKind;
}

BOOL CZxMSSQLTypes::IsNational(const CString& strType)
{
    return FindRule(strType).bNational;
}

BOOL CZxMSSQLTypes::HaveLength(const CString& strType)
{
    // True for DECIMAL too, whose size is a precision and a scale; IsDecimal tells it from the
    // types with a length.
    return FindRule(strType).nRule != MssqlSizeRule::None;
}

BOOL CZxMSSQLTypes::IsDecimal(const CString& strType)
{
    return FindRule(strType).nRule == MssqlSizeRule::Decimal;
}

long CZxMSSQLTypes::GetDefaultLength(const CString& strType)
{
    // 0 for a type that takes no length, DECIMAL included.
    return FindRule(strType).nDefaultLength;
}

CString CZxMSSQLTypes::BuildTypeString(const CString& strType, long nLength, long nPrecision, long nScale,
                                       BOOL bLegacyServer)
{
    const MssqlTypeRule& rule = FindRule(strType);
    CString strSize;
    if (rule.nRule == MssqlSizeRule::Decimal)
    {
        // The length stands in for a missing precision: precision 0, length 10 and scale 2 give
        // (10,2). With neither, the default is used, raised to the scale so that no digits after
        // the point are lost.
        long nWritten = nPrecision > 0 ? nPrecision : nLength;
        if (nWritten <= 0)
            nWritten = std::max(DEFAULT_DECIMAL_PRECISION, nScale);
        nWritten = std::min(nWritten, MAX_DECIMAL_PRECISION);
        // The server refuses a scale above the precision, so precision 5 with scale 8 is written
        // (5,5). The cap on the precision has to come first, as it may lower the scale as well.
        strSize.Format(u"(%ld,%ld)", nWritten, std::min(nScale, nWritten));
        return strType + strSize;
    }
    // A length given for a type that takes none, such as INT or an unknown name, is dropped
    // without notice; the name goes out as the caller spelled it.
    if (rule.nRule == MssqlSizeRule::None)
        return strType;
    // Zero and negative lengths both mean that no limit was given.
    const bool bUnlimited = nLength <= 0;
    // NVARCHAR with length 0 or 5000 becomes NVARCHAR(MAX), as 5000 is above 4000. CHAR, NCHAR and
    // BINARY have no such form and go on to a number, as does every type with a length on a legacy
    // server, which does not know (MAX).
    if (!bLegacyServer && rule.nLongestSized > 0 && (bUnlimited || nLength > rule.nLongestSized))
        return strType + u"(MAX)";
    long nWritten = bUnlimited ? rule.nDefaultLength : nLength;
    // Reached by BINARY with too great a length, and by VARBINARY on a legacy server; both are cut
    // to the largest length the type can be declared with.
    if (rule.nLargestLength > 0)
        nWritten = std::min(nWritten, rule.nLargestLength);
    strSize.Format(u"(%ld)", nWritten);
    return strType + strSize;
}

CString CZxMSSQLTypes::BuildIdentity(long nSeed, long nStep)
{
    // Both at 0 count as not given. A seed of 0 with a step is kept: 0 and 2 give (0,2).
    if (nSeed == 0 && nStep == 0)
        return u" IDENTITY(1,1) ";
    CString strIdentity;
    // The server refuses a step of 0, so a seed of 5 alone gives (5,1). The blanks on both sides
    // let the clause be put between other parts of a column definition.
    strIdentity.Format(u" IDENTITY(%ld,%ld)", nSeed, nStep != 0 ? nStep : 1L);
    return strIdentity;
}

ZxTypeErrors CZxMSSQLTypes::CheckType(const CString& strType, long nLength, long nPrecision)
{
    if (!IsKnownType(strType))
        return CODE_UNSUPPORTED_TYPE;
    // The same condition under which BuildTypeString falls back on the default precision, so the
    // two must change together.
    return IsDecimal(strType) && nPrecision <= 0 && nLength <= 0 ? CODE_SIZE_GUESSED : ZX_CORRECT;
}

BOOL CZxMSSQLTypes::CanBeKeyColumn(const CString& strType, const CString& strTypeString)
{
    if (!FindRule(strType).bKeyable)
        return FALSE;
    // strTypeString is the type with its size, as BuildTypeString returns it. A keyable type such
    // as NVARCHAR still fails here once it is unlimited.
    return NormalizeType(strTypeString).Right(5) != u"(MAX)";
}

CZxMSSQLTypes::CKeyText CZxMSSQLTypes::GetKeyText(const CString& strType, long nLength, int nKeyColumns)
{
    const MssqlTypeRule& rule = FindRule(strType);
    // The empty result has two meanings: the column can be a key as it is, or, as for IMAGE and
    // XML, there is no bounded text to replace it. CanBeKeyColumn tells them apart. The type is
    // built as for a server that knows (MAX).
    if (rule.pszKeyText == nullptr || CanBeKeyColumn(strType, BuildTypeString(strType, nLength, 0, 0, FALSE)))
        return {};
    // National characters take two bytes each.
    const long nShare = MAX_INDEX_KEY_BYTES / std::max(nKeyColumns, 1);
    // The columns of a key share its byte limit evenly, and a count of 0 is taken as 1 to avoid
    // dividing by zero. What counts is the replacement's encoding: with three columns, NTEXT
    // becomes an NVARCHAR of a sixth of the limit in characters, TEXT a VARCHAR of a third.
    return {rule.pszKeyText, FindRule(rule.pszKeyText).bNational ? nShare / 2 : nShare};
}

CString CZxMSSQLTypes::CorrectSynonym(const CString& strType)
{
    const MssqlTypeRule& rule = FindRule(strType);
    // INTEGER becomes INT and DOUBLE PRECISION becomes FLOAT; a type without a canonical spelling
    // comes back just as given, case and blanks included.
    return rule.pszStoredAs != nullptr ? CString(rule.pszStoredAs) : strType;
}

BOOL CZxMSSQLTypes::IsLegacyServer(const CString& strVersion)
{
    // Looks for the release name, as in the text BuildVersionText makes for major version 8:
    // Microsoft SQL Server 2000 (8.0).
    return strVersion.Find(u"2000") >= 0;
}

CString CZxMSSQLTypes::BuildVersionText(const CString& strProductVersion)
{
    // The number parser stops at the first dot, so each part reads on its own.
    const int nMajor = CNumberText::ToInt(strProductVersion.View());
    // A version without a dot has minor 0. From 10.50.1600.1 come 10 and 50, and the text reads
    // Microsoft SQL Server 2008 (10.50).
    const int nFirstDot = strProductVersion.Find(u'.');
    const int nMinor = nFirstDot >= 0 ? CNumberText::ToInt(strProductVersion.Mid(nFirstDot + 1).View()) : 0;
    const auto* pRelease = std::ranges::find(RELEASES, nMajor, &CRelease::nMajor);
    CString strText = u"Microsoft SQL Server";
    if (pRelease != std::end(RELEASES))
        strText += CString(u" ") + pRelease->pszName;
    strText.AppendFormat(u" (%d.%d)", nMajor, nMinor);
    return strText;
}

CString CZxMSSQLTypes::FormatAction(ForeignActions nAction)
{
    // SQL Server has no RESTRICT; its NO ACTION checks the same at once.
    return nAction == FA_RESTRICT ? CString(u"NO ACTION") : CZxSqlText::ForeignActionKeyword(nAction);
}

CString CZxMSSQLTypes::QuoteName(const CString& strName)
{
    // Brackets hold whatever the session's QUOTED_IDENTIFIER setting is, while double quotes
    // depend on it.
    return CZxSqlText::QuoteName(strName, u'[', u']');
}

CString CZxMSSQLTypes::FormatString(const CString& strText, BOOL bNational)
{
    // Without the N prefix the server reads the literal in the database's code page and loses
    // characters that it lacks, so national columns need bNational.
    return CZxLiteralRules::FormatText(strText, bNational ? NATIONAL_FORM : PLAIN_FORM);
}

CString CZxMSSQLTypes::FormatBinary(const BYTE* pBytes, int nLength)
{
    // The bytes 0A and FF give 0x0aff. A length of 0 leaves 0x alone, which the server reads as an
    // empty binary value.
    return u"0x" + CZxLiteralRules::HexDigits(pBytes, nLength);
}

CString CZxMSSQLTypes::FormatCurrentMoment(const CString& strNow)
{
    // Every other text, an empty one included, becomes getdate(), which gives the same moment on
    // the server.
    return strNow == u"CURRENT_TIMESTAMP" ? CString(u"CURRENT_TIMESTAMP") : CString(u"getdate()");
}

CString CZxMSSQLTypes::FormatDateTimeLiteral(const COleDateTime& date, const CString& strType)
{
    const CString strUpper = NormalizeType(strType);
    if (strUpper == u"DATE")
        return FormatString(date.Format(u"%Y-%m-%d"), FALSE);
    if (strUpper == u"TIME")
        return FormatString(date.Format(u"%H:%M:%S"), FALSE);
    // The T makes the server read year, month and day in this order under every language and
    // DATEFORMAT setting, which a blank in its place would not do for DATETIME. Fractions of a
    // second are not written.
    return FormatString(date.Format(u"%Y-%m-%dT%H:%M:%S"), FALSE);
}

CString CZxMSSQLTypes::FormatValue(const CZxVariant& value, DataTypes nKind, const CString& strType, bool* pbWarning)
{
    std::u16string strResult;
    std::u16string strScratch;
    // Resolves the column anew for each call; a writer of many rows calls ResolveColumn once and
    // AppendValue with a scratch text it keeps.
    AppendValue(strResult, value, ResolveColumn(nKind, strType), strScratch, pbWarning);
    return CString(std::move(strResult));
}

CZxLiteralRules::CColumnForm CZxMSSQLTypes::ResolveColumn(DataTypes nKind, const CString& strType)
{
    // The kind is the caller's and is not checked against the type's row; the type decides only
    // the text form and whether numbers are approximate. The form points to a constant, so it may
    // be kept as long as needed.
    return {nKind, IsNational(strType) ? &NATIONAL_FORM : &PLAIN_FORM, CZxLiteralRules::IsApproximateType(strType),
            CZxLiteralRules::ValueShape::Plain};
}

void CZxMSSQLTypes::AppendValue(std::u16string& strOut, const CZxVariant& value,
                                const CZxLiteralRules::CColumnForm& form, std::u16string& strScratch, bool* pbWarning)
{
    // Comes before the kind is looked at, so that a missing value is NULL in every column and
    // never an empty text or 0x.
    if (value.IsNULL())
    {
        strOut += u"NULL";
        return;
    }
    if (form.nKind == DT_BINARY)
    {
        int nLength = 0;
        const BYTE* pBytes = value.GetBuffer(nLength);
        strOut += u"0x";
        // A null buffer counts as no bytes whatever nLength says, which leaves 0x, an empty value
        // rather than NULL.
        CZxLiteralRules::AppendHexDigits(strOut, pBytes, pBytes != nullptr ? nLength : 0);
        return;
    }
    // The view may point into strScratch, so that must be a different string from strOut and stay
    // untouched until the text is appended.
    const std::u16string_view text = CZxLiteralRules::TextView(value, strScratch);
    // Dates and times are the readers' text, which every date type reads.
    if (form.nKind == DT_DATETIME)
        CZxLiteralRules::AppendText(strOut, text, PLAIN_FORM);
    else
        CZxLiteralRules::AppendScalar(strOut, text, form, MAX_DECIMAL_PRECISION, pbWarning);
}
