#pragma once
#include <memory>

#include "CAdoException.h"

// Owns one ODBC handle (environment, connection or statement) and frees it when the last owner
// lets go. Each handle keeps its parent alive, so a statement never outlives its connection nor
// a connection its environment, whatever order their owners are destroyed in. A connection
// handle marked connected disconnects before it is freed.
class CAdoOdbcHandle
{
public:
    // nHandleType is SQL_HANDLE_ENV (no parent), SQL_HANDLE_DBC or SQL_HANDLE_STMT.
    CAdoOdbcHandle(short nHandleType, std::shared_ptr<CAdoOdbcHandle> pParent);
    ~CAdoOdbcHandle();
    CAdoOdbcHandle(const CAdoOdbcHandle&) = delete;
    CAdoOdbcHandle& operator=(const CAdoOdbcHandle&) = delete;

    void* Get() const { return m_hHandle; }
    void SetConnected() { m_bConnected = TRUE; }

    // Throws the handle's diagnostics when nReturn (an SQLRETURN) is a failure.
    void Check(short nReturn, const char16_t* pszCall) const;
    // The handle's diagnostic records as an exception; they must be read before the next call
    // on the handle replaces them. Without a record the message names the failed call.
    CAdoException Diagnose(short nReturn, const char16_t* pszCall) const;
    // Steps a statement handle through the results still pending after the first one and throws
    // the first failure among them: in a batch, or behind a trigger's row count, a failing
    // statement is reported only there, and skipping it would pass the failure as success.
    void CheckMoreResults() const;

private:
    std::shared_ptr<CAdoOdbcHandle> m_pParent;
    short m_nHandleType;
    void* m_hHandle = nullptr;
    BOOL m_bConnected = FALSE;
};
