/*
 * Opens one ODBC connection to a DB2 schema and, over it, runs statements, counts rows and reads
 * the schema's tables and views into a structure tree. Create has to come first: it stores a copy
 * of the description, and the schema and database names used later are taken from that copy. Close
 * drops the copy together with the tree, so both last no longer than the connection. Work done
 * directly on a recordset or on the Ado connection is wrapped in CZxDB2Exception::Translate, so
 * that callers meet one exception type.
 */
#include "CZxDB2DatabaseConnection.h"

#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2TableInfo.h"
#include "CZxDB2TableSet.h"
#include "CZxFilterInfo.h"
#include "query/CZxQueryInfo.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"
#include "CZxViewDefinitions.h"
#include "CZxViewSyntax.h"

namespace
{
const char16_t kNotEstablished[] = u"Connection is not established.";
const char16_t kUnsupported[] = u"Unsuported operation.";
const char16_t kCannotExecute[] = u"Can`t execute query. Connection is not established.";
// The schema's views with their definitions; SYSCAT.VIEWS holds materialized query tables too,
// which are tables of type S, not views.
const char16_t kViewsSql[] =
    u"SELECT V.VIEWNAME, V.TEXT FROM SYSCAT.VIEWS V JOIN SYSCAT.TABLES T ON T.TABSCHEMA = V.VIEWSCHEMA "
    u"AND T.TABNAME = V.VIEWNAME WHERE V.VIEWSCHEMA = %s AND T.TYPE = 'V' ORDER BY V.VIEWNAME";
} // namespace

CZxDB2DatabaseConnection::CZxDB2DatabaseConnection() : CZxDB2DatabaseConnection(nullptr)
{
}

CZxDB2DatabaseConnection::CZxDB2DatabaseConnection(CZxDB2AdoConnectionFactory fnFactory)
    : m_odbc(std::move(fnFactory), &CZxDB2Exception::Throw)
{
}

CZxDB2DatabaseConnection::~CZxDB2DatabaseConnection()
{
    Close();
}

CZxDB2DatabaseConnection& CZxDB2DatabaseConnection::Create(CZxDB2DatabaseConnectionInfo& info)
{
    // Closing comes before the checks, so a rejected description leaves the object closed and not
    // on its former connection.
    Close();
    // The provider string's checks come first, as the user knows them from the connection page.
    info.GetConnectionString();
    m_odbc.Open(info.GetOdbcConnectionString(), info.GetOdbcTarget());
    // The copy is stored only after Open has returned; if Open throws, m_pConnectionInfo stays
    // null and GetDatabaseSchema refuses. Clone hands over a new object through a base pointer,
    // which the unique_ptr takes over. Later changes to the caller's info do not reach this copy.
    m_pConnectionInfo.reset(static_cast<CZxDB2DatabaseConnectionInfo*>(info.Clone()));
    return *this;
}

void CZxDB2DatabaseConnection::Close()
{
    // Pointers handed out earlier by GetDatabaseInfo and GetDatabaseConnectionInfo are dead from
    // here on.
    m_pDatabaseInfo.reset();
    m_pConnectionInfo.reset();
    m_odbc.Close();
}

std::unique_ptr<IAdoRecordset> CZxDB2DatabaseConnection::Execute(const CString& strSql)
{
    return m_odbc.Execute(strSql, kCannotExecute);
}

LONGLONG CZxDB2DatabaseConnection::ExecuteSQL(const CString& strSql)
{
    return m_odbc.ExecuteSQL(strSql, kCannotExecute);
}

void CZxDB2DatabaseConnection::InTransaction(const std::function<void()>& fnStatements)
{
    m_odbc.InTransaction(fnStatements, kNotEstablished);
}

CString CZxDB2DatabaseConnection::GetDatabaseSchema()
{
    if (m_pConnectionInfo == nullptr)
        throw CZxDB2Exception(kNotEstablished);
    // FALSE turns off GetSchema's own check, so an empty schema is reported with the message
    // below. The call also turns the schema in the kept copy to upper case.
    CString strSchema = m_pConnectionInfo->GetSchema(FALSE);
    if (strSchema.IsEmpty())
        throw CZxDB2Exception(u"Name of schema cannot be empty.");
    return strSchema;
}

void CZxDB2DatabaseConnection::GetTableNames(CList<CString>& lstNames)
{
    const CString strSchema = GetDatabaseSchema();
    IAdoConnection& connection = m_odbc.Require(kNotEstablished);
    CZxDB2Exception::Translate([&] { connection.GetTableNames(strSchema, lstNames); });
}

void CZxDB2DatabaseConnection::GetSchemasList(CList<CString>& lstNames)
{
    // The statement names its catalog view in full and does not ask for GetDatabaseSchema, so the
    // list can be read while the description still has no schema.
    std::unique_ptr<IAdoRecordset> pRows = Execute(u"SELECT TABLE_SCHEM FROM SYSIBM.SQLSCHEMAS");
    CZxDB2Exception::Translate([&] {
        for (; !pRows->IsEOF(); pRows->MoveNext())
            lstNames.AddTail(CAdoValue::AsText(pRows->GetValue(u"TABLE_SCHEM")));
    });
}

void CZxDB2DatabaseConnection::GetDatabasesList(CList<CString>&)
{
}

// With schema SALES, destination name Orders and no filter this gives SELECT count(*) FROM
// "SALES"."Orders". The schema is the connection's for both roles; the role only picks which of
// the table's two names is used.
CString CZxDB2DatabaseConnection::BuildCountStatement(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter)
{
    if (pTable == nullptr)
        throw CZxDB2Exception(u"Invalid argument.");
    const CString strTable = nRole == DBR_SOURCE ? pTable->GetSrcName() : pTable->GetName();
    CString strSql = u"SELECT count(*) FROM " + CZxSqlText::QuoteName(GetDatabaseSchema()) + u"." +
                     CZxSqlText::QuoteName(strTable);
    if (pFilter == nullptr)
        return strSql;
    // Conditions win over the user's query when a filter holds both.
    if (!pFilter->GetConditions().IsEmpty())
        return strSql + u" WHERE " + pFilter->BuildQuery();
    // The user's own query is counted as it stands: rewriting its text would change its
    // literals or its arithmetic.
    if (pFilter->GetUseSQLQuery() && !pFilter->GetSQLQuery().IsEmpty())
        return u"SELECT COUNT(*) FROM (" + pFilter->GetSQLQuery() + u") AS T";
    // Reached by a filter without conditions whose own query is switched off or empty: the whole
    // table is counted.
    return strSql;
}

long CZxDB2DatabaseConnection::GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter)
{
    std::unique_ptr<IAdoRecordset> pRows = Execute(BuildCountStatement(pTable, nRole, pFilter));
    return CZxDB2Exception::Translate([&]() -> long {
        // Any result other than one row with at least one column counts as 0 records and is not an
        // error.
        if (pRows->GetRecordCount() != 1 || pRows->GetFieldCount() < 1)
            return 0;
        pRows->MoveFirst();
        return static_cast<long>(CAdoValue::AsInteger(pRows->GetValue(0)));
    });
}

CString CZxDB2DatabaseConnection::GetSpecialSymbols()
{
    return CString();
}

void CZxDB2DatabaseConnection::SelectDB(const CString&)
{
    throw CZxDB2Exception(kUnsupported);
}

void CZxDB2DatabaseConnection::NewDB(const CString&)
{
    throw CZxDB2Exception(kUnsupported);
}

void CZxDB2DatabaseConnection::DeleteDB(const CString&, int)
{
    throw CZxDB2Exception(kUnsupported);
}

int CZxDB2DatabaseConnection::ExistDB(const CString& strName)
{
    return m_pConnectionInfo != nullptr && m_pConnectionInfo->GetDatabaseName().CompareNoCase(strName) == 0;
}

CZxDatabaseInfo* CZxDB2DatabaseConnection::GetDatabaseInfo(int, int bOnlyTables)
{
    // The former tree is freed before reading starts, so its pointers are invalid even when this
    // call throws.
    m_pDatabaseInfo.reset();
    CZxDB2TableSet tableSet;
    tableSet.Create(*this);
    auto pDatabase = std::make_unique<CZxDB2DatabaseInfo>();
    pDatabase->SetName(m_pConnectionInfo->GetDatabaseName());
    pDatabase->SetSrcName(m_pConnectionInfo->GetDatabaseName());
    CMapStringToString* pSelected = m_pConnectionInfo->GetSelectedTables();
    for (tableSet.MoveFirst(); !tableSet.GetEOF(); tableSet.MoveNext())
    {
        const CString strName = tableSet.GetTableName();
        CString strValue;
        // An empty selection means every table. Otherwise the name must be a key of the map: with
        // only ORDERS selected, ITEMS is skipped. The looked-up value itself is not used.
        if (!pSelected->IsEmpty() && !pSelected->Lookup(strName, strValue))
            continue;
        auto pTable = std::make_unique<CZxDB2TableInfo>();
        pTable->Create(tableSet, strName, bOnlyTables);
        // The database takes over the table; until this release the unique_ptr frees it if Create
        // throws.
        pDatabase->AddTable(pTable.release());
    }
    if (!bOnlyTables)
        ReadViews(*pDatabase);
    // This has to wait until all tables are in, because it deletes foreign keys whose referenced
    // table has no ID. A key from ORDERS to an unselected CUSTOMERS goes away here; run earlier,
    // it would also drop keys to tables still to be added.
    pDatabase->RetrieveIDs();
    // The member is set last, so an exception on the way frees the partial tree and leaves the
    // member null.
    m_pDatabaseInfo = std::move(pDatabase);
    return m_pDatabaseInfo.get();
}

void CZxDB2DatabaseConnection::ReadViews(CZxDatabaseInfo& database)
{
    CString strSql;
    // The temporary made by QuoteLiteral lives until the end of this statement, so its character
    // pointer stays valid while Format reads it.
    strSql.Format(kViewsSql, CZxSqlText::QuoteLiteral(GetDatabaseSchema()).GetString());
    std::unique_ptr<IAdoRecordset> pRows = Execute(strSql);
    CZxViewDefinitions definitions(CZxViewSyntax::DB2, [] { return std::make_unique<CZxQueryInfo>(); },
                                   &CZxViewDefinitions::ReportWarnings);
    CZxDB2Exception::Translate([&] {
        // Columns are read by position, 0 for VIEWNAME and 1 for TEXT, so this must follow the
        // select list of kViewsSql.
        for (; !pRows->IsEOF(); pRows->MoveNext())
            definitions.Add(CAdoValue::AsText(pRows->GetValue(0)), CAdoValue::AsText(pRows->GetValue(1)));
    });
    // The database is touched only after all rows have been read. The call stands outside
    // Translate, so its exceptions pass through unchanged.
    definitions.AddTo(database);
}

CZxDatabaseConnectionInfo* CZxDB2DatabaseConnection::GetDatabaseConnectionInfo()
{
    return m_pConnectionInfo.get();
}

CString CZxDB2DatabaseConnection::GetConnectionString()
{
    return CString();
}

CString CZxDB2DatabaseConnection::GetDBMSVersion()
{
    return CString();
}

int CZxDB2DatabaseConnection::RunSQL(const CString&)
{
    return TRUE;
}

CZxTableInfo* CZxDB2DatabaseConnection::CreateHistoryStoreTableInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDB2DatabaseConnection::CreateRecordStateFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDB2DatabaseConnection::CreateTimeMarkFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDB2DatabaseConnection::CreateTableNameFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDB2DatabaseConnection::CreatePrimaryKeySrcDataFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDB2DatabaseConnection::CreatePrimaryKeyDestDataFieldInfo()
{
    return nullptr;
}

CZxIndexInfo* CZxDB2DatabaseConnection::CreatePrimaryKeyIndexInfo()
{
    return nullptr;
}

CZxIndexFieldInfo* CZxDB2DatabaseConnection::CreateIndexFieldInfo()
{
    return nullptr;
}
