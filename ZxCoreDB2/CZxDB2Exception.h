#pragma once
#include <utility>

#include "CAdoException.h"
#include "CPlatformException.h"
#include "CString.h"
#include "CZxException.h"

// The one exception of the DB2 library, thrown by value and caught as CZxException: a fixed
// English text or the driver's message, a code (0 unless a caller gives one) and a number that
// is always 0. Made from a driver's failure it keeps the driver's SQLSTATE and native code.
class CZxDB2Exception : public CZxException
{
public:
    CZxDB2Exception() = default;
    explicit CZxDB2Exception(const CString& strMessage, unsigned int nCode = 0);
    // The Ado failure's whole text (every diagnostic record), SQLSTATE and native code.
    explicit CZxDB2Exception(const CAdoException& error);
    CZxDB2Exception(const CZxDB2Exception&) = default;
    CZxDB2Exception& operator=(const CZxDB2Exception&) = default;
    ~CZxDB2Exception() override;

    int GetErrNumber() const override;
    int GetErrCode() const override;
    CString GetErrString() const override;
    CString GetErrMessage() const override;

    // Runs fnCall and rethrows a failure of the Ado layer or the platform (the driver's
    // diagnostics, a closed object, a value read as the wrong kind) as CZxDB2Exception with
    // that message, so that callers of the library see one exception type.
    template <class F>
    static decltype(auto) Translate(F&& fnCall)
    {
        try
        {
            return std::forward<F>(fnCall)();
        }
        catch (const CAdoException& e)
        {
            throw CZxDB2Exception(e);
        }
        catch (const CPlatformException& e)
        {
            throw CZxDB2Exception(e.GetErrMessage());
        }
    }

private:
    int m_nCode = 0;
    int m_nNumber = 0;
    CString m_strMessage;
};
