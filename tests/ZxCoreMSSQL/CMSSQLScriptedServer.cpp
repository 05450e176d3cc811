/*
 * Plays a SQL Server for the backend from a script held in memory. The connection gets a factory
 * built on the same script the tests write to, so expectations have to be added before the call
 * that uses them. Connect scripts and performs the opening, the row helpers give empty catalog
 * results with the right columns, and ExpectPlainTableRead adds the questions for one table. The
 * fixture checks the script when the test ends.
 */
#include "CMSSQLScriptedServer.h"

#include "CScriptedAdoConnection.h"

CMSSQLScriptedServer::CMSSQLScriptedServer()
    : m_pScript(std::make_shared<CAdoScript>()),
      m_driver(u"ODBC Driver 18 for SQL Server"),
      m_connection(CScriptedAdoConnection::Factory(m_pScript))
{
    m_info.SetHostName(u"db1");
    m_info.SetDatabaseName(u"shop");
    m_info.SetUserName(u"sa");
    // The password holds the characters that matter in a connection string. It has to be sent in
    // braces with its closing brace doubled, as {p;w}}d}.
    m_info.SetUserPass(u"p;w}d");
    m_info.SetSchema(u"sales");
}

void CMSSQLScriptedServer::Connect(const CString& strVersion)
{
    // The calls stand in the order the backend asks its questions, all before Create. The probe is
    // answered with columns but no rows, and that is enough to connect.
    Script()
        .ExpectOpen(ODBC_STRING)
        .ExpectInfo(ADO_INFO_DBMS_NAME, u"Microsoft SQL Server")
        .ExpectInfo(ADO_INFO_DBMS_VERSION, strVersion)
        .ExpectInfo(ADO_INFO_IDENTIFIER_QUOTE, u"\"")
        .ExpectInfo(ADO_INFO_SCHEMA_USAGE, u"31")
        .ExpectCatalog(ADO_CATALOG_COLUMNS, u"sales", u"orvane_connection_probe", ColumnsRows());
    m_connection.Create(&m_info);
}

CAdoRows CMSSQLScriptedServer::ColumnsRows()
{
    return CAdoRows({u"TABLE_CAT", u"TABLE_SCHEM", u"TABLE_NAME", u"COLUMN_NAME", u"DATA_TYPE", u"TYPE_NAME",
                     u"COLUMN_SIZE", u"BUFFER_LENGTH", u"DECIMAL_DIGITS", u"NUM_PREC_RADIX", u"NULLABLE", u"REMARKS",
                     u"COLUMN_DEF"});
}

CAdoRows CMSSQLScriptedServer::PrimaryKeyRows()
{
    return CAdoRows({u"TABLE_CAT", u"TABLE_SCHEM", u"TABLE_NAME", u"COLUMN_NAME", u"KEY_SEQ", u"PK_NAME"});
}

CAdoRows CMSSQLScriptedServer::StatisticsRows()
{
    return CAdoRows({u"TABLE_CAT", u"TABLE_SCHEM", u"TABLE_NAME", u"NON_UNIQUE", u"INDEX_QUALIFIER", u"INDEX_NAME",
                     u"TYPE", u"ORDINAL_POSITION", u"COLUMN_NAME", u"ASC_OR_DESC"});
}

CAdoRows CMSSQLScriptedServer::ForeignKeyRows()
{
    return CAdoRows({u"PKTABLE_CAT", u"PKTABLE_SCHEM", u"PKTABLE_NAME", u"PKCOLUMN_NAME", u"FKTABLE_CAT",
                     u"FKTABLE_SCHEM", u"FKTABLE_NAME", u"FKCOLUMN_NAME", u"KEY_SEQ", u"UPDATE_RULE", u"DELETE_RULE",
                     u"FK_NAME"});
}

void CMSSQLScriptedServer::ExpectPlainTableRead(const CString& strTable, const CAdoRows& columns)
{
    // The name goes into the literal as it is, so orders gives N'[sales].[orders]'. Names holding
    // a quote or a closing bracket would need doubling and do not suit this helper.
    const CString strObject = u"N'[sales].[" + strTable + u"]'";
    // Only the columns come from the caller; the other answers have headings and no rows, which is
    // how the absence of keys, indexes and computed columns is told.
    Script()
        .ExpectCatalog(ADO_CATALOG_COLUMNS, u"sales", strTable, columns)
        .ExpectStatement(u"SELECT name, definition FROM sys.computed_columns WHERE object_id = OBJECT_ID(" + strObject + u")",
                         CAdoRows({u"name", u"definition"}))
        .ExpectCatalog(ADO_CATALOG_PRIMARY_KEYS, u"sales", strTable, PrimaryKeyRows())
        .ExpectCatalog(ADO_CATALOG_STATISTICS, u"sales", strTable, StatisticsRows())
        .ExpectStatement(u"SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID(" + strObject + u") AND type = 1",
                         CAdoRows({u"name"}))
        .ExpectCatalog(ADO_CATALOG_FOREIGN_KEYS, u"sales", strTable, ForeignKeyRows());
}
