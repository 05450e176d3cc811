/*
 * Converts between a row's key columns and the flat element text that stands for them in the
 * history. Build goes through Element to EncodeName and EscapeText; Parse takes one element at a
 * time with ReadElement, which calls DecodeName and UnescapeText. Readers report malformed text by
 * returning false. An empty list builds an empty text, which Parse refuses.
 */
#include "CZxKeyFragment.h"

namespace
{
bool IsAsciiLetter(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

bool IsAsciiDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

int HexValue(char16_t ch)
{
    if (IsAsciiDigit(ch))
        return ch - u'0';
    // Lower-case hex digits give -1, so DecodeName refuses them; 'C' gives 12.
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

// Writes four digits from the highest nibble down: "_" is 0x005F, so it becomes "_005F".
void AppendUnit(CString& strEncoded, char16_t ch)
{
    const char16_t* pszDigits = u"0123456789ABCDEF";
    strEncoded += u'_';
    for (int nShift = 12; nShift >= 0; nShift -= 4)
        strEncoded += pszDigits[(ch >> nShift) & 0xF];
}

// One table serves both directions, so escaping and unescaping cannot drift apart.
struct CEntity
{
    char16_t ch;
    const char16_t* pszText;
};

const CEntity kEntities[] = {{u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}};

// The element at nPos: its decoded name and value, nPos moved past its end tag.
bool ReadElement(const CString& strText, int& nPos, CZxKeyFragment::CPart& part)
{
    if (strText[nPos] != u'<')
        return false;
    int nNameEnd = strText.Find(u'>', nPos + 1);
    if (nNameEnd < 0)
        return false;
    CString strEncoded = strText.Mid(nPos + 1, nNameEnd - nPos - 1);
    // Escaped values hold no "<", so the first one after the name must open the end tag.
    int nValueEnd = strText.Find(u'<', nNameEnd + 1);
    if (nValueEnd < 0)
        return false;
    CString strEndTag = u"</" + strEncoded + u">";
    if (strText.Mid(nValueEnd, strEndTag.GetLength()) != strEndTag)
        return false;
    if (!CZxKeyFragment::DecodeName(strEncoded, part.first)
        || !CZxKeyFragment::UnescapeText(strText.Mid(nNameEnd + 1, nValueEnd - nNameEnd - 1), part.second))
        return false;
    // In "<id>7</id>" the name ends at 3 and the value at 5; the five-character end tag moves nPos
    // to 10.
    nPos = nValueEnd + strEndTag.GetLength();
    return true;
}
}

bool CZxKeyFragment::IsLongKeyMark(const CString& strText)
{
    const CString strMark(LONG_KEY_MARK);
    return strText.Left(strMark.GetLength()) == strMark;
}

CString CZxKeyFragment::EncodeName(const CString& strName)
{
    CString strEncoded;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        char16_t ch = strName[i];
        // A digit is kept only after the first position: "1st" becomes "_0031st", while "a1" stays
        // as it is.
        if (IsAsciiLetter(ch) || (i > 0 && IsAsciiDigit(ch)))
            strEncoded += ch;
        else
            AppendUnit(strEncoded, ch);
    }
    return strEncoded;
}

bool CZxKeyFragment::DecodeName(const CString& strEncoded, CString& strName)
{
    strName.Empty();
    for (int i = 0; i < strEncoded.GetLength(); ++i)
    {
        char16_t ch = strEncoded[i];
        if (IsAsciiLetter(ch) || (i > 0 && IsAsciiDigit(ch)))
        {
            strName += ch;
            continue;
        }
        // Four digits must follow the mark: "_005F" passes with 4 < 5, and "_005" is refused with
        // 4 >= 4.
        if (ch != u'_' || i + 4 >= strEncoded.GetLength())
            return false;
        unsigned nUnit = 0;
        for (int j = 1; j <= 4; ++j)
        {
            int nDigit = HexValue(strEncoded[i + j]);
            if (nDigit < 0)
                return false;
            nUnit = nUnit * 16 + static_cast<unsigned>(nDigit);
        }
        strName += static_cast<char16_t>(nUnit);
        // Skips the four digits; the loop's own step then leaves the last one behind.
        i += 4;
    }
    // An empty name is refused, so "<></>" is no valid element.
    return !strName.IsEmpty();
}

CString CZxKeyFragment::EscapeText(const CString& strValue)
{
    CString strText;
    for (int i = 0; i < strValue.GetLength(); ++i)
    {
        char16_t ch = strValue[i];
        const CEntity* pEntity = nullptr;
        for (const CEntity& entity : kEntities)
            if (entity.ch == ch)
                pEntity = &entity;
        if (pEntity)
            strText += pEntity->pszText;
        else
            strText += ch;
    }
    return strText;
}

bool CZxKeyFragment::UnescapeText(const CString& strText, CString& strValue)
{
    strValue.Empty();
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        char16_t ch = strText[i];
        if (ch == u'<')
            return false;
        if (ch != u'&')
        {
            strValue += ch;
            continue;
        }
        const CEntity* pEntity = nullptr;
        for (const CEntity& entity : kEntities)
            if (strText.Mid(i, CString(entity.pszText).GetLength()) == entity.pszText)
                pEntity = &entity;
        if (!pEntity)
            return false;
        strValue += pEntity->ch;
        // For "&amp;" this adds 4 and the loop adds 1, so the decoded "&" is not read again as the
        // start of an entity.
        i += CString(pEntity->pszText).GetLength() - 1;
    }
    return true;
}

CString CZxKeyFragment::Element(const CString& strName, const CString& strValue)
{
    CString strEncoded = EncodeName(strName);
    return u"<" + strEncoded + u">" + EscapeText(strValue) + u"</" + strEncoded + u">";
}

CString CZxKeyFragment::Build(const CParts& parts)
{
    CString strFragment;
    for (const CPart& part : parts)
        strFragment += Element(part.first, part.second);
    return strFragment;
}

bool CZxKeyFragment::Parse(const CString& strFragment, CParts& parts)
{
    parts.clear();
    int nPos = 0;
    while (nPos < strFragment.GetLength())
    {
        CPart part;
        if (!ReadElement(strFragment, nPos, part))
        {
            // Drops the elements already read, so a caller never sees part of a key.
            parts.clear();
            return false;
        }
        parts.push_back(part);
    }
    return !parts.empty();
}
