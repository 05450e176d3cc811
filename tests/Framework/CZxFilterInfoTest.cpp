/*
 * Checks that a filter turns its list of conditions into query text, copies it deeply and restores
 * it from a store in order. Two helpers carry many of the tests: one appends conditions to a
 * filter, the other reads the list back as lines of text, so whole lists can be compared at once.
 * The store tests work inside one open section, where each condition takes a section of its own.
 * The last test makes a copy fail partway and counts the live objects to see that nothing is left
 * over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CLiveCount.h"
#include "CSerializerProbe.h"
#include "CTestClassFactory.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "CZxFrameworkException.h"
#include "CZxSerializer.h"
#include "values/CZxVariant.h"
#include "SessionSerializer.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
struct CCondition
{
    const char16_t* pszFieldID;
    int nCondition;
    int nValue;
    int nConditionAdd;
};

// The filter's list gets raw pointers that the helper does not delete. Values go in as integers of
// type DT_NUMBER.
void AddConditions(CZxFilterInfo& filter, std::initializer_list<CCondition> conditions)
{
    for (const CCondition& c : conditions)
        filter.GetConditions().AddTail(
            new CTestFilterItemInfo(c.pszFieldID, c.nCondition, CZxVariant(c.nValue, DT_NUMBER), c.nConditionAdd));
}

// Each condition as "field condition value join", in list order.
std::vector<std::string> Describe(const CZxFilterInfo& filter)
{
    std::vector<std::string> arrLines;
    POSITION pos = filter.GetConditions().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFilterItemInfo* pItem = filter.GetConditions().GetNext(pos);
        arrLines.push_back(pItem->GetFieldID().ToUtf8() + " " + std::to_string(pItem->GetCondition()) + " " +
                           CString(pItem->GetValue()->GetWString()).ToUtf8() + " " +
                           std::to_string(pItem->GetConditionAdd()));
    }
    return arrLines;
}
} // namespace

TEST(CZxFilterInfoTest, ConditionsJoinWithTheOneBefore)
{
    struct CCase
    {
        std::vector<int> arrJoins; // ConditionAdd of the conditions A, B, C, ...
        const char* pszQuery;
    };
    // A condition's joiner links it to the one before, so the first one's is ignored: {1} gives no
    // OR. 0 gives AND, and 2 gives OR just as 1 does. The text has no parentheses, so in {0, 1, 0}
    // SQL binds B AND C before the OR.
    const CCase cases[] = {
        {{}, ""},
        {{1}, "\"A\" = 1"},
        {{0, 0}, "\"A\" = 1 AND \"B\" = 2"},
        {{0, 1}, "\"A\" = 1 OR \"B\" = 2"},
        {{1, 2}, "\"A\" = 1 OR \"B\" = 2"},
        {{0, 1, 0}, "\"A\" = 1 OR \"B\" = 2 AND \"C\" = 3"},
        {{1, 0, 1}, "\"A\" = 1 AND \"B\" = 2 OR \"C\" = 3"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszQuery);
        CTestFilterInfo filter;
        const char16_t* names[] = {u"A", u"B", u"C"};
        for (std::size_t i = 0; i < c.arrJoins.size(); ++i)
            AddConditions(filter, {{names[i], CZxFilterItemInfo::COND_EQUAL, static_cast<int>(i + 1), c.arrJoins[i]}});
        EXPECT_EQ(filter.BuildQuery().ToUtf8(), c.pszQuery);
    }
}

// A group keeps the OR of a table's filter inside its parentheses, joined with AND whatever its
// first condition's joiner says; copies keep the parentheses.
TEST(CZxFilterInfoTest, GroupsJoinWithAndInParentheses)
{
    struct CCase
    {
        std::vector<int> arrKeyJoins;
        std::vector<int> arrGroupJoins;
        const char* pszQuery;
    };
    // An empty side leaves no trace: without key conditions the group has no AND before it, and an
    // empty group adds neither AND nor parentheses.
    const CCase cases[] = {
        {{0}, {1, 1}, "\"K\" = 1 AND (\"A\" = 1 OR \"B\" = 2)"},
        {{0, 0}, {0}, "\"K\" = 1 AND \"L\" = 2 AND (\"A\" = 1)"},
        {{}, {0, 1}, "(\"A\" = 1 OR \"B\" = 2)"},
        {{0}, {}, "\"K\" = 1"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszQuery);
        CTestFilterInfo filter;
        CTestFilterInfo group;
        const char16_t* keys[] = {u"K", u"L"};
        const char16_t* names[] = {u"A", u"B"};
        for (std::size_t i = 0; i < c.arrKeyJoins.size(); ++i)
            AddConditions(filter, {{keys[i], CZxFilterItemInfo::COND_EQUAL, static_cast<int>(i + 1), c.arrKeyJoins[i]}});
        for (std::size_t i = 0; i < c.arrGroupJoins.size(); ++i)
            AddConditions(group, {{names[i], CZxFilterItemInfo::COND_EQUAL, static_cast<int>(i + 1), c.arrGroupJoins[i]}});
        filter.AddGroup(group);
        EXPECT_EQ(filter.BuildQuery().ToUtf8(), c.pszQuery);
        std::unique_ptr<CZxFilterInfo> pClone(filter.Clone());
        EXPECT_EQ(pClone->BuildQuery().ToUtf8(), c.pszQuery);
    }
}

TEST(CZxFilterInfoTest, CopiesAreDeep)
{
    CTestFilterInfo source;
    source.SetSQLQuery(u"a > 1");
    source.SetUseSQLQuery(1);
    AddConditions(source, {{u"A", 0, 1, 0}, {u"B", 4, 2, 1}});
    const std::vector<std::string> arrSource = Describe(source);

    auto pCopy = std::make_unique<CTestFilterInfo>(source);
    std::unique_ptr<CZxFilterInfo> pClone(source.Clone());
    for (CZxFilterInfo* pFilter : {static_cast<CZxFilterInfo*>(pCopy.get()), pClone.get()})
    {
        EXPECT_EQ(Describe(*pFilter), arrSource);
        EXPECT_EQ(pFilter->GetSQLQuery().ToUtf8(), "a > 1");
        EXPECT_EQ(pFilter->GetUseSQLQuery(), 1);
        EXPECT_EQ(pFilter->GetDBType(), DB_TEST_KIND);
        // Overwrites the first condition of the copy in place. If it were shared, the source would
        // then read "Z 1 9 1" instead of "A 0 1 0".
        pFilter->GetConditions().GetHead()->Set(u"Z", 1, CZxVariant(9, DT_NUMBER), 1);
    }
    EXPECT_EQ(Describe(source), arrSource);

    source.Clear();
    EXPECT_EQ(source.GetConditions().GetCount(), 0);
    EXPECT_EQ(pCopy->GetConditions().GetCount(), 2);
}

TEST(CZxFilterItemInfoTest, ValuesAreCopiedNotShared)
{
    CZxVariant value(5, DT_NUMBER);
    CTestFilterItemInfo item;
    // A new item has a null value and an empty field ID, which BuildQuery writes as IS NULL after
    // an empty quoted name.
    EXPECT_TRUE(item.GetValue()->IsNULL());
    EXPECT_EQ(item.BuildQuery().ToUtf8(), "\"\" IS NULL");

    item.Set(u"Qty", CZxFilterItemInfo::COND_GREATER, value, CZxFilterItemInfo::JOIN_OR);
    // Changing the variant after it was handed over must not reach the item: the query still says
    // 5, and after SetValue with 6 it ignores the change to 7.
    value.SetInt(6, DT_NUMBER);
    EXPECT_EQ(item.BuildQuery().ToUtf8(), "\"Qty\" > 5");
    EXPECT_EQ(item.GetConditionAdd(), CZxFilterItemInfo::JOIN_OR);

    item.SetValue(value);
    value.SetInt(7, DT_NUMBER);
    EXPECT_EQ(item.BuildQuery().ToUtf8(), "\"Qty\" > 6");
}

class CZxFilterInfoStoreTest : public testing::Test
{
protected:
    void SetUp() override { m_pSerializer->EnterSection(u"Filter", TRUE); }

    std::unique_ptr<CZxSerializer> m_pSerializer = CreateSessionSerializer();
    CTestClassFactory m_factory;
};

TEST_F(CZxFilterInfoStoreTest, EmptyFilterSavesOnlyItsTexts)
{
    CTestFilterInfo saved;
    saved.Serialize(m_pSerializer.get());

    EXPECT_THAT(CSerializerProbe::ValueNames(*m_pSerializer), ElementsAre("SQLQuery", "UseSQLQuery"));
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), IsEmpty());
    // The fallbacks x and -1 differ from the saved values, so a missing entry could not pass for
    // an empty or zero one.
    EXPECT_EQ(m_pSerializer->ReadString(u"SQLQuery", u"x", FALSE).ToUtf8(), "");
    EXPECT_EQ(m_pSerializer->ReadInt(u"UseSQLQuery", -1), 0);

    CTestFilterInfo restored;
    // Reading replaces the list: the old condition must go even though the store holds none to
    // take its place.
    AddConditions(restored, {{u"Old", 0, 1, 0}});
    restored.UnSerialize(m_pSerializer.get(), &m_factory);
    EXPECT_THAT(Describe(restored), IsEmpty());
}

TEST_F(CZxFilterInfoStoreTest, ConditionsRoundTripInOrder)
{
    CTestFilterInfo saved;
    saved.SetSQLQuery(u"SELECT *\r\nFROM t");
    saved.SetUseSQLQuery(1);
    AddConditions(saved, {{u"A", 0, 1, 0}, {u"B", 5, 2, 1}, {u"C", 1, 3, 0}});
    saved.Serialize(m_pSerializer.get());

    // Sections are numbered from 1 in list order, and a condition keeps its value in a section
    // below its own.
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("Condition1", "Condition2", "Condition3"));
    m_pSerializer->EnterSection(u"Condition2", FALSE);
    EXPECT_THAT(CSerializerProbe::ValueNames(*m_pSerializer), ElementsAre("FieldID", "Condition", "ConditionAdd"));
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("Value"));
    m_pSerializer->LeaveSection();

    CTestFilterInfo restored;
    AddConditions(restored, {{u"Old", 0, 1, 0}, {u"Older", 0, 1, 0}});
    restored.UnSerialize(m_pSerializer.get(), &m_factory);

    EXPECT_EQ(Describe(restored), Describe(saved));
    EXPECT_EQ(restored.GetSQLQuery(), saved.GetSQLQuery());
    EXPECT_EQ(restored.GetUseSQLQuery(), 1);
    // Describe compares values as text; this compares the variants themselves.
    EXPECT_TRUE(*restored.GetConditions().GetHead()->GetValue() == *saved.GetConditions().GetHead()->GetValue());
}

TEST_F(CZxFilterInfoStoreTest, ConditionSectionsAreReadInStoredOrderWhateverTheirNames)
{
    const CCondition conditions[] = {{u"Z", 2, 7, 0}, {u"A", 3, 8, 1}};
    // Sorted by name, Alpha would come first and turn the two conditions around, so the result
    // shows that stored order counts.
    const char16_t* names[] = {u"Zeta", u"Alpha"};
    for (int i = 0; i < 2; ++i)
    {
        m_pSerializer->EnterSection(names[i], TRUE);
        CTestFilterItemInfo(conditions[i].pszFieldID, conditions[i].nCondition,
                            CZxVariant(conditions[i].nValue, DT_NUMBER), conditions[i].nConditionAdd)
            .Serialize(m_pSerializer.get());
        m_pSerializer->LeaveSection();
    }

    CTestFilterInfo restored;
    restored.UnSerialize(m_pSerializer.get(), &m_factory);

    EXPECT_THAT(Describe(restored), ElementsAre("Z 2 7 0", "A 3 8 1"));
}

TEST_F(CZxFilterInfoStoreTest, KindWithoutConditionClassCannotBeRead)
{
    CTestFilterInfo saved;
    AddConditions(saved, {{u"A", 0, 1, 0}});
    saved.Serialize(m_pSerializer.get());

    // The saved condition is an ordinary one; what differs is the kind of the filter that reads
    // it. The factory has no condition class for that kind, so reading throws instead of dropping
    // the condition.
    CTestFilterInfo restored(DB_DB2_DUMP);
    EXPECT_THROW(restored.UnSerialize(m_pSerializer.get(), &m_factory), CZxFrameworkException);
    EXPECT_TRUE(m_pSerializer->HasSection(u"Condition1")); // still in the filter's own section
}

namespace
{
// A condition whose copies can be made to fail.
class CCountedCondition : public CTestFilterItemInfo
{
public:
    using CTestFilterItemInfo::CTestFilterItemInfo;

    // Without this override the filter's copy would hold plain test conditions, which carry no
    // count and so could not be made to fail.
    CZxFilterItemInfo* Clone() const override { return new CCountedCondition(*this); }

private:
    CLiveCount m_count;
};
} // namespace

TEST(CZxFilterInfoCopyTest, CopyFailingHalfwayFreesTheConditionsItCopied)
{
    CTestFilterInfo filter;
    for (const char16_t* pszName : {u"A", u"B", u"C"})
        filter.GetConditions().AddTail(
            new CCountedCondition(pszName, CZxFilterItemInfo::COND_EQUAL, CZxVariant(), CZxFilterItemInfo::JOIN_AND));
    // Taken once the three originals exist, so conditions left over from the failed copy would
    // raise the count above it.
    const int nLive = CLiveCount::GetLive();

    // Two of the three clones succeed and the third throws, at a point where two copied conditions
    // already exist and must be freed.
    CLiveCount::AllowCopies(2);
    EXPECT_THROW(CTestFilterInfo copy(filter), std::bad_alloc);
    // The limit is static and would carry over into later tests.
    CLiveCount::AllowAllCopies();
    EXPECT_EQ(CLiveCount::GetLive(), nLive);
}
