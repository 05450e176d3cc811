/*
 * Answers questions about DB2 column types and writes values as DB2 SQL constants. The type
 * questions go through FindRule, which looks a name up in one constant table, so a new type starts
 * as a new row there. For values, ResolveColumn reduces a column to a form and AppendValue appends
 * a value by that form: NULL first, then bytes, date-times and scalars on their own paths. Text
 * constants are written with TEXT_FORM, which settles quoting, control characters and piece
 * length. The code here keeps no state between calls, and a warning flag is raised but not
 * cleared, so the caller resets it.
 */
#include "CZxDB2Types.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "COleDateTime.h"
#include "values/CZxDateTimeParser.h"
#include "CZxLiteralRules.h"
#include "CZxSQLFieldInfo.h"
#include "values/CZxVariant.h"

namespace
{
using Db2SizeRule = CZxDB2Types::SizeRule;
using Db2TypeRule = CZxDB2Types::CTypeRule;

// The largest signed 32-bit value, counted in bytes; DBCLOB's row halves it to 1073741823 because
// its characters take two bytes each.
constexpr long LOB_MAX = 2147483647;

// Names must be upper case here, since IsTypeName folds only the name it is given. Lengths count
// the type's own units: GRAPHIC's 127 characters are 254 bytes. A key text needs a row of its own,
// because GetKeyText looks it up for its unit size, and CanonicalName follows a stored-as name one
// step, not a chain.
constexpr Db2TypeRule DB2_TYPE_RULES[] = {
    // name, stored as, kind, size rule, largest length, default length, unit bytes, keyable,
    // the bounded text a key column of the type becomes
    {u"CHARACTER", nullptr, DT_TEXT, Db2SizeRule::Length, 254, 0, 1, true},
    {u"CHAR", nullptr, DT_TEXT, Db2SizeRule::Length, 254, 0, 1, true},
    {u"VARCHAR", nullptr, DT_TEXT, Db2SizeRule::Length, 32672, 32672, 1, true},
    {u"CHARACTER VARYING", u"VARCHAR", DT_TEXT, Db2SizeRule::Length, 32672, 32672, 1, true},
    {u"LONG VARCHAR", nullptr, DT_TEXT, Db2SizeRule::None, 0, 0, 1, false, u"VARCHAR"},
    {u"GRAPHIC", nullptr, DT_TEXT, Db2SizeRule::Length, 127, 0, 2, true},
    {u"VARGRAPHIC", nullptr, DT_TEXT, Db2SizeRule::Length, 16336, 16336, 2, true},
    {u"GRAPHIC VARYING", u"VARGRAPHIC", DT_TEXT, Db2SizeRule::Length, 16336, 16336, 2, true},
    {u"LONG VARGRAPHIC", nullptr, DT_TEXT, Db2SizeRule::None, 0, 0, 2, false, u"VARGRAPHIC"},
    {u"CLOB", nullptr, DT_TEXT, Db2SizeRule::LargeObject, LOB_MAX, 0, 1, false, u"VARCHAR"},
    {u"CHARACTER LARGE OBJECT", u"CLOB", DT_TEXT, Db2SizeRule::LargeObject, LOB_MAX, 0, 1, false, u"VARCHAR"},
    {u"DBCLOB", nullptr, DT_TEXT, Db2SizeRule::LargeObject, LOB_MAX / 2, 0, 2, false, u"VARGRAPHIC"},
    {u"XML", nullptr, DT_TEXT, Db2SizeRule::None, 0, 0, 1, false},
    {u"BINARY", nullptr, DT_BINARY, Db2SizeRule::Length, 255, 0, 1, true},
    {u"VARBINARY", nullptr, DT_BINARY, Db2SizeRule::Length, 32672, 32672, 1, true},
    {u"BLOB", nullptr, DT_BINARY, Db2SizeRule::LargeObject, LOB_MAX, 0, 1, false},
    {u"BINARY LARGE OBJECT", u"BLOB", DT_BINARY, Db2SizeRule::LargeObject, LOB_MAX, 0, 1, false},
    {u"SMALLINT", nullptr, DT_NUMBER, Db2SizeRule::None, 0, 0, 1, true},
    {u"INTEGER", nullptr, DT_NUMBER, Db2SizeRule::None, 0, 0, 1, true},
    {u"INT", u"INTEGER", DT_NUMBER, Db2SizeRule::None, 0, 0, 1, true},
    {u"BIGINT", nullptr, DT_NUMBER, Db2SizeRule::None, 0, 0, 1, true},
    {u"DECIMAL", nullptr, DT_NUMBER, Db2SizeRule::Decimal, 0, 0, 1, true},
    {u"DEC", u"DECIMAL", DT_NUMBER, Db2SizeRule::Decimal, 0, 0, 1, true},
    {u"NUMERIC", nullptr, DT_NUMBER, Db2SizeRule::Decimal, 0, 0, 1, true},
    {u"NUM", u"DECIMAL", DT_NUMBER, Db2SizeRule::Decimal, 0, 0, 1, true},
    {u"DECFLOAT", nullptr, DT_NUMBER, Db2SizeRule::DecFloat, 0, 0, 1, true},
    {u"FLOAT", nullptr, DT_NUMBER, Db2SizeRule::Length, 53, 0, 1, true},
    {u"REAL", nullptr, DT_NUMBER, Db2SizeRule::None, 0, 0, 1, true},
    {u"DOUBLE", nullptr, DT_NUMBER, Db2SizeRule::None, 0, 0, 1, true},
    {u"DOUBLE PRECISION", u"DOUBLE", DT_NUMBER, Db2SizeRule::None, 0, 0, 1, true},
    {u"DATE", nullptr, DT_DATETIME, Db2SizeRule::None, 0, 0, 1, true},
    {u"TIME", nullptr, DT_DATETIME, Db2SizeRule::None, 0, 0, 1, true},
    {u"TIMESTAMP", nullptr, DT_DATETIME, Db2SizeRule::None, 0, 0, 1, true},
};
// The answer for a name without a row: a keyable text with no length. IsKnownType recognises it by
// address, so it has to be handed on by reference, never as a copy.
constexpr Db2TypeRule DB2_OTHER_TYPE = {u"", nullptr, DT_TEXT, Db2SizeRule::None, 0, 0, 1, true};
// Large types of other products that a converted column may still name; no key takes them.
constexpr const char16_t* FOREIGN_LARGE_TYPES[] = {u"TEXT", u"NTEXT", u"IMAGE"};

// A join of VARCHARs longer than a VARCHAR becomes DB2's LONG VARCHAR, which holds only 32 700
// bytes, so a longer one starts with a CLOB; each constant stays within the longest one. DB2's
// CHR gives one character; two are counted for it, the width of Derby's stand-in function.
constexpr CZxLiteralRules::CTextForm TEXT_FORM = {u"'",
                                                  u"CHR(%d)",
                                                  u" || ",
                                                  u"CAST(",
                                                  u" AS CLOB(32672))",
                                                  CZxDB2Types::MAX_TEXT_CONSTANT_BYTES,
                                                  true,
                                                  2,
                                                  CZxDB2Types::MAX_TEXT_CONSTANT_BYTES};

// Prepares a name for comparison with ==, which FindRule does not need because IsTypeName ignores
// case and outer blanks itself.
CString NormalizeType(const CString& strType)
{
    CString strUpper(strType);
    strUpper.Trim();
    return strUpper.MakeUpper();
}

// Lets callers test one spelling per type: "BINARY LARGE OBJECT" and "BLOB" both come back as
// "BLOB".
CString CanonicalName(const Db2TypeRule& rule)
{
    return rule.pszStoredAs != nullptr ? rule.pszStoredAs : rule.pszName;
}

// Reads "H[H]<sep>MM[<sep>SS]" from nAt; the parts found, or 0 when it is no time.
int ReadTimeParts(const CString& strText, int nAt, int parts[3], int& nEnd)
{
    int nCount = 0;
    while (nCount < 3)
    {
        int nDigits = 0;
        int nValue = 0;
        while (nAt < strText.GetLength() && nDigits < 2 && strText[nAt] >= u'0' && strText[nAt] <= u'9')
        {
            nValue = nValue * 10 + (strText[nAt++] - u'0');
            ++nDigits;
        }
        // The first part may have one digit, the later ones need two: "9:05" gives 9 and 5, "9:5"
        // is refused. A separator with no digit after it is refused here too.
        if (nDigits == 0 || (nCount > 0 && nDigits != 2))
            return 0;
        parts[nCount++] = nValue;
        // Set before the separator is looked at, so after three parts it points at whatever
        // follows the seconds, such as ".5" or " PM", which the caller judges.
        nEnd = nAt;
        if (nAt >= strText.GetLength() || (strText[nAt] != u':' && strText[nAt] != u'.') || nCount == 3)
            break;
        ++nAt;
    }
    // An hour alone is no time; hour and minute are enough.
    return nCount >= 2 ? nCount : 0;
}
} // namespace

// Compares the whole name, so "varchar" finds its row but "VARCHAR(20)" gets the fallback. The
// reference is to a constant of static lifetime and stays valid.
const CZxDB2Types::CTypeRule& CZxDB2Types::FindRule(const CString& strType)
{
    const auto* pRule = std::ranges::find_if(
        DB2_TYPE_RULES, [&](const Db2TypeRule& rule) { return CZxLiteralRules::IsTypeName(strType.View(), rule.pszName); });
    return pRule != std::end(DB2_TYPE_RULES) ? *pRule : DB2_OTHER_TYPE;
}

BOOL CZxDB2Types::IsKnownType(const CString& strType)
{
    return &FindRule(strType) != &DB2_OTHER_TYPE;
}

DataTypes CZxDB2Types::GetDataType(const CString& strType)
{
    return FindRule(strType).nKind;
}

CString CZxDB2Types::CorrectSynonym(const CString& strType)
{
    const Db2TypeRule& rule = FindRule(strType);
    // Without a synonym the name returns exactly as given, blanks and case included; a caller that
    // compares it must normalize it first.
    return rule.pszStoredAs != nullptr ? CString(rule.pszStoredAs) : strType;
}

BOOL CZxDB2Types::HaveLength(const CString& strType)
{
    // True for decimals and DECFLOAT as well, since each rule but None takes something in
    // parentheses; an unknown type answers false.
    return FindRule(strType).nRule != Db2SizeRule::None;
}

BOOL CZxDB2Types::HaveScale(const CString& strType)
{
    return FindRule(strType).nRule == Db2SizeRule::Decimal;
}

long CZxDB2Types::GetDefaultLength(const CString& strType)
{
    // 0 means that the type has no default length, as with CHAR, or that its name is unknown.
    return FindRule(strType).nDefaultLength;
}

BOOL CZxDB2Types::CanBeKeyColumn(const CString& strType)
{
    // The foreign large types have no row, so FindRule would give them the keyable fallback; the
    // second test turns them down. It compares with ==, hence the normalized name.
    const CString strUpper = NormalizeType(strType);
    return FindRule(strUpper).bKeyable &&
           std::ranges::none_of(FOREIGN_LARGE_TYPES, [&](const char16_t* pszName) { return strUpper == pszName; });
}

CZxDB2Types::CKeyText CZxDB2Types::GetKeyText(const CString& strType, int nKeyColumns)
{
    const Db2TypeRule& rule = FindRule(strType);
    if (rule.pszKeyText == nullptr)
        return {};
    // The key's byte limit is split evenly among its columns, then each gives up the overhead of a
    // varying column. A count of 0 is taken as 1, which avoids a division by zero.
    const long nShare = MAX_INDEX_KEY_BYTES / std::max(nKeyColumns, 1) - VARYING_KEY_COLUMN_OVERHEAD;
    // The share is in bytes but the length is in the key type's units: for VARGRAPHIC it is
    // halved, rounding down.
    return {rule.pszKeyText, nShare / FindRule(rule.pszKeyText).nUnitBytes};
}

long CZxDB2Types::GetLargeObjectLength(const CString& strType, long nLength)
{
    const Db2TypeRule& rule = FindRule(strType);
    if (rule.nRule != Db2SizeRule::LargeObject)
        return nLength;
    // DBCLOB's length counts two-byte characters.
    const long nLargest = MAX_LOGGED_LOB_BYTES / rule.nUnitBytes;
    // A length that is zero, negative or above the limit becomes the limit itself, so a large
    // object never leaves here without a positive length.
    return nLength > 0 && nLength <= nLargest ? nLength : nLargest;
}

CString CZxDB2Types::BuildIdentity(long nStart, long nStep)
{
    CString strIdentity;
    // A start of 0 counts as unset only when the step is 0 too: (0, 0) gives 1 and 1, (0, 5) keeps
    // START WITH 0, and (7, 0) gives 7 and 1. The step is never written as 0.
    strIdentity.Format(u" NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH %ld, INCREMENT BY %ld)",
                       nStart == 0 && nStep == 0 ? 1L : nStart, nStep != 0 ? nStep : 1L);
    return strIdentity;
}

BOOL CZxDB2Types::ChangesNullability(const CZxSQLFieldInfo* pOld, const CZxSQLFieldInfo& changed)
{
    // An identity column is NOT NULL through BuildIdentity's own text, so no separate nullability
    // change is reported when either side is one. Otherwise a missing old column counts as a
    // change.
    if (changed.GetAutoIncrement() || (pOld != nullptr && pOld->GetAutoIncrement()))
        return FALSE;
    return pOld == nullptr || pOld->GetNULLable() != changed.GetNULLable();
}

CString CZxDB2Types::FormatCurrentMoment(const CString& strType)
{
    const CString strName = CanonicalName(FindRule(strType));
    if (strName == u"DATE")
        return u"CURRENT DATE";
    if (strName == u"TIME")
        return u"CURRENT TIME";
    // Also the answer for a type that is neither DATE nor TIME, unknown names included.
    return u"CURRENT TIMESTAMP";
}

CString CZxDB2Types::FormatDateTimeLiteral(const COleDateTime& date, const CString& strFraction,
                                           const CString& strType)
{
    const CString strName = CanonicalName(FindRule(strType));
    if (strName == u"DATE")
        return FormatString(date.Format(u"%Y-%m-%d"));
    if (strName == u"TIME")
        return FormatString(date.Format(u"%H:%M:%S"));
    CString strText = date.Format(u"%Y-%m-%d %H:%M:%S");
    // The fraction arrives without its point. DATE and TIME have returned by now, so they drop it.
    if (!strFraction.IsEmpty())
        strText += u"." + strFraction;
    return FormatString(strText);
}

// Gives "HH:MM:SS", or an empty string when the text is no time, which sends AppendDateTime on to
// the general parser.
CString CZxDB2Types::ReadTimeOfDay(const CString& strText)
{
    CString strTrimmed = strText;
    strTrimmed.Trim();
    // A date before the time ("1899-12-30 10:20:30") is skipped.
    const int nBlank = strTrimmed.Find(u' ');
    // A blank at index 10 has exactly the width of a date before it; in "10:20 PM" the blank is at
    // 5, so reading starts at 0.
    const int nStart = nBlank == 10 ? nBlank + 1 : 0;
    int parts[3] = {0, 0, 0};
    int nEnd = nStart;
    const int nCount = ReadTimeParts(strTrimmed, nStart, parts, nEnd);
    if (nCount == 0)
        return CString();
    // Whatever is left must turn out to be a fraction, AM or PM, or nothing. In "10:203" the
    // minutes stop after two digits and the stray "3" makes the text fail below.
    CString strRest = strTrimmed.Mid(nEnd);
    // Only a fraction after complete seconds may go.
    if (nCount == 3 && strRest.GetLength() > 1 && strRest[0] == u'.' &&
        strRest.Mid(1).SpanIncluding(u"0123456789") == strRest.Mid(1))
        strRest.Empty();
    strRest.Trim();
    // Noon and midnight are the special cases: "1:05 PM" becomes 13:05:00, "12:05 PM" stays
    // 12:05:00 and "12:05 AM" becomes 00:05:00.
    if (strRest.CompareNoCase(u"PM") == 0 && parts[0] >= 1 && parts[0] < 12)
        parts[0] += 12;
    else if (strRest.CompareNoCase(u"AM") == 0 && parts[0] == 12)
        parts[0] = 0;
    else if (!strRest.IsEmpty() && strRest.CompareNoCase(u"AM") != 0 && strRest.CompareNoCase(u"PM") != 0)
        return CString();
    if (parts[0] > 24 || parts[1] > 59 || parts[2] > 59)
        return CString();
    CString strTime;
    // Seconds that were not given are still 0 from the array's initial values.
    strTime.Format(u"%02d:%02d:%02d", parts[0], parts[1], parts[2]);
    return strTime;
}

CString CZxDB2Types::FormatString(const CString& strText)
{
    // Apostrophes are doubled and control characters leave the quotes: "it's" becomes 'it''s', and
    // "a" with a line feed becomes 'a' || CHR(10).
    return CZxLiteralRules::FormatText(strText, TEXT_FORM);
}

CString CZxDB2Types::FormatBinary(const BYTE* pBytes, int nLength, const CString& strType)
{
    std::u16string strResult;
    // The canonical name is tested so that a column declared as BINARY LARGE OBJECT gets the BLOB
    // casts too.
    AppendBinary(strResult, pBytes, nLength, CanonicalName(FindRule(strType)) == u"BLOB");
    return CString(std::move(strResult));
}

// Needs nLength to be 0 or more; with 0 the pointer is not read and may be null.
void CZxDB2Types::AppendBinary(std::u16string& strOut, const BYTE* pBytes, int nLength, bool bLargeObject)
{
    int nPos = 0;
    // The body runs once even for no bytes, so an empty value is written as X'' and stays distinct
    // from NULL.
    do
    {
        // One hex constant holds a limited number of bytes, so longer data becomes several joined
        // with ||.
        const int nPiece = std::min(nLength - nPos, MAX_HEX_CONSTANT_BYTES);
        if (nPos > 0)
            strOut += u" || ";
        if (bLargeObject)
            strOut += u"cast(";
        strOut += u"X'";
        CZxLiteralRules::AppendHexDigits(strOut, pBytes + nPos, nPiece);
        strOut += u'\'';
        if (bLargeObject)
        {
            char szLength[16] = {};
            // The cast's length is that of this piece, at least 1, because a BLOB length cannot be
            // 0: an empty value gives cast(X'' as BLOB (1)).
            const char* pEnd = std::to_chars(szLength, szLength + sizeof szLength, std::max(nPiece, 1)).ptr;
            strOut += u" as BLOB (";
            strOut.append(static_cast<const char*>(szLength), pEnd);
            strOut += u"))";
        }
        nPos += nPiece;
    } while (nPos < nLength);
}

CString CZxDB2Types::FormatValue(const CZxVariant& value, DataTypes nKind, const CString& strType, bool* pbWarning)
{
    std::u16string strResult;
    std::u16string strScratch;
    // For a single value; with many rows, resolve the column once and call AppendValue with a
    // scratch string kept between them.
    AppendValue(strResult, value, ResolveColumn(nKind, strType), strScratch, pbWarning);
    return CString(std::move(strResult));
}

CZxLiteralRules::CColumnForm CZxDB2Types::ResolveColumn(DataTypes nKind, const CString& strType)
{
    using ValueShape = CZxLiteralRules::ValueShape;
    const CString strName = CanonicalName(FindRule(strType));
    const ValueShape nShape = strName == u"BLOB"   ? ValueShape::LargeObject
                              : strName == u"DATE" ? ValueShape::Date
                              : strName == u"TIME" ? ValueShape::Time
                                                   : ValueShape::Plain;
    // The kind is the caller's and is not checked against the type's rule. The form holds a
    // pointer to the constant TEXT_FORM, so it may outlive this call.
    return {nKind, &TEXT_FORM, CZxLiteralRules::IsApproximateType(strType), nShape};
}

void CZxDB2Types::AppendValue(std::u16string& strOut, const CZxVariant& value, const CZxLiteralRules::CColumnForm& form,
                              std::u16string& strScratch, bool* pbWarning)
{
    if (value.IsNULL())
    {
        strOut += u"NULL";
        return;
    }
    if (form.nKind == DT_BINARY)
    {
        int nLength = 0;
        const BYTE* pBytes = value.GetBuffer(nLength);
        // A null buffer counts as empty whatever length was reported, so it is written as an empty
        // constant.
        AppendBinary(strOut, pBytes, pBytes != nullptr ? nLength : 0,
                     form.nShape == CZxLiteralRules::ValueShape::LargeObject);
        return;
    }
    // The view may point into strScratch or into the value, so neither may change while it is in
    // use, and strOut must be a different string from strScratch.
    const std::u16string_view text = CZxLiteralRules::TextView(value, strScratch);
    if (form.nKind == DT_DATETIME)
        AppendDateTime(strOut, text, form.nShape, pbWarning);
    else
        CZxLiteralRules::AppendScalar(strOut, text, form, MAX_DECIMAL_PRECISION, pbWarning);
}

void CZxDB2Types::AppendDateTime(std::u16string& strOut, std::u16string_view text, CZxLiteralRules::ValueShape nShape,
                                 bool* pbWarning)
{
    constexpr std::size_t DATE_LENGTH = 10;
    if (nShape == CZxLiteralRules::ValueShape::Time)
    {
        // A time that cannot be read here is not yet an error: it falls through to the parser at
        // the end.
        if (const CString strTime = ReadTimeOfDay(CString(text)); !strTime.IsEmpty())
        {
            CZxLiteralRules::AppendText(strOut, strTime.View(), TEXT_FORM);
            return;
        }
    }
    else if (int nYear = 0; CZxLiteralRules::IsIsoTimestamp(text, nYear))
    {
        // The readers' own form, every digit of its fraction kept: a date is its first part.
        CZxLiteralRules::AppendText(strOut, nShape == CZxLiteralRules::ValueShape::Date ? text.substr(0, DATE_LENGTH) : text,
                                    TEXT_FORM);
        return;
    }
    // Reached by texts that the quick forms above refused; this is the path that can raise the
    // warning.
    strOut += FormatParsedDateTime(CString(text), nShape, pbWarning).View();
}

CString CZxDB2Types::FormatParsedDateTime(const CString& strText, CZxLiteralRules::ValueShape nShape, bool* pbWarning)
{
    const CZxDateTimeParser parser(strText);
    if (!parser.m_bValid)
    {
        // The unreadable text is still written, quoted as it came, and the flag tells the caller
        // that DB2 may refuse it.
        if (pbWarning != nullptr)
            *pbWarning = true;
        return FormatString(strText);
    }
    const CString strTime = parser.GetHourText(2) + u":" + parser.GetMinuteText(2) + u":" + parser.GetSecondText(2);
    // Leaves before the date and the fraction are added, so a TIME column receives neither.
    if (nShape == CZxLiteralRules::ValueShape::Time)
        return FormatString(strTime);
    // A time alone stands on DB2's first day.
    const CString strDate = parser.m_nYear > 0 ? parser.GetYearText(4) + u"-" + parser.GetMonthText(2) + u"-" +
                                                     parser.GetDayText(2)
                                               : CString(u"0001-01-01");
    if (nShape == CZxLiteralRules::ValueShape::Date)
        return FormatString(strDate);
    // No point is added here, unlike in FormatDateTimeLiteral, where the fraction comes as bare
    // digits.
    return FormatString(strDate + u" " + strTime + parser.GetFraction(0));
}

BOOL CZxDB2Types::FitsIntegerType(const CString& strNumber, const CString& strType)
{
    // CorrectSynonym turns "int" into "INTEGER" but hands " smallint " back unchanged, so the name
    // is trimmed and raised before it is compared.
    CString strName = CorrectSynonym(strType);
    strName.Trim();
    strName.MakeUpper();
    // The ends as digits, so that a text past 64 bits compares without being read as a number.
    const char16_t* pszMax = strName == u"SMALLINT"  ? u"32767"
                             : strName == u"INTEGER" || strName == u"INT" ? u"2147483647"
                             : strName == u"BIGINT"  ? u"9223372036854775807"
                                                     : nullptr;
    // Types other than these integers have no range to break here.
    if (pszMax == nullptr)
        return TRUE;
    const bool bNegative = strNumber.GetLength() > 0 && strNumber[0] == u'-';
    std::u16string max(pszMax);
    if (bNegative)
        ++max.back();   // the negative end is one further: every maximum ends in 7
    const std::u16string digits(strNumber.Mid(bNegative ? 1 : 0).View());
    // With equal lengths, text order is number order; otherwise the shorter number is the smaller.
    // For SMALLINT "-32768" fits, as its end was raised to 32768, while "32768" does not. This
    // relies on plain digits without leading zeros or a plus sign.
    return digits.size() < max.size() || (digits.size() == max.size() && digits <= max);
}
