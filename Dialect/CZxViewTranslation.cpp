/*
 * Looks up how functions and types of one SQL product are written in another, and answers
 * questions about type names. Function and type lookups scan the rule rows in order and take the
 * first that fits, so a missing row shows as null or an empty string. Type texts are first split
 * into a base name and a size pattern, which are matched separately. Fill then puts arguments or
 * sizes into the chosen form. Nothing here keeps state between calls.
 */
#include "CZxViewTranslation.h"

#include "CZxDB2Types.h"
#include "CZxMSSQLTypes.h"
#include "query/SelectItem.h"

namespace
{
// A type as the reader keeps it, cut into its base name and its sizes' pattern and values.
struct CTypeParts
{
    // Upper case, because rows and literals are compared with it exactly.
    CString strBase;
    // Also "?" for empty parentheses or more than two sizes; no type row has that pattern, so such
    // a type finds no translation.
    CString strSizes;   // "", "n", "n,n" or "MAX"
    std::vector<CString> sizes;
};

CTypeParts SplitType(const CString& strType)
{
    CTypeParts parts;
    parts.strBase = CZxViewTranslation::BaseName(strType).MakeUpper();
    const int nOpen = strType.Find(u'(');
    if (nOpen < 0)
        return parts;
    // Relies on the closing parenthesis being the last character: for DECIMAL(10,2) the length is
    // 13 and nOpen is 7, so 4 characters are taken, "10,2".
    CString strInner = strType.Mid(nOpen + 1, strType.GetLength() - nOpen - 2);
    int nStart = 0;
    for (CString strSize = strInner.Tokenize(u",", nStart); nStart >= 0; strSize = strInner.Tokenize(u",", nStart))
        parts.sizes.push_back(strSize.Trim());
    if (parts.sizes.size() == 1 && parts.sizes[0].CompareNoCase(u"MAX") == 0)
        parts.strSizes = u"MAX";
    else
        parts.strSizes = parts.sizes.size() == 1 ? u"n" : parts.sizes.size() == 2 ? u"n,n" : u"?";
    return parts;
}

// Returns -1 for an empty text, a character other than a digit, or a number too large.
int ToNumber(const CString& strText)
{
    int nNumber = 0;
    for (int nChar = 0; nChar < strText.GetLength(); ++nChar)
    {
        const char16_t ch = strText[nChar];
        // The limit is tested before multiplying, so the largest result is 1000000009, which still
        // fits an int.
        if (ch < u'0' || ch > u'9' || nNumber > 100000000)
            return -1;
        nNumber = nNumber * 10 + (ch - u'0');
    }
    return strText.IsEmpty() ? -1 : nNumber;
}
} // namespace

const CZxViewTranslation::CFunctionRule* CZxViewTranslation::FindFunction(int nFrom, int nTo, const CString& strName,
                                                                          int nArgs, const CString& strKey)
{
    for (const CFunctionRule& rule : FunctionRules())
    {
        if (rule.nFrom != nFrom || rule.nTo != nTo || strName.CompareNoCase(rule.pszName) != 0)
            continue;
        if (nArgs < rule.nMinArgs || nArgs > rule.nMaxArgs)
            continue;
        // An empty row key accepts whatever strKey holds; otherwise case is ignored, so day finds
        // the DAY row.
        if (*rule.pszKey != u'\0' && strKey.CompareNoCase(rule.pszKey) != 0)
            continue;
        // Points into the static rule list, so the caller must not delete it.
        return &rule;
    }
    return nullptr;
}

bool CZxViewTranslation::TakesKey(int nFrom, int nTo, const CString& strName)
{
    for (const CFunctionRule& rule : FunctionRules())
    {
        if (rule.nFrom == nFrom && rule.nTo == nTo && strName.CompareNoCase(rule.pszName) == 0 && *rule.pszKey != u'\0')
            return true;
    }
    return false;
}

CString CZxViewTranslation::Fill(const char16_t* pszForm, const std::vector<CString>& arguments)
{
    CString strResult;
    for (const char16_t* p = pszForm; *p != u'\0'; ++p)
    {
        // A % that starts no placeholder is copied as it stands: "(%1 % %2)" with a and b gives
        // "(a % b)". Only the form is scanned, so a % inside an argument is never expanded.
        if (*p != u'%' || (p[1] != u'*' && (p[1] < u'1' || p[1] > u'9')))
        {
            strResult += *p;
            continue;
        }
        ++p;
        if (*p == u'*')
        {
            for (std::size_t nArg = 0; nArg < arguments.size(); ++nArg)
                strResult += (nArg > 0 ? CString(u", ") : CString()) + arguments[nArg];
            continue;
        }
        const std::size_t nIndex = static_cast<std::size_t>(*p - u'1');
        // A placeholder without an argument adds nothing.
        if (nIndex < arguments.size())
            strResult += arguments[nIndex];
    }
    return strResult;
}

CString CZxViewTranslation::TranslateType(int nFrom, int nTo, const CString& strType)
{
    const CTypeParts parts = SplitType(strType);
    for (const CTypeRule& rule : TypeRules())
    {
        // NVARCHAR(20) from SQL Server to DB2 matches the row with pattern "n", and its form
        // becomes VARGRAPHIC(20).
        if (rule.nFrom == nFrom && rule.nTo == nTo && parts.strBase == rule.pszName && parts.strSizes == rule.pszSizes)
            return Fill(rule.pszForm, parts.sizes);
    }
    return CString();
}

bool CZxViewTranslation::HoldsText(const CString& strType, int nLength)
{
    const CTypeParts parts = SplitType(strType);
    const bool bVarying = parts.strBase == u"VARCHAR" || parts.strBase == u"NVARCHAR";
    const bool bFixed = parts.strBase == u"CHAR" || parts.strBase == u"NCHAR";
    if (!bVarying && !bFixed)
        return false;
    // -1 marks a size that is not one plain number; it fails both comparisons below for any real
    // length.
    const int nHeld = parts.strSizes.IsEmpty() ? 30 : parts.strSizes == u"n" ? ToNumber(parts.sizes[0]) : -1;
    // Must be answered before the comparison, since MAX leaves nHeld at -1.
    if (parts.strSizes == u"MAX")
        return bVarying;
    // For a text of 10 characters VARCHAR(19) will do, but CHAR(19) would pad it and is refused.
    return bVarying ? nHeld >= nLength : nHeld == nLength;
}

bool CZxViewTranslation::SortsNullsLow(int nOrigin)
{
    return nOrigin != SelectItem::ORIGIN_DB2;
}

CString CZxViewTranslation::BaseName(const CString& strType)
{
    const int nOpen = strType.Find(u'(');
    // Keeps the case as given; the trim removes the blank left by "DECIMAL (10)".
    CString strBase = nOpen < 0 ? strType : strType.Left(nOpen);
    return strBase.Trim();
}

bool CZxViewTranslation::IsMomentType(int nOrigin, const CString& strType)
{
    const CString strBase = BaseName(strType);
    switch (nOrigin)
    {
    case SelectItem::ORIGIN_MSSQL:
        // The name is checked first, so GetDataType is asked only about types the product's table
        // knows.
        return CZxMSSQLTypes::IsKnownType(strBase) && CZxMSSQLTypes::GetDataType(strBase) == DT_DATETIME;
    case SelectItem::ORIGIN_DB2:
        return CZxDB2Types::IsKnownType(strBase) && CZxDB2Types::GetDataType(strBase) == DT_DATETIME;
    default:
        // SQLite keeps moments as texts or numbers, and the model names no moment type.
        return false;
    }
}

bool CZxViewTranslation::IsKnownType(int nOrigin, const CString& strBaseName)
{
    switch (nOrigin)
    {
    case SelectItem::ORIGIN_MSSQL:
        return CZxMSSQLTypes::IsKnownType(strBaseName) != FALSE;
    case SelectItem::ORIGIN_DB2:
        return CZxDB2Types::IsKnownType(strBaseName) != FALSE;
    case SelectItem::ORIGIN_SQLITE:
        for (const char16_t* pszType : {u"INTEGER", u"INT", u"REAL", u"TEXT", u"BLOB"})
        {
            if (strBaseName.CompareNoCase(pszType) == 0)
                return true;
        }
        return false;
    default:
        return false;
    }
}
