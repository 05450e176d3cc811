#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCopyRunRecorder.h"
#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeKind.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableInfo.h"
#include "driver/CZxCoreCopy.h"

// Runs of the driver between two fake kinds that share one in-memory server (so one trace shows
// both sides in order): the source under kind 8, holding the worked tables without rows, which may be read by several threads, and the
// destination under kind 1, which the factory serves only here. The target structure is the
// worked one: "orders" (referencing "customer") before "customer", an index and a view.
class CFakeCopyFixture : public testing::Test
{
protected:
    static constexpr DBTypes SOURCE_KIND = DB_MSSQL;
    static constexpr DBTypes DESTINATION_KIND = DB_MYSQL;

    void SetUp() override;
    void TearDown() override;

    // Registers the destination kind again, creating databases or not.
    void SetDestinationCreatesDatabases(BOOL bCreates);
    // Builds "orders" and "customer" into a database of the test kind.
    static void BuildWorked(CZxDatabaseInfo& database);
    // A table on the fake destination database as a run would have made it.
    void PutDestinationTable(const CString& strName, const std::vector<CString>& columns)
    {
        PutTable(u"dst", strName, columns);
    }
    void PutTable(const CString& strDatabase, const CString& strName, const std::vector<CString>& columns);

    OperationResult Run(CZxDatabaseConnectionInfo& destination, CZxDatabaseInfo& target,
                        const CZxCoreCopyOptions& options = CZxCoreCopyOptions());
    OperationResult Run(const CZxCoreCopyOptions& options = CZxCoreCopyOptions())
    {
        return Run(m_destination, m_target, options);
    }
    // The trace entries that start with one of the prefixes.
    std::vector<std::string> Trace(const std::vector<std::string>& prefixes) { return m_pServer->GetTrace(prefixes); }

    std::shared_ptr<CFakeServer> m_pServer = std::make_shared<CFakeServer>();
    CFakeConnectionInfo m_source{SOURCE_KIND, u"src"};
    CFakeConnectionInfo m_destination{DESTINATION_KIND, u"dst"};
    CTestDatabaseInfo m_sourceStructure;
    CTestDatabaseInfo m_target;
    CCopyRunRecorder m_recorder;
    CZxCoreCopy m_driver;
};
