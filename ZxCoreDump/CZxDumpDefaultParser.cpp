/*
 * Reduces a default from a source catalog to a plain value by the column's kind. Parse picks the
 * path: text, numbers and dates each have their own check, and these strip enclosing parentheses
 * and quotes before judging what is left. The functions keep no state between calls. The value is
 * meaningful only when the result is TRUE, since a failed date leaves it empty while a failed
 * number leaves it untouched.
 */
#include "CZxDumpDefaultParser.h"


#include "COleDateTime.h"
#include "CZxDumpText.h"
#include "CZxSqlText.h"

namespace
{
// Pairs a spelling to search for with the neutral form stored for it, so the underscore and the
// space spelling end up alike.
struct CMomentName
{
    const char16_t* pszName;     // upper case, as searched for
    const char16_t* pszForm;
};

// Longer names first: "CURRENT TIMESTAMP" also contains "CURRENT TIME".
constexpr CMomentName kMomentNames[] = {
    {u"GETDATE", CZxDumpDefaultParser::NOW_GETDATE},
    {u"CURRENT_TIMESTAMP", CZxDumpDefaultParser::NOW_TIMESTAMP},
    {u"CURRENT TIMESTAMP", CZxDumpDefaultParser::NOW_TIMESTAMP},
    {u"CURRENT_DATE", CZxDumpDefaultParser::NOW_DATE},
    {u"CURRENT DATE", CZxDumpDefaultParser::NOW_DATE},
    {u"CURRENT_TIME", CZxDumpDefaultParser::NOW_TIME},
    {u"CURRENT TIME", CZxDumpDefaultParser::NOW_TIME},
};
} // namespace

BOOL CZxDumpDefaultParser::Parse(DataTypes nKind, const CString& strCatalog, CString& strValue)
{
    switch (nKind)
    {
    case DT_BINARY:
        return FALSE;
    case DT_TEXT:
        return ParseText(strCatalog, strValue);
    case DT_NUMBER:
    case DT_BOOLEAN:
        return ParseNumber(nKind, strCatalog, strValue);
    case DT_DATETIME:
        return ParseDateTime(strCatalog, strValue);
    }
    // A kind without a case above keeps its catalog text unchanged, parentheses and quotes
    // included.
    strValue = strCatalog;
    return TRUE;
}

CString CZxDumpDefaultParser::FindCurrentMoment(const CString& strText)
{
    CString strUpper(strText);
    strUpper.MakeUpper();
    for (const CMomentName& name : kMomentNames)
    {
        // A match anywhere in the text counts and the first table entry wins, so "(getdate())"
        // gives "getdate()".
        if (strUpper.Find(name.pszName) >= 0)
            return name.pszForm;
    }
    return CString();
}

CString CZxDumpDefaultParser::ToReadableDateTime(const CString& strText)
{
    std::vector<CString> groups;
    CString strSeparators;
    if (!SplitDigitGroups(strText, groups, strSeparators))
        return strText;
    const auto time = [&](int nFirst) {
        // Reads three groups from nFirst on. The separator checks below guarantee them: five
        // separators mean six groups, so time(3) ends at the last one.
        return groups[nFirst] + u":" + groups[nFirst + 1] + u":" + groups[nFirst + 2];
    };
    const CString strDate = groups.size() >= 3 ? groups[0] + u"-" + groups[1] + u"-" + groups[2] : CString();
    // A sixth separator must be a point. "2001-02-03-10.11.12.123456" has the separators "---..."
    // and becomes "2001-02-03 10:11:12", its seventh group left out.
    const bool bFraction = strSeparators.GetLength() == 6 && strSeparators[5] == u'.';
    if (strSeparators.Left(5) == u"---.." && (strSeparators.GetLength() == 5 || bFraction))
        return strDate + u" " + time(3);
    const bool bIsoTime = strSeparators.Left(5) == u"-- ::" || strSeparators.Left(5) == u"--T::";
    if (bIsoTime && (strSeparators.GetLength() == 5 || bFraction))
        return strDate + u" " + time(3);
    // Two points alone are a time: "10.11.12" becomes "10:11:12".
    if (strSeparators == u"..")
        return time(0);
    return strText;
}

// Appends to both outputs, so the caller must pass them empty.
BOOL CZxDumpDefaultParser::SplitDigitGroups(const CString& strText, std::vector<CString>& groups,
                                            CString& strSeparators)
{
    int nPos = 0;
    while (nPos < strText.GetLength())
    {
        const int nStart = nPos;
        while (nPos < strText.GetLength() && strText[nPos] >= u'0' && strText[nPos] <= u'9')
            ++nPos;
        // No digit here means a leading or doubled separator.
        if (nPos == nStart)
            return FALSE;
        groups.push_back(strText.Mid(nStart, nPos - nStart));
        if (nPos < strText.GetLength())
            strSeparators += strText[nPos++];
    }
    // A trailing separator fails here: "10.11." gives two groups and two separators, where three
    // groups would be needed.
    return !groups.empty() && static_cast<int>(groups.size()) == strSeparators.GetLength() + 1;
}

BOOL CZxDumpDefaultParser::ParseText(const CString& strCatalog, CString& strValue)
{
    // A literal is taken whole first: its text may itself hold "GPS" and " AS '".
    CString strText(strCatalog);
    const BOOL bEnclosed = CZxDumpText::StripEnclosingParentheses(strText);
    if (CZxDumpText::ParseQuotedLiteral(strText, strValue))
        return TRUE;
    // This form is searched for in the full catalog text, not in the stripped copy.
    if (ParseGpsForm(strCatalog, strValue))
        return TRUE;
    // Inside parentheses a catalog holds an expression unless it holds a literal.
    if (bEnclosed)
        return FALSE;
    // Bare text outside parentheses is taken as the value itself.
    strValue = strCatalog;
    return TRUE;
}

BOOL CZxDumpDefaultParser::ParseNumber(DataTypes nKind, const CString& strCatalog, CString& strValue)
{
    CString strText = Unquote(strCatalog);
    strText.Trim();
    // A decimal comma becomes a point, so "1,5" is checked and kept as "1.5".
    strText.Replace(u',', u'.');
    if (nKind == DT_BOOLEAN && strText.CompareNoCase(u"TRUE") == 0)
        strText = u"1";
    else if (nKind == DT_BOOLEAN && strText.CompareNoCase(u"FALSE") == 0)
        strText = u"0";
    if (!CZxSqlText::IsNumberText(strText))
        return FALSE;
    strValue = strText;
    return TRUE;
}

BOOL CZxDumpDefaultParser::ParseDateTime(const CString& strCatalog, CString& strValue)
{
    strValue = FindCurrentMoment(strCatalog);
    if (!strValue.IsEmpty())
        return TRUE;
    CString strText = Unquote(strCatalog);
    strText.Trim();
    COleDateTime date;
    if (!date.ParseDateTime(ToReadableDateTime(strText)))
        return FALSE;
    // Parsing only proves that the text is a date. The original spelling is kept, so whoever
    // formats it later must convert it again with ToReadableDateTime.
    strValue = strText;
    return TRUE;
}

BOOL CZxDumpDefaultParser::ParseGpsForm(const CString& strCatalog, CString& strValue)
{
    const int nGps = strCatalog.Find(u"GPS");
    const int nAs = strCatalog.Find(u" AS '", nGps < 0 ? 0 : nGps);
    const int nLastQuote = strCatalog.ReverseFind(u'\'');
    // The opening quote stands at nAs + 4, so the last quote must lie beyond it. In "GPS AS 'ab'"
    // nAs is 3, the quotes are at 7 and 10, and the two characters from 8 on are the value.
    if (nGps < 0 || nAs < 0 || nLastQuote <= nAs + 4)
        return FALSE;
    const int nStart = nAs + 5;
    strValue = strCatalog.Mid(nStart, nLastQuote - nStart);
    return TRUE;
}

CString CZxDumpDefaultParser::Unquote(const CString& strText)
{
    CString strInner(strText);
    CZxDumpText::StripEnclosingParentheses(strInner);
    CString strValue;
    // Text that is no literal still comes back without its enclosing parentheses.
    return CZxDumpText::ParseQuotedLiteral(strInner, strValue) ? strValue : strInner;
}
