#pragma once
#include <memory>

#include "corekind/CTestCoreKind.h"

// The test kind (DB_TEST_KIND) as a whole session needs it: its descriptions and structures
// load from a session file, and a structure read gives one table "T1". A source whose database
// name starts with "slowread" takes a second and a half to connect; one named "unreadable"
// cannot be connected to; one named "warns" tells three warnings (CZxWarning) as its operation
// ends.
class CShellTestKind : public CTestCoreKind
{
public:
    CShellTestKind();

    std::unique_ptr<CZxDatabaseConnectionInfo> CreateDatabaseConnectionInfo() override;
    std::unique_ptr<CZxDatabaseInfo> CreateDatabaseInfo() override;
    std::unique_ptr<CZxTableInfo> CreateTableInfo() override;
    std::unique_ptr<CZxFieldInfo> CreateFieldInfo() override;
    std::unique_ptr<CZxIndexInfo> CreateIndexInfo() override;
    std::unique_ptr<CZxForeignKeyInfo> CreateForeignKeyInfo() override;
    std::unique_ptr<CZxFilterInfo> CreateFilterInfo() override;
    std::unique_ptr<CZxFilterItemInfo> CreateFilterItemInfo() override;
    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override;

    // Serves the kind in g_ClassFactory.
    static void Register();
};
