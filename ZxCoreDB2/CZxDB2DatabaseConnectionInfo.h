#pragma once
#include "CString.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxOdbcTarget.h"

// How to reach one DB2 database: besides the base's database, user and password, the server's
// host and port, the schema whose tables are read and written, and the name of the client copy
// (the engine's factory gives "quiltra"). It builds two connection strings: the provider string
// shown to the user and the ODBC string the connection opens with.
class CZxDB2DatabaseConnectionInfo : public CZxDatabaseConnectionInfo
{
public:
    static constexpr int DEFAULT_PORT = 50000;
    // The name under which IBM's Data Server Driver for ODBC and CLI is registered in
    // odbcinst.ini unless the program settings name another one.
    static constexpr const char16_t* DEFAULT_ODBC_DRIVER = u"IBM DB2 ODBC DRIVER";
    // The program settings' key that names the driver.
    static constexpr const char16_t* ODBC_DRIVER_SETTING = u"ODBC/DB2Driver";

    // User "db2admin", port 50000, empty host and schema.
    explicit CZxDB2DatabaseConnectionInfo(const CString& strClientCopyName);
    CZxDB2DatabaseConnectionInfo(const CZxDB2DatabaseConnectionInfo& other);
    CZxDB2DatabaseConnectionInfo& operator=(const CZxDB2DatabaseConnectionInfo& other);
    // The base part; the DB2 members too when other is a DB2 description.
    CZxDB2DatabaseConnectionInfo& operator=(const CZxDatabaseConnectionInfo& other) override;
    ~CZxDB2DatabaseConnectionInfo() override;

    DBTypes GetDBType() const override;                     // DB_DB2
    int IsFileWriter() const override;                      // FALSE
    CString GetDatabaseNameShort() const override;          // the database name
    // The multi-line text of message 104 (empty while the library's texts are not loaded);
    // the password shows only as Yes or No, the schema as entered.
    CString GetDatabaseConnectionInfo() const override;
    CZxDatabaseConnectionInfo* Clone() const override;
    // The base's "Common", then section "DB2" (made anew): "HostName", "HostPort", "Schema".
    void Serialize(CZxSerializer* pSerializer) override;
    // The base's part, then section "DB2", which must exist; missing values give an empty host
    // and schema and port 0.
    void UnSerialize(CZxSerializer* pSerializer) override;

    CString GetHostName() const { return m_strHostName; }
    void SetHostName(const CString& strHostName) { m_strHostName = strHostName; }
    int GetHostPort() const { return m_nHostPort; }
    void SetHostPort(int nHostPort) { m_nHostPort = nHostPort; }   // checked when connecting
    CString GetClientCopyName() const { return m_strClientCopyName; }
    // With bCheck nonzero an empty schema throws "Name of schema can`t be empty.". Otherwise
    // the stored schema is turned to upper case in place and returned.
    CString GetSchema(int bCheck);
    // Stored as given, until the next GetSchema.
    void SetSchema(const CString& strSchema) { m_strSchema = strSchema; }
    // The provider string, after checking database, user, host and port in this order. User
    // and password are not part of it.
    CString GetConnectionString();
    // The ODBC string for IBM's driver: driver, database, host, port, protocol, user, password
    // and current schema (unqualified index and key names resolve against it), after the same
    // checks. Values holding ";", "{" or "}" are put in braces. Never log it: it holds the
    // password.
    CString GetOdbcConnectionString();
    // What that string reaches (driver, host and port, database), to be told when it fails.
    CZxOdbcTarget GetOdbcTarget() const;
    CString GetCharSet() const { return CString(); }
    void SetCharSet(const CString&) {}

    // The ODBC driver name every description uses, as the program settings give it; the
    // default until then. Safe to call from any thread.
    static void SetOdbcDriver(const CString& strDriver);
    static CString GetOdbcDriver();

private:
    // Throws the first failing check of the connection parameters.
    void CheckParameters() const;
    // "key=value;" with the value in braces where it must be.
    static void AppendOdbcItem(CString& strText, const char16_t* pszKey, const CString& strValue);
    void CopyMembers(const CZxDB2DatabaseConnectionInfo& other);

    CString m_strSchema;
    CString m_strHostName;
    int m_nHostPort = DEFAULT_PORT;
    CString m_strClientCopyName;
};
