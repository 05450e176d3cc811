/*
 * Reads the connection's views into a structure. ReadInto asks the connection for the view names,
 * fetches each definition with the query that fits the server, and hands name and text to a
 * CZxViewDefinitions, which adds them to the database in one last step. A server that is neither
 * SQL Server nor SQLite is never queried for definitions; its views go in by name alone.
 */
#include "CZxMSSQLViewCatalog.h"

#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLInfoFactory.h"
#include "CZxMSSQLTypes.h"
#include "query/CZxQueryInfo.h"
#include "CZxSqlText.h"
#include "CZxViewDefinitions.h"
#include "CZxViewSyntax.h"

namespace
{
// A view's definition by the catalog of the server's version. SQL Server 2000 cuts a long
// definition into rows of syscomments, numbered by colid.
const char16_t kDefinitionSql[] = u"SELECT definition FROM sys.sql_modules WHERE object_id = OBJECT_ID(%s)";
// The order by colid matters: the pieces are joined as they arrive, so another order would
// scramble the statement.
const char16_t kDefinitionLegacySql[] = u"SELECT text FROM syscomments WHERE id = OBJECT_ID(%s) ORDER BY colid";
// SQLite keeps each view's statement as it was given.
const char16_t kSQLiteDefinitionSql[] = u"SELECT sql FROM sqlite_master WHERE type = 'view' AND name = %s";
} // namespace

CZxMSSQLViewCatalog::CZxMSSQLViewCatalog(CZxMSSQLDatabaseConnection& connection) : m_connection(connection)
{
}

void CZxMSSQLViewCatalog::ReadInto(CZxDatabaseInfo& database)
{
    CList<CString> lstNames;
    m_connection.GetViewNames(lstNames);
    const bool bKnown = m_connection.IsSqlServer() || m_connection.IsSQLite();
    const CZxViewSyntax& syntax = m_connection.IsSQLite() ? CZxViewSyntax::SQLITE : CZxViewSyntax::MSSQL;
    const CZxMSSQLInfoFactory& factory = m_connection.GetInfoFactory();
    // The lambda leaves the class of the new view objects to the connection's factory, so an Azure
    // connection can get Azure views from this same code.
    CZxViewDefinitions definitions(syntax, [&factory] { return factory.NewQueryInfo(); },
                                   &CZxViewDefinitions::ReportWarnings);
    for (const CString& strName : lstNames)
    {
        if (bKnown)
            definitions.Add(strName, ReadDefinition(strName));
        else
            definitions.AddWithoutDefinition(strName);
    }
    // Runs after the loop, once the definitions of all names have been collected.
    definitions.AddTo(database);
}

CString CZxMSSQLViewCatalog::ReadDefinition(const CString& strView)
{
    return m_connection.IsSQLite() ? ReadSQLiteDefinition(strView) : ReadSqlServerDefinition(strView);
}

CString CZxMSSQLViewCatalog::ReadSqlServerDefinition(const CString& strView)
{
    const BOOL bLegacy = CZxMSSQLTypes::IsLegacyServer(m_connection.GetDBMSVersion());
    CString strSql;
    // Both statements hold exactly one %s, so the same argument fits either.
    strSql.Format(bLegacy ? kDefinitionLegacySql : kDefinitionSql, m_connection.ObjectLiteral(strView).GetString());
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(strSql);
    return m_connection.Guard([&] {
        CString strDefinition;
        // Pieces are joined with nothing between them, since a cut can fall inside a word: "SEL"
        // and "ECT" must give "SELECT". No row gives an empty text.
        for (; !pRows->IsEOF(); pRows->MoveNext())
            strDefinition += CAdoValue::AsText(pRows->GetValue(0));
        return strDefinition;
    });
}

CString CZxMSSQLViewCatalog::ReadSQLiteDefinition(const CString& strView)
{
    CString strSql;
    strSql.Format(kSQLiteDefinitionSql, CZxSqlText::QuoteLiteral(strView).GetString());
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(strSql);
    return m_connection.Guard([&] { return pRows->IsEOF() ? CString() : CAdoValue::AsText(pRows->GetValue(0)); });
}
