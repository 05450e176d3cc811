#pragma once
#include <vector>

#include "CAdoDiagnostic.h"
#include "CPlatformException.h"

// The one error type of the Ado layer. From a driver it carries every diagnostic record; its
// message is their texts, one per line, and its SQLSTATE and native code are the first
// record's (the error number is that native code). The layer's own errors (no current record,
// closed object, unknown item) carry ADO's numbers (AdoErrors) and ADO's texts.
// A connection string never goes into one.
class CAdoException : public CPlatformException
{
public:
    explicit CAdoException(std::vector<CAdoDiagnostic> records);
    CAdoException(int nNumber, const CString& strMessage);

    const CString& GetSqlState() const noexcept { return m_strSqlState; }
    long GetNativeError() const noexcept { return m_nNativeError; }
    const std::vector<CAdoDiagnostic>& GetRecords() const noexcept { return m_records; }

    // ADO's own errors, with its numbers and texts.
    static CAdoException NoCurrentRecord();
    static CAdoException ItemNotFound();
    static CAdoException ObjectClosed();

private:
    static CString JoinMessages(const std::vector<CAdoDiagnostic>& records);

    CString m_strSqlState;
    long m_nNativeError = 0;
    std::vector<CAdoDiagnostic> m_records;
};
