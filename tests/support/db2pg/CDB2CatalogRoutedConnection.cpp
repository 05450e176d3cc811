/*
 * Splits one connection in two: statements that read the DB2 catalog go to a script, the rest to a
 * real server. Both sides are opened and closed together, and the text of each statement alone
 * decides its route.
 */
#include "CDB2CatalogRoutedConnection.h"

CDB2CatalogRoutedConnection::CDB2CatalogRoutedConnection(std::shared_ptr<CAdoScript> pScript,
                                                         const CString& strServerConnection)
    : m_catalog(std::move(pScript)), m_strServerConnection(strServerConnection)
{
}

BOOL CDB2CatalogRoutedConnection::IsCatalogStatement(const CString& strSql)
{
    // The match is case-sensitive and looks anywhere in the text. SYSIBM counts only in double
    // quotes, so an unquoted SYSIBM.SYSDUMMY1 goes to the server.
    return strSql.Find(u"SYSCAT.") >= 0 || strSql.Find(u"\"SYSIBM\"") >= 0;
}

void CDB2CatalogRoutedConnection::Open(const CString& strConnectionString)
{
    // The caller's string reaches only the script; the server gets the one stored at construction.
    m_catalog.Open(strConnectionString);
    m_server.Open(m_strServerConnection);
}

void CDB2CatalogRoutedConnection::Close()
{
    m_catalog.Close();
    m_server.Close();
}

std::unique_ptr<IAdoRecordset> CDB2CatalogRoutedConnection::Execute(const CString& strSql)
{
    return IsCatalogStatement(strSql) ? m_catalog.Execute(strSql) : m_server.Execute(strSql);
}

LONGLONG CDB2CatalogRoutedConnection::ExecuteSQL(const CString& strSql)
{
    return IsCatalogStatement(strSql) ? m_catalog.ExecuteSQL(strSql) : m_server.ExecuteSQL(strSql);
}

std::unique_ptr<IAdoCommand> CDB2CatalogRoutedConnection::CreateCommand(const CString& strSql)
{
    return m_server.CreateCommand(strSql);
}

void CDB2CatalogRoutedConnection::GetTableNames(const CString& strSchema, const CString& strTableTypes,
                                                CList<CString>& lstNames)
{
    m_catalog.GetTableNames(strSchema, strTableTypes, lstNames);
}
