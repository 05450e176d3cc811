/*
 * Checks CZxCoreConvertDatabase::Convert, which builds a new database model from a source model
 * and a destination model. Small models are put together with CZxCoreConvertTestTree and the
 * helpers below, converted, and the result is compared with the source and destination by kind,
 * names, settings and IDs. Convert also edits its arguments, because a history store table is
 * taken out of each model, so some tests look at the inputs again afterwards. The result is a raw
 * pointer the caller owns, or null when the pair of kinds has no converter. A null argument
 * throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/CZxCoreConvertDatabase.h"
#include "CZxCoreConvertTestTree.h"
#include "CZxException.h"
#include "CZxMSSQLQueryInfo.h"

namespace
{
using Tree = CZxCoreConvertTestTree;

// The kind its tables are of for a database that holds tables of nKind.
DBTypes TableKind(DBTypes nKind)
{
    // ODBC is the one kind that is mapped: a DB_MSSQL_ODBC model is filled with DB_MSSQL tables,
    // while a DB_DB2 model gets DB_DB2 tables.
    return nKind == DB_MSSQL_ODBC ? DB_MSSQL : nKind;
}

// The table is added to the model before the unique_ptr lets go of it, so it has an owner at each
// step. The returned pointer is only for filling the table further and must not be deleted by the
// caller.
CZxTableInfo* AddTable(CZxDatabaseInfo& database, const char16_t* pszName)
{
    auto pTable = Tree::NewTable(TableKind(database.GetDBType()), pszName);
    database.AddTable(pTable.get());
    return pTable.release();
}

// Names come out in list order, so comparing the vector with an expected one checks the order of
// the tables as well as which ones are left. An empty model gives an empty vector.
std::vector<std::string> TableNames(const CZxDatabaseInfo& database)
{
    std::vector<std::string> names;
    POSITION pos = database.GetTableInfos().GetHeadPosition();
    // GetNext returns the current table and moves pos on; pos becomes null after the last one,
    // which ends the loop.
    while (pos != nullptr)
        names.push_back(database.GetTableInfos().GetNext(pos)->GetName().ToUtf8());
    return names;
}

// A source model with two tables linked by a key: Parent (Id, primary key) and Child (Id,
// ParentId, primary key, a key to Parent).
std::unique_ptr<CZxDatabaseInfo> NewSource(DBTypes nKind)
{
    // The order of the calls matters: a field has to exist before the index that names it, and
    // Parent has to be complete before Child's key can refer to its Id.
    auto pSource = Tree::NewModel(nKind);
    CZxTableInfo* pParent = AddTable(*pSource, u"Parent");
    Tree::AddField(*pParent, u"Id", u"INTEGER", 4, 0, 0);
    Tree::AddIndex(*pParent, u"PK_Parent", {u"Id"}, 1);
    CZxTableInfo* pChild = AddTable(*pSource, u"Child");
    Tree::AddField(*pChild, u"Id", u"INTEGER", 4, 0, 0);
    Tree::AddField(*pChild, u"ParentId", u"INTEGER", 4);
    Tree::AddIndex(*pChild, u"PK_Child", {u"Id"}, 1);
    Tree::AddForeignKey(*pChild, u"FK_Parent", *pParent, {{u"ParentId", u"Id"}});
    return pSource;
}
} // namespace

// The kind of the model each pair of kinds gives (DB_UNKNOWN: none), and the kind of its
// tables. Equal kinds clone; DB2 reaches SQL Azure as a SQL Server model; the two SQL Azure
// pairs clone the tables, which keep their kind.
TEST(CZxCoreConvertDatabaseTest, DispatchOverEveryPairOfKinds)
{
    struct CCase
    {
        DBTypes nSource;
        DBTypes nDestination;
        DBTypes nExpected;
        DBTypes nExpectedTables;
    };
    // An ODBC source holds DB_MSSQL tables, so its row to SQL Azure expects DB_MSSQL tables, just
    // as the DB_MSSQL row does. The relation is not symmetric: DB_MSSQL_AZURE to DB_MSSQL gives a
    // model, but DB_MSSQL_ODBC to DB_MSSQL gives none.
    const CCase cases[] = {
        {DB_MSSQL, DB_MSSQL, DB_MSSQL, DB_MSSQL},
        {DB_MSSQL, DB_MSSQL_DUMP, DB_MSSQL_DUMP, DB_MSSQL_DUMP},
        {DB_MSSQL, DB_DB2, DB_DB2, DB_DB2},
        {DB_MSSQL, DB_DB2_DUMP, DB_DB2_DUMP, DB_DB2_DUMP},
        {DB_MSSQL, DB_MSSQL_AZURE, DB_MSSQL_AZURE, DB_MSSQL},
        {DB_MSSQL, DB_MSSQL_ODBC, DB_UNKNOWN, DB_UNKNOWN},
        {DB_MSSQL_ODBC, DB_MSSQL, DB_UNKNOWN, DB_UNKNOWN},
        {DB_MSSQL_ODBC, DB_MSSQL_DUMP, DB_MSSQL_DUMP, DB_MSSQL_DUMP},
        {DB_MSSQL_ODBC, DB_DB2, DB_DB2, DB_DB2},
        {DB_MSSQL_ODBC, DB_DB2_DUMP, DB_DB2_DUMP, DB_DB2_DUMP},
        {DB_MSSQL_ODBC, DB_MSSQL_AZURE, DB_MSSQL_AZURE, DB_MSSQL},
        {DB_MSSQL_AZURE, DB_MSSQL, DB_MSSQL, DB_MSSQL_AZURE},
        {DB_MSSQL_AZURE, DB_MSSQL_DUMP, DB_MSSQL_DUMP, DB_MSSQL_DUMP},
        {DB_MSSQL_AZURE, DB_DB2, DB_DB2, DB_DB2},
        {DB_MSSQL_AZURE, DB_DB2_DUMP, DB_DB2_DUMP, DB_DB2_DUMP},
        {DB_MSSQL_AZURE, DB_MSSQL_AZURE, DB_MSSQL_AZURE, DB_MSSQL_AZURE},
        {DB_MSSQL_AZURE, DB_MSSQL_ODBC, DB_UNKNOWN, DB_UNKNOWN},
        {DB_DB2, DB_MSSQL, DB_MSSQL, DB_MSSQL},
        {DB_DB2, DB_MSSQL_DUMP, DB_MSSQL_DUMP, DB_MSSQL_DUMP},
        {DB_DB2, DB_DB2, DB_DB2, DB_DB2},
        {DB_DB2, DB_DB2_DUMP, DB_DB2_DUMP, DB_DB2_DUMP},
        {DB_DB2, DB_MSSQL_AZURE, DB_MSSQL, DB_MSSQL},
        {DB_DB2, DB_MSSQL_ODBC, DB_UNKNOWN, DB_UNKNOWN},
        {DB_MSSQL_DUMP, DB_MSSQL, DB_UNKNOWN, DB_UNKNOWN},
        {DB_MSSQL_DUMP, DB_DB2, DB_UNKNOWN, DB_UNKNOWN},
        {DB_DB2_DUMP, DB_DB2, DB_UNKNOWN, DB_UNKNOWN},
        {DB_DB2_DUMP, DB_MSSQL_DUMP, DB_UNKNOWN, DB_UNKNOWN},
    };
    for (const CCase& c : cases)
    {
        // All rows share the same assertions, so the trace with both kind numbers is what tells
        // which row failed.
        SCOPED_TRACE(std::to_string(c.nSource) + " to " + std::to_string(c.nDestination));
        auto pSource = Tree::NewModel(c.nSource);
        // Script models stay empty as sources. Their rows all expect no result, so the table
        // checks at the end of the loop are never reached for them.
        if (c.nSource != DB_MSSQL_DUMP && c.nSource != DB_DB2_DUMP)
            Tree::AddField(*AddTable(*pSource, u"T"), u"A", u"INTEGER");
        auto pDestination = Tree::NewModel(c.nDestination);

        std::unique_ptr<CZxDatabaseInfo> pResult(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));

        // DB_UNKNOWN stands for a null result here. The row ends at this point because there is no
        // model to look into.
        if (c.nExpected == DB_UNKNOWN)
        {
            EXPECT_EQ(pResult, nullptr);
            continue;
        }
        // The lines below dereference the result, so a null must stop the test here instead of
        // merely being recorded.
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->GetDBType(), c.nExpected);
        ASSERT_EQ(pResult->GetTableCount(), 1);
        const CZxTableInfo* pTable = pResult->GetTableInfos().GetHead();
        EXPECT_EQ(pTable->GetDBType(), c.nExpectedTables);
        // The back pointer has to lead to the new model. A table still linked to the source would
        // be left with a dangling pointer once the source is destroyed.
        EXPECT_EQ(pTable->GetDatabaseInfo(), pResult.get());
        // Keys refer to tables by ID, so the ID has to survive both cloning and translation.
        EXPECT_EQ(pTable->GetID(), pSource->GetTableInfos().GetHead()->GetID());
    }
}

// The first history store of each model goes (in list order, by the presented name, case
// ignored), also when no converter exists or the kinds are equal.
TEST(CZxCoreConvertDatabaseTest, TheFirstHistoryStoreOfEachModelIsDeleted)
{
    struct CCase
    {
        DBTypes nSource;
        DBTypes nDestination;
    };
    // One pair for each path: a translation, a clone of equal kinds, and a pair without a
    // converter.
    for (const CCase& c : {CCase{DB_MSSQL, DB_DB2}, CCase{DB_DB2, DB_DB2}, CCase{DB_MSSQL_ODBC, DB_MSSQL}})
    {
        SCOPED_TRACE(std::to_string(c.nSource) + " to " + std::to_string(c.nDestination));
        auto pSource = Tree::NewModel(c.nSource);
        AddTable(*pSource, u"Orders");
        // Two tables match when case is ignored. Only the first in the list may go, so
        // history_Store has to survive the conversion.
        AddTable(*pSource, u"HISTORY_STORE");
        AddTable(*pSource, u"history_Store");
        auto pDestination = Tree::NewModel(c.nDestination);
        // In the destination the store stands at the head of the list, in the source it stands
        // second, so both positions are covered.
        AddTable(*pDestination, u"History_Store");
        AddTable(*pDestination, u"Items");

        std::unique_ptr<CZxDatabaseInfo> pResult(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));

        // The removal is done on the caller's own models, not on a copy, and so shows here even
        // when Convert returned null.
        EXPECT_EQ(TableNames(*pSource), (std::vector<std::string>{"Orders", "history_Store"}));
        EXPECT_EQ(TableNames(*pDestination), (std::vector<std::string>{"Items"}));
        if (pResult != nullptr)
        {
            EXPECT_EQ(TableNames(*pResult), (std::vector<std::string>{"Orders", "history_Store"}));
        }
    }
}

TEST(CZxCoreConvertDatabaseTest, AHistoryStoreIsFoundByItsPresentedName)
{
    auto pSource = Tree::NewModel(DB_MSSQL);
    // Without the snake case setting the name is HistoryStore, which has no underscore and would
    // not match. With it the table presents itself as history_store and is removed.
    AddTable(*pSource, u"HistoryStore")->SetLowerCase(CZxObjectInfo::CASE_SNAKE);
    AddTable(*pSource, u"Orders");
    auto pDestination = Tree::NewModel(DB_DB2);

    std::unique_ptr<CZxDatabaseInfo> pResult(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));

    EXPECT_EQ(TableNames(*pResult), (std::vector<std::string>{"Orders"}));
}

// Across kinds the result takes three texts from the destination model and keeps its class's
// defaults for everything else, and a copy of each view; equal kinds give the source's own clone.
TEST(CZxCoreConvertDatabaseTest, TextsComeFromTheDestinationOnlyAcrossKinds)
{
    for (const DBTypes nDestinationKind : {DB_DB2, DB_MSSQL})
    {
        SCOPED_TRACE(nDestinationKind);
        auto pSource = NewSource(DB_MSSQL);
        pSource->SetGarbageSymbols(u"#");
        pSource->SetGarbageReplace(u"_");
        pSource->SetSchemaName(u"dbo");
        // Bulk insert is set to 0 in the source and in the destination, so the 1 expected across
        // kinds can come only from the default of the result's class.
        pSource->SetBulkInsert(0);
        pSource->SetMaxThreads(4);
        pSource->AddQuery(new CZxMSSQLQueryInfo());
        auto pDestination = Tree::NewModel(nDestinationKind);
        pDestination->SetGarbageSymbols(u"$%");
        pDestination->SetGarbageReplace(u"x");
        pDestination->SetSchemaName(u"SALES");
        pDestination->SetBulkInsert(0);

        std::unique_ptr<CZxDatabaseInfo> pResult(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));

        // With equal kinds the destination's texts are ignored: the result has the source's # and
        // _, not $% and x, and keeps the bulk insert value of 0.
        if (nDestinationKind == DB_MSSQL)
        {
            EXPECT_EQ(pResult->GetGarbageSymbols().ToUtf8(), "#");
            EXPECT_EQ(pResult->GetGarbageReplace().ToUtf8(), "_");
            EXPECT_EQ(pResult->GetBulkInsert(), 0);
            EXPECT_EQ(pResult->GetQueryInfos().GetCount(), 1);
            continue;
        }
        EXPECT_EQ(pResult->GetGarbageSymbols().ToUtf8(), "$%");
        EXPECT_EQ(pResult->GetGarbageReplace().ToUtf8(), "x");
        EXPECT_EQ(pResult->GetSchemaName().ToUtf8(), "SALES");
        EXPECT_EQ(pResult->GetBulkInsert(), 1);
        // The source was set to 4 threads; the expected 1 shows that this setting is not carried
        // across kinds.
        EXPECT_EQ(pResult->GetMaxThreads(), 1);
        // The views come with their source, linked to the new database.
        ASSERT_EQ(pResult->GetQueryInfos().GetCount(), 1);
        EXPECT_EQ(pResult->GetQueryInfos().GetHead()->GetDatabaseInfo(), pResult.get());
    }
}

// The converted index columns and key pairs carry the source fields' IDs, which are the IDs of
// the converted fields, so the final structure check keeps every one of them.
TEST(CZxCoreConvertDatabaseTest, ConvertedColumnsAndPairsStillFindTheirFields)
{
    for (const auto& [nSource, nDestination] :
         {std::pair{DB_MSSQL, DB_DB2}, std::pair{DB_MSSQL, DB_DB2_DUMP}, std::pair{DB_DB2, DB_MSSQL},
          std::pair{DB_DB2, DB_MSSQL_DUMP}, std::pair{DB_MSSQL, DB_MSSQL_DUMP}, std::pair{DB_DB2, DB_MSSQL_AZURE}})
    {
        SCOPED_TRACE(std::to_string(nSource) + " to " + std::to_string(nDestination));
        auto pSource = NewSource(nSource);
        auto pDestination = Tree::NewModel(nDestination);

        std::unique_ptr<CZxDatabaseInfo> pResult(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));

        CZxTableInfo* pParent = pResult->FindTable(u"Parent");
        CZxTableInfo* pChild = pResult->FindTable(u"Child");
        ASSERT_NE(pParent, nullptr);
        ASSERT_NE(pChild, nullptr);
        const CZxIndexFieldInfo* pColumn = pChild->GetPrimaryKeyIndex()->GetIndexFieldInfo(0);
        ASSERT_NE(pColumn, nullptr);
        // Looking up the column by the index's field ID and by its name must lead to the same
        // field object in the converted child.
        EXPECT_EQ(pChild->GetFieldInfoByID(pColumn->GetFieldID()), pChild->GetFieldInfoByName(u"Id"));
        ASSERT_EQ(pChild->GetForeignKeyInfos().GetCount(), 1);
        const CZxForeignKeyInfo* pKey = pChild->GetForeignKeyInfos().GetHead();
        // The key stores the ID of the referenced table, and that ID must now resolve to the
        // converted Parent in the new model.
        EXPECT_EQ(pResult->FindTableByID(pKey->GetRefTableID()), pParent);
        const CZxForeignKeyFieldInfo* pPair = pKey->GetForeignKeyFieldInfo(0);
        ASSERT_NE(pPair, nullptr);
        EXPECT_EQ(pChild->GetFieldInfoByID(pPair->GetFieldID()), pChild->GetFieldInfoByName(u"ParentId"));
        // The two halves of a pair belong to different tables: the field ID is looked up in Child,
        // the referenced field ID in Parent. Searching the wrong table would not find it.
        EXPECT_EQ(pParent->GetFieldInfoByID(pPair->GetRefFieldID()), pParent->GetFieldInfoByName(u"Id"));
    }
}

// The final check removes index columns without a field ID (the index stays) and key pairs
// without a referenced field ID (a key left with none goes whole), also after a clone.
TEST(CZxCoreConvertDatabaseTest, TheStructureCheckRemovesDanglingColumnsAndPairs)
{
    // The first kind goes through conversion, the second is equal to the source's and is cloned,
    // so the check must run after both paths.
    for (const DBTypes nDestinationKind : {DB_MSSQL_DUMP, DB_MSSQL})
    {
        SCOPED_TRACE(nDestinationKind);
        auto pSource = NewSource(DB_MSSQL);
        CZxTableInfo* pChild = pSource->FindTable(u"Child");
        const CString strParentId = pChild->GetFieldInfoByName(u"ParentId")->GetID();
        CZxIndexInfo* pLoose = Tree::AddIndex(*pChild, u"IX_Loose", {});
        Tree::AddColumn(*pLoose, CString());
        // This index gets one column that resolves and one that does not, so its count must fall
        // from 2 to 1, while IX_Loose falls from 1 to 0 and stays.
        CZxIndexInfo* pMixed = Tree::AddIndex(*pChild, u"IX_Mixed", {u"ParentId"});
        Tree::AddColumn(*pMixed, CString());
        CZxForeignKeyInfo* pDangling = Tree::AddForeignKey(*pChild, u"FK_Dangling", *pSource->FindTable(u"Parent"), {});
        // Two bad pairs stand next to each other. If the removal skipped the entry after a deleted
        // one, a pair would be left and the key would wrongly survive.
        Tree::AddPair(*pDangling, strParentId, CString());
        Tree::AddPair(*pDangling, strParentId, CString());
        // FK_Parent already has its good pair from NewSource. With this one it has 2, and exactly
        // 1 must remain, so the key itself is kept.
        Tree::AddPair(*pSource->FindTable(u"Child")->FindForeignKeyInfo(u"FK_Parent"), strParentId, CString());
        auto pDestination = Tree::NewModel(nDestinationKind);

        std::unique_ptr<CZxDatabaseInfo> pResult(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));

        const CZxTableInfo* pResultChild = pResult->FindTable(u"Child");
        ASSERT_NE(pResultChild->FindIndexInfo(u"IX_Loose"), nullptr);
        EXPECT_EQ(pResultChild->FindIndexInfo(u"IX_Loose")->GetIndexFieldCount(), 0);
        EXPECT_EQ(pResultChild->FindIndexInfo(u"IX_Mixed")->GetIndexFieldCount(), 1);
        EXPECT_EQ(pResultChild->FindForeignKeyInfo(u"FK_Dangling"), nullptr);
        ASSERT_NE(pResultChild->FindForeignKeyInfo(u"FK_Parent"), nullptr);
        EXPECT_EQ(pResultChild->FindForeignKeyInfo(u"FK_Parent")->GetForeignKeyFieldCount(), 1);
    }
}

// The model holds a history store on purpose. Its table count still being 1 afterwards shows that
// both pointers are checked before anything is removed, whichever of the two is null.
TEST(CZxCoreConvertDatabaseTest, ANullModelThrowsAndChangesNothing)
{
    auto pModel = Tree::NewModel(DB_MSSQL);
    AddTable(*pModel, u"history_store");
    // The casts give both pairs the same type, which the braced list needs for its element type to
    // be deduced.
    for (const auto& [pSource, pDestination] :
         {std::pair{pModel.get(), static_cast<CZxDatabaseInfo*>(nullptr)},
          std::pair{static_cast<CZxDatabaseInfo*>(nullptr), pModel.get()}})
    {
        try
        {
            CZxCoreConvertDatabase::Convert(pSource, pDestination);
            // ADD_FAILURE records the failure without leaving the test, so the table count and the
            // second pair are still checked.
            ADD_FAILURE() << "no exception";
        }
        catch (const CZxException& e)
        {
            EXPECT_EQ(e.GetErrMessage().ToUtf8(), "Memory error!!! NULL pointer.");
        }
        EXPECT_EQ(pModel->GetTableCount(), 1);
    }
}
