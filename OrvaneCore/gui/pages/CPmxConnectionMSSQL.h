#pragma once
#include "CPmxConnection.h"
#include "CString.h"

class CZxMSSQLDatabaseConnectionInfo;

// The page of a live SQL Server database: server, port, login, database and schema, the way the
// client reaches the server and its TLS 1.2 box, with buttons that test the connection and list
// the databases (choosing one lists its schemas). The test opens what the run would open: the
// named database, or the server alone while no database is named. A source must show tables in
// its schema; a destination is created when missing. The SQL Azure page is the same design and
// derives from it, overriding only where the two differ.
class CPmxConnectionMSSQL : public CPmxConnection
{
public:
    enum
    {
        IDD = 1250,
        IDC_HOST = 1251,
        IDC_PORT = 1252,
        IDC_USER = 1253,
        IDC_PASSWORD = 1254,
        IDC_DATABASE = 1255,
        IDC_SCHEMA = 1256,
        IDC_TEST = 1257,
        IDC_LIST_DATABASES = 1258,
        IDC_CONNECTION_TYPE = 1259,
        IDC_INTEGRATED_LOGIN = 1260,
        IDC_ENCRYPT = 1261,
        IDC_TLS_1_2 = 2842,
    };

    CPmxConnectionMSSQL(int nSide, CPmxDialog* pParentStep);

    int GetDBType() override;
    BOOL CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors) override;
    void SetConnectionInfo(CZxDatabaseConnectionInfo* pInfo) override;
    CZxDatabaseConnectionInfo* CreateConnectionInfo() override;

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnSelChange(UINT nId) override;

protected:
    CPmxConnectionMSSQL(UINT nIDTemplate, int nSide, CPmxDialog* pParentStep);

    // Where the two live Microsoft pages differ.
    virtual CString GetDefaultHost() const;
    virtual CString GetDefaultUser() const;
    // A new, empty description of the page's kind.
    virtual CZxMSSQLDatabaseConnectionInfo* NewConnectionInfo() const;
    // The boxes only one of the pages shows: from a description, onto the controls, from the
    // controls, onto a description.
    virtual void LoadOptions(const CZxMSSQLDatabaseConnectionInfo& info);
    virtual void ShowOptions();
    virtual void ReadOptions();
    virtual void ApplyOptions(CZxMSSQLDatabaseConnectionInfo& info) const;

    int m_nTLS12 = 0;

private:
    void SetDefaults();
    void ShowData();
    // The schema list holds the shown schema only, until the schemas of a database are listed.
    void ShowSchemaList();
    void ReadData();
    // The read-only rules: the port only for TCP/IP, the login only without the integrated one.
    void ApplyReadOnly();
    // A description of the server only (no database, no schema), starting from the kept one.
    CZxMSSQLDatabaseConnectionInfo* CreateServerInfo();
    BOOL CheckSource(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors);
    BOOL CheckDestination(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors);
    void OnTestConnection();
    void OnListDatabases();
    void OnDatabaseChosen();
    void OnConnectionTypeChosen();

    CString m_strHost;
    CString m_strPort;
    CString m_strUser;
    CString m_strPassword;
    CString m_strDatabase;
    CString m_strSchema;
    CString m_strConnectionType;
    CString m_strCharSet;
    int m_nIntegratedLogin = 0;
};
