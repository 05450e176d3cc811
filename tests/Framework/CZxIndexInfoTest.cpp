/*
 * Exercises index columns and the index that holds them, mostly against a small table built by the
 * fixture. Lookups by field name, RetrieveIDs and comparison go through the fields of the table an
 * index belongs to, so several tests set an attached index beside a copy that has no table. The
 * last test makes a column copy fail in order to check that a half-finished index copy releases
 * what it had cloned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CLiveCount.h"
#include "CTestFieldInfo.h"
#include "CTestIndexFieldInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"

namespace
{
// Lists the column IDs in index order. GetNext returns the element at pos and moves pos on, so the
// loop ends once pos turns null behind the last column; an index without columns gives an empty
// vector.
std::vector<std::string> FieldIDs(const CZxIndexInfo& index)
{
    std::vector<std::string> arrIDs;
    POSITION pos = index.GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
        arrIDs.push_back(index.GetIndexFieldInfos().GetNext(pos)->GetFieldID().ToUtf8());
    return arrIDs;
}
} // namespace

TEST(CZxIndexFieldInfoTest, EachConstructorFillsTheReferenceItNames)
{
    // The arguments 0, 0 and 12 differ from the defaults 1, 1 and 0 checked further down, so an
    // argument that got lost would show.
    const CTestIndexFieldInfo byID(CZxIndexFieldInfo::BY_FIELD_ID, u"{ID}", 0, 0, 12);
    const CTestIndexFieldInfo byName(CZxIndexFieldInfo::BY_COLUMN_NAME, u"Code");

    EXPECT_EQ(byID.GetFieldID(), CString(u"{ID}"));
    EXPECT_EQ(byID.GetFieldName(), CString());
    EXPECT_EQ(byID.GetOrder(), 0);
    EXPECT_EQ(byID.GetNULLable(), 0);
    EXPECT_EQ(byID.GetSubPart(), 12);
    EXPECT_EQ(byName.GetFieldName(), CString(u"Code"));
    EXPECT_EQ(byName.GetFieldID(), CString());
    // Ascending, nullable, whole column unless told.
    EXPECT_EQ(byName.GetOrder(), 1);
    EXPECT_EQ(byName.GetNULLable(), 1);
    EXPECT_EQ(byName.GetSubPart(), 0);

    // Clone hands over a new object that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<CZxIndexFieldInfo> pClone(byID.Clone());
    EXPECT_EQ(pClone->GetFieldID(), CString(u"{ID}"));
    EXPECT_EQ(pClone->GetSubPart(), 12);
}

// A table Orders with fields Id, Code and Note and an index over Code and Id.
class CZxIndexInfoTest : public testing::Test
{
protected:
    // The index lists Code before Id while the table has Id before Code. Column 0 is therefore
    // Code and column 1 is Id, and a mix-up of column and field positions is noticed.
    CZxIndexInfoTest()
    {
        m_pId = CTestTableBuilder::AddField(m_table, u"Id");
        m_pCode = CTestTableBuilder::AddField(m_table, u"Code");
        m_pNote = CTestTableBuilder::AddField(m_table, u"Note");
        m_pIndex = CTestTableBuilder::AddIndex(m_table, u"IX", {u"Code", u"Id"});
    }

    CTestTableInfo m_table;
    // The fixture keeps these pointers for access and never deletes them.
    CTestFieldInfo* m_pId = nullptr;
    CTestFieldInfo* m_pCode = nullptr;
    CTestFieldInfo* m_pNote = nullptr;
    CTestIndexInfo* m_pIndex = nullptr;
};

TEST_F(CZxIndexInfoTest, ColumnsByPositionInRangeOnly)
{
    // With two columns the valid positions are 0 and 1, so -1 and 2 are the nearest values outside
    // on either side.
    EXPECT_EQ(m_pIndex->GetIndexFieldInfo(-1), nullptr);
    EXPECT_EQ(m_pIndex->GetIndexFieldInfo(2), nullptr);
    ASSERT_NE(m_pIndex->GetIndexFieldInfo(1), nullptr);
    EXPECT_EQ(m_pIndex->GetIndexFieldInfo(1)->GetFieldName(), CString(u"Id"));
    EXPECT_EQ(m_pIndex->GetIndexFieldCount(), 2);
}

TEST_F(CZxIndexInfoTest, ColumnsByFieldNameAndByID)
{
    EXPECT_EQ(m_pIndex->GetIndexFieldInfoByFieldName(u"CODE"), m_pIndex->GetIndexFieldInfo(0));
    EXPECT_EQ(m_pIndex->GetIndexFieldInfoByFieldName(u"Note"), nullptr);    // a field, but no column
    EXPECT_EQ(m_pIndex->GetIndexFieldInfoByFieldName(u"Missing"), nullptr);
    EXPECT_EQ(m_pIndex->GetIndexFieldInfoByID(m_pId->GetID()), m_pIndex->GetIndexFieldInfo(1));
    EXPECT_EQ(m_pIndex->GetIndexFieldInfoByID(u""), nullptr);
    CString strLower = m_pId->GetID();
    strLower.MakeLower();   // column IDs compare exactly
    // An ID without capital letters is unchanged by MakeLower and must still be found as column 1;
    // any other lowered ID must give null.
    EXPECT_EQ(m_pIndex->GetIndexFieldInfoByID(strLower), strLower == m_pId->GetID() ? m_pIndex->GetIndexFieldInfo(1) : nullptr);

    // The copy has the same columns but no table, so there is no field through which the name
    // could be resolved.
    const CTestIndexInfo loose(*m_pIndex);
    EXPECT_EQ(loose.GetIndexFieldInfoByFieldName(u"Code"), nullptr);
}

TEST_F(CZxIndexInfoTest, RetrieveIDsStopsAtTheFirstUnknownColumn)
{
    auto* pIndex = new CTestIndexInfo();
    for (const char16_t* pszColumn : {u"Id", u"Missing", u"Code"})
        pIndex->AddIndexFieldInfo(new CTestIndexFieldInfo(CZxIndexFieldInfo::BY_COLUMN_NAME, pszColumn));
    // Marks every column, so that one RetrieveIDs did not touch can be told from one it filled.
    for (int n = 0; n < 3; ++n)
        pIndex->GetIndexFieldInfo(n)->SetFieldID(u"old");

    pIndex->RetrieveIDs();   // no table yet: nothing happens
    EXPECT_EQ(FieldIDs(*pIndex), (std::vector<std::string>{"old", "old", "old"}));

    m_table.AddIndex(pIndex);
    pIndex->RetrieveIDs();
    // Id is resolved and Missing ends the walk. Code keeps "old" although the table has such a
    // field, because it comes after the failure.
    EXPECT_EQ(FieldIDs(*pIndex), (std::vector<std::string>{m_pId->GetID().ToUtf8(), "old", "old"}));
}

TEST_F(CZxIndexInfoTest, CopyClonesTheColumnsAndBelongsToNoTable)
{
    m_pIndex->SetUnique(1);
    const CTestIndexInfo copy(*m_pIndex);

    EXPECT_EQ(copy.GetTable(), nullptr);
    EXPECT_EQ(copy.GetID(), m_pIndex->GetID());
    EXPECT_EQ(copy.GetUnique(), 1);
    EXPECT_EQ(FieldIDs(copy), FieldIDs(*m_pIndex));
    EXPECT_NE(copy.GetIndexFieldInfo(0), m_pIndex->GetIndexFieldInfo(0));
}

TEST_F(CZxIndexInfoTest, SelectionRefreshesTheTable)
{
    // The table's flag follows its index in both directions, 0 first and then 1.
    m_pIndex->SetSelected(0);
    EXPECT_EQ(m_table.GetCopyIndexes(), 0);
    m_pIndex->SetSelected(1);
    EXPECT_EQ(m_table.GetCopyIndexes(), 1);
}

TEST_F(CZxIndexInfoTest, EqualityComparesColumnsThroughTheirFields)
{
    struct CCase
    {
        const char* pszName;
        std::initializer_list<const char16_t*> otherTableFields;
        std::initializer_list<const char16_t*> otherColumns;
        int nOtherOrderOfId;
        bool bEqual;
    };
    // The left side is always the fixture's index over Code and Id, both with the default order 1.
    // Note and Extra show the difference between the last rows: this table has a field Note, so
    // the additional column counts and the indexes differ, whereas it has no field Extra, so that
    // column is skipped and they stay equal.
    const CCase cases[] = {
        {"same fields, other name and column order", {u"Code", u"Id"}, {u"Id", u"Code"}, 1, true},
        {"field names ignore case", {u"ID", u"CODE"}, {u"CODE", u"ID"}, 1, true},
        {"a column setting differs", {u"Id", u"Code"}, {u"Code", u"Id"}, 0, false},
        {"a column fewer", {u"Id", u"Code"}, {u"Code"}, 1, false},
        {"a column more", {u"Id", u"Code", u"Note"}, {u"Code", u"Id", u"Note"}, 1, false},
        {"its field is missing in the other table", {u"Code"}, {u"Code"}, 1, false},
        // The other table's field that this table lacks cannot be compared and is passed over.
        {"a column this table has no field for", {u"Id", u"Code", u"Extra"}, {u"Code", u"Id", u"Extra"}, 1, true},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CTestTableInfo other;
        for (const char16_t* pszField : c.otherTableFields)
            CTestTableBuilder::AddField(other, pszField);
        CTestIndexInfo* pOther = CTestTableBuilder::AddIndex(other, u"Other", c.otherColumns);
        // An other index without an Id column gives null here, and the order of its row is then
        // not used.
        if (CZxIndexFieldInfo* pIdColumn = pOther->GetIndexFieldInfoByFieldName(u"Id"))
            pIdColumn->SetOrder(c.nOtherOrderOfId);

        EXPECT_EQ(*m_pIndex == *pOther, c.bEqual);
        EXPECT_EQ(*m_pIndex != *pOther, !c.bEqual);
    }
}

TEST_F(CZxIndexInfoTest, IndexWithoutTableEqualsAnything)
{
    const CTestIndexInfo loose(*m_pIndex);
    CTestIndexInfo empty;
    EXPECT_TRUE(loose == empty);
    // Called as members: the table compares too, so the plain operator would be ambiguous.
    EXPECT_TRUE(loose.operator==(m_table));
    // With a table, something that is no index differs.
    EXPECT_FALSE(m_pIndex->operator==(m_table));
}

namespace
{
// An index column whose copies can be made to fail.
class CCountedIndexColumn : public CTestIndexFieldInfo
{
public:
    using CTestIndexFieldInfo::CTestIndexFieldInfo;

    // Copying an index clones its columns. Without this override the clones would be plain
    // CTestIndexFieldInfo objects, which carry no CLiveCount and could neither fail nor be
    // counted.
    CZxIndexFieldInfo* Clone() const override { return new CCountedIndexColumn(*this); }

private:
    CLiveCount m_count;
};
} // namespace

TEST(CZxIndexInfoCopyTest, CopyFailingHalfwayFreesTheColumnsItCopied)
{
    CTestIndexInfo index;
    for (const char16_t* pszName : {u"A", u"B", u"C"})
        index.AddIndexFieldInfo(new CCountedIndexColumn(CZxIndexFieldInfo::BY_COLUMN_NAME, pszName));
    // Taken once the three originals exist, so that any surplus at the end is a leaked clone.
    const int nLive = CLiveCount::GetLive();

    // The clones of A and B succeed and that of C throws std::bad_alloc. The two finished clones
    // must then be freed, although the destructor of the unfinished index copy does not run.
    CLiveCount::AllowCopies(2);
    EXPECT_THROW(CTestIndexInfo copy(index), std::bad_alloc);
    // The limit is static state of CLiveCount, so it is lifted before anything else copies a
    // counted object.
    CLiveCount::AllowAllCopies();
    EXPECT_EQ(CLiveCount::GetLive(), nLive);
}
