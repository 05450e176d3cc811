#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CBackendKinds.h"
#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeKind.h"
#include "CTempFolder.h"
#include "CTestDatabaseInfo.h"
#include "CTestTools.h"
#include "kinds/CZxCoreClassFactory.h"
#include "driver/CZxCoreCopy.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// Each behaviour once, over every kind of BackendKinds.
class CBackendConformanceTest : public testing::TestWithParam<CBackendKind>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(ZxCoreInit(CString()), 0);
        if (!GetParam().caps.strNoStructure.empty())
            GTEST_SKIP() << GetParam().strName << ": " << GetParam().caps.strNoStructure;
        ORVANE_REQUIRE_TOOL(GetParam().missing());
        m_place = GetParam().open(m_folder);
    }
    void TearDown() override
    {
        m_pTableSet.reset();
        m_pConnection.reset();
        m_place = CBackendPlace();
        g_ClassFactory.RestoreDefaultKinds();
    }
    void Connect()
    {
        m_pConnection = m_place.connect();
        ASSERT_TRUE(m_pConnection);
        m_pTableSet.reset(g_ClassFactory.CreateTableSet(m_pConnection.get(), GetParam().nKind));
        ASSERT_TRUE(m_pTableSet);
    }

    // A table of the kind with the named integer columns, the first one not nullable.
    std::unique_ptr<CZxTableInfo> MakeTable(const CString& strName, std::initializer_list<const char16_t*> columns)
    {
        std::unique_ptr<CZxTableInfo> pTable(g_ClassFactory.CreateTableInfo(GetParam().nKind));
        pTable->SetName(strName);
        pTable->SetSrcName(strName);
        bool bFirst = true;
        for (const char16_t* pszColumn : columns)
        {
            pTable->AddField(MakeField(pszColumn, bFirst ? 0 : 1));
            bFirst = false;
        }
        return pTable;
    }
    CZxFieldInfo* MakeField(const CString& strName, int bNullable)
    {
        CZxFieldInfo* pField = g_ClassFactory.CreateFieldInfo(GetParam().nKind);
        pField->SetName(strName);
        pField->SetSrcName(strName);
        pField->SetSQLType(GetParam().strIntegerType);
        pField->SetNULLable(bNullable);
        return pField;
    }
    std::unique_ptr<CZxTable> OpenTable(const CString& strName)
    {
        return std::unique_ptr<CZxTable>(g_ClassFactory.CreateTable(strName, m_pTableSet.get(), GetParam().nKind));
    }
    std::string Script() { return GetParam().readScript ? GetParam().readScript(m_folder) : std::string(); }

    // The table's primary key on its column "id", which a key may refer to.
    void AddPrimaryKey(CZxTableInfo& table)
    {
        CZxIndexInfo* pIndex = g_ClassFactory.CreateIndexInfo(GetParam().nKind);
        pIndex->SetName(u"PK_" + table.GetName());
        pIndex->SetPrimaryKey(1);
        pIndex->SetUnique(1);
        pIndex->AddIndexFieldInfo(GetParam().makeIndexColumn(table.GetFieldInfoByName(u"id")->GetID()));
        table.AddIndex(pIndex);
    }
    void AddKey(CZxTableInfo& table, CZxTableInfo& refTable, const char16_t* pszName, const char16_t* pszColumn)
    {
        CZxForeignKeyInfo* pKey = g_ClassFactory.CreateForeignKeyInfo(GetParam().nKind);
        pKey->SetName(pszName);
        pKey->SetRefTableName(refTable.GetName());
        pKey->SetRefTableID(refTable.GetID());
        pKey->AddForeignKeyFieldInfo(GetParam().makeKeyPair(table.GetFieldInfoByName(pszColumn)->GetID(),
                                                            refTable.GetFieldInfoByName(u"id")->GetID()));
        table.AddForeignKey(pKey);
    }

    struct CRunOutcome
    {
        OperationResult nResult;
        std::string strMessages;
    };
    // A whole run of the target structure into the kind, from a source of the fake kind that
    // holds none of its tables, so that only structure is written.
    CRunOutcome RunFromEmptySource(CZxDatabaseInfo& target)
    {
        auto pSourceServer = std::make_shared<CFakeServer>();
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(SOURCE_KIND, pSourceServer));
        pSourceServer->Database(u"src");
        CFakeConnectionInfo source(SOURCE_KIND, u"src");
        CTestDatabaseInfo sourceStructure;
        const std::unique_ptr<CZxDatabaseConnectionInfo> pDestination = m_place.describe();
        s_messages.clear();
        CZxCoreCopy driver;
        const OperationResult nResult = driver.OperationStart(&source, pDestination.get(), &target, &sourceStructure,
                                                              &IgnoreProgress, &Note, &Note);
        std::string strMessages;
        for (const CString& strMessage : s_messages)
            strMessages += strMessage.ToUtf8() + "\n";
        return {nResult, strMessages};
    }
    static void IgnoreProgress(int&, int&) {}
    static void Note(CString& strText) { s_messages.push_back(strText); }

    // A code no kind of the suite is served under.
    static constexpr DBTypes SOURCE_KIND = DB_ORACLE;
    static inline std::vector<CString> s_messages;

    CTempFolder m_folder;
    CBackendPlace m_place;
    std::unique_ptr<CZxDatabaseConnection> m_pConnection;
    std::unique_ptr<CZxTableSet> m_pTableSet;
};

TEST_P(CBackendConformanceTest, CreateAlterAndDropATableThroughItsTableSet)
{
    Connect();
    auto pTable = MakeTable(u"items", {u"id", u"amount"});
    EXPECT_FALSE(m_pTableSet->MoveTo(u"items"));
    m_pTableSet->AddTableEx(pTable.get(), 1);
    // A table created through the set is found by it at once.
    EXPECT_TRUE(m_pTableSet->MoveTo(u"items"));

    auto pTableObject = OpenTable(u"items");
    ASSERT_TRUE(pTableObject);
    std::unique_ptr<CZxFieldInfo> pNote(MakeField(u"note", 1));
    pNote->SetTable(pTable.get());
    pTableObject->AddFieldEx(pNote.get(), 1);
    if (GetParam().caps.bReadsBack)
    {
        EXPECT_EQ(pTableObject->GetFieldCount(), 3);
        EXPECT_EQ(pTableObject->GetFieldName(2).CompareNoCase(u"note"), 0);
    }
    pTableObject.reset();

    m_pTableSet->RemoveTable(u"items", 1);
    // A table dropped through the set is gone for it at once.
    EXPECT_FALSE(m_pTableSet->MoveTo(u"items"));
    if (GetParam().caps.bWritesFile)
    {
        const std::string strScript = Script();
        const auto nCreate = strScript.find("CREATE TABLE");
        const auto nAlter = strScript.find("ALTER TABLE");
        const auto nDrop = strScript.find("DROP TABLE");
        ASSERT_NE(nCreate, std::string::npos) << strScript;
        ASSERT_NE(nAlter, std::string::npos) << strScript;
        ASSERT_NE(nDrop, std::string::npos) << strScript;
        EXPECT_LT(nCreate, nAlter);
        EXPECT_LT(nAlter, nDrop);
    }
}

// Two tables whose keys refer to each other, given to a whole run with their keys: neither
// key can be made with its own table, since the other table does not exist yet. Each kind
// must end with both keys, each made after both tables: the fake kind refuses a key to a
// missing table, and a script must run in the product's stand-in.
TEST_P(CBackendConformanceTest, KeysInACycleAreAddedOnceBothTablesExist)
{
    std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(GetParam().nKind));
    ASSERT_TRUE(pTarget);
    pTarget->SetName(u"conform");
    CZxTableInfo* pParent = MakeTable(u"parent", {u"id", u"child_id"}).release();
    CZxTableInfo* pChild = MakeTable(u"child", {u"id", u"parent_id"}).release();
    pTarget->AddTable(pParent);
    pTarget->AddTable(pChild);
    AddPrimaryKey(*pParent);
    AddPrimaryKey(*pChild);
    AddKey(*pParent, *pChild, u"FK_parent_child", u"child_id");
    AddKey(*pChild, *pParent, u"FK_child_parent", u"parent_id");
    for (CZxTableInfo* pTable : {pParent, pChild})
        pTable->SetCopyData(0);

    CRunOutcome outcome = RunFromEmptySource(*pTarget);
    EXPECT_EQ(outcome.nResult, OR_SUCCESS) << outcome.strMessages;

    if (GetParam().caps.bReadsBack && !GetParam().caps.bWritesFile)
    {
        Connect();
        EXPECT_EQ(OpenTable(u"parent")->GetForeignKeyCount(), 1);
        EXPECT_EQ(OpenTable(u"child")->GetForeignKeyCount(), 1);
    }
    if (GetParam().caps.bWritesFile)
    {
        const std::string strScript = Script();
        // The second table is made by the last CREATE TABLE.
        const std::size_t nTablesMade = strScript.rfind("CREATE TABLE");
        ASSERT_NE(nTablesMade, std::string::npos) << strScript;
        ASSERT_NE(strScript.find("CREATE TABLE"), nTablesMade) << strScript;
        for (const char* pszKey : {"FK_parent_child", "FK_child_parent"})
        {
            const std::size_t nKey = strScript.find(pszKey);
            ASSERT_NE(nKey, std::string::npos) << pszKey << "\n" << strScript;
            EXPECT_GT(nKey, nTablesMade) << pszKey << " before both tables exist:\n" << strScript;
        }
        // The product's stand-in refuses a key to a table it does not have.
        std::string strErrors;
        m_place.readRows(u"parent", {{u"id", EValueColumn::BigInt}}, strErrors);
        EXPECT_EQ(strErrors, "") << strScript;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CBackendConformanceTest, testing::ValuesIn(BackendKinds()),
                         [](const testing::TestParamInfo<CBackendKind>& test) { return test.param.strName; });
} // namespace
