/*
 * Builds the sentence that explains a refused view: for UNREADABLE the construct follows a colon,
 * for the other number it stands inside a sentence saying it cannot be converted.
 */
#include "CZxViewReadError.h"

CZxViewReadError::CZxViewReadError(ErrorNumber nNumber, const CString& strConstruct)
    : m_nNumber(nNumber), m_strConstruct(strConstruct)
{
}

int CZxViewReadError::GetErrNumber() const
{
    return m_nNumber;
}

int CZxViewReadError::GetErrCode() const
{
    return 0;
}

CString CZxViewReadError::GetErrString() const
{
    return GetErrMessage();
}

CString CZxViewReadError::GetErrMessage() const
{
    if (m_nNumber == UNREADABLE)
        return u"The view's definition cannot be read: " + m_strConstruct + u".";
    return u"The view's definition holds " + m_strConstruct + u", which cannot be converted.";
}
