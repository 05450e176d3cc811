/*
 * Plays a DB2 server through a script: the constructor gives the connection a factory over the
 * shared script, Connect queues the opening, and ExpectTableRead queues the statements that read
 * one table. Expectations have to be in the script before the code that meets them runs, and
 * TearDown verifies the script at the end. The statement builders and the row builders go in
 * pairs: the columns of an answer stand in the order of its SELECT list, so a change to one needs
 * the same change to the other.
 */
#include "CDB2TestConnection.h"

#include "CScriptedAdoConnection.h"

// Database, host, user and password repeat what the constructor puts into m_info, so the two have
// to be changed together.
const char16_t* const CDB2TestConnection::ODBC_STRING =
    u"Driver=IBM DB2 ODBC DRIVER;Database=SAMPLE;Hostname=db2host;Port=50000;Protocol=TCPIP;Uid=db2inst1;"
    u"Pwd=secret;CurrentSchema=APP;";

// The factory takes m_pScript, which the header declares before m_connection. Members are
// constructed in the order of their declaration, so the script exists by then.
CDB2TestConnection::CDB2TestConnection()
    : m_pScript(std::make_shared<CAdoScript>()),
      m_info(u"quiltra"),
      m_connection(CScriptedAdoConnection::Factory(m_pScript))
{
    m_info.SetDatabaseName(u"SAMPLE");
    m_info.SetHostName(u"db2host");
    m_info.SetUserName(u"db2inst1");
    m_info.SetUserPass(u"secret");
    m_info.SetSchema(u"app");
}

void CDB2TestConnection::TearDown()
{
    m_pScript->Verify();
}

void CDB2TestConnection::Connect()
{
    // The expectation has to be queued before Create, which is the call that opens the connection.
    Script().ExpectOpen(ODBC_STRING);
    m_connection.Create(m_info);
}

CString CDB2TestConnection::ColumnsSql(const CString& strTable, const CString& strSchema)
{
    return u"SELECT COLUMNS.COLNAME, COLUMNS.TYPENAME, COLUMNS.LENGTH, COLUMNS.SCALE, COLUMNS.\"DEFAULT\", "
           u"COLUMNS.\"NULLS\", COLUMNS.\"IDENTITY\", COLUMNS.CODEPAGE\t\tFROM SYSCAT.COLUMNS AS COLUMNS "
           u"WHERE COLUMNS.TABNAME = '" + strTable + u"' AND COLUMNS.TABSCHEMA = '" + strSchema + u"' ORDER BY COLUMNS.COLNO ASC";
}

CString CDB2TestConnection::IdentitiesSql(const CString& strTable, const CString& strSchema)
{
    return u"SELECT I.COLNAME, I.\"START\", I.\"INCREMENT\"\t\tFROM SYSCAT.COLIDENTATTRIBUTES AS I "
           u"WHERE I.TABNAME = '" + strTable + u"' AND I.TABSCHEMA = '" + strSchema + u"'";
}

CString CDB2TestConnection::IndexesSql(const CString& strTable, const CString& strSchema)
{
    // The runs of tabs and spaces are part of the expected text; tidying them would make it a
    // different statement.
    return u"SELECT\t\t\t \t\t\"SYSIBM\".SYSINDEXES.NAME,\t\t\t \t\t\"SYSIBM\".SYSINDEXES.COLNAMES,"
           u"\t\t\t \t\t\"SYSIBM\".SYSINDEXES.COLCOUNT,\t\t\t \t\t\"SYSIBM\".SYSINDEXES.INDEXTYPE,"
           u"\t\t\t \t\t\"SYSIBM\".SYSINDEXES.UNIQUERULE,\t\t\t \t\t\"SYSIBM\".SYSINDEXES.SYSTEM_REQUIRED"
           u"\t\t\t \t\tFROM\t\t\t \t\t\"SYSIBM\".SYSINDEXES\t\t\t \t\tWHERE\t\t\t \t\t"
           u"\"SYSIBM\".SYSINDEXES.TBNAME = '" + strTable + u"' AND\t\t\t \t\t\"SYSIBM\".SYSINDEXES.TBCREATOR = '" + strSchema + u"' AND"
           u"\t\t\t\t\t\"SYSIBM\".SYSINDEXES.INDEXTYPE = 'REG'";
}

CString CDB2TestConnection::ForeignKeysSql(const CString& strTable, const CString& strSchema)
{
    // A key of several columns answers one row per column pair: the match on COLSEQ joins column 1
    // with 1 and 2 with 2, where without it a two-column key would answer four rows. The sort
    // keeps the rows of one key together and in column order.
    return u"SELECT R.CONSTNAME, R.REFTABSCHEMA, R.REFTABNAME, R.DELETERULE, R.UPDATERULE, "
           u"FK.COLNAME AS FK_COLNAME, PK.COLNAME AS PK_COLNAME\t\tFROM SYSCAT.\"REFERENCES\" AS R "
           u"JOIN SYSCAT.KEYCOLUSE AS FK ON FK.CONSTNAME = R.CONSTNAME AND FK.TABSCHEMA = R.TABSCHEMA "
           u"AND FK.TABNAME = R.TABNAME "
           u"JOIN SYSCAT.KEYCOLUSE AS PK ON PK.CONSTNAME = R.REFKEYNAME AND PK.TABSCHEMA = R.REFTABSCHEMA "
           u"AND PK.TABNAME = R.REFTABNAME AND PK.COLSEQ = FK.COLSEQ "
           u"WHERE R.TABNAME = '" + strTable + u"' AND R.TABSCHEMA = '" + strSchema + u"' ORDER BY R.CONSTNAME, FK.COLSEQ";
}

CString CDB2TestConnection::ConstraintsSql(const CString& strTable, const CString& strSchema)
{
    return u"SELECT D.CONSTNAME, D.BNAME, C.TYPE\t\tFROM SYSCAT.CONSTDEP AS D "
           u"JOIN SYSCAT.TABCONST AS C ON C.CONSTNAME = D.CONSTNAME AND C.TABSCHEMA = D.TABSCHEMA "
           u"AND C.TABNAME = D.TABNAME "
           u"WHERE D.BTYPE = 'I' AND D.TABNAME = '" + strTable + u"' AND D.TABSCHEMA = '" + strSchema + u"' ORDER BY D.CONSTNAME";
}

CAdoRows CDB2TestConnection::ColumnRows()
{
    return CAdoRows({u"COLNAME", u"TYPENAME", u"LENGTH", u"SCALE", u"DEFAULT", u"NULLS", u"IDENTITY", u"CODEPAGE"});
}

CAdoRows CDB2TestConnection::IdentityRows()
{
    return CAdoRows({u"COLNAME", u"START", u"INCREMENT"});
}

CAdoRows CDB2TestConnection::IdentityRows(const char16_t* pszColumn, const char16_t* pszStart,
                                          const char16_t* pszIncrement)
{
    // Start and increment are passed as decimal text: the arguments ID, 100 and 5 give one row for
    // a column that counts 100, 105, 110.
    return IdentityRows().Row({pszColumn, CAdoValue::FromDecimal(pszStart), CAdoValue::FromDecimal(pszIncrement)});
}

CAdoRows CDB2TestConnection::IndexRows()
{
    return CAdoRows({u"NAME", u"COLNAMES", u"COLCOUNT", u"INDEXTYPE", u"UNIQUERULE", u"SYSTEM_REQUIRED"});
}

CAdoRows CDB2TestConnection::ForeignKeyRows()
{
    return CAdoRows({u"CONSTNAME", u"REFTABSCHEMA", u"REFTABNAME", u"DELETERULE", u"UPDATERULE", u"FK_COLNAME",
                     u"PK_COLNAME"});
}

CAdoRows CDB2TestConnection::ConstraintRows()
{
    return CAdoRows({u"CONSTNAME", u"BNAME", u"TYPE"});
}

void CDB2TestConnection::ExpectTableRead(const CString& strTable, const CColumnsAnswer& columns,
                                         const CAdoRows& indexes, const CAdoRows& keys,
                                         const std::optional<CAdoRows>& constraints)
{
    // The statements are queued in the order in which a table is read, so a change of that order
    // in the reader has to be repeated here. Without the optional answers three statements are
    // expected, with both of them five.
    Script().ExpectStatement(ColumnsSql(strTable, m_strSchema), columns.m_columns);
    if (columns.m_identities)
        Script().ExpectStatement(IdentitiesSql(strTable, m_strSchema), *columns.m_identities);
    Script().ExpectStatement(IndexesSql(strTable, m_strSchema), indexes);
    if (constraints)
        Script().ExpectStatement(ConstraintsSql(strTable, m_strSchema), *constraints);
    Script().ExpectStatement(ForeignKeysSql(strTable, m_strSchema), keys);
}
