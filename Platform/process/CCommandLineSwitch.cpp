/*
 * Finds a switch by its prefix among the arguments and extracts the value attached to it, quoted
 * or bare. Read goes through the whole list to insist on exactly one match, then ReadValue strips
 * the quotes and checks the rest. A missing switch or empty value throws kMissing; a repeated
 * switch or misplaced quote throws kMalformed. Quote builds the form that ReadValue undoes,
 * provided the value is not empty and CanCarry accepts it.
 */
#include "CCommandLineSwitch.h"

#include "CPlatformException.h"

namespace
{
constexpr char16_t kQuote = u'"';
} // namespace

BOOL CCommandLineSwitch::Opens(const CString& strArgument) const
{
    // Only the beginning is compared, so a switch whose name begins another's would match that
    // one's arguments too.
    return strArgument.View().starts_with(m_strSwitch.View());
}

BOOL CCommandLineSwitch::IsIn(const std::vector<CString>& arguments) const
{
    for (const CString& strArgument : arguments)
    {
        if (Opens(strArgument))
            return TRUE;
    }
    return FALSE;
}

CString CCommandLineSwitch::Read(const std::vector<CString>& arguments) const
{
    const CString* pFound = nullptr;
    for (const CString& strArgument : arguments)
    {
        if (!Opens(strArgument))
            continue;
        if (pFound != nullptr)
            throw CPlatformException(kMalformed, m_strSwitch + u" is given more than once.");
        pFound = &strArgument;
    }
    if (pFound == nullptr)
        throw CPlatformException(kMissing, m_strSwitch + u" is missing.");
    return ReadValue(*pFound);
}

CString CCommandLineSwitch::ReadValue(const CString& strArgument) const
{
    CString strValue = strArgument.Mid(m_strSwitch.GetLength());
    if (strValue.IsEmpty())
        throw CPlatformException(kMissing, u"Nothing follows " + m_strSwitch + u".");
    if (strValue[0] == kQuote)
    {
        // A lone quote is both the first and the last character, hence the test of the length.
        if (strValue.GetLength() < 2 || strValue[strValue.GetLength() - 1] != kQuote)
            throw CPlatformException(kMalformed, u"The double quote after " + m_strSwitch + u" is not closed at the end of "
                                                     + strArgument + u".");
        strValue = strValue.Mid(1, strValue.GetLength() - 2);
        if (strValue.IsEmpty())
            throw CPlatformException(kMissing, u"Nothing stands between the double quotes after " + m_strSwitch + u".");
    }
    // Checked after the outer quotes are gone, so this catches inner quotes and those in a bare
    // value such as a"b.
    if (!CanCarry(strValue))
        throw CPlatformException(kMalformed, u"The value of " + m_strSwitch + u" cannot hold a double quote (\"): "
                                                 + strValue);
    return strValue;
}

CString CCommandLineSwitch::Quote(const CString& strValue) const
{
    return m_strSwitch + kQuote + strValue + kQuote;
}

BOOL CCommandLineSwitch::CanCarry(const CString& strValue)
{
    return strValue.Find(kQuote) < 0;
}
