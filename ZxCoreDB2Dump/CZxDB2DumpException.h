#pragma once
#include "CZxDumpException.h"

// The exception of the DB2 script library, bound to its message module.
class CZxDB2DumpException : public CZxDumpException
{
public:
    // Unknown error (code -100).
    CZxDB2DumpException();
    // One of the library's codes.
    explicit CZxDB2DumpException(int nCode);
    // One of the library's codes with a detail (what it concerns).
    CZxDB2DumpException(int nCode, const CString& strDetail);
    // A file error with its cause and a detail (file name and the system's text).
    CZxDB2DumpException(FileCause nCause, const CString& strDetail);
    CZxDB2DumpException(const CZxDB2DumpException& other) = default;
    CZxDB2DumpException& operator=(const CZxDB2DumpException& other) = default;
    ~CZxDB2DumpException() override;
};
