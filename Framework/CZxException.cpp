#include "CZxException.h"

#include "CZxMessageBox.h"

CZxException::~CZxException() = default;

int CZxException::DoMessageBox(HWND hParent) const
{
    return CZxMessageBox::Show(hParent, GetErrMessage(), u"Error", MB_OK | MB_ICONERROR);
}

void CZxException::SetDriverDiagnostics(const CString& strSqlState, long nNativeError)
{
    m_strSqlState = strSqlState;
    m_nNativeError = nNativeError;
}

const char* CZxException::what() const noexcept
{
    if (!m_bWhatMade)
    {
        try
        {
            m_strWhat = GetErrMessage().ToUtf8();
        }
        catch (...)
        {
            // Out of memory, or a subclass whose message cannot be made: what() must not throw.
            return "CZxException";
        }
        m_bWhatMade = true;
    }
    return m_strWhat.c_str();
}
