#pragma once
#include "CZxDumpException.h"

// The exception of the SQL Server script library, bound to its message module.
class CZxMSSQLDumpException : public CZxDumpException
{
public:
    // Unknown error (code -100).
    CZxMSSQLDumpException();
    // One of the library's codes.
    explicit CZxMSSQLDumpException(int nCode);
    // One of the library's codes with a detail (what it concerns).
    CZxMSSQLDumpException(int nCode, const CString& strDetail);
    // A file error with its cause and a detail (file name and the system's text).
    CZxMSSQLDumpException(FileCause nCause, const CString& strDetail);
    CZxMSSQLDumpException(const CZxMSSQLDumpException& other) = default;
    CZxMSSQLDumpException& operator=(const CZxMSSQLDumpException& other) = default;
    ~CZxMSSQLDumpException() override;
};
