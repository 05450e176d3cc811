/*
 * Ties an ODBC handle's life to an object and turns failing return codes into exceptions. The
 * constructor allocates beneath the parent's handle, and the destructor undoes that before the
 * reference to the parent is dropped. Check and CheckMoreResults leave the reading of diagnostics
 * to Diagnose.
 */
#include "CAdoOdbcHandle.h"

#include <vector>

#include "AdoOdbcApi.h"
#include "CAdoOdbcText.h"

CAdoOdbcHandle::CAdoOdbcHandle(short nHandleType, std::shared_ptr<CAdoOdbcHandle> pParent)
    : m_pParent(std::move(pParent)), m_nHandleType(nHandleType)
{
    SQLHANDLE hHandle = SQL_NULL_HANDLE;
    const SQLRETURN nReturn = SQLAllocHandle(nHandleType, m_pParent ? m_pParent->m_hHandle : SQL_NULL_HANDLE, &hHandle);
    if (!SQL_SUCCEEDED(nReturn))
    {
        // A failed allocation leaves its diagnostics on the parent.
        if (m_pParent)
        {
            throw m_pParent->Diagnose(nReturn, u"SQLAllocHandle");
        }
        throw CAdoException(0, u"The ODBC driver manager cannot allocate an environment.");
    }
    // Reached only on success: when the constructor throws, the destructor does not run, so no
    // null handle is ever freed.
    m_hHandle = hHandle;
}

CAdoOdbcHandle::~CAdoOdbcHandle()
{
    // ODBC refuses to free a connection handle that is still connected.
    if (m_bConnected)
    {
        SQLDisconnect(m_hHandle);
    }
    SQLFreeHandle(m_nHandleType, m_hHandle);
}

void CAdoOdbcHandle::Check(short nReturn, const char16_t* pszCall) const
{
    // SQL_SUCCESS_WITH_INFO passes as success. SQL_NO_DATA does not, so callers that expect it
    // test for it before calling here.
    if (!SQL_SUCCEEDED(nReturn))
    {
        throw Diagnose(nReturn, pszCall);
    }
}

void CAdoOdbcHandle::CheckMoreResults() const
{
    // Each step discards what is left of the current result, so rows still wanted must be read
    // first.
    for (SQLRETURN nReturn = SQLMoreResults(m_hHandle); nReturn != SQL_NO_DATA; nReturn = SQLMoreResults(m_hHandle))
    {
        Check(nReturn, u"SQLMoreResults");
    }
}

CAdoException CAdoOdbcHandle::Diagnose(short nReturn, const char16_t* pszCall) const
{
    std::vector<CAdoDiagnostic> records;
    std::vector<SQLWCHAR> message(512);
    // Diagnostic records are numbered from 1; the first number without a record ends the loop.
    for (SQLSMALLINT nRecord = 1;; ++nRecord)
    {
        SQLWCHAR szState[6] = {};
        SQLINTEGER nNative = 0;
        SQLSMALLINT nLength = 0;
        SQLRETURN nDiag = SQLGetDiagRecW(m_nHandleType, m_hHandle, nRecord, szState, &nNative, message.data(),
                                         static_cast<SQLSMALLINT>(message.size()), &nLength);
        // The reported length leaves out the terminator. A text of 512 characters does not fit 512
        // units, so the buffer grows to 513 and the same record is read again; reading does not
        // consume it.
        if (nDiag == SQL_SUCCESS_WITH_INFO && nLength >= static_cast<SQLSMALLINT>(message.size()))
        {
            message.resize(nLength + 1);
            nDiag = SQLGetDiagRecW(m_nHandleType, m_hHandle, nRecord, szState, &nNative, message.data(),
                                   static_cast<SQLSMALLINT>(message.size()), &nLength);
        }
        if (!SQL_SUCCEEDED(nDiag))
        {
            break;
        }
        records.emplace_back(CAdoOdbcText::FromTerminated(szState, 6), static_cast<long>(nNative),
                             CAdoOdbcText::FromTerminated(message.data(), message.size()));
    }
    // The exception thus carries at least one record, even when the driver left none.
    if (records.empty())
    {
        CString strMessage;
        strMessage.Format(u"%s failed without a diagnostic record (return code %d).", pszCall, static_cast<int>(nReturn));
        records.emplace_back(CString(), 0L, strMessage);
    }
    return CAdoException(std::move(records));
}
