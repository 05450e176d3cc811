#pragma once
#include "CPmxConnection.h"
#include "CString.h"

// The page of a live DB2 database: host, port, user, password, database and schema, with buttons
// that test the connection and list the database's schemas. Its check connects, on either side.
class CPmxConnectionDB2 : public CPmxConnection
{
public:
    enum
    {
        IDD = 6396,
        IDC_HOST = 2885,
        IDC_PORT = 2886,
        IDC_USER = 2887,
        IDC_PASSWORD = 2888,
        IDC_DATABASE = 2889,
        IDC_TEST = 2891,
        IDC_SCHEMA = 2892,
        IDC_LIST_SCHEMAS = 2893,
        IDC_SCHEMA_LABEL = 2894,
    };

    CPmxConnectionDB2(int nSide, CPmxDialog* pParentStep);

    int GetDBType() override;
    BOOL CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors) override;
    void SetConnectionInfo(CZxDatabaseConnectionInfo* pInfo) override;
    CZxDatabaseConnectionInfo* CreateConnectionInfo() override;

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnEditChange(UINT nId) override;

private:
    void SetDefaults();
    // The members onto the controls, and the other way.
    void ShowData();
    void ReadData();
    // Schema listing and the test need a database name.
    void EnableDatabaseControls();
    void OnTestConnection();
    void OnListSchemas();

    CString m_strHost;
    CString m_strPort;
    CString m_strUser;
    CString m_strPassword;
    CString m_strDatabase;
    CString m_strSchema;
};
