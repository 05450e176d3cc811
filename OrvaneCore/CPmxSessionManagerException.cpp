/*
 * Resolves the message text once, at construction, and keeps a UTF-8 copy for what(); m_strMessage
 * must stay declared before m_strUtf8, which is built from it.
 */
#include "CPmxSessionManagerException.h"

#include "OrvaneMessages.h"

CPmxSessionManagerException::CPmxSessionManagerException(int nId, const CString& strArgument)
    : m_nId(nId), m_strMessage(FormatMessage(nId, strArgument)), m_strUtf8(m_strMessage.ToUtf8())
{
}

CString CPmxSessionManagerException::FormatMessage(int nId, const CString& strArgument)
{
    CString strMessage;
    strMessage.Format(OrvaneMessages::LoadString(nId), strArgument);
    return strMessage;
}
