#pragma once
#include <new>
#include <utility>

#include "CAdoException.h"
#include "CPlatformException.h"
#include "CString.h"
#include "CZxOdbcException.h"

// A failure below a live backend as one value: the message, a number, and the driver's SQLSTATE
// and native code where the driver said it. Each backend makes its own exception from it, so
// that the two backends report a driver's failure alike and callers decide on the SQLSTATE.
class CZxOdbcError
{
public:
    explicit CZxOdbcError(const CString& strMessage, int nNumber = 0, const CString& strSqlState = CString(),
                          long nNativeError = 0);
    // Every diagnostic text, the SQLSTATE and the native code; the number is the Ado layer's.
    static CZxOdbcError FromAdo(const CAdoException& error);
    // The message and number; no SQLSTATE.
    static CZxOdbcError FromPlatform(const CPlatformException& error);

    const CString& GetMessage() const { return m_strMessage; }
    int GetNumber() const { return m_nNumber; }
    const CString& GetSqlState() const { return m_strSqlState; }
    long GetNativeError() const { return m_nNativeError; }

    // Runs fnCall and hands a failure of the Ado layer, the platform, the value rules or the
    // memory to fnThrow as one error; fnThrow throws the backend's own exception.
    template <class F, class T>
    static decltype(auto) Translate(F&& fnCall, T&& fnThrow)
    {
        try
        {
            return std::forward<F>(fnCall)();
        }
        catch (const CAdoException& e)
        {
            fnThrow(FromAdo(e));
        }
        catch (const CPlatformException& e)
        {
            fnThrow(FromPlatform(e));
        }
        catch (const CZxOdbcException& e)
        {
            fnThrow(CZxOdbcError(e.GetErrMessage()));
        }
        catch (const std::bad_alloc&)
        {
            fnThrow(CZxOdbcError(CZxOdbcException::OUT_OF_MEMORY));
        }
        // fnThrow never returns; a compiler that cannot see it is told so here.
        throw CZxOdbcException(u"A failure was not reported.");
    }

private:
    CString m_strMessage;
    int m_nNumber = 0;
    CString m_strSqlState;
    long m_nNativeError = 0;
};
