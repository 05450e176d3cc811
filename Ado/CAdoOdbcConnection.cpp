/*
 * Speaks to an ODBC driver through three levels of handles: environment, connection and a
 * statement for each query, command or catalog call. Open builds the first two, and NewStatement
 * makes a statement on the connection or raises the closed-object error. Direct SQL runs through
 * ExecuteDirect, prepared commands get their own statement, and catalog rows are filtered by exact
 * name after the driver's looser pattern match. Transactions work by switching the connection's
 * autocommit mode off and on again.
 */
#include "CAdoOdbcConnection.h"

#include "AdoOdbcApi.h"
#include "CAdoMemoryRecordset.h"
#include "CAdoOdbcCommand.h"
#include "CAdoOdbcRecordset.h"
#include "CAdoOdbcText.h"

// SQL type codes pass between this layer and the driver as plain numbers without translation, so a
// mismatch must stop the build.
static_assert(SQL_CHAR == ADO_SQL_CHAR && SQL_DECIMAL == ADO_SQL_DECIMAL && SQL_TYPE_TIMESTAMP == ADO_SQL_TYPE_TIMESTAMP &&
                  SQL_WLONGVARCHAR == ADO_SQL_WLONGVARCHAR && SQL_GUID == ADO_SQL_GUID && SQL_BIT == ADO_SQL_BIT &&
                  SQL_LONGVARBINARY == ADO_SQL_LONGVARBINARY && SQL_BIGINT == ADO_SQL_BIGINT,
              "the layer's SQL type codes are ODBC's");

namespace
{
// The table types asked for, as a driver's comma-separated list ("TABLE", "'TABLE','VIEW'").
BOOL IsRequestedType(const CString& strType, const CString& strTableTypes)
{
    // For "'TABLE','VIEW'" the second token is VIEW still in its quotes, which the trims remove;
    // blanks go first, since they would shield the quotes. Tokenize ends the loop by making nStart
    // negative.
    int nStart = 0;
    for (CString strToken = strTableTypes.Tokenize(u",", nStart); nStart >= 0;
         strToken = strTableTypes.Tokenize(u",", nStart))
    {
        strToken.Trim();
        strToken.Trim(u'\'');
        if (strToken.CompareNoCase(strType) == 0)
        {
            return TRUE;
        }
    }
    return FALSE;
}

CString TextOrEmpty(const CAdoValue& value)
{
    // NULL reads as empty text, so a row without a schema matches an empty schema name.
    return value.IsNull() ? CString() : value.GetText();
}
}

void CAdoOdbcConnection::Open(const CString& strConnectionString)
{
    // An earlier connection goes first, and m_pConnection is set only at the very end, so a failed
    // Open leaves the object closed.
    Close();
    auto pEnvironment = std::make_shared<CAdoOdbcHandle>(static_cast<short>(SQL_HANDLE_ENV), nullptr);
    // ODBC wants the version declared before a connection handle is allocated from the
    // environment.
    pEnvironment->Check(SQLSetEnvAttr(pEnvironment->Get(), SQL_ATTR_ODBC_VERSION,
                                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_OV_ODBC3)), 0),
                        u"SQLSetEnvAttr");
    auto pConnection = std::make_shared<CAdoOdbcHandle>(static_cast<short>(SQL_HANDLE_DBC), pEnvironment);
    pConnection->Check(SQLDriverConnectW(pConnection->Get(), nullptr, CAdoOdbcText::ToSqlWChar(strConnectionString),
                                         SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
                       u"SQLDriverConnectW");
    pConnection->SetConnected();
    m_pConnection = std::move(pConnection);
}

void CAdoOdbcConnection::Close()
{
    m_pConnection.reset();
}

std::shared_ptr<CAdoOdbcHandle> CAdoOdbcConnection::NewStatement() const
{
    if (!m_pConnection)
    {
        throw CAdoException::ObjectClosed();
    }
    return std::make_shared<CAdoOdbcHandle>(static_cast<short>(SQL_HANDLE_STMT), m_pConnection);
}

void CAdoOdbcConnection::SetAutoCommit(BOOL bOn) const
{
    if (!m_pConnection)
    {
        throw CAdoException::ObjectClosed();
    }
    const SQLULEN nMode = bOn ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    m_pConnection->Check(SQLSetConnectAttrW(m_pConnection->Get(), SQL_ATTR_AUTOCOMMIT,
                                            reinterpret_cast<SQLPOINTER>(nMode), SQL_IS_UINTEGER),
                         u"SQLSetConnectAttrW");
}

void CAdoOdbcConnection::BeginTransaction()
{
    // ODBC has no call to begin a transaction: with autocommit off, the next statement opens one.
    SetAutoCommit(FALSE);
}

void CAdoOdbcConnection::EndTransaction(short nCompletion) const
{
    if (!m_pConnection)
    {
        throw CAdoException::ObjectClosed();
    }
    try
    {
        m_pConnection->Check(SQLEndTran(SQL_HANDLE_DBC, m_pConnection->Get(), nCompletion), u"SQLEndTran");
    }
    catch (...)
    {
        SetAutoCommit(TRUE);
        throw;
    }
    // This must follow SQLEndTran: ODBC commits an open transaction when autocommit is switched
    // on, so the other order would turn a rollback into a commit.
    SetAutoCommit(TRUE);
}

void CAdoOdbcConnection::CommitTransaction()
{
    EndTransaction(SQL_COMMIT);
}

void CAdoOdbcConnection::RollbackTransaction()
{
    EndTransaction(SQL_ROLLBACK);
}

std::shared_ptr<CAdoOdbcHandle> CAdoOdbcConnection::ExecuteDirect(const CString& strSql, BOOL& bNoData) const
{
    std::shared_ptr<CAdoOdbcHandle> pStatement = NewStatement();
    const SQLRETURN nReturn = SQLExecDirectW(pStatement->Get(), CAdoOdbcText::ToSqlWChar(strSql), SQL_NTS);
    // An UPDATE or DELETE that matches no row answers SQL_NO_DATA in ODBC 3, which is a result and
    // not an error, so it goes to the caller as a flag instead of to Check.
    bNoData = nReturn == SQL_NO_DATA;
    if (!bNoData)
    {
        pStatement->Check(nReturn, u"SQLExecDirectW");
    }
    return pStatement;
}

std::unique_ptr<IAdoRecordset> CAdoOdbcConnection::Execute(const CString& strSql)
{
    BOOL bNoData = FALSE;
    return std::make_unique<CAdoOdbcRecordset>(ExecuteDirect(strSql, bNoData));
}

LONGLONG CAdoOdbcConnection::ExecuteSQL(const CString& strSql)
{
    BOOL bNoData = FALSE;
    std::shared_ptr<CAdoOdbcHandle> pStatement = ExecuteDirect(strSql, bNoData);
    // Stays 0 when the driver answered no data; otherwise the count is read before
    // CheckMoreResults, as it belongs to the current result.
    SQLLEN nRows = 0;
    if (!bNoData)
    {
        pStatement->Check(SQLRowCount(pStatement->Get(), &nRows), u"SQLRowCount");
    }
    pStatement->CheckMoreResults();
    return nRows;
}

std::unique_ptr<IAdoCommand> CAdoOdbcConnection::CreateCommand(const CString& strSql)
{
    return std::make_unique<CAdoOdbcCommand>(NewStatement(), strSql);
}

CString CAdoOdbcConnection::EscapeSearchPattern(const CString& strName) const
{
    SQLWCHAR szEscape[8] = {};
    SQLSMALLINT nLength = 0;
    // SQLGetInfoW takes the buffer size in bytes, while FromTerminated below is given it in
    // characters.
    m_pConnection->Check(SQLGetInfoW(m_pConnection->Get(), SQL_SEARCH_PATTERN_ESCAPE, szEscape, sizeof szEscape, &nLength),
                         u"SQLGetInfoW");
    const CString strEscape = CAdoOdbcText::FromTerminated(szEscape, sizeof szEscape / sizeof szEscape[0]);
    if (strEscape.IsEmpty())
    {
        // Without an escape the pattern matches too much; the exact filter afterwards corrects it.
        return strName;
    }
    CString strPattern;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        const char16_t ch = strName[i];
        if (ch == u'_' || ch == u'%' || strEscape.Find(ch) >= 0)
        {
            strPattern += strEscape;
        }
        strPattern += ch;
    }
    return strPattern;
}

void CAdoOdbcConnection::GetTableNames(const CString& strSchema, const CString& strTableTypes,
                                       CList<CString>& lstNames)
{
    std::shared_ptr<CAdoOdbcHandle> pStatement = NewStatement();
    const CString strSchemaPattern = EscapeSearchPattern(strSchema);
    const CString strAllTables(u"%");
    // Drivers without schemas deliver their tables with a NULL schema for any schema argument.
    pStatement->Check(SQLTablesW(pStatement->Get(), nullptr, 0,
                                 strSchema.IsEmpty() ? nullptr : CAdoOdbcText::ToSqlWChar(strSchemaPattern),
                                 strSchema.IsEmpty() ? 0 : SQL_NTS, CAdoOdbcText::ToSqlWChar(strAllTables), SQL_NTS,
                                 CAdoOdbcText::ToSqlWChar(strTableTypes), SQL_NTS),
                      u"SQLTablesW");
    CAdoOdbcRecordset rows(std::move(pStatement));
    // TABLE_SCHEM, TABLE_NAME and TABLE_TYPE are the second to fourth columns.
    for (; !rows.IsEOF(); rows.MoveNext())
    {
        // Columns count from 0 here. The schema is compared exactly, so an empty strSchema keeps
        // only tables whose schema is NULL or empty, unlike OpenCatalog, which then skips the
        // schema test.
        if (TextOrEmpty(rows.GetValue(1)) == strSchema && IsRequestedType(TextOrEmpty(rows.GetValue(3)), strTableTypes))
        {
            lstNames.AddTail(rows.GetValue(2).GetText());
        }
    }
}

void CAdoOdbcConnection::RunCatalog(CAdoOdbcHandle& statement, AdoCatalog nCatalog, const CString& strSchema,
                                    const CString& strTable)
{
    // Drivers without schemas take a null schema; the functions but SQLColumns take exact names.
    SQLWCHAR* pSchema = strSchema.IsEmpty() ? nullptr : CAdoOdbcText::ToSqlWChar(strSchema);
    const SQLSMALLINT nSchema = strSchema.IsEmpty() ? 0 : SQL_NTS;
    SQLWCHAR* pTable = CAdoOdbcText::ToSqlWChar(strTable);
    void* hStatement = statement.Get();
    switch (nCatalog)
    {
    case ADO_CATALOG_COLUMNS:
    {
        // Unescaped, a table named A_B would also fetch the columns of AXB.
        const CString strSchemaPattern = EscapeSearchPattern(strSchema);
        const CString strTablePattern = EscapeSearchPattern(strTable);
        const CString strAll(u"%");
        statement.Check(SQLColumnsW(hStatement, nullptr, 0,
                                    strSchema.IsEmpty() ? nullptr : CAdoOdbcText::ToSqlWChar(strSchemaPattern), nSchema,
                                    CAdoOdbcText::ToSqlWChar(strTablePattern), SQL_NTS, CAdoOdbcText::ToSqlWChar(strAll),
                                    SQL_NTS),
                        u"SQLColumnsW");
        return;
    }
    case ADO_CATALOG_PRIMARY_KEYS:
        statement.Check(SQLPrimaryKeysW(hStatement, nullptr, 0, pSchema, nSchema, pTable, SQL_NTS), u"SQLPrimaryKeysW");
        return;
    case ADO_CATALOG_STATISTICS:
        statement.Check(SQLStatisticsW(hStatement, nullptr, 0, pSchema, nSchema, pTable, SQL_NTS, SQL_INDEX_ALL, SQL_QUICK),
                        u"SQLStatisticsW");
        return;
    case ADO_CATALOG_FOREIGN_KEYS:
        // The first three names, for the referenced table, stay null and the last three name the
        // referencing one, which limits the result to keys this table holds.
        statement.Check(SQLForeignKeysW(hStatement, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, pSchema, nSchema,
                                        pTable, SQL_NTS),
                        u"SQLForeignKeysW");
        return;
    }
    // Reached only by a value outside AdoCatalog, since every case returns.
    throw CAdoException::ItemNotFound();
}

std::unique_ptr<IAdoRecordset> CAdoOdbcConnection::OpenCatalog(AdoCatalog nCatalog, const CString& strSchema,
                                                                const CString& strTable)
{
    std::shared_ptr<CAdoOdbcHandle> pStatement = NewStatement();
    RunCatalog(*pStatement, nCatalog, strSchema, strTable);
    CAdoOdbcRecordset rows(std::move(pStatement));
    std::vector<CAdoField> fields;
    for (int i = 0; i < rows.GetFieldCount(); ++i)
        fields.push_back(rows.GetField(i));
    // A pattern without an escape character matches more than the one table (and drivers differ
    // in what they match): only rows of exactly this table and schema are kept. Every catalog
    // result has the schema and the table as its second and third columns, except the foreign
    // keys, whose own table is in the sixth and seventh.
    const int nSchemaColumn = nCatalog == ADO_CATALOG_FOREIGN_KEYS ? 5 : 1;
    std::vector<std::vector<CAdoValue>> kept;
    for (; !rows.IsEOF(); rows.MoveNext())
    {
        // The table column follows the schema column: 1 and 2, or 5 and 6 for foreign keys,
        // counted from 0. With no schema given, rows of any schema pass.
        if (TextOrEmpty(rows.GetValue(nSchemaColumn + 1)) != strTable ||
            (!strSchema.IsEmpty() && TextOrEmpty(rows.GetValue(nSchemaColumn)) != strSchema))
            continue;
        std::vector<CAdoValue>& row = kept.emplace_back();
        for (int i = 0; i < rows.GetFieldCount(); ++i)
            row.push_back(rows.GetValue(i));
    }
    // The kept rows are copies, so the result needs neither the statement nor the connection any
    // more.
    return std::make_unique<CAdoMemoryRecordset>(std::move(fields), std::move(kept));
}

CString CAdoOdbcConnection::GetInfo(AdoInfo nInfo)
{
    if (!m_pConnection)
        throw CAdoException::ObjectClosed();
    if (nInfo == ADO_INFO_SCHEMA_USAGE)
    {
        // The driver writes this item as a 32-bit mask and not as text, so it needs a number
        // buffer of its own.
        SQLUINTEGER nValue = 0;
        m_pConnection->Check(SQLGetInfoW(m_pConnection->Get(), SQL_SCHEMA_USAGE, &nValue, sizeof nValue, nullptr),
                             u"SQLGetInfoW");
        CString strValue;
        strValue.Format(u"%u", static_cast<unsigned int>(nValue));
        return strValue;
    }
    SQLWCHAR szText[256] = {};
    SQLSMALLINT nLength = 0;
    // The AdoInfo values are ODBC's own codes (17 is SQL_DBMS_NAME), so they pass through
    // unchanged.
    m_pConnection->Check(SQLGetInfoW(m_pConnection->Get(), static_cast<SQLUSMALLINT>(nInfo), szText, sizeof szText,
                                     &nLength),
                         u"SQLGetInfoW");
    return CAdoOdbcText::FromTerminated(szText, sizeof szText / sizeof szText[0]);
}
