#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "CString.h"
#include "kinds/CZxCoreKind.h"

// What a test kind does and what it saw, shared between the test and the kind's connections,
// which run on the structure reader's worker threads.
struct CTestCoreKindState
{
    std::mutex lock;
    // When set, making a connection throws CZxFrameworkException with this number and text.
    std::optional<int> nFailNumber;
    CString strFailMessage;
    // The answer of ExistDB, and the server's names.
    int bExists = 1;
    std::vector<CString> names;
    // Seen: the database name of each description a connection was made from, the names given
    // to NewDB, the bOnlyTables of each structure read; connections alive now.
    std::vector<CString> connectedNames;
    std::vector<CString> createdNames;
    std::vector<int> onlyTablesFlags;
    int nLiveConnections = 0;
};

// A database kind served by test doubles: connections (CTestCoreConnection) whose behaviour the
// shared state sets, and the catalog lists of its names. Everything else is the base's null.
class CTestCoreKind : public CZxCoreKind
{
public:
    explicit CTestCoreKind(DBTypes nDBType, std::shared_ptr<CTestCoreKindState> pState);

    DBTypes GetDBType() const override { return m_nDBType; }
    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override;
    void GetDatabaseList(CZxDatabaseConnectionInfo& info, CStringList& lstNames) override;
    void GetSchemaList(CZxDatabaseConnectionInfo& info, CStringList& lstNames) override;

private:
    DBTypes m_nDBType;
    std::shared_ptr<CTestCoreKindState> m_pState;
};
