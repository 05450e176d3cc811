/*
 * Checks a view that leaves out the null pointers of a list, and the bulk deletion of the elements
 * of a list and of a map. Elements append their id to a vector of the test when they are
 * destroyed, so the number and order of deletions can be compared afterwards. An element that
 * knows its list also looks itself up there, which shows a deletion that came before the removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CollectionTools.h"

namespace
{
// Counts its deletions and checks that it has left its list before it goes.
struct COwned
{
    // The vector is kept by reference and must outlive the element. Without a list the lookup in
    // the destructor is left out.
    COwned(int nId, std::vector<int>& deleted, const CList<COwned*>* pList = nullptr)
        : m_nId(nId), m_deleted(deleted), m_pList(pList)
    {
    }
    ~COwned()
    {
        if (m_pList != nullptr)
        {
            EXPECT_EQ(m_pList->Find(this), nullptr) << m_nId;
        }
        m_deleted.push_back(m_nId);
    }

    int m_nId;
    std::vector<int>& m_deleted;
    const CList<COwned*>* m_pList;
};

std::vector<int> Ids(auto&& range)
{
    std::vector<int> ids;
    for (const COwned* pItem : range)
        ids.push_back(pItem->m_nId);
    return ids;
}
} // namespace

TEST(CollectionToolsTest, NonNullSkipsNullEntriesWhereverTheyAre)
{
    // Declared before the two elements, since their destructors still append to it at the end of
    // the test.
    std::vector<int> deleted;
    COwned one(1, deleted);
    COwned two(2, deleted);
    const struct
    {
        const char* pszName;
        std::vector<COwned*> items;
        std::vector<int> ids;
    } cases[] = {
        {"empty", {}, {}},
        {"only null", {nullptr, nullptr}, {}},
        {"null at head, middle and tail", {nullptr, &one, nullptr, &two, nullptr}, {1, 2}},
        {"none null", {&two, &one}, {2, 1}},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszName);
        CList<COwned*> list;
        for (COwned* pItem : testCase.items)
            list.AddTail(pItem);
        EXPECT_EQ(Ids(NonNull(list)), testCase.ids);
        const CList<COwned*>& constList = list;
        EXPECT_EQ(Ids(NonNull(constList)), testCase.ids);
    }
}

TEST(CollectionToolsTest, DeleteAllDeletesEachElementOnceInOrderAndEmpties)
{
    std::vector<int> deleted;
    CList<COwned*> list;
    // The ids are not in ascending order, so the result shows list order and not sorting.
    for (int nId : {3, 1, 2})
        list.AddTail(new COwned(nId, deleted, &list));
    list.AddTail(static_cast<COwned*>(nullptr));
    DeleteAll(list);
    EXPECT_EQ(deleted, (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(list.IsEmpty());
    // An already empty list is accepted, and the count staying at 3 shows that nothing is deleted
    // twice.
    DeleteAll(list);
    EXPECT_EQ(deleted.size(), 3u);
}

TEST(CollectionToolsTest, DeleteAllOfAMapDeletesItsValuesAndEmptiesIt)
{
    std::vector<int> deleted;
    CInsertionOrderedMap<COwned*> map;
    // Key b goes in before a, so {2, 1} proves insertion order and not key order.
    map.SetAt(u"b", new COwned(2, deleted));
    map.SetAt(u"a", new COwned(1, deleted));
    map.SetAt(u"null", nullptr);
    DeleteAll(map);
    EXPECT_EQ(deleted, (std::vector<int>{2, 1}));
    EXPECT_TRUE(map.IsEmpty());
    COwned* pFound = nullptr;
    EXPECT_FALSE(map.Lookup(u"a", pFound));
}
