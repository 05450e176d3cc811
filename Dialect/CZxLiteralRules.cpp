#include "CZxLiteralRules.h"

#include "CZxSqlText.h"
#include "CZxVariant.h"

CString CZxLiteralRules::TextOf(const CZxVariant& value)
{
    int nBytes = 0;
    const char* pText = value.GetString(CZxVariant::CHARSET_UTF16, &nBytes);
    if (pText == nullptr)
        return CString();
    return CString(reinterpret_cast<const char16_t*>(pText), nBytes / 2);
}

CString CZxLiteralRules::NumberText(const CString& strText)
{
    CString strNumber(strText);
    strNumber.Trim();
    if (strNumber.Find(u'.') < 0)
        strNumber.Replace(u',', u'.');
    return CZxSqlText::IsNumberText(strNumber) ? strNumber : CString();
}

CString CZxLiteralRules::BooleanText(const CString& strText)
{
    CString strWord(strText);
    strWord.Trim();
    if (strWord.CompareNoCase(u"true") == 0 || strWord.CompareNoCase(u"yes") == 0)
        return u"1";
    if (strWord.CompareNoCase(u"false") == 0 || strWord.CompareNoCase(u"no") == 0)
        return u"0";
    const CString strNumber = NumberText(strWord);
    if (strNumber.IsEmpty())
        return CString();
    // Any digit other than 0 before the exponent makes the number true.
    const int nExponent = strNumber.FindOneOf(u"eE");
    const CString strMantissa = nExponent >= 0 ? strNumber.Left(nExponent) : strNumber;
    return strMantissa.FindOneOf(u"123456789") >= 0 ? CString(u"1") : CString(u"0");
}

CString CZxLiteralRules::HexDigits(const BYTE* pBytes, int nLength)
{
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string strDigits;
    strDigits.reserve(static_cast<std::size_t>(nLength) * 2);
    for (int nPos = 0; nPos < nLength; ++nPos)
    {
        strDigits += kDigits[pBytes[nPos] >> 4];
        strDigits += kDigits[pBytes[nPos] & 0x0F];
    }
    return CString(std::move(strDigits));
}

bool CZxLiteralRules::IsControl(char16_t ch)
{
    return ch < u' ' && ch != u'\t';
}

CString CZxLiteralRules::FormatText(const CString& strText, const CTextForm& form)
{
    const std::u16string_view text = strText.View();
    std::u16string strResult;
    strResult.reserve(text.size() + 8);
    bool bQuoted = false;   // a quoted piece is open
    bool bAny = false;      // something was written
    for (const char16_t ch : text)
    {
        if (IsControl(ch))
        {
            if (bQuoted)
                strResult += u'\'';
            if (bAny)
                strResult += form.pszJoin;
            CString strChar;
            strChar.Format(form.pszCharFormat, static_cast<int>(ch));
            strResult += strChar.Str();
            bQuoted = false;
            bAny = true;
            continue;
        }
        if (!bQuoted)
        {
            if (bAny)
                strResult += form.pszJoin;
            strResult += form.pszOpen;
            bQuoted = true;
            bAny = true;
        }
        strResult += ch;
        if (ch == u'\'')
            strResult += ch;
    }
    if (bQuoted)
        strResult += u'\'';
    if (!bAny)
        strResult = std::u16string(form.pszOpen) + u"'";
    return CString(std::move(strResult));
}
