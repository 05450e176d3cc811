#pragma once
#include "CString.h"

// Reversible scrambling of secret session values (obfuscation, not protection). Each unit is
// XORed with a key from the Microsoft C runtime's rand() sequence seeded with the text length,
// so files scrambled by earlier versions of the program read back. Every call runs its own
// generator: no process-wide state is touched.
class CPmxScrambler
{
public:
    // Four upper-case hexadecimal digits per UTF-16 unit; the empty text stays empty.
    static CString Scramble(const CString& strText);
    // A trailing group of fewer than four digits is ignored; there is no check value, so a text
    // that was never scrambled gives meaningless units.
    static CString Unscramble(const CString& strText);

private:
    explicit CPmxScrambler(unsigned int nSeed) : m_nState(nSeed) {}

    int Rand();
    char16_t NextKey();
    static char16_t ParseGroup(const char16_t* pszGroup);

    unsigned int m_nState;
};
