#pragma once
#include "CZxMSSQLException.h"

// The exception of the live SQL Azure library: the SQL Server library's, so that a handler of
// either catches both.
class CZxMSSQLAzureException : public CZxMSSQLException
{
public:
    CZxMSSQLAzureException() = default;
    explicit CZxMSSQLAzureException(Error nError);
    explicit CZxMSSQLAzureException(const CString& strMessage, int nNumber = ERR_NONE);
    explicit CZxMSSQLAzureException(const CZxOdbcError& error);
    CZxMSSQLAzureException(const CZxMSSQLAzureException&) = default;
    CZxMSSQLAzureException& operator=(const CZxMSSQLAzureException&) = default;
    ~CZxMSSQLAzureException() override;
};
