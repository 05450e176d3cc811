/*
 * Runs CZxCoreConvertForeignKey::Convert on keys built in memory and compares the result with the
 * source key. Each test makes a parent and a child table through Tree, adds the key to the child
 * and converts it for a target kind. A unique_ptr takes each returned key that is inspected. Pairs
 * flattens a key's field pairs into strings, so a single comparison covers their number, order and
 * content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/CZxCoreConvertForeignKey.h"
#include "CZxCoreConvertTestTree.h"
#include "CZxException.h"

namespace
{
using Tree = CZxCoreConvertTestTree;

// (field ID, referenced field ID, column name, referenced column name) of every pair.
std::vector<std::vector<std::string>> Pairs(const CZxForeignKeyInfo& key)
{
    std::vector<std::vector<std::string>> pairs;
    POSITION pos = key.GetForeignKeyFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext returns the pair at pos and moves pos on, to null after the last one; a key
        // without pairs gives an empty vector.
        const CZxForeignKeyFieldInfo* pPair = key.GetForeignKeyFieldInfos().GetNext(pos);
        pairs.push_back({pPair->GetFieldID().ToUtf8(), pPair->GetRefFieldID().ToUtf8(),
                         pPair->GetFieldName().ToUtf8(), pPair->GetRefFieldName().ToUtf8()});
    }
    return pairs;
}
} // namespace

// Every pair of kinds carries the key alike: identity, referenced table ID, both actions and
// the pairs by field ID, the column names left out (a pair without a referenced field ID too).
TEST(CZxCoreConvertForeignKeyTest, EveryPairOfKindsCarriesTheKeyByIDs)
{
    // DB_DB2 to DB_MSSQL_AZURE is absent because Convert answers null for it, as the next test
    // checks.
    const std::pair<DBTypes, DBTypes> routes[] = {
        {DB_MSSQL, DB_MSSQL_DUMP}, {DB_MSSQL_AZURE, DB_MSSQL}, {DB_MSSQL, DB_MSSQL_AZURE},
        {DB_DB2, DB_MSSQL},        {DB_MSSQL, DB_DB2},         {DB_DB2, DB_MSSQL_DUMP},
        {DB_MSSQL, DB_DB2_DUMP},   {DB_DB2, DB_DB2_DUMP},      {DB_MSSQL_AZURE, DB_DB2},
    };
    for (const auto& [nSource, nTarget] : routes)
    {
        SCOPED_TRACE(std::to_string(nSource) + " to " + std::to_string(nTarget));
        auto pParent = Tree::NewTable(nSource, u"Parent");
        Tree::AddField(*pParent, u"Id", u"INT");
        auto pChild = Tree::NewTable(nSource, u"Child");
        Tree::AddField(*pChild, u"ParentId", u"INT");
        Tree::AddField(*pChild, u"Other", u"INT");
        CZxForeignKeyInfo* pKey = Tree::AddForeignKey(*pChild, u"FK_Child", *pParent, {{u"ParentId", u"Id"}});
        // The source name and the two actions below differ from their counterparts, so a
        // conversion that swapped or merged them would fail.
        pKey->SetSrcName(u"fk_child_src");
        pKey->SetActionUpdate(FA_CASCADE);
        pKey->SetActionDelete(FA_SET_NULL);
        Tree::AddPair(*pKey, pChild->GetFieldInfoByName(u"Other")->GetID(), CString());

        std::unique_ptr<CZxForeignKeyInfo> pResult(CZxCoreConvertForeignKey::Convert(pKey, nTarget));

        // A null result ends the whole test here, before it is dereferenced, so later routes do
        // not run.
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->GetDBType(), nTarget);
        EXPECT_EQ(pResult->GetID(), pKey->GetID());
        EXPECT_EQ(pResult->GetName().ToUtf8(), "FK_Child");
        EXPECT_EQ(pResult->GetSrcName().ToUtf8(), "fk_child_src");
        EXPECT_EQ(pResult->GetRefTableID(), pParent->GetID());
        // The source key does hold a table name, as the clone in the next test shows; after a
        // conversion only the ID links to the parent.
        EXPECT_EQ(pResult->GetRefTableName().ToUtf8(), "");
        EXPECT_EQ(pResult->GetActionUpdate(), FA_CASCADE);
        EXPECT_EQ(pResult->GetActionDelete(), FA_SET_NULL);
        const std::string strParentId = pChild->GetFieldInfoByName(u"ParentId")->GetID().ToUtf8();
        const std::string strOther = pChild->GetFieldInfoByName(u"Other")->GetID().ToUtf8();
        const std::string strId = pParent->GetFieldInfoByName(u"Id")->GetID().ToUtf8();
        // The pair added last has no referenced ID, so its row is the ID of Other followed by
        // three empty strings.
        EXPECT_EQ(Pairs(*pResult), (std::vector<std::vector<std::string>>{{strParentId, strId, "", ""},
                                                                          {strOther, "", "", ""}}));
    }
}

TEST(CZxCoreConvertForeignKeyTest, SameKindClonesUnservedPairsGiveNullAndNullThrows)
{
    auto pParent = Tree::NewTable(DB_DB2, u"Parent");
    Tree::AddField(*pParent, u"Id", u"INTEGER");
    auto pChild = Tree::NewTable(DB_DB2, u"Child");
    Tree::AddField(*pChild, u"ParentId", u"INTEGER");
    CZxForeignKeyInfo* pKey = Tree::AddForeignKey(*pChild, u"FK", *pParent, {{u"ParentId", u"Id"}});

    std::unique_ptr<CZxForeignKeyInfo> pClone(CZxCoreConvertForeignKey::Convert(pKey, DB_DB2));
    ASSERT_NE(pClone, nullptr);
    // The kept table name tells a clone from a rebuilt key, where it would be empty.
    EXPECT_EQ(pClone->GetRefTableName().ToUtf8(), "Parent");
    // A pair of kinds that is not served is reported by null, whereas a null key throws.
    EXPECT_EQ(CZxCoreConvertForeignKey::Convert(pKey, DB_MSSQL_AZURE), nullptr);
    EXPECT_THROW(CZxCoreConvertForeignKey::Convert(nullptr, DB_DB2), CZxException);
}
