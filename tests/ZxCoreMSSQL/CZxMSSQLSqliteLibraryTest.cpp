#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "CAdoValue.h"
#include "CMSSQLOdbcDriver.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "IAdoRecordset.h"

// SQLite through its ODBC driver, set up for workers that each read a connection of their own:
// SQLite's process-wide memory statistics (one lock taken by every allocation of every
// connection) are off, a connection has no lock of its own, and each connection's page cache is
// small. ctest runs each test in a
// process of its own, so the backend's first connection is the one that starts SQLite here:
// nothing may connect to SQLite before it (not even the check that the driver is there).
namespace
{
// sqlite3.h's SQLITE_STATUS_MEMORY_USED.
constexpr int SQLITE_STATUS_MEMORY_USED = 0;

// sqlite3.h's SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE.
constexpr int SQLITE_OPEN_READWRITE_CREATE = 0x02 | 0x04;

// SQLite's function of that name, from the library the driver loaded.
template <typename F>
F SqliteFunction(const char* pszName)
{
    void* pLibrary = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (pLibrary == nullptr)
        throw std::runtime_error("SQLite's library is not loaded");
    auto fnFunction = reinterpret_cast<F>(::dlsym(pLibrary, pszName));
    ::dlclose(pLibrary);
    if (fnFunction == nullptr)
        throw std::runtime_error(std::string("SQLite has no ") + pszName);
    return fnFunction;
}

// The bytes SQLite counts as in use now and at most, as sqlite3_status64 reports them.
std::pair<long long, long long> SqliteMemoryUsed()
{
    auto fnStatus = SqliteFunction<int (*)(int, long long*, long long*, int)>("sqlite3_status64");
    long long nCurrent = -1;
    long long nHighest = -1;
    if (fnStatus(SQLITE_STATUS_MEMORY_USED, &nCurrent, &nHighest, 0) != 0)
        throw std::runtime_error("sqlite3_status64 failed");
    return {nCurrent, nHighest};
}

// Whether a connection opened now as the driver opens its own (asking for no lock and refusing
// none) gets a lock: SQLite's mode decides it for every such connection of the process.
bool NewConnectionHasLock()
{
    auto fnOpen = SqliteFunction<int (*)(const char*, void**, int, const char*)>("sqlite3_open_v2");
    auto fnMutex = SqliteFunction<void* (*)(void*)>("sqlite3_db_mutex");
    auto fnClose = SqliteFunction<int (*)(void*)>("sqlite3_close");
    void* pDatabase = nullptr;
    if (fnOpen(":memory:", &pDatabase, SQLITE_OPEN_READWRITE_CREATE, nullptr) != 0)
        throw std::runtime_error("sqlite3_open_v2 failed");
    const bool bLock = fnMutex(pDatabase) != nullptr;
    fnClose(pDatabase);
    return bLock;
}

long long ReadNumber(CZxMSSQLDatabaseConnection& connection, const CString& strSql)
{
    std::unique_ptr<IAdoRecordset> pRows = connection.Execute(strSql);
    return CAdoValue::AsInteger(pRows->GetValue(0));
}

TEST(CZxMSSQLSqliteLibraryTest, ASqliteConnectionReadsWithoutMemoryStatisticsOrLockAndWithASmallPageCache)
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
    // SQLite's default (serialized) gives every connection a lock; its multi-thread mode none.
    EXPECT_FALSE(NewConnectionHasLock());
}
} // namespace
