#include <gtest/gtest.h>

#include <memory>

#include "CExpectedScript.h"
#include "CMSSQLTestTree.h"
#include "CZxMSSQLHistoryStore.h"

namespace
{
using Tree = CMSSQLTestTree<CMSSQLServerFamily>;

// An index as the catalog reader makes it: its columns named as the database reports them.
void AddKey(CZxTableInfo& table, const char16_t* pszName, std::initializer_list<const char16_t*> columns)
{
    auto* pIndex = new CZxMSSQLIndexInfo();
    pIndex->SetName(pszName);
    pIndex->SetPrimaryKey(TRUE);
    pIndex->SetUnique(TRUE);
    for (const char16_t* pszColumn : columns)
        pIndex->AddIndexFieldInfo(new CZxMSSQLIndexFieldInfo(CZxIndexFieldInfo::BY_COLUMN_NAME, pszColumn, 1, 0, 0));
    table.AddIndex(pIndex);
}

// The three triggers of one table, one after another, as a reviewer reads them.
std::string Triggers(const CZxMSSQLHistoryStore::CTarget& target, int bExists)
{
    const CString strTable = target.strTable;
    return (CZxMSSQLHistoryStore::UpdateTrigger(target, u"a_u_" + strTable, bExists) + u"GO\n"
            + CZxMSSQLHistoryStore::InsertTrigger(target, u"a_i_" + strTable, bExists) + u"GO\n"
            + CZxMSSQLHistoryStore::DeleteTrigger(target, u"a_d_" + strTable, bExists) + u"GO\n")
        .ToUtf8();
}

TEST(CZxMSSQLHistoryStoreTest, TriggersOfAOneColumnKey)
{
    Tree tree;
    CZxTableInfo& table = tree.AddTable(u"Order]s");
    Tree::AddField(table, u"order id", u"int", 0, FALSE);
    Tree::AddField(table, u"note", u"nvarchar", 20);
    AddKey(table, u"PK_Orders", {u"order id"});
    const CZxMSSQLHistoryStore::CTarget target{u"dbo", table.GetName(), CZxMSSQLHistoryStore::KeyColumnsOf(table)};
    EXPECT_TRUE(CExpectedScript("mssql/triggers-one-column-key.sql").Matches(Triggers(target, FALSE)));
}

// Two key columns, one with a "]" and one of a date-time type written at full precision; an
// existing trigger set is rewritten in place.
TEST(CZxMSSQLHistoryStoreTest, TriggersOfATwoColumnKey)
{
    Tree tree;
    CZxTableInfo& table = tree.AddTable(u"order lines");
    Tree::AddField(table, u"line]no", u"smallint", 0, FALSE);
    Tree::AddField(table, u"taken at", u"datetime", 0, FALSE);
    Tree::AddField(table, u"amount", u"money", 0, FALSE);
    AddKey(table, u"PK_lines", {u"line]no", u"taken at"});
    const CZxMSSQLHistoryStore::CTarget target{u"sales", table.GetName(), CZxMSSQLHistoryStore::KeyColumnsOf(table)};
    EXPECT_TRUE(CExpectedScript("mssql/triggers-two-column-key.sql").Matches(Triggers(target, TRUE)));
}

// Only selected columns of the identifying index form the key, in the index's order; a table
// without a key has none.
TEST(CZxMSSQLHistoryStoreTest, KeyColumnsFollowTheIdentifyingIndex)
{
    Tree tree;
    CZxTableInfo& table = tree.AddTable(u"t");
    Tree::AddField(table, u"a", u"int", 0, FALSE);
    Tree::AddField(table, u"b", u"varchar", 10, FALSE);
    Tree::AddField(table, u"c", u"float", 0, FALSE);
    EXPECT_TRUE(CZxMSSQLHistoryStore::KeyColumnsOf(table).empty());
    AddKey(table, u"PK_t", {u"c", u"a", u"b"});
    table.GetFieldInfoByName(u"a")->SetSelected(FALSE);
    const auto keys = CZxMSSQLHistoryStore::KeyColumnsOf(table);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].strName.ToUtf8(), "c");
    EXPECT_EQ(keys[0].strType.ToUtf8(), "float");
    EXPECT_EQ(keys[1].strName.ToUtf8(), "b");
}

// The history table's columns under the names the engine reads, with SQL Server types whose
// primary key fits the 900 bytes SQL Server 2005 allows for an index key.
TEST(CZxMSSQLHistoryStoreTest, TableColumnsAndKey)
{
    struct Case
    {
        CZxFieldInfo* (*fnDescribe)(CZxFieldInfo*);
        const char* pszName;
        const char* pszType;
    };
    const Case cases[] = {
        {CZxMSSQLHistoryStore::DescribeTimeMark, "timemark", "DATETIME NOT NULL"},
        {CZxMSSQLHistoryStore::DescribeTableName, "table_name", "NVARCHAR(128) NOT NULL"},
        {CZxMSSQLHistoryStore::DescribeKeySource, "pk_date_src", "NVARCHAR(MAX) NULL"},
        {CZxMSSQLHistoryStore::DescribeKeyDestination, "pk_date_dest", "NVARCHAR(322) NOT NULL"},
        {CZxMSSQLHistoryStore::DescribeRecordState, "record_state", "SMALLINT NOT NULL"},
    };
    Tree tree;
    CZxTableInfo* pTable = CZxMSSQLHistoryStore::DescribeTable(&tree.AddTable(u"x"));
    EXPECT_EQ(pTable->GetName().ToUtf8(), "history_store");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        CZxFieldInfo* pField = test.fnDescribe(new CZxMSSQLFieldInfo);
        pTable->AddField(pField);
        EXPECT_EQ(pField->GetName().ToUtf8(), test.pszName);
        EXPECT_EQ(pField->GetSQLTypeString().ToUtf8(), test.pszType);
    }
    EXPECT_LE(2 * 128 + 2 * CZxMSSQLHistoryStore::KEY_TEXT_LENGTH, 900);
    std::unique_ptr<CZxIndexInfo> pKey(CZxMSSQLHistoryStore::DescribePrimaryKey(new CZxMSSQLIndexInfo));
    EXPECT_TRUE(pKey->GetPrimaryKey());
    EXPECT_EQ(pKey->GetName().ToUtf8(), "PK_history_store");
}
}
