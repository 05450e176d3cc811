/*
 * Converts small in-memory tables from one database kind to another through
 * CZxCoreConvertTable::Convert and checks what comes back. Source tables are built with
 * CZxCoreConvertTestTree, and the result, a raw pointer, goes into a unique_ptr that frees it. The
 * cases cover a table rebuilt for another kind, a clone when source and target kind are the same,
 * null for a pair that is not served, and an exception for a null table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/CZxCoreConvertTable.h"
#include "CZxCoreConvertTestTree.h"
#include "CZxDB2FilterInfo.h"
#include "CZxException.h"

namespace
{
using Tree = CZxCoreConvertTestTree;

// A table of the source kind with options of its own, a key column, a plain column, a primary
// key and a key to a second table.
class CTableSource
{
public:
    // Fields are added before the index and the foreign key, because AddIndex and AddForeignKey
    // look the columns up by name and use the found field's ID at once. The kind must be DB_MSSQL,
    // DB_MSSQL_AZURE or DB_DB2: for another kind the tree creates no table object to fill.
    explicit CTableSource(DBTypes nKind)
        : m_pParent(Tree::NewTable(nKind, u"Parent")), m_pTable(Tree::NewTable(nKind, u"Orders"))
    {
        Tree::AddField(*m_pParent, u"Id", u"INTEGER");
        m_pTable->SetSrcName(u"orders_src");
        // The values 5 and 1 differ from the 200000 and 0 expected of a rebuilt table, so an
        // option carried over by mistake would show.
        m_pTable->SetChunkSize(5);
        m_pTable->SetTruncateTable(1);
        Tree::AddField(*m_pTable, u"Id", u"INTEGER", 4, 0, 0);
        Tree::AddField(*m_pTable, u"ParentId", u"INTEGER", 4);
        Tree::AddIndex(*m_pTable, u"PK_Orders", {u"Id"}, 1);
        Tree::AddForeignKey(*m_pTable, u"FK_Parent", *m_pParent, {{u"ParentId", u"Id"}});
    }

    std::unique_ptr<CZxTableInfo> m_pParent;
    std::unique_ptr<CZxTableInfo> m_pTable;
};

// Collects the kinds in list order, so one comparison with a vector checks both the number of
// parts and the kind of each.
template <class T>
std::vector<DBTypes> Kinds(const CList<T*>& parts)
{
    std::vector<DBTypes> kinds;
    POSITION pos = parts.GetHeadPosition();
    while (pos != nullptr)
        kinds.push_back(parts.GetNext(pos)->GetDBType());
    return kinds;
}

// The auto-increment indexes of a table: the field ID of each one's only column.
std::vector<std::string> AutoIncrementIndexes(const CZxTableInfo& table)
{
    std::vector<std::string> fieldIDs;
    POSITION pos = table.GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext returns the current index and moves pos on, so the continue below cannot stall
        // the loop.
        const CZxIndexInfo* pIndex = table.GetIndexInfos().GetNext(pos);
        if (pIndex->GetName() != CZxCoreConvertTable::AUTO_INCREMENT_INDEX)
            continue;
        // These are EXPECT checks because the ASSERT macros return without a value and so do not
        // compile in a function that returns a vector.
        EXPECT_EQ(pIndex->GetIndexFieldCount(), 1);
        EXPECT_EQ(pIndex->GetPrimaryKey(), 0);
        EXPECT_EQ(pIndex->GetUnique(), 0);
        EXPECT_EQ(pIndex->GetDBType(), table.GetDBType());
        EXPECT_EQ(pIndex->GetTable(), &table);
        fieldIDs.push_back(pIndex->GetIndexFieldInfo(0)->GetFieldID().ToUtf8());
    }
    return fieldIDs;
}
} // namespace

// Every pair of kinds makes a table of the destination class with the source's identity and
// every part converted for it, linked to it; the source's options are not carried.
TEST(CZxCoreConvertTableTest, EveryPairRebuildsTheTableAndItsParts)
{
    // Source and target differ in each pair, since equal kinds take the cloning path, which keeps
    // the options that are expected to be reset here.
    const std::pair<DBTypes, DBTypes> routes[] = {
        {DB_MSSQL, DB_MSSQL_DUMP}, {DB_MSSQL_AZURE, DB_MSSQL}, {DB_MSSQL, DB_MSSQL_AZURE},
        {DB_DB2, DB_MSSQL},        {DB_MSSQL, DB_DB2},         {DB_DB2, DB_MSSQL_DUMP},
        {DB_MSSQL, DB_DB2_DUMP},   {DB_DB2, DB_DB2_DUMP},      {DB_MSSQL_AZURE, DB_DB2_DUMP},
    };
    for (const auto& [nSource, nTarget] : routes)
    {
        SCOPED_TRACE(std::to_string(nSource) + " to " + std::to_string(nTarget));
        CTableSource source(nSource);

        std::unique_ptr<CZxTableInfo> pResult(CZxCoreConvertTable::Convert(source.m_pTable.get(), nTarget));

        // The lines below dereference the result, so a null has to end the test here; the
        // remaining routes are then not run.
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->GetDBType(), nTarget);
        EXPECT_EQ(pResult->GetID(), source.m_pTable->GetID());
        EXPECT_EQ(pResult->GetName().ToUtf8(), "Orders");
        EXPECT_EQ(pResult->GetSrcName().ToUtf8(), "orders_src");
        // Two entries stand for the columns Id and ParentId; the one index and the one foreign key
        // give a single entry each.
        EXPECT_EQ(Kinds(pResult->GetFieldInfos()), (std::vector<DBTypes>{nTarget, nTarget}));
        EXPECT_EQ(Kinds(pResult->GetIndexInfos()), (std::vector<DBTypes>{nTarget}));
        EXPECT_EQ(Kinds(pResult->GetForeignKeyInfos()), (std::vector<DBTypes>{nTarget}));
        // Comparing addresses shows that the parts point back to the new table and not to the
        // source they were made from.
        EXPECT_EQ(pResult->GetFieldInfoByName(u"Id")->GetTable(), pResult.get());
        EXPECT_EQ(pResult->GetPrimaryKeyIndex()->GetTable(), pResult.get());
        EXPECT_EQ(pResult->GetForeignKeyInfos().GetHead()->GetTable(), pResult.get());
        // Index columns refer to fields by ID, so the key column has to carry the same ID as the
        // source's Id field.
        EXPECT_EQ(pResult->GetPrimaryKeyIndex()->GetIndexFieldInfoByFieldName(u"Id")->GetFieldID(),
                  source.m_pTable->GetFieldInfoByName(u"Id")->GetID());
        EXPECT_EQ(pResult->GetChunkSize(), 200000);
        EXPECT_EQ(pResult->GetTruncateTable(), 0);
        EXPECT_EQ(pResult->GetDatabaseInfo(), nullptr);
    }
}

TEST(CZxCoreConvertTableTest, TheNameIsTakenAsTheSourcePresentsIt)
{
    auto pSource = Tree::NewTable(DB_MSSQL, u"OrderLines");
    // The name was set as OrderLines before the case setting, so a conversion that copied that
    // text unchanged would not give order_lines.
    pSource->SetLowerCase(CZxObjectInfo::CASE_SNAKE);

    std::unique_ptr<CZxTableInfo> pResult(CZxCoreConvertTable::Convert(pSource.get(), DB_DB2));

    EXPECT_EQ(pResult->GetName().ToUtf8(), "order_lines");
}

TEST(CZxCoreConvertTableTest, ATableOfTheTargetKindIsClonedWithItsOptionsAndFilter)
{
    CTableSource source(DB_DB2);
    CZxDB2FilterInfo filter;
    filter.SetSQLQuery(u"\"Id\" > 10");
    filter.SetUseSQLQuery(1);
    source.m_pTable->SetFilter(&filter);

    std::unique_ptr<CZxTableInfo> pResult(CZxCoreConvertTable::Convert(source.m_pTable.get(), DB_DB2));

    ASSERT_NE(pResult, nullptr);
    // The clone has to be a separate object, as both unique_ptrs would otherwise delete the same
    // table.
    EXPECT_NE(pResult.get(), source.m_pTable.get());
    EXPECT_EQ(pResult->GetChunkSize(), 5);
    EXPECT_EQ(pResult->GetTruncateTable(), 1);
    ASSERT_NE(pResult->GetFilter(), nullptr);
    EXPECT_EQ(pResult->GetFilter()->GetSQLQuery().ToUtf8(), "\"Id\" > 10");
}

// Only DB2 to the SQL Server script and SQL Server or DB2 to the DB2 script index an
// auto-increment column that no index covers, once per column.
TEST(CZxCoreConvertTableTest, UncoveredAutoIncrementColumnsGetAnIndexInThreeScriptPairs)
{
    struct CCase
    {
        DBTypes nSource;
        DBTypes nTarget;
        // When set, a primary key covers First, which leaves Second as the only auto-increment
        // column without an index.
        bool bFirstIsKey;
        int nExpectedIndexes;
    };
    // For DB_MSSQL to DB_DB2_DUMP, two uncovered columns give 2 indexes, and a key over First
    // brings that down to 1. Pairs outside the three give 0 even with both columns uncovered.
    const CCase cases[] = {
        {DB_MSSQL, DB_DB2_DUMP, false, 2}, {DB_MSSQL, DB_DB2_DUMP, true, 1}, {DB_MSSQL_AZURE, DB_DB2_DUMP, false, 2},
        {DB_DB2, DB_MSSQL_DUMP, false, 2}, {DB_DB2, DB_DB2_DUMP, true, 1},   {DB_MSSQL, DB_MSSQL_DUMP, false, 0},
        {DB_MSSQL, DB_DB2, false, 0},      {DB_DB2, DB_MSSQL, false, 0},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nSource) + " to " + std::to_string(c.nTarget) + " key " +
                     std::to_string(c.bFirstIsKey));
        auto pSource = Tree::NewTable(c.nSource, u"T");
        const CString strFirst = Tree::AddField(*pSource, u"First", u"INTEGER", 4, 0, 0)->GetID();
        // Plain is not auto-increment, so an index made for it would add an unexpected ID to the
        // list.
        Tree::AddField(*pSource, u"Plain", u"INTEGER", 4);
        const CString strSecond = Tree::AddField(*pSource, u"Second", u"INTEGER", 4, 0, 0)->GetID();
        pSource->GetFieldInfoByName(u"First")->SetAutoIncrement(1);
        pSource->GetFieldInfoByName(u"Second")->SetAutoIncrement(1);
        if (c.bFirstIsKey)
            Tree::AddIndex(*pSource, u"PK_T", {u"First"}, 1);

        std::unique_ptr<CZxTableInfo> pResult(CZxCoreConvertTable::Convert(pSource.get(), c.nTarget));

        // The order counts in the comparison: 2 means First then Second, 1 means Second alone, and
        // 0 leaves the list empty.
        std::vector<std::string> expected;
        if (c.nExpectedIndexes == 2)
            expected.push_back(strFirst.ToUtf8());
        if (c.nExpectedIndexes > 0)
            expected.push_back(strSecond.ToUtf8());
        EXPECT_EQ(AutoIncrementIndexes(*pResult), expected);
    }
}

TEST(CZxCoreConvertTableTest, UnservedPairsGiveNullAndANullTableThrows)
{
    CTableSource source(DB_DB2);
    // DB_MSSQL_AZURE is served as a target from DB_MSSQL but not from DB_DB2, so it is the pair
    // that decides and not the target alone.
    EXPECT_EQ(CZxCoreConvertTable::Convert(source.m_pTable.get(), DB_MSSQL_AZURE), nullptr);
    EXPECT_EQ(CZxCoreConvertTable::Convert(source.m_pTable.get(), DB_POSTGRESQL), nullptr);
    try
    {
        CZxCoreConvertTable::Convert(nullptr, DB_DB2);
        // Reached only if Convert returns normally; without it the test would pass when nothing is
        // thrown.
        FAIL() << "no exception";
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetErrMessage().ToUtf8(), "Memory error!!! NULL pointer.");
    }
}
