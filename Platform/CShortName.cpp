/*
 * Shortens names to a limit by keeping the whole characters that fit and appending a join text and
 * a hash of the full name. Fit uses CountUnitsThatFit both to test the name and to cut it, so one
 * rule for sizes and surrogate pairs governs both.
 */
#include "CShortName.h"

#include <cstdint>

namespace
{
bool IsPairAt(const CString& strText, int nIndex)
{
    const char16_t ch = strText[nIndex];
    return ch >= 0xD800 && ch <= 0xDBFF && nIndex + 1 < strText.GetLength() && strText[nIndex + 1] >= 0xDC00 &&
           strText[nIndex + 1] <= 0xDFFF;
}

std::size_t SizeOf(char16_t ch, bool bPair, CShortName::Measure nMeasure)
{
    if (nMeasure == CShortName::Measure::Utf16Units)
        return bPair ? 2 : 1;
    // A pair is one code point above U+FFFF, four bytes in UTF-8.
    return bPair ? 4 : ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3;
}
} // namespace

CString CShortName::Hash(const CString& strText)
{
    std::uint32_t nHash = 2166136261u;
    for (const unsigned char ch : strText.ToUtf8())
        nHash = (nHash ^ ch) * 16777619u;
    CString strHash;
    strHash.Format(u"%08X", nHash);
    return strHash;
}

int CShortName::CountUnitsThatFit(const CString& strText, std::size_t nMax, Measure nMeasure)
{
    std::size_t nSize = 0;
    int nUnits = 0;
    while (nUnits < strText.GetLength())
    {
        const bool bPair = IsPairAt(strText, nUnits);
        const std::size_t nCharSize = SizeOf(strText[nUnits], bPair, nMeasure);
        if (nSize + nCharSize > nMax)
            break;
        nSize += nCharSize;
        nUnits += bPair ? 2 : 1;
    }
    return nUnits;
}

CString CShortName::Fit(const CString& strName, std::size_t nMax, Measure nMeasure, const CString& strJoin)
{
    if (CountUnitsThatFit(strName, nMax, nMeasure) == strName.GetLength())
        return strName;
    const CString strTail = strJoin + Hash(strName);
    const std::size_t nTail = nMeasure == Measure::Utf8Bytes ? strTail.ToUtf8().size()
                                                            : static_cast<std::size_t>(strTail.GetLength());
    // A limit of 20 with a one-letter ASCII join leaves 20 - 9 = 11 for the start. The comparison
    // keeps the unsigned subtraction from wrapping.
    return strName.Left(CountUnitsThatFit(strName, nMax > nTail ? nMax - nTail : 0, nMeasure)) + strTail;
}
