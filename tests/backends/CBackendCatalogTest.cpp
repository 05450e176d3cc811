/*
 * Checks CZxCoreInfo's table test and version query against each kind that BackendKinds gives.
 * SetUp opens a place for the kind, a test takes a connection description from it, and the
 * engine's answer is judged together with the static last error. MakeTable puts a table into that
 * same place between two questions, so the answer has to change from no to yes. TearDown gives up
 * the place first and then the kinds registered for it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CBackendKinds.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxCoreInfo.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// What the wizard asks of a database before it reads it, through the engine's worker: the table
// test and the server's version.
class CBackendCatalogTest : public testing::TestWithParam<CBackendKind>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(ZxCoreInit(CString()), 0);
        ORVANE_REQUIRE_TOOL(GetParam().missing());
        m_place = GetParam().open(m_folder);
    }
    void TearDown() override
    {
        m_place = CBackendPlace();
        g_ClassFactory.RestoreDefaultKinds();
    }
    // One table of one whole-number column, made the way the kind makes its tables here.
    void MakeTable()
    {
        std::unique_ptr<CZxTableInfo> pTable(g_ClassFactory.CreateTableInfo(GetParam().nKind));
        pTable->SetName(u"items");
        pTable->SetSrcName(u"items");
        CZxFieldInfo* pField = g_ClassFactory.CreateFieldInfo(GetParam().nKind);
        pField->SetName(u"id");
        pField->SetSrcName(u"id");
        pField->SetSQLType(GetParam().strIntegerType);
        pTable->AddField(pField);
        if (m_place.createTable)
        {
            m_place.createTable(*pTable);
            return;
        }
        // Declared before the table set, which is built on it, so the set is destroyed first.
        const std::unique_ptr<CZxDatabaseConnection> pConnection = m_place.connect();
        const std::unique_ptr<CZxTableSet> pTables(g_ClassFactory.CreateTableSet(pConnection.get(), GetParam().nKind));
        pTables->AddTableEx(pTable.get(), 1);
    }

    // Declared before m_place so that it is destroyed after it: a script kind's callbacks hold a
    // reference to the folder.
    CTempFolder m_folder;
    CBackendPlace m_place;
};

TEST_P(CBackendCatalogTest, AFreshDatabaseListsATableOnceOneIsMade)
{
    const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo = m_place.describe();
    CZxCoreInfo info(nullptr);
    EXPECT_FALSE(info.HasTables(pInfo.get(), FALSE, nullptr));
    EXPECT_EQ(0, CZxCoreInfo::GetLastError()) << CZxCoreInfo::GetLastErrorString().ToUtf8();
    // A script lists what the run writes into it, never what a check found.
    if (GetParam().caps.bWritesFile)
        return;

    MakeTable();
    EXPECT_TRUE(info.HasTables(pInfo.get(), FALSE, nullptr)) << CZxCoreInfo::GetLastErrorString().ToUtf8();
    EXPECT_EQ(0, CZxCoreInfo::GetLastError());
}

TEST_P(CBackendCatalogTest, ALiveServerNamesItsVersion)
{
    if (GetParam().caps.bWritesFile)
        GTEST_SKIP() << "a script has no server";
    const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo = m_place.describe();
    CZxCoreInfo info(nullptr);
    const CString strVersion = info.GetDBMSVersion(pInfo.get(), FALSE, nullptr);
    EXPECT_EQ(0, CZxCoreInfo::GetLastError()) << CZxCoreInfo::GetLastErrorString().ToUtf8();
    EXPECT_FALSE(strVersion.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, CBackendCatalogTest, testing::ValuesIn(BackendKinds()),
                         [](const testing::TestParamInfo<CBackendKind>& test) { return test.param.strName; });
} // namespace
