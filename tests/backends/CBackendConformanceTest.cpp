#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "CBackendKinds.h"
#include "CTempFolder.h"
#include "CZxCoreClassFactory.h"
#include "CZxDatabaseConnection.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxTable.h"
#include "CZxTableInfo.h"
#include "CZxTableSet.h"
#include "ZxCoreOrvane.h"

using testing::HasSubstr;

namespace
{
// Each behaviour once, over every kind of BackendKinds.
class CBackendConformanceTest : public testing::TestWithParam<CBackendKind>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(ZxCoreInit(CString()), 0);
        std::string strSkip;
        m_pConnection = GetParam().connect(m_folder, strSkip);
        if (!strSkip.empty())
            GTEST_SKIP() << strSkip;
        ASSERT_TRUE(m_pConnection);
        m_pTableSet.reset(g_ClassFactory.CreateTableSet(m_pConnection.get(), GetParam().nKind));
        ASSERT_TRUE(m_pTableSet);
    }
    void TearDown() override
    {
        m_pTableSet.reset();
        m_pConnection.reset();
        g_ClassFactory.RestoreDefaultKinds();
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

    CTempFolder m_folder;
    std::unique_ptr<CZxDatabaseConnection> m_pConnection;
    std::unique_ptr<CZxTableSet> m_pTableSet;
};

TEST_P(CBackendConformanceTest, CreateAlterAndDropATableThroughItsTableSet)
{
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

TEST_P(CBackendConformanceTest, KeysInACycleAreAddedOnceBothTablesExist)
{
    auto pParent = MakeTable(u"parent", {u"id", u"child_id"});
    auto pChild = MakeTable(u"child", {u"id", u"parent_id"});
    m_pTableSet->AddTableEx(pParent.get(), 1);
    m_pTableSet->AddTableEx(pChild.get(), 1);
    const auto addKey = [&](CZxTableInfo& table, CZxTableInfo& refTable, const char16_t* pszName,
                            const char16_t* pszColumn) {
        CZxForeignKeyInfo* pKey = g_ClassFactory.CreateForeignKeyInfo(GetParam().nKind);
        pKey->SetName(pszName);
        pKey->SetRefTableName(refTable.GetName());
        pKey->SetRefTableID(refTable.GetID());
        pKey->AddForeignKeyFieldInfo(GetParam().makeKeyPair(table.GetFieldInfoByName(pszColumn)->GetID(),
                                                            refTable.GetFieldInfoByName(u"id")->GetID()));
        table.AddForeignKey(pKey);
        auto pTableObject = OpenTable(table.GetName());
        pTableObject->AddForeignKeyEx(pKey, 1);
        return pTableObject;
    };
    auto pParentObject = addKey(*pParent, *pChild, u"FK_parent_child", u"child_id");
    auto pChildObject = addKey(*pChild, *pParent, u"FK_child_parent", u"parent_id");
    if (GetParam().caps.bReadsBack)
    {
        EXPECT_EQ(OpenTable(u"parent")->GetForeignKeyCount(), 1);
        EXPECT_EQ(OpenTable(u"child")->GetForeignKeyCount(), 1);
    }
    if (GetParam().caps.bWritesFile)
    {
        const std::string strScript = Script();
        EXPECT_THAT(strScript, HasSubstr("FK_parent_child"));
        EXPECT_THAT(strScript, HasSubstr("FK_child_parent"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CBackendConformanceTest, testing::ValuesIn(BackendKinds()),
                         [](const testing::TestParamInfo<CBackendKind>& test) { return test.param.strName; });
} // namespace
