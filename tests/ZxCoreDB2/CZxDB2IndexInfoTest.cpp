/*
 * Checks the column list that an index gives for its DDL, the codes of GetCorrect, and the
 * comparison of indexes and their columns. The fixture holds one table in an in-memory tree; tests
 * add indexes by column name, with a leading sign for the sort direction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CDB2TestTree.h"
#include "CZxDB2Exception.h"

namespace
{
class CZxDB2IndexInfoTest : public ::testing::Test
{
protected:
    // N is the one nullable column, which the key tests rely on; B"1 has a quote that must be
    // doubled in the list.
    CZxDB2IndexInfoTest() : m_table(m_tree.AddTable(u"T"))
    {
        CDB2TestTree::AddField(m_table, u"A", u"INTEGER", 4, 0);
        CDB2TestTree::AddField(m_table, u"B\"1", u"INTEGER", 4, 0);
        CDB2TestTree::AddField(m_table, u"N", u"INTEGER", 4, 1);
    }

    static CString MessageOf(const CZxDB2IndexInfo& index)
    {
        try
        {
            index.BuildDB2FieldsEnum();
        }
        catch (const CZxDB2Exception& e)
        {
            return e.GetErrMessage();
        }
        return u"no error";
    }

    // Declared before m_table, which refers to a table inside this tree.
    CDB2TestTree m_tree;
    CZxDB2TableInfo& m_table;
};

TEST_F(CZxDB2IndexInfoTest, ColumnListKeepsKeyOrderAndQuotesNames)
{
    // The signs give the direction and are not part of the name. The list keeps the order B"1, A
    // and leaves the direction out, both before and after the names are resolved to IDs.
    CZxDB2IndexInfo& index = CDB2TestTree::AddIndex(m_table, u"IX", {u"+B\"1", u"-A"});
    EXPECT_EQ(index.BuildDB2FieldsEnum(), u"\"B\"\"1\",\"A\"");
    m_tree.ResolveIDs();
    EXPECT_EQ(index.BuildDB2FieldsEnum(), u"\"B\"\"1\",\"A\"");
}

TEST_F(CZxDB2IndexInfoTest, ColumnListFailures)
{
    CZxDB2IndexInfo detached;
    // The index takes the allocated column; the test does not delete it.
    detached.AddIndexFieldInfo(new CZxDB2IndexFieldInfo(u"A"));
    EXPECT_EQ(MessageOf(detached), u"No associated table.");
    EXPECT_EQ(MessageOf(CDB2TestTree::AddIndex(m_table, u"IX1", {u"A", u"GONE"})), u"Invalid field ID or no such field.");
    EXPECT_EQ(MessageOf(CDB2TestTree::AddIndex(m_table, u"IX2", {})), u"No index fields.");
}

TEST_F(CZxDB2IndexInfoTest, NullableColumnsAreRefusedOnlyInKeys)
{
    // One of the three flags is enough to make the nullable column N an error, code 63. A plain
    // index may contain it.
    const struct
    {
        int bPrimaryKey;
        int bUnique;
        int bIsConstraint;
        ZxTypeErrors nExpected;
    } cases[] = {
        {1, 0, 0, 63},
        {0, 1, 0, 63},
        {0, 0, 1, 63},
        {0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        CZxDB2IndexInfo& index = CDB2TestTree::AddIndex(m_table, u"IX", {u"A", u"N"}, c.bPrimaryKey, c.bUnique);
        index.SetIsConstraint(c.bIsConstraint);
        EXPECT_EQ(index.GetCorrect(), c.nExpected) << c.bPrimaryKey << c.bUnique << c.bIsConstraint;
    }
}

TEST_F(CZxDB2IndexInfoTest, CorrectnessCodesInOrder)
{
    m_tree.m_database.SetGarbageSymbols(u"#");
    CZxDB2IndexInfo& index = CDB2TestTree::AddIndex(m_table, u"I#X", {u"A", u"GONE"}, 1);
    EXPECT_EQ(index.GetCorrect(), 3);
    // The name still has its forbidden symbol, so 4 for the deselected column outranks 3; the 65
    // character name below then outranks 4.
    m_table.GetFieldInfoByName(u"A")->SetSelected(0);
    EXPECT_EQ(index.GetCorrect(), 4);
    index.SetName(CString(u'X', 65));
    EXPECT_EQ(index.GetCorrect(), 7);
    index.SetName(u"IX");
    m_table.GetFieldInfoByName(u"A")->SetSelected(1);
    // The primary key passes because A is NOT NULL. The column GONE, which the table lacks, is not
    // reported here; BuildDB2FieldsEnum is what refuses such a name.
    EXPECT_EQ(index.GetCorrect(), 0);
}

TEST_F(CZxDB2IndexInfoTest, EqualityComparesColumnsAndAllThreeFlags)
{
    CZxDB2IndexInfo& index = CDB2TestTree::AddIndex(m_table, u"IX", {u"A", u"-N"}, 0, 1);
    m_tree.ResolveIDs();
    std::unique_ptr<CZxObjectInfo> pClone(index.Clone(0));
    auto& other = dynamic_cast<CZxDB2IndexInfo&>(*pClone);
    // The copy is given the same table before it is compared.
    other.SetTable(&m_table);
    EXPECT_TRUE(index == other);
    other.SetIsConstraint(1);
    EXPECT_TRUE(index != other);
    // Each flag is put back before the next change, so a single difference decides every
    // comparison.
    other.SetIsConstraint(0);
    other.SetPrimaryKey(1);
    EXPECT_TRUE(index != other);
    other.SetPrimaryKey(0);
    other.GetIndexFieldInfo(1)->SetOrder(1);
    EXPECT_TRUE(index != other);
}

TEST(CZxDB2IndexFieldInfoTest, KeepsNameAndOrderOnlyAndComparesOrderAndNullability)
{
    // The last two arguments leave no trace: nullability still reads 1, and the sub part reads 0
    // instead of 12.
    const CZxDB2IndexFieldInfo column(u"COL", 0, 0, 12);
    EXPECT_EQ(column.GetFieldName(), u"COL");
    EXPECT_EQ(column.GetOrder(), 0);
    EXPECT_EQ(column.GetNULLable(), 1);
    EXPECT_EQ(column.GetSubPart(), 0);
    EXPECT_EQ(column.GetDBType(), DB_DB2);
    // The name plays no part in comparing columns, so COL equals OTHER while the order is the
    // same.
    EXPECT_TRUE(column == CZxDB2IndexFieldInfo(u"OTHER", 0));
    EXPECT_TRUE(column != CZxDB2IndexFieldInfo(u"COL", 1));
    std::unique_ptr<CZxIndexFieldInfo> pClone(column.Clone());
    EXPECT_EQ(pClone->GetFieldName(), u"COL");
    EXPECT_TRUE(*pClone == column);
}
} // namespace
