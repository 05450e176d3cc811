/*
 * Opens a database through an ODBC driver, SQL Server's or another's, and answers catalog, count
 * and database requests over it. Create has to come first: it keeps a clone of the description and
 * reads the server's name, quote character and schema support, on which the later quoting and
 * catalog calls rest. The handler given to m_odbc turns driver errors into CZxMSSQLException.
 * GetDatabaseInfo builds a tree of tables, and of views when asked for more than tables, which
 * this object owns until the next such call or Close.
 */
#include "CZxMSSQLDatabaseConnection.h"

#include <filesystem>
#include <system_error>

#include "CZxMSSQLConnectionString.h"
#include "CZxOdbcConnectFailure.h"
#include "CZxFilterInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseInfo.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLHistoryStore.h"
#include "CZxMSSQLInfoFactory.h"
#include "CZxMSSQLSqliteLibrary.h"
#include "CZxMSSQLTableInfo.h"
#include "CZxMSSQLTableReader.h"
#include "CZxMSSQLTypes.h"
#include "CZxMSSQLViewCatalog.h"
#include "CZxSqlText.h"

namespace
{
// Goes with the calls to m_odbc that need an open connection and is thrown directly where
// m_pConnectionInfo is null, so both cases fail with one text.
const char16_t kNotEstablished[] = u"Connection is not established.";
// The table the opening asks the catalog about; that no database holds it does not matter.
const char16_t kProbeTable[] = u"orvane_connection_probe";
} // namespace

CZxMSSQLDatabaseConnection::CZxMSSQLDatabaseConnection() : CZxMSSQLDatabaseConnection(nullptr)
{
}

// The handler captures this: a copied or moved object would carry one still bound to the old
// address.
CZxMSSQLDatabaseConnection::CZxMSSQLDatabaseConnection(CZxMSSQLAdoConnectionFactory fnFactory)
    : m_odbc(std::move(fnFactory), [this](const CZxOdbcError& error) { ThrowDriverError(error); })
{
}

// A call from a destructor reaches this class's own Close, so a derived class has to release what
// it adds in its own destructor.
CZxMSSQLDatabaseConnection::~CZxMSSQLDatabaseConnection()
{
    Close();
}

void CZxMSSQLDatabaseConnection::ThrowError(const CString& strMessage, int nNumber) const
{
    throw CZxMSSQLException(strMessage, nNumber);
}

// Leaves by throwing, so code after a failed driver call does not run and needs no result check.
void CZxMSSQLDatabaseConnection::ThrowDriverError(const CZxOdbcError& error) const
{
    throw CZxMSSQLException(error);
}

void CZxMSSQLDatabaseConnection::Create(CZxDatabaseConnectionInfo* pInfo)
{
    // The old connection goes before the argument is checked: even a refused description leaves
    // the object closed.
    Close();
    // The cast gives null for a null pointer as well as for another family's description, so one
    // check refuses both.
    auto* pFamilyInfo = dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pInfo);
    if (pFamilyInfo == nullptr)
        ThrowError(u"Invalid argument.");
    RequireDatabaseFile(*pFamilyInfo);
    // Decided by the configured driver's name, as the server's own name is known only after
    // ReadServerInfo. Prepare has to come before Open brings the driver in.
    if (CZxMSSQLConnectionString::IsSqliteDriver(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver()))
        CZxMSSQLSqliteLibrary::Prepare();
    m_odbc.Open(pFamilyInfo->GetOdbcConnectionString(),
                CZxMSSQLConnectionString::Target(*pFamilyInfo, CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver()));
    // Set before the next steps because GetSchema, which the readability check calls, throws
    // without it. Being a clone, it leaves the caller free to change or delete pInfo.
    m_pConnectionInfo.reset(static_cast<CZxMSSQLDatabaseConnectionInfo*>(pFamilyInfo->Clone()));
    ReadServerInfo();
    RequireReadableDatabase();
    if (IsSQLite())
        LimitSqlitePageCache();
}

// SQLite takes a negative cache_size as KiB, not pages: -256 is 256 KiB, an eighth of the default.
// The setting belongs to the connection and is not stored in the file, so it is made at each
// opening.
void CZxMSSQLDatabaseConnection::LimitSqlitePageCache()
{
    // A copy reads each page once, so SQLite's default cache of 2 MiB per connection holds pages
    // never read again; with a connection per worker it was most of their memory. A page not
    // held here comes again from the system's file cache.
    ExecuteSQL(u"PRAGMA cache_size = -256");
}

void CZxMSSQLDatabaseConnection::RequireDatabaseFile(const CZxMSSQLDatabaseConnectionInfo& info) const
{
    const CString strDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
    const CString strFile = CZxMSSQLConnectionString::GetDatabaseFile(strDriver, info.GetConnectDatabase());
    std::error_code error;
    // An empty path means the driver opens no file, as for a server or an in-memory database, and
    // nothing is checked. With an error code exists does not throw; a path it cannot examine gives
    // false.
    if (strFile.IsEmpty() || std::filesystem::exists(std::filesystem::path(strFile.ToUtf8()), error))
        return;
    CString strMessage;
    strMessage.Format(u"The database file \"%s\" does not exist.", strFile.GetString());
    ThrowError(CZxOdbcConnectFailure::Failed(CZxMSSQLConnectionString::Target(info, strDriver), strMessage));
}

// SQLite opens a file without reading it, so one that is no database is noticed only at the first
// query. Asking for the columns of a table forces that read here; an empty answer passes, since
// only an error counts.
void CZxMSSQLDatabaseConnection::RequireReadableDatabase()
{
    IAdoConnection& connection = m_odbc.Require(kNotEstablished);
    const CString strSchema = GetSchema();
    const CString strDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
    const CString strDatabase = m_pConnectionInfo->GetConnectDatabase();
    const CString strFile = CZxMSSQLConnectionString::GetDatabaseFile(strDriver, strDatabase);
    const CZxOdbcTarget target = CZxMSSQLConnectionString::Target(*m_pConnectionInfo, strDriver);
    CZxOdbcError::Translate(
        [&] { connection.OpenCatalog(ADO_CATALOG_COLUMNS, strSchema, kProbeTable); },
        [&](const CZxOdbcError& error) {
            CString strAnswer = (strFile.IsEmpty() ? u"The database \"" + strDatabase : u"The database file \"" + strFile) +
                                u"\" answers no query: " + error.GetMessage();
            if (!error.GetSqlState().IsEmpty())
                strAnswer += u" (SQLSTATE " + error.GetSqlState() + u")";
            const CString strMessage = CZxOdbcConnectFailure::Failed(target, strAnswer);
            // The target and the message are built before this, since Close releases the
            // description they come from. The new error carries the longer message but keeps the
            // number, SQLSTATE and native code of the first.
            Close();
            ThrowDriverError(CZxOdbcError(strMessage, error.GetNumber(), error.GetSqlState(), error.GetNativeError()));
        });
}

void CZxMSSQLDatabaseConnection::ReadServerInfo()
{
    IAdoConnection& connection = m_odbc.Require(kNotEstablished);
    Guard([&] {
        m_strDBMSName = connection.GetInfo(ADO_INFO_DBMS_NAME);
        m_strDBMSVersion = connection.GetInfo(ADO_INFO_DBMS_VERSION);
        m_strQuote = connection.GetInfo(ADO_INFO_IDENTIFIER_QUOTE);
        // A usage of 0 means the server takes no schema in its statements; GetSchema then gives an
        // empty one and names are written without a prefix.
        m_bSchemas = connection.GetInfo(ADO_INFO_SCHEMA_USAGE) != u"0";
    });
    // By the ODBC standard a driver without identifier quotes answers with a blank. Trimmed, that
    // is empty, and the double quote steps in, so that QuoteName can always take the first
    // character.
    m_strQuote.Trim();
    if (m_strQuote.IsEmpty())
        m_strQuote = u"\"";
    m_bSqlServer = m_strDBMSName.Find(u"SQL Server") >= 0;
}

// Ends the pointers handed out by GetDatabaseInfo and GetDatabaseConnectionInfo. It may run with
// nothing open, as it does at the first Create. The server's name, quote and schema flag keep
// their values until ReadServerInfo sets them again.
void CZxMSSQLDatabaseConnection::Close()
{
    m_pDatabaseInfo.reset();
    m_pConnectionInfo.reset();
    m_odbc.Close();
}

std::unique_ptr<IAdoRecordset> CZxMSSQLDatabaseConnection::Execute(const CString& strSql)
{
    return m_odbc.Execute(strSql, kNotEstablished);
}

LONGLONG CZxMSSQLDatabaseConnection::ExecuteSQL(const CString& strSql)
{
    return m_odbc.ExecuteSQL(strSql, kNotEstablished);
}

std::unique_ptr<IAdoCommand> CZxMSSQLDatabaseConnection::CreateCommand(const CString& strSql)
{
    return m_odbc.CreateCommand(strSql, kNotEstablished);
}

std::unique_ptr<IAdoRecordset> CZxMSSQLDatabaseConnection::OpenCatalog(AdoCatalog nCatalog, const CString& strTable)
{
    IAdoConnection& connection = m_odbc.Require(kNotEstablished);
    const CString strSchema = GetSchema();
    return Guard([&] { return connection.OpenCatalog(nCatalog, strSchema, strTable); });
}

void CZxMSSQLDatabaseConnection::GetTableNames(CList<CString>& lstNames)
{
    GetCatalogNames(u"TABLE", lstNames);
}

void CZxMSSQLDatabaseConnection::GetViewNames(CList<CString>& lstNames)
{
    GetCatalogNames(u"VIEW", lstNames);
}

// Names are added to lstNames without clearing it. They are gathered in a list of their own first,
// so a failing catalog call leaves the caller's list as it was.
void CZxMSSQLDatabaseConnection::GetCatalogNames(const CString& strTypes, CList<CString>& lstNames)
{
    IAdoConnection& connection = m_odbc.Require(kNotEstablished);
    const CString strSchema = GetSchema();
    CList<CString> lstAll;
    Guard([&] { connection.GetTableNames(strSchema, strTypes, lstAll); });
    // SQLite lists its own bookkeeping tables ("sqlite_sequence") as tables; no user may make one.
    const BOOL bSQLite = IsSQLite();
    POSITION pos = lstAll.GetHeadPosition();
    while (pos != nullptr)
    {
        const CString strName = lstAll.GetNext(pos);
        // The prefix has 7 characters and is compared without regard to case. On other servers a
        // table named this way is an ordinary one and stays.
        if (!bSQLite || strName.Left(7).CompareNoCase(u"sqlite_") != 0)
            lstNames.AddTail(strName);
    }
}

CString CZxMSSQLDatabaseConnection::GetSchema() const
{
    if (m_pConnectionInfo == nullptr)
        ThrowError(kNotEstablished);
    return m_bSchemas ? m_pConnectionInfo->GetSchema() : CString();
}

// Uses the connected server's own quote character at both ends, where ObjectLiteral and the
// database statements use the quoting of CZxMSSQLTypes.
CString CZxMSSQLDatabaseConnection::QuoteName(const CString& strName) const
{
    return CZxSqlText::QuoteName(strName, m_strQuote[0], m_strQuote[0]);
}

CString CZxMSSQLDatabaseConnection::QualifiedName(const CString& strTable) const
{
    const CString strSchema = GetSchema();
    return strSchema.IsEmpty() ? QuoteName(strTable) : QuoteName(strSchema) + u"." + QuoteName(strTable);
}

// Each part is quoted as an identifier before the whole becomes one string literal. The order
// matters: a dot inside a table's name stays within its quotes and is not read as the separator
// after the schema.
CString CZxMSSQLDatabaseConnection::ObjectLiteral(const CString& strTable) const
{
    const CString strSchema = GetSchema();
    const CString strName = strSchema.IsEmpty() ? CZxMSSQLTypes::QuoteName(strTable)
                                                : CZxMSSQLTypes::QuoteName(strSchema) + u"." + CZxMSSQLTypes::QuoteName(strTable);
    return u"N" + CZxSqlText::QuoteLiteral(strName);
}

// Conditions win over the user's query when a filter has both; a filter with neither counts the
// whole table, as no filter does. The source role takes the table's source name, any other role
// its own name.
CString CZxMSSQLDatabaseConnection::BuildCountStatement(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter)
{
    if (pTable == nullptr)
        ThrowError(u"Invalid argument.");
    const CString strTable = nRole == DBR_SOURCE ? pTable->GetSrcName() : pTable->GetName();
    const CString strSql = u"SELECT COUNT(*) FROM " + QualifiedName(strTable);
    if (pFilter == nullptr)
        return strSql;
    if (!pFilter->GetConditions().IsEmpty())
    {
        const CString strWhere = Guard([&] { return pFilter->BuildQuery(); });
        return strSql + u" WHERE " + strWhere;
    }
    // The user's own query is counted as it stands.
    if (pFilter->GetUseSQLQuery() && !pFilter->GetSQLQuery().IsEmpty())
        return u"SELECT COUNT(*) FROM (" + pFilter->GetSQLQuery() + u") T";
    return strSql;
}

long CZxMSSQLDatabaseConnection::GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter)
{
    std::unique_ptr<IAdoRecordset> pRows = Execute(BuildCountStatement(pTable, nRole, pFilter));
    return Guard([&]() -> long {
        // A result without rows or columns counts as 0 rather than as an error.
        if (pRows->IsEOF() || pRows->GetFieldCount() < 1)
            return 0;
        return static_cast<long>(CAdoValue::AsInteger(pRows->GetValue(0)));
    });
}

CString CZxMSSQLDatabaseConnection::GetSpecialSymbols()
{
    return CString();
}

// Switches the session only; the description in m_pConnectionInfo keeps the database name it had.
void CZxMSSQLDatabaseConnection::SelectDB(const CString& strName)
{
    ExecuteSQL(u"USE " + CZxMSSQLTypes::QuoteName(strName));
}

void CZxMSSQLDatabaseConnection::NewDB(const CString& strName)
{
    ExecuteSQL(u"CREATE DATABASE " + CZxMSSQLTypes::QuoteName(strName));
}

void CZxMSSQLDatabaseConnection::DeleteDB(const CString& strName, int bCloseExistingConnections)
{
    const CString strDatabase = CZxMSSQLTypes::QuoteName(strName);
    // A database in use cannot be dropped; the other sessions are rolled back and cut off.
    if (bCloseExistingConnections)
        ExecuteSQL(u"ALTER DATABASE " + strDatabase + u" SET SINGLE_USER WITH ROLLBACK IMMEDIATE");
    // SQL Server refuses this while the session itself is in that database, so the caller has to
    // be in another one.
    ExecuteSQL(u"DROP DATABASE " + strDatabase);
}

int CZxMSSQLDatabaseConnection::ExistDB(const CString& strName)
{
    // DB_ID gives NULL for a name no database has, so a row alone proves nothing and its value is
    // tested too.
    std::unique_ptr<IAdoRecordset> pRows = Execute(u"SELECT DB_ID(N" + CZxSqlText::QuoteLiteral(strName) + u")");
    return Guard([&] { return !pRows->IsEOF() && !pRows->GetValue(0).IsNull(); });
}

// One factory serves all connections: it is made at the first call and lives until the program
// ends, so the reference outlasts the connection.
const CZxMSSQLInfoFactory& CZxMSSQLDatabaseConnection::GetInfoFactory() const
{
    static const CZxMSSQLServerInfoFactory factory;
    return factory;
}

CZxDatabaseInfo* CZxMSSQLDatabaseConnection::GetDatabaseInfo(int, int bOnlyTables)
{
    // The former tree goes before anything is read, and the new one is kept only when complete: a
    // failure on the way leaves none.
    m_pDatabaseInfo.reset();
    if (m_pConnectionInfo == nullptr)
        ThrowError(kNotEstablished);
    CList<CString> lstNames;
    GetTableNames(lstNames);
    std::unique_ptr<CZxMSSQLDatabaseInfo> pDatabase = GetInfoFactory().NewDatabaseInfo();
    pDatabase->SetName(m_pConnectionInfo->GetDatabaseName());
    pDatabase->SetSrcName(m_pConnectionInfo->GetDatabaseName());
    CMapStringToString* pSelected = m_pConnectionInfo->GetSelectedTables();
    CZxMSSQLTableReader reader(*this);
    POSITION pos = lstNames.GetHeadPosition();
    while (pos != nullptr)
    {
        const CString strName = lstNames.GetNext(pos);
        CString strValue;
        // An empty selection means every table. With only "a" selected, "b" is skipped before its
        // columns are read, which spares the catalog queries.
        if (!pSelected->IsEmpty() && !pSelected->Lookup(strName, strValue))
            continue;
        pDatabase->AddTable(reader.Read(strName, bOnlyTables).release());
    }
    if (!bOnlyTables)
        CZxMSSQLViewCatalog(*this).ReadInto(*pDatabase);
    pDatabase->RetrieveIDs();
    m_pDatabaseInfo = std::move(pDatabase);
    return m_pDatabaseInfo.get();
}

// The description stays this object's property; the result is null when nothing is open.
CZxDatabaseConnectionInfo* CZxMSSQLDatabaseConnection::GetDatabaseConnectionInfo()
{
    return m_pConnectionInfo.get();
}

CString CZxMSSQLDatabaseConnection::GetConnectionString()
{
    if (m_pConnectionInfo == nullptr)
        return CString();
    std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pShown(
        static_cast<CZxMSSQLDatabaseConnectionInfo*>(m_pConnectionInfo->Clone()));
    // Emptied on a clone, so the live description keeps its password; CZxMSSQLConnectionString
    // writes no PWD item for an empty one.
    pShown->SetUserPass(CString());
    return pShown->GetOdbcConnectionString();
}

CString CZxMSSQLDatabaseConnection::GetDBMSVersion()
{
    if (m_bSqlServer)
        return CZxMSSQLTypes::BuildVersionText(m_strDBMSVersion);
    return m_strDBMSName + u" " + m_strDBMSVersion;
}

// A failing statement leaves by exception, so a return means success; the number of rows
// ExecuteSQL gives is dropped.
int CZxMSSQLDatabaseConnection::RunSQL(const CString& strSQL)
{
    ExecuteSQL(strSQL);
    return TRUE;
}

CZxTableInfo* CZxMSSQLDatabaseConnection::CreateHistoryStoreTableInfo()
{
    // Tested ahead of GetSchema, which would throw without a description: here a closed connection
    // gives null, as a server other than SQL Server does.
    if (!m_bSqlServer || m_pConnectionInfo == nullptr)
        return nullptr;
    std::unique_ptr<CZxMSSQLTableInfo> pTable = GetInfoFactory().NewTableInfo();
    pTable->SetTableSchema(GetSchema());
    return CZxMSSQLHistoryStore::DescribeTable(pTable.release());
}

// The factory makes the object and the history store fills it in. Nothing here keeps it after
// release, so the caller has to take it over; the same goes for the methods below.
CZxFieldInfo* CZxMSSQLDatabaseConnection::CreateRecordStateFieldInfo()
{
    return CZxMSSQLHistoryStore::DescribeRecordState(GetInfoFactory().NewFieldInfo().release());
}

CZxFieldInfo* CZxMSSQLDatabaseConnection::CreateTimeMarkFieldInfo()
{
    return CZxMSSQLHistoryStore::DescribeTimeMark(GetInfoFactory().NewFieldInfo().release());
}

CZxFieldInfo* CZxMSSQLDatabaseConnection::CreateTableNameFieldInfo()
{
    return CZxMSSQLHistoryStore::DescribeTableName(GetInfoFactory().NewFieldInfo().release());
}

CZxFieldInfo* CZxMSSQLDatabaseConnection::CreatePrimaryKeySrcDataFieldInfo()
{
    return CZxMSSQLHistoryStore::DescribeKeySource(GetInfoFactory().NewFieldInfo().release());
}

CZxFieldInfo* CZxMSSQLDatabaseConnection::CreatePrimaryKeyDestDataFieldInfo()
{
    return CZxMSSQLHistoryStore::DescribeKeyDestination(GetInfoFactory().NewFieldInfo().release());
}

CZxIndexInfo* CZxMSSQLDatabaseConnection::CreatePrimaryKeyIndexInfo()
{
    return CZxMSSQLHistoryStore::DescribePrimaryKey(GetInfoFactory().NewIndexInfo().release());
}

CZxIndexFieldInfo* CZxMSSQLDatabaseConnection::CreateIndexFieldInfo()
{
    // The engine names the column by its ID.
    return GetInfoFactory().NewIndexFieldInfo(CString(), 1);
}
