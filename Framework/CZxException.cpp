/*
 * Sorts a failure into the class callers act on and supplies its text. A subclass records the
 * driver's SQLSTATE, from which the class is worked out on demand. The message box and what() both
 * draw on the subclass's GetErrMessage().
 */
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

CZxException::ErrorClass CZxException::GetErrorClass() const noexcept
{
    return m_bOutputFailed ? ErrorClass::OutputFailed : ClassOfSqlState(m_strSqlState);
}

CZxException::ErrorClass CZxException::ClassOfSqlState(const CString& strSqlState) noexcept
{
    // Keeps the two-character prefix test off the empty state of an error that isn't the driver's.
    if (strSqlState.GetLength() != 5)
        return ErrorClass::Other;
    const auto isClass = [&](const char16_t* pszClass)
    { return strSqlState.GetAt(0) == pszClass[0] && strSqlState.GetAt(1) == pszClass[1]; };
    // Only class 08 matches by prefix: 40003 counts as lost, while 40001 falls through to Other.
    if (isClass(u"08") || strSqlState == u"HYT00" || strSqlState == u"HYT01" || strSqlState == u"40003" ||
        strSqlState == u"57P01")
        return ErrorClass::ConnectionLost;
    if (isClass(u"22") || isClass(u"23"))
        return ErrorClass::RowRefused;
    return ErrorClass::Other;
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
        // Set only once the text is stored, so a failed attempt is repeated on the next call.
        m_bWhatMade = true;
    }
    return m_strWhat.c_str();
}
