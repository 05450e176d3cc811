/*
 * Constructors that forward an error code, a message with its number, or a driver error unchanged
 * to the SQL Server exception.
 */
#include "CZxMSSQLAzureException.h"

CZxMSSQLAzureException::CZxMSSQLAzureException(Error nError) : CZxMSSQLException(nError)
{
}

CZxMSSQLAzureException::CZxMSSQLAzureException(const CString& strMessage, int nNumber)
    : CZxMSSQLException(strMessage, nNumber)
{
}

CZxMSSQLAzureException::CZxMSSQLAzureException(const CZxOdbcError& error) : CZxMSSQLException(error)
{
}

CZxMSSQLAzureException::~CZxMSSQLAzureException() = default;
