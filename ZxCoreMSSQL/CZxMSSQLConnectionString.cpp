#include "CZxMSSQLConnectionString.h"

#include "CZxMSSQLDatabaseConnectionInfo.h"

CZxMSSQLConnectionString::DriverFamily CZxMSSQLConnectionString::GetFamily(const CString& strDriver)
{
    CString strName = strDriver;
    strName.MakeLower();
    if (strName.Find(u"freetds") >= 0 || strName.Find(u"tdsodbc") >= 0)
        return FAMILY_FREETDS;
    if (strName.Find(u"odbc driver") >= 0 && strName.Find(u"sql server") >= 0)
        return FAMILY_MICROSOFT;
    return FAMILY_GENERIC;
}

CString CZxMSSQLConnectionString::BraceValue(const CString& strValue)
{
    CString strInner = strValue;
    strInner.Replace(u"}", u"}}");
    return u"{" + strInner + u"}";
}

BOOL CZxMSSQLConnectionString::NeedsBraces(const CString& strValue)
{
    if (strValue.FindOneOf(u";{}=") >= 0)
        return TRUE;
    CString strTrimmed = strValue;
    strTrimmed.Trim();
    return strTrimmed.GetLength() != strValue.GetLength();
}

CString CZxMSSQLConnectionString::GetDatabaseFile(const CString& strDriver, const CString& strDatabase)
{
    if (GetFamily(strDriver) != FAMILY_GENERIC || strDatabase.IsEmpty() || strDatabase == u":memory:")
        return CString();
    CString strPath = strDatabase;
    if (strPath.Left(5).CompareNoCase(u"file:") == 0)
    {
        strPath = strPath.Mid(5);
        const int nQuery = strPath.Find(u'?');
        if (nQuery >= 0)
            strPath = strPath.Left(nQuery);
    }
    if (IsSqliteDriver(strDriver) || strPath.Find(u'/') >= 0)
        return strPath;
    return CString();
}

BOOL CZxMSSQLConnectionString::IsSqliteDriver(const CString& strDriver)
{
    CString strName = strDriver;
    strName.MakeLower();
    return strName.Find(u"sqlite") >= 0;
}

BOOL CZxMSSQLConnectionString::IsPostgresDriver(const CString& strDriver)
{
    CString strName = strDriver;
    strName.MakeLower();
    return strName.Find(u"postgres") >= 0 || strName.Find(u"psqlodbc") >= 0;
}

CString CZxMSSQLConnectionString::ConnectDatabase(const CZxMSSQLDatabaseConnectionInfo& info,
                                                  const CString& strDriver)
{
    const CString strDatabase = info.GetConnectDatabase();
    if (strDatabase.IsEmpty() && GetFamily(strDriver) == FAMILY_GENERIC && IsSqliteDriver(strDriver))
        return u":memory:";
    return strDatabase;
}

CZxOdbcTarget CZxMSSQLConnectionString::Target(const CZxMSSQLDatabaseConnectionInfo& info, const CString& strDriver)
{
    return CZxOdbcTarget(strDriver, info.GetHostName(), info.GetHostPort(), ConnectDatabase(info, strDriver),
                         CZxMSSQLDatabaseConnectionInfo::ODBC_DRIVER_SETTING);
}

void CZxMSSQLConnectionString::Append(CString& strText, DriverFamily nFamily, const char16_t* pszKey,
                                      const CString& strValue)
{
    strText += pszKey;
    strText += u'=';
    strText += nFamily != FAMILY_GENERIC || NeedsBraces(strValue) ? BraceValue(strValue) : strValue;
    strText += u';';
}

void CZxMSSQLConnectionString::AppendLogin(CString& strText, const CZxMSSQLDatabaseConnectionInfo& info,
                                           DriverFamily nFamily)
{
    if (nFamily != FAMILY_GENERIC && info.GetAuthType() == CZxMSSQLDatabaseConnectionInfo::AUTH_INTEGRATED)
    {
        // The integrated login is Kerberos here; the drivers take it under this key.
        Append(strText, nFamily, u"Trusted_Connection", u"Yes");
        return;
    }
    if (!info.GetUserName().IsEmpty())
        Append(strText, nFamily, u"UID", info.GetUserName());
    if (!info.GetUserPass().IsEmpty())
        Append(strText, nFamily, u"PWD", info.GetUserPass());
}

CString CZxMSSQLConnectionString::Build(const CZxMSSQLDatabaseConnectionInfo& info, const CString& strDriver)
{
    const DriverFamily nFamily = GetFamily(strDriver);
    const bool bEncrypt = info.GetEncryptType() == CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON;
    CString strPort;
    strPort.Format(u"%d", info.GetHostPort());
    CString strText;
    Append(strText, nFamily, u"Driver", strDriver);
    switch (nFamily)
    {
    case FAMILY_MICROSOFT:
        // "tcp:host,port" is the driver's one form of an address with a port.
        Append(strText, nFamily, u"Server", u"tcp:" + info.GetHostName() + u"," + strPort);
        break;
    case FAMILY_FREETDS:
    case FAMILY_GENERIC:
        if (!info.GetHostName().IsEmpty())
        {
            Append(strText, nFamily, u"Server", info.GetHostName());
            Append(strText, nFamily, u"Port", strPort);
        }
        break;
    }
    const CString strDatabase = ConnectDatabase(info, strDriver);
    if (!strDatabase.IsEmpty())
        Append(strText, nFamily, u"Database", strDatabase);
    AppendLogin(strText, info, nFamily);
    if (nFamily == FAMILY_MICROSOFT)
    {
        // Driver 18 encrypts by default; an unencrypted description says so explicitly. TLS 1.2
        // is the least the driver negotiates, so the flag needs no key of its own.
        Append(strText, nFamily, u"Encrypt", bEncrypt ? u"Yes" : u"No");
    }
    else if (nFamily == FAMILY_FREETDS)
    {
        // TDS 7.4 is the newest protocol FreeTDS speaks; UTF-8 keeps every character.
        Append(strText, nFamily, u"TDS_Version", u"7.4");
        Append(strText, nFamily, u"ClientCharset", u"UTF-8");
        Append(strText, nFamily, u"Encryption", bEncrypt || info.GetTLS_1_2_Protocol() ? u"require" : u"off");
    }
    else if (IsSqliteDriver(strDriver))
    {
        // Without its step mode SQLite's driver builds a query's whole result in memory when it
        // runs it: the memory of a table's read would grow with the table. With it, a query
        // without parameters run in autocommit mode fetches its rows one by one with
        // sqlite3_step; any other statement runs as before. Other statements on the same
        // connection may run between its rows; but switching the connection's autocommit off
        // (an ODBC transaction, which this road never begins) ends an unfinished query as if its
        // rows were all read, and until its last row the query holds the file's shared lock,
        // so that a write from another connection waits for it.
        Append(strText, nFamily, u"StepAPI", u"1");
        // A missing file is refused by name before the driver is asked; this keeps the driver
        // from making one even so.
        Append(strText, nFamily, u"NoCreat", u"1");
    }
    else if (IsPostgresDriver(strDriver))
    {
        // Without its cursor mode PostgreSQL's driver reads a query's whole result into memory
        // when it runs it, as SQLite's does. With it, a SELECT becomes a server cursor read
        // Fetch rows at a time. In autocommit mode (this road's) the driver keeps the cursor
        // open across other statements on the same connection: they still commit as they run,
        // and one that fails ends neither the cursor nor the statements after it (psqlODBC
        // 13, checked against PostgreSQL 15). Only forward fetching is left, all this road
        // does; SQLRowCount of a SELECT gives -1, which this road never asks. A thousand rows a
        // fetch keeps a round trip's cost small beside its rows' and the memory that of a page.
        Append(strText, nFamily, u"UseDeclareFetch", u"1");
        Append(strText, nFamily, u"Fetch", u"1000");
    }
    return strText;
}
