/*
 * Checks the correctness code of an index, its cloning and comparison, and the two ways an index
 * column can point to its table column, by ID or by name. The code is drawn from the table's
 * columns, their type, length, nullability and selection, so the index must be in its table before
 * GetCorrect is asked. Changes made to a column afterwards count at the next call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CMSSQLTestTree.h"

namespace
{
using Tree = CMSSQLTestTree<CMSSQLServerFamily>;
using AzureTree = CMSSQLTestTree<CMSSQLAzureFamily>;

// Each case changes one thing of a correct primary key over a NOT NULL INT column; the first
// rule that applies gives the code.
TEST(CZxMSSQLIndexInfoTest, CorrectnessCodesInTheirOrder)
{
    struct Case
    {
        const char* pszName;
        void (*fnBreak)(Tree&, CZxTableInfo&, CZxMSSQLIndexInfo&);
        ZxTypeErrors nCode;
    };
    const Case cases[] = {
        {"correct", [](Tree&, CZxTableInfo&, CZxMSSQLIndexInfo&) {}, ZX_CORRECT},
        {"name of 129", [](Tree&, CZxTableInfo& t, CZxMSSQLIndexInfo& i) {
             // The key's column is left out too, but the name's length comes first, so the code is
             // 7 and not 4.
             i.SetName(CString(u'n', 129));
             t.GetFieldInfos().GetHead()->SetSelected(FALSE); }, 7},
        {"column left out", [](Tree& tr, CZxTableInfo& t, CZxMSSQLIndexInfo& i) {
             // With a garbage symbol in the name and the column left out, 4 wins over 3.
             tr.Database().SetGarbageSymbols(u"$");
             i.SetName(u"PK$");
             t.GetFieldInfos().GetHead()->SetSelected(FALSE); }, 4},
        {"column left out of an unselected index", [](Tree&, CZxTableInfo& t, CZxMSSQLIndexInfo& i) {
             // An index that is not kept needs no columns, so the missing one does not matter.
             i.SetSelected(FALSE);
             t.GetFieldInfos().GetHead()->SetSelected(FALSE); }, ZX_CORRECT},
        {"garbage", [](Tree& tr, CZxTableInfo&, CZxMSSQLIndexInfo& i) {
             tr.Database().SetGarbageSymbols(u"$");
             i.SetName(u"PK$"); }, 3},
        {"large object", [](Tree&, CZxTableInfo& t, CZxMSSQLIndexInfo&) {
             // SQL Server accepts no large object as an index key column. A VARCHAR of length -1,
             // which is VARCHAR(MAX), gets the same code in the next case.
             t.GetFieldInfos().GetHead()->SetSQLType(u"NTEXT"); }, 53},
        {"(MAX) column", [](Tree&, CZxTableInfo& t, CZxMSSQLIndexInfo&) {
             t.GetFieldInfos().GetHead()->SetSQLType(u"VARCHAR");
             t.GetFieldInfos().GetHead()->SetSQLLength(-1); }, 53},
        {"nullable key column", [](Tree&, CZxTableInfo& t, CZxMSSQLIndexInfo&) {
             // A primary key needs NOT NULL columns. A unique index may hold NULLs, so the next
             // case is correct once the primary flag is off.
             t.GetFieldInfos().GetHead()->SetNULLable(1); }, 63},
        {"nullable column of a unique index", [](Tree&, CZxTableInfo& t, CZxMSSQLIndexInfo& i) {
             i.SetPrimaryKey(0);
             i.SetUnique(1);
             t.GetFieldInfos().GetHead()->SetNULLable(1); }, ZX_CORRECT},
        {"column of another table", [](Tree&, CZxTableInfo&, CZxMSSQLIndexInfo& i) {
             // An ID that no column of the table has is passed over without a code.
             i.GetIndexFieldInfo(0)->SetFieldID(u"{unknown}"); }, ZX_CORRECT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Tree tree;
        CZxMSSQLTableInfo& table = tree.AddTable(u"ORDERS");
        Tree::AddField(table, u"ID", u"INT", 0, 0);
        CZxMSSQLIndexInfo& index = Tree::AddIndex(table, u"PK", TRUE, {u"ID"});
        c.fnBreak(tree, table, index);
        EXPECT_EQ(index.GetCorrect(), c.nCode);
    }
}

// Catalog readers name the columns instead of giving their IDs.
TEST(CZxMSSQLIndexInfoTest, ColumnsByNameAreFoundToo)
{
    Tree tree;
    CZxMSSQLTableInfo& table = tree.AddTable(u"ORDERS");
    // TEXT cannot be indexed, so code 53 proves that the column was found by its name; one not
    // found would give ZX_CORRECT.
    Tree::AddField(table, u"NOTES", u"TEXT");
    auto* pIndex = new CZxMSSQLIndexInfo();
    pIndex->AddIndexFieldInfo(new CZxMSSQLIndexFieldInfo(CZxIndexFieldInfo::BY_COLUMN_NAME, u"NOTES", 0, 1, 0));
    table.AddIndex(pIndex);
    EXPECT_EQ(pIndex->GetCorrect(), 53);
}

TEST(CZxMSSQLIndexInfoTest, ClonesKeepTheKindTheFlagsAndTheColumns)
{
    AzureTree tree;
    CZxMSSQLAzureTableInfo& table = tree.AddTable(u"ORDERS");
    AzureTree::AddField(table, u"ID", u"INT", 0, 0);
    CZxMSSQLIndexInfo& index = AzureTree::AddIndex(table, u"PK", TRUE, {u"ID"});
    index.SetClustered(TRUE);
    index.GetIndexFieldInfo(0)->SetOrder(0);

    std::unique_ptr<CZxObjectInfo> pClone(index.Clone(0));
    auto* pCopy = dynamic_cast<CZxMSSQLIndexInfo*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetDBType(), DB_MSSQL_AZURE);
    EXPECT_TRUE(pCopy->GetClustered());
    EXPECT_TRUE(pCopy->GetPrimaryKey());
    ASSERT_EQ(pCopy->GetIndexFieldCount(), 1);
    EXPECT_EQ(pCopy->GetIndexFieldInfo(0)->GetDBType(), DB_MSSQL_AZURE);
    EXPECT_EQ(pCopy->GetIndexFieldInfo(0)->GetOrder(), 0);
    // The clone points to the same table column as its source, by the same ID.
    EXPECT_EQ(pCopy->GetIndexFieldInfo(0)->GetFieldID(), table.GetFieldInfoByName(u"ID")->GetID());

    table.AddIndex(pCopy);
    // The table holds the clone from here on, so the smart pointer must let go of it, or it would
    // be deleted twice. pCopy stays valid as long as the table does.
    pClone.release();
    EXPECT_TRUE(*pCopy == index);
    pCopy->SetClustered(FALSE);
    EXPECT_FALSE(*pCopy == index);
    // The flag is restored first, so that only the sub-part of 10 can make the last comparison
    // unequal.
    pCopy->SetClustered(TRUE);
    pCopy->GetIndexFieldInfo(0)->SetSubPart(10);
    EXPECT_TRUE(*pCopy != index);
}

TEST(CZxMSSQLIndexInfoTest, ColumnConstructorsKeepWhatTheyAreGiven)
{
    // The arguments after the column are its order, its nullability and its sub-part. This
    // constructor fills the ID and leaves the name empty.
    const CZxMSSQLIndexFieldInfo byID(u"{ID}", 0, 0, 12);
    EXPECT_EQ(byID.GetFieldID(), u"{ID}");
    EXPECT_EQ(byID.GetFieldName(), u"");
    EXPECT_EQ(byID.GetOrder(), 0);
    EXPECT_EQ(byID.GetNULLable(), 0);
    EXPECT_EQ(byID.GetSubPart(), 12);
    // The leading tag picks the constructor that takes a name, since an ID and a name are both
    // plain strings. Here the ID stays empty.
    const CZxMSSQLAzureIndexFieldInfo byName(CZxIndexFieldInfo::BY_COLUMN_NAME, u"ID", 1, 1, 0);
    EXPECT_EQ(byName.GetFieldName(), u"ID");
    EXPECT_EQ(byName.GetFieldID(), u"");
    EXPECT_EQ(byName.GetDBType(), DB_MSSQL_AZURE);
}
} // namespace
