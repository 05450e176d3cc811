#pragma once
#include "CString.h"
#include "CZxDatabaseConnectionInfo.h"

class CZxMSSQLMessages;

// How to reach one SQL Server database: besides the base's database, user and password, the
// server's host and port, the way the client reaches it (TCP/IP, IPX/SPX, named pipe), the
// login kind (a SQL Server login or the integrated one), encryption and TLS 1.2, the character
// set of the client, the schema whose tables are read and written, and the side (source or
// destination) it describes. The SQL Azure description derives from it.
class CZxMSSQLDatabaseConnectionInfo : public CZxDatabaseConnectionInfo
{
public:
    static constexpr int DEFAULT_PORT = 1433;
    // GetAuthType: a SQL Server login with user and password, or the integrated login.
    static constexpr int AUTH_SQL_SERVER = 1;
    static constexpr int AUTH_INTEGRATED = 2;
    // GetEncryptType.
    static constexpr int ENCRYPT_ON = 1;
    static constexpr int ENCRYPT_OFF = 2;
    // GetConnectionType.
    static constexpr int CONNECTION_TCPIP = 1;
    static constexpr int CONNECTION_IPXSPX = 3;
    static constexpr int CONNECTION_PIPE = 4;
    // The name under which the ODBC driver is registered in odbcinst.ini unless the program
    // settings name another one.
    static constexpr const char16_t* DEFAULT_ODBC_DRIVER = u"ODBC Driver 18 for SQL Server";
    // The program settings' key that names the driver.
    static constexpr const char16_t* ODBC_DRIVER_SETTING = u"ODBC/MSSQLDriver";
    // The version of the change-capture triggers this library writes.
    static constexpr int TRIGGERS_VERSION = 1;

    // Port 1433, schema "dbo", character set "utf8", a SQL Server login, no encryption, no TLS
    // 1.2, TCP/IP, source side; host, user and password empty.
    CZxMSSQLDatabaseConnectionInfo();
    CZxMSSQLDatabaseConnectionInfo(const CZxMSSQLDatabaseConnectionInfo& other);
    CZxMSSQLDatabaseConnectionInfo& operator=(const CZxMSSQLDatabaseConnectionInfo& other);
    // The base part; the SQL Server members too when other is a description of the family.
    CZxMSSQLDatabaseConnectionInfo& operator=(const CZxDatabaseConnectionInfo& other) override;
    ~CZxMSSQLDatabaseConnectionInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    int IsFileWriter() const override;                      // FALSE
    int GetTriggersVersion() const override;                // TRIGGERS_VERSION
    CString GetDatabaseNameShort() const override;          // the database name
    // The multi-line text of message 104 of the family's library (empty while its texts are not
    // loaded); the password shows only as Yes or No.
    CString GetDatabaseConnectionInfo() const override;
    CZxDatabaseConnectionInfo* Clone() const override;
    // The base's "Common", then section "MSSQL" (made anew): "HostName", "HostPort", "Schema",
    // "CharSet", "AuthType", "EncryptType", "TLS12", "ConnectionType". The side belongs to one
    // run and is not saved.
    void Serialize(CZxSerializer* pSerializer) override;
    // The base's part, then section "MSSQL", which must exist; a missing value keeps the
    // construction default.
    void UnSerialize(CZxSerializer* pSerializer) override;

    CString GetHostName() const { return m_strHostName; }
    void SetHostName(const CString& strHostName) { m_strHostName = strHostName; }
    int GetHostPort() const { return m_nHostPort; }
    void SetHostPort(int nHostPort) { m_nHostPort = nHostPort; }
    CString GetCharSet() const { return m_strCharSet; }
    void SetCharSet(const CString& strCharSet) { m_strCharSet = strCharSet; }
    CString GetSchema() const { return m_strSchema; }
    void SetSchema(const CString& strSchema) { m_strSchema = strSchema; }
    int GetAuthType() const { return m_nAuthType; }
    void SetAuthType(int nAuthType) { m_nAuthType = nAuthType; }
    int GetEncryptType() const { return m_nEncryptType; }
    void SetEncryptType(int nEncryptType) { m_nEncryptType = nEncryptType; }
    bool GetTLS_1_2_Protocol() const { return m_bTLS12; }
    void SetTLS_1_2_Protocol(bool bTLS12) { m_bTLS12 = bTLS12; }
    int GetConnectionType() const { return m_nConnectionType; }
    void SetConnectionType(int nConnectionType) { m_nConnectionType = nConnectionType; }
    // The side the description stands for: 0 source, 1 destination.
    void ConnRole(int nRole) { m_nConnRole = nRole; }
    int GetConnRole() const { return m_nConnRole; }

    // The database the connection opens: the description's database.
    virtual CString GetConnectDatabase() const { return GetDatabaseName(); }
    // The ODBC connection string for the driver the settings name (CZxMSSQLConnectionString).
    // Never log it: it holds the password.
    CString GetOdbcConnectionString() const;
    // The ODBC driver name every description of the family uses, as the program settings give
    // it; the default until then. Safe to call from any thread.
    static void SetOdbcDriver(const CString& strDriver);
    static CString GetOdbcDriver();

protected:
    // The message module of the family's library.
    virtual const CZxMSSQLMessages& GetMessages() const;

private:
    void CopyMembers(const CZxMSSQLDatabaseConnectionInfo& other);

    CString m_strHostName;
    int m_nHostPort = DEFAULT_PORT;
    CString m_strCharSet = u"utf8";
    CString m_strSchema = u"dbo";
    int m_nAuthType = AUTH_SQL_SERVER;
    int m_nEncryptType = ENCRYPT_OFF;
    bool m_bTLS12 = false;
    int m_nConnectionType = CONNECTION_TCPIP;
    int m_nConnRole = 0;
};
