#pragma once
#include "CZxMSSQLDatabaseConnection.h"

// The live SQL Azure connection: the SQL Server connection, reading structures into the Azure
// classes and throwing the Azure exception.
class CZxMSSQLAzureDatabaseConnection : public CZxMSSQLDatabaseConnection
{
public:
    using CZxMSSQLDatabaseConnection::CZxMSSQLDatabaseConnection;

    const CZxMSSQLInfoFactory& GetInfoFactory() const override;
    [[noreturn]] void ThrowError(const CString& strMessage, int nNumber = 0) const override;
    [[noreturn]] void ThrowDriverError(const CZxOdbcError& error) const override;
};
