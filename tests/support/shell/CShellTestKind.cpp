/*
 * Supplies the test database kind to the global class factory. Info objects come from one shared
 * CTestClassFactory, while connections come from the base kind unless the database name asks for
 * special behaviour: a failure, a delay or warnings. A test thus steers a run through the name it
 * saves in a session, even when the run happens in another process that registers this kind.
 */
#include "CShellTestKind.h"

#include <chrono>
#include <thread>

#include "CTestClassFactory.h"
#include "corekind/CTestCoreConnection.h"
#include "kinds/CZxCoreClassFactory.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxFrameworkException.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "CZxWarning.h"

namespace
{
// Made on first use, so it does not depend on the order in which other static objects are built.
CTestClassFactory& Objects()
{
    static CTestClassFactory factory;
    return factory;
}

// Wraps the raw pointer from the factory at once, so the caller owns the object and deletes it.
template <class T>
std::unique_ptr<T> Own(T* pObject)
{
    return std::unique_ptr<T>(pObject);
}

// A destination that, as a backend tells what it left out, tells three warnings as its
// operation ends.
class CWarningConnection : public CTestCoreConnection
{
public:
    // Has a state of its own, not the kind's, so what it does is not seen in the state shared by
    // ordinary connections.
    CWarningConnection() : CTestCoreConnection(std::make_shared<CTestCoreKindState>()) {}

    void EndOperation(OperationResult /*nResult*/) override
    {
        CZxWarning::Report(u"The key pk_staff of table staff is left out.");
        CZxWarning::Report(u"The foreign key fk_store of table staff is left out.");
        CZxWarning::Report(u"The column staff.photo becomes BLOB(2G).");
    }
};
} // namespace

CShellTestKind::CShellTestKind() : CTestCoreKind(DB_TEST_KIND, std::make_shared<CTestCoreKindState>())
{
}

std::unique_ptr<CZxDatabaseConnectionInfo> CShellTestKind::CreateDatabaseConnectionInfo()
{
    return Own(Objects().CreateDatabaseConnectionInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxDatabaseInfo> CShellTestKind::CreateDatabaseInfo()
{
    return Own(Objects().CreateDatabaseInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxTableInfo> CShellTestKind::CreateTableInfo()
{
    return Own(Objects().CreateTableInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxFieldInfo> CShellTestKind::CreateFieldInfo()
{
    return Own(Objects().CreateFieldInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxIndexInfo> CShellTestKind::CreateIndexInfo()
{
    return Own(Objects().CreateIndexInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxForeignKeyInfo> CShellTestKind::CreateForeignKeyInfo()
{
    return Own(Objects().CreateForeignKeyInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxFilterInfo> CShellTestKind::CreateFilterInfo()
{
    return Own(Objects().CreateFilterInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxFilterItemInfo> CShellTestKind::CreateFilterItemInfo()
{
    return Own(Objects().CreateFilterItemInfo(DB_TEST_KIND));
}

std::unique_ptr<CZxDatabaseConnection> CShellTestKind::CreateDatabaseConnection(CZxDatabaseConnectionInfo& info)
{
    // Thrown while the connection is being made, so the caller never gets an object to open.
    if (info.GetDatabaseName() == u"unreadable")
        throw CZxFrameworkException(17, u"Server \"unreadable\" does not answer.");
    if (info.GetDatabaseName() == u"warns")
        return std::make_unique<CWarningConnection>();
    // Only the first 8 characters count, so "slowread" and "slowread2" both wait 1.5 seconds. The
    // delay blocks the calling thread, and an ordinary connection follows.
    if (info.GetDatabaseName().Left(8) == u"slowread")
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return CTestCoreKind::CreateDatabaseConnection(info);
}

void CShellTestKind::Register()
{
    // Each call registers a new object with a fresh state, so nothing recorded under an earlier
    // registration carries over.
    g_ClassFactory.RegisterKind(std::make_shared<CShellTestKind>());
}
