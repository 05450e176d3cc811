/*
 * Builds the platform layer's exception, with a UTF-8 copy of the message for what() to point
 * into.
 */
#include "CPlatformException.h"

#include <cerrno>
#include <cstring>

CPlatformException::CPlatformException(int nNumber, const CString& strMessage)
    : m_nNumber(nNumber), m_strMessage(strMessage), m_strUtf8(strMessage.ToUtf8())
{
}

CPlatformException CPlatformException::FromErrno(const CString& strWhat)
{
    // Read first: the string work below may change errno.
    const int nError = errno;
    CString strMessage(strWhat);
    strMessage += u": ";
    strMessage += CString(std::strerror(nError));
    return CPlatformException(nError, strMessage);
}
