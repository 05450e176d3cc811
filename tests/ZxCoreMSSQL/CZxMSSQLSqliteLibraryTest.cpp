#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "CAdoValue.h"
#include "CMSSQLOdbcDriver.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "IAdoRecordset.h"

// SQLite through its ODBC driver, set up for workers that each read a connection of their own:
// SQLite's process-wide memory statistics (one lock taken by every allocation of every
// connection) are off, and each connection's page cache is small. ctest runs each test in a
// process of its own, so the backend's first connection is the one that starts SQLite here:
// nothing may connect to SQLite before it (not even the check that the driver is there).
namespace
{
// sqlite3.h's SQLITE_STATUS_MEMORY_USED.
constexpr int SQLITE_STATUS_MEMORY_USED = 0;

// The bytes SQLite counts as in use now and at most, as sqlite3_status64 reports them.
std::pair<long long, long long> SqliteMemoryUsed()
{
    void* pLibrary = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (pLibrary == nullptr)
        throw std::runtime_error("SQLite's library is not loaded");
    using Status = int (*)(int, long long*, long long*, int);
    auto fnStatus = reinterpret_cast<Status>(::dlsym(pLibrary, "sqlite3_status64"));
    long long nCurrent = -1;
    long long nHighest = -1;
    if (fnStatus == nullptr || fnStatus(SQLITE_STATUS_MEMORY_USED, &nCurrent, &nHighest, 0) != 0)
        throw std::runtime_error("sqlite3_status64 failed");
    ::dlclose(pLibrary);
    return {nCurrent, nHighest};
}

long long ReadNumber(CZxMSSQLDatabaseConnection& connection, const CString& strSql)
{
    std::unique_ptr<IAdoRecordset> pRows = connection.Execute(strSql);
    return CAdoValue::AsInteger(pRows->GetValue(0));
}

TEST(CZxMSSQLSqliteLibraryTest, ASqliteConnectionReadsWithoutMemoryStatisticsAndWithASmallPageCache)
{
    CMSSQLOdbcDriver driver(u"SQLite3");
    CZxMSSQLDatabaseConnectionInfo info;
    info.SetDatabaseName(ORVANE_SAMPLE_DB_FILE);
    CZxMSSQLDatabaseConnection connection;
    connection.Create(&info);
    // Rows read, so that SQLite has allocated for them.
    EXPECT_GT(ReadNumber(connection, u"SELECT SUM(LENGTH(name)) FROM customers"), 0);
    EXPECT_EQ(ReadNumber(connection, u"PRAGMA cache_size"), -256);
    // With the statistics on, SQLite counts every byte it holds; off, it counts none.
    EXPECT_EQ(SqliteMemoryUsed(), std::make_pair(0LL, 0LL));
}
} // namespace
