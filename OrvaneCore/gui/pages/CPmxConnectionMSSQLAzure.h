#pragma once
#include "CPmxConnectionMSSQL.h"

// The page of a SQL Azure database: the SQL Server page with no default server or login, an
// encryption box and TLS 1.2 on by default.
class CPmxConnectionMSSQLAzure : public CPmxConnectionMSSQL
{
public:
    enum
    {
        IDD = 6407,
    };

    CPmxConnectionMSSQLAzure(int nSide, CPmxDialog* pParentStep);

    int GetDBType() override;

protected:
    CString GetDefaultHost() const override;
    CString GetDefaultUser() const override;
    CZxMSSQLDatabaseConnectionInfo* NewConnectionInfo() const override;
    void LoadOptions(const CZxMSSQLDatabaseConnectionInfo& info) override;
    void ShowOptions() override;
    void ReadOptions() override;
    void ApplyOptions(CZxMSSQLDatabaseConnectionInfo& info) const override;

private:
    int m_nEncrypt = 1;
};
