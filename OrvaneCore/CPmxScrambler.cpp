#include "CPmxScrambler.h"

#include "CNumberText.h"

namespace
{
constexpr int kGroupLength = 4;
} // namespace

CString CPmxScrambler::Scramble(const CString& strText)
{
    CPmxScrambler generator(static_cast<unsigned int>(strText.GetLength()));
    CString strResult;
    for (const char16_t ch : strText.View())
        strResult.AppendFormat(u"%04X", static_cast<unsigned int>(static_cast<char16_t>(ch ^ generator.NextKey())));
    return strResult;
}

CString CPmxScrambler::Unscramble(const CString& strText)
{
    const int nUnits = strText.GetLength() / kGroupLength;
    CPmxScrambler generator(static_cast<unsigned int>(nUnits));
    CString strResult;
    for (int nUnit = 0; nUnit < nUnits; ++nUnit)
        strResult += static_cast<char16_t>(ParseGroup(strText.GetString() + nUnit * kGroupLength) ^ generator.NextKey());
    return strResult;
}

// The runtime's linear congruential generator (unsigned arithmetic wraps modulo 2^32).
int CPmxScrambler::Rand()
{
    m_nState = m_nState * 214013u + 2531011u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
}

// Scales rand() onto 0..65536; only the low 16 bits take part in the XOR.
char16_t CPmxScrambler::NextKey()
{
    return static_cast<char16_t>(Rand() * 65536 / 32767);
}

// Up to four hexadecimal digits; reading stops at the first other character.
char16_t CPmxScrambler::ParseGroup(const char16_t* pszGroup)
{
    unsigned int nValue = 0;
    for (int nIndex = 0; nIndex < kGroupLength; ++nIndex)
    {
        const int nDigit = CNumberText::HexDigitValue(pszGroup[nIndex]);
        if (nDigit < 0)
            break;
        nValue = nValue * 16 + static_cast<unsigned int>(nDigit);
    }
    return static_cast<char16_t>(nValue);
}
