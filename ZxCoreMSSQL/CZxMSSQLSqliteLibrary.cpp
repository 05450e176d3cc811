#include "CZxMSSQLSqliteLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace
{
// sqlite3.h's SQLITE_CONFIG_MEMSTATUS; its value is part of SQLite's stable interface.
constexpr int SQLITE_CONFIG_MEMSTATUS = 9;

void SwitchStatisticsOff()
{
    // Kept loaded for the life of the process, so that the driver binds to this same instance.
    void* pLibrary = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (pLibrary == nullptr)
        return;
    using Config = int (*)(int, ...);
    if (auto fnConfig = reinterpret_cast<Config>(::dlsym(pLibrary, "sqlite3_config")))
        fnConfig(SQLITE_CONFIG_MEMSTATUS, 0);
}
} // namespace

void CZxMSSQLSqliteLibrary::Prepare()
{
    static std::once_flag once;
    std::call_once(once, SwitchStatisticsOff);
}
