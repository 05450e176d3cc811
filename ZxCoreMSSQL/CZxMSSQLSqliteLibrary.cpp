#include "CZxMSSQLSqliteLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace
{
// sqlite3.h's codes; their values are part of SQLite's stable interface.
constexpr int SQLITE_CONFIG_MULTITHREAD = 2;
constexpr int SQLITE_CONFIG_MEMSTATUS = 9;

void SetUp()
{
    // Kept loaded for the life of the process, so that the driver binds to this same instance.
    void* pLibrary = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (pLibrary == nullptr)
        return;
    using Config = int (*)(int, ...);
    auto fnConfig = reinterpret_cast<Config>(::dlsym(pLibrary, "sqlite3_config"));
    if (fnConfig == nullptr)
        return;
    fnConfig(SQLITE_CONFIG_MEMSTATUS, 0);
    // A library built without threads refuses this and stays as it is.
    fnConfig(SQLITE_CONFIG_MULTITHREAD);
}
} // namespace

void CZxMSSQLSqliteLibrary::Prepare()
{
    static std::once_flag once;
    std::call_once(once, SetUp);
}
