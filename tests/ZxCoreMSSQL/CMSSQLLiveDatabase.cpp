/*
 * Opens real databases for the tests and finds parts of the structure read from them. A factory
 * method opens a direct connection for the set-up statements and fills in a description; Connect
 * then opens the backend's own connection from that description. The driver setting is changed for
 * as long as the object lives, so it has to outlive the work done through Connect. The free
 * functions look up tables, columns, indexes and keys, and throw when there is none, which the
 * test framework reports as a failure.
 */
#include "CMSSQLLiveDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "CTestTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"

// m_driver is declared first, so the driver setting is switched before the description and the
// connection are built, and given back after both are destroyed. That also holds when Open throws
// here.
CMSSQLLiveDatabase::CMSSQLLiveDatabase(const CString& strDriver, const CString& strDirectString) : m_driver(strDriver)
{
    m_direct.Open(strDirectString);
}

CMSSQLLiveDatabase::~CMSSQLLiveDatabase()
{
    // Only Postgres() sets this name, so the SQLite databases are left as they are.
    if (m_strDropSchema.IsEmpty())
        return;
    try
    {
        // Runs in the destructor's body because m_direct is still open there. An exception must
        // not leave a destructor, so a failed drop is swallowed and the schema stays behind.
        m_direct.ExecuteSQL(u"DROP SCHEMA IF EXISTS " + m_strDropSchema + u" CASCADE");
    }
    catch (...)
    {
    }
}

std::unique_ptr<CMSSQLLiveDatabase> CMSSQLLiveDatabase::Sample()
{
    const CString strPath = CString::FromUtf8(ORVANE_SAMPLE_DB_FILE);
    if (strPath.IsEmpty())
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CMSSQLLiveDatabase> pDatabase(new CMSSQLLiveDatabase(u"SQLite3", u"Driver=SQLite3;Database=" + strPath + u";"));
    pDatabase->m_info.SetDatabaseName(strPath);
    return pDatabase;
}

std::unique_ptr<CMSSQLLiveDatabase> CMSSQLLiveDatabase::SqliteFile(const CString& strPath)
{
    std::unique_ptr<CMSSQLLiveDatabase> pDatabase(new CMSSQLLiveDatabase(u"SQLite3", u"Driver=SQLite3;Database=" + strPath + u";"));
    pDatabase->m_info.SetDatabaseName(strPath);
    return pDatabase;
}

// The schema is written without quotes, while Postgres() creates it with quotes. PostgreSQL folds
// unquoted names to lower case, so the schema stem has to be lower case for both to mean the same
// schema.
CString CMSSQLLiveDatabase::Qualified(const CString& strTable) const
{
    return m_strSchema.IsEmpty() ? strTable : m_strSchema + u"." + strTable;
}

std::unique_ptr<CMSSQLLiveDatabase> CMSSQLLiveDatabase::Postgres(const CString& strSchemaStem)
{
    // ctest runs each test in a process of its own and many at once: a schema per process keeps
    // one test from dropping the tables another is reading.
    const CString strSchema = strSchemaStem + u"_" + CString::FromUtf8(std::to_string(getpid()).c_str());
    const char* pszConnection = std::getenv("ORVANE_TEST_PG");
    if (pszConnection == nullptr || *pszConnection == '\0')
        return nullptr;
    const CString strConnection = CString::FromUtf8(pszConnection);
    std::unique_ptr<CMSSQLLiveDatabase> pDatabase(new CMSSQLLiveDatabase(CTestTools::ConnectionItem(strConnection, u"Driver"), strConnection));
    CZxMSSQLDatabaseConnectionInfo& info = pDatabase->m_info;
    info.SetHostName(CTestTools::ConnectionItem(strConnection, u"Servername"));
    // std::stoi throws when the port does not start with a number, so the connection text has to
    // carry one.
    info.SetHostPort(std::stoi(CTestTools::ConnectionItem(strConnection, u"Port").ToUtf8()));
    info.SetDatabaseName(CTestTools::ConnectionItem(strConnection, u"Database"));
    info.SetUserName(CTestTools::ConnectionItem(strConnection, u"Uid"));
    info.SetSchema(strSchema);
    pDatabase->m_strSchema = strSchema;
    pDatabase->m_strDropSchema = u"\"" + strSchema + u"\"";
    // Process numbers come round again, so an earlier run that ended without its destructor may
    // have left a schema of this name. The name to drop is already set, so the schema is also
    // dropped if a later step throws.
    pDatabase->Execute(u"DROP SCHEMA IF EXISTS " + pDatabase->m_strDropSchema + u" CASCADE");
    pDatabase->Execute(u"CREATE SCHEMA " + pDatabase->m_strDropSchema);
    return pDatabase;
}

// Each call gives a further connection, separate from the direct one that Execute uses.
std::unique_ptr<CZxMSSQLDatabaseConnection> CMSSQLLiveDatabase::Connect()
{
    auto pConnection = std::make_unique<CZxMSSQLDatabaseConnection>();
    pConnection->Create(&m_info);
    return pConnection;
}

void CMSSQLLiveDatabase::Execute(const CString& strSql)
{
    m_direct.ExecuteSQL(strSql);
}

CZxTableInfo& TableOf(CZxDatabaseInfo& database, const CString& strName)
{
    CZxTableInfo* pTable = database.FindTable(strName);
    if (pTable == nullptr)
        throw std::runtime_error("no table " + strName.ToUtf8());
    return *pTable;
}

CZxFieldInfo& FieldOf(CZxTableInfo& table, const CString& strName)
{
    CZxFieldInfo* pField = table.GetFieldInfoByName(strName);
    if (pField == nullptr)
        throw std::runtime_error("no column " + strName.ToUtf8());
    return *pField;
}

// Walks the list and compares names exactly; GetNext returns the current entry and moves pos on.
CZxIndexInfo& IndexOf(CZxTableInfo& table, const CString& strName)
{
    POSITION pos = table.GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxIndexInfo* pIndex = table.GetIndexInfos().GetNext(pos);
        if (pIndex->GetName() == strName)
            return *pIndex;
    }
    throw std::runtime_error("no index " + strName.ToUtf8());
}

std::string IndexColumns(CZxIndexInfo& index)
{
    std::string strColumns;
    POSITION pos = index.GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = index.GetIndexFieldInfos().GetNext(pos);
        strColumns += (strColumns.empty() ? "" : ",") + pColumn->GetFieldName().ToUtf8();
    }
    return strColumns;
}

// The order of the pairs is the order of the list, so a key on (pb, pa) to (b, a) gives
// "pb=b,pa=a".
std::string KeyColumns(CZxForeignKeyInfo& key)
{
    std::string strColumns;
    POSITION pos = key.GetForeignKeyFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = key.GetForeignKeyFieldInfos().GetNext(pos);
        strColumns += (strColumns.empty() ? "" : ",") + pPair->GetFieldName().ToUtf8() + "=" +
                      pPair->GetRefFieldName().ToUtf8();
    }
    return strColumns;
}

// Returns the first key to that table. Where a table has several keys to the same one, the others
// cannot be reached this way.
CZxForeignKeyInfo& KeyTo(CZxTableInfo& table, const CString& strRefTable)
{
    POSITION pos = table.GetForeignKeyInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxForeignKeyInfo* pKey = table.GetForeignKeyInfos().GetNext(pos);
        if (pKey->GetRefTableName() == strRefTable)
            return *pKey;
    }
    throw std::runtime_error("no key to " + strRefTable.ToUtf8());
}
