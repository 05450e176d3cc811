/*
 * Converts the message once here, so that what() can return text the exception itself owns.
 */
#include "CPmxFormException.h"

CPmxFormException::CPmxFormException(UINT nIDTemplate, const CString& strMessage)
    : m_nIDTemplate(nIDTemplate), m_strMessage(strMessage), m_strUtf8(strMessage.ToUtf8())
{
}
