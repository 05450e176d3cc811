#pragma once
#include "CZxMSSQLDatabaseConnectionInfo.h"

// How to reach one SQL Azure database: the SQL Server description, encrypted by default, with
// the Azure database name that the connection opens (set from the database name before each
// connection).
class CZxMSSQLAzureDatabaseConnectionInfo : public CZxMSSQLDatabaseConnectionInfo
{
public:
    // As the SQL Server description, but encrypted with TLS 1.2.
    CZxMSSQLAzureDatabaseConnectionInfo();
    CZxMSSQLAzureDatabaseConnectionInfo(const CZxMSSQLAzureDatabaseConnectionInfo& other);
    CZxMSSQLAzureDatabaseConnectionInfo& operator=(const CZxMSSQLAzureDatabaseConnectionInfo& other);
    // The family's members, and the Azure database name when other is an Azure description.
    CZxMSSQLAzureDatabaseConnectionInfo& operator=(const CZxDatabaseConnectionInfo& other) override;
    ~CZxMSSQLAzureDatabaseConnectionInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL_AZURE
    CZxDatabaseConnectionInfo* Clone() const override;

    // The Azure database name, or the database name while none is set.
    CString GetConnectDatabase() const override { return m_strDBName.IsEmpty() ? GetDatabaseName() : m_strDBName; }
    CString GetDBName() const { return m_strDBName; }
    void SetDBName(const CString& strDBName) { m_strDBName = strDBName; }

protected:
    const CZxMSSQLMessages& GetMessages() const override;

private:
    CString m_strDBName;
};
