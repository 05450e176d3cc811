/*
 * Exercises CList with int elements, and CStringList, through their positions, iterators, moves
 * and wrong calls. ExpectContents is the common check: it walks the list forward, backward and by
 * iterator and compares the counts, so damaged links show after a change. Several tests hold a
 * POSITION across inserts, removals and moves, because callers may rely on it as long as its own
 * element lives. Wrong calls must throw CPlatformException with EINVAL and leave the list as it
 * was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <vector>

#include "CList.h"
#include "CPlatformException.h"
#include "CStringList.h"

namespace
{
using CIntList = CList<int>;

// Appends to what the list already holds and does not clear it first.
void Fill(CIntList& list, std::initializer_list<int> values)
{
    for (int nValue : values)
        list.AddTail(nValue);
}

// Walks the list both ways, so a broken back link shows as well as a broken forward one.
std::vector<int> Forward(const CIntList& list)
{
    std::vector<int> values;
    // GetNext returns the element at pos and moves pos on, to null after the tail, so the loop has
    // no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        values.push_back(list.GetNext(pos));
    return values;
}

std::vector<int> Backward(const CIntList& list)
{
    std::vector<int> values;
    // Each value goes in front of the earlier ones, so the walk 3, 2, 1 gives {1, 2, 3} and can be
    // compared with the same expected vector as the forward walk.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        values.insert(values.begin(), list.GetPrev(pos));
    return values;
}

void ExpectContents(const CIntList& list, const std::vector<int>& expected)
{
    EXPECT_EQ(Forward(list), expected);
    EXPECT_EQ(Backward(list), expected);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
    EXPECT_EQ(list.GetCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(list.GetSize(), list.GetCount());
    EXPECT_EQ(list.IsEmpty(), expected.empty() ? TRUE : FALSE);
}
}  // namespace

TEST(CListTest, AddsAtBothEndsAndReturnsTheEnds)
{
    CIntList list;
    ExpectContents(list, {});
    EXPECT_EQ(list.GetHeadPosition(), nullptr);

    list.AddTail(2);
    list.AddHead(1);
    list.AddTail(3);
    ExpectContents(list, {1, 2, 3});
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 3);

    // On a non-const list the ends come back as references, so assigning to them changes the
    // elements. The const overloads then read the new values.
    list.GetHead() = 10;
    list.GetTail() = 30;
    const CIntList& constList = list;
    EXPECT_EQ(constList.GetHead(), 10);
    EXPECT_EQ(constList.GetTail(), 30);
}

TEST(CListTest, PositionsSurviveInsertsAndRemovesElsewhere)
{
    CIntList list;
    const POSITION posTwo = list.AddTail(2);
    const POSITION posFour = list.AddTail(4);

    EXPECT_EQ(list.GetAt(list.InsertBefore(posTwo, 1)), 1);
    const POSITION posThree = list.InsertAfter(posTwo, 3);
    list.InsertAfter(posFour, 5);
    list.InsertBefore(nullptr, 0);     // null: at the head
    list.InsertAfter(nullptr, 6);      // null: at the tail
    ExpectContents(list, {0, 1, 2, 3, 4, 5, 6});

    list.RemoveHead();
    list.RemoveTail();
    // Leaves {1, 2, 4, 5}. The position of the removed 3 must not be used from here on, while
    // those of 2 and 4 stay good although their neighbours are gone.
    list.RemoveAt(posThree);
    EXPECT_EQ(list.GetAt(posTwo), 2);
    EXPECT_EQ(list.GetAt(posFour), 4);

    list.SetAt(posFour, 40);
    // GetNext changes its argument, so a copy is passed. With 3 removed, the step from 2 must land
    // on the node of the former 4.
    POSITION pos = posTwo;
    EXPECT_EQ(list.GetNext(pos), 2);
    EXPECT_EQ(pos, posFour);
    ExpectContents(list, {1, 2, 40, 5});
}

TEST(CListTest, RemovesFromTheEndsUntilEmpty)
{
    CIntList list;
    Fill(list, {1, 2, 3, 4});
    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 4);
    ExpectContents(list, {2, 3});
    EXPECT_EQ(list.RemoveTail(), 3);
    // The last element is head and tail at once, so taking it from either side has to clear both
    // ends.
    EXPECT_EQ(list.RemoveHead(), 2);
    ExpectContents(list, {});
    EXPECT_EQ(list.GetTailPosition(), nullptr);

    // The emptied list is whole again after new additions.
    list.AddHead(7);
    ExpectContents(list, {7});
    EXPECT_EQ(list.GetHeadPosition(), list.GetTailPosition());
}

TEST(CListTest, FindsValuesAndIndexes)
{
    CIntList list;
    Fill(list, {5, 7, 5, 9});
    const POSITION posFirst = list.Find(5);
    ASSERT_NE(posFirst, nullptr);
    EXPECT_EQ(posFirst, list.GetHeadPosition());

    // A search with a start position begins after it. From index 0 the next 5 is at index 2, and a
    // search from the tail finds nothing, even when the tail itself holds the value.
    const POSITION posSecond = list.Find(5, posFirst);
    EXPECT_EQ(posSecond, list.FindIndex(2));
    EXPECT_EQ(list.Find(5, posSecond), nullptr);
    EXPECT_EQ(list.Find(8), nullptr);
    EXPECT_EQ(list.Find(9, list.GetTailPosition()), nullptr);

    const struct
    {
        int nIndex;
        bool bFound;
        // Compared when a position is found, so the rows for index 4, one past the end, and -1
        // carry a dummy 0.
        int nValue;
    } cases[] = {{0, true, 5}, {1, true, 7}, {3, true, 9}, {4, false, 0}, {-1, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        const POSITION pos = list.FindIndex(c.nIndex);
        EXPECT_EQ(pos != nullptr, c.bFound);
        if (pos != nullptr)
        {
            EXPECT_EQ(list.GetAt(pos), c.nValue);
        }
    }
}

TEST(CListTest, RemovesWhileIterating)
{
    CIntList list;
    Fill(list, {1, 2, 3, 4, 5, 6});
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    {
        const POSITION posCurrent = pos;
        // GetNext has moved pos on before the removal, so pos does not refer to the node that goes
        // away. At 2, pos already stands on 3. At 6 it is null and the loop ends cleanly.
        if (list.GetNext(pos) % 2 == 0)
            list.RemoveAt(posCurrent);
    }
    ExpectContents(list, {1, 3, 5});
}

TEST(CListTest, RangeForWalksHeadToTailAndWritesThrough)
{
    CIntList list;
    // On the empty list begin must equal end, so the body does not run.
    for (int& nValue : list)
        nValue = 0;
    Fill(list, {1, 2, 3});
    for (int& nValue : list)
        nValue *= 10;
    ExpectContents(list, {10, 20, 30});
    // The ranges algorithms compile when the iterators meet the standard's iterator concepts, so
    // these calls check the types as well as the results.
    EXPECT_EQ(std::ranges::count_if(list, [](int nValue) { return nValue > 15; }), 2);
    EXPECT_EQ(*std::ranges::find(list, 20), 20);
    EXPECT_EQ(std::ranges::find(list, 99), list.end());
}

TEST(CListTest, AppendsAnotherListOrItself)
{
    CIntList list;
    CIntList other;
    Fill(list, {3, 4});
    Fill(other, {1, 2});

    // The other list goes in front as a block and keeps its order: 1, 2 and not 2, 1. It is
    // copied, so other is unchanged.
    list.AddHead(&other);
    list.AddTail(&other);
    ExpectContents(list, {1, 2, 3, 4, 1, 2});
    ExpectContents(other, {1, 2});

    // The source grows while it is read here. The append has to stop at the elements present at
    // the start, or it would go on without end.
    other.AddTail(&other);
    ExpectContents(other, {1, 2, 1, 2});
    other.AddHead(&other);
    ExpectContents(other, {1, 2, 1, 2, 1, 2, 1, 2});
}

TEST(CListTest, MisuseThrowsInsteadOfCrashing)
{
    // Each call meets a new empty list, so the end positions passed to GetNext and GetPrev are
    // null. The casts on nullptr pick the overload that takes a whole list.
    const struct
    {
        const char* pszName;
        std::function<void(CIntList&)> call;
    } cases[] = {
        {"GetHead", [](CIntList& list) { list.GetHead(); }},
        {"GetTail", [](CIntList& list) { list.GetTail(); }},
        {"const GetHead", [](CIntList& list) { static_cast<const CIntList&>(list).GetHead(); }},
        {"RemoveHead", [](CIntList& list) { list.RemoveHead(); }},
        {"RemoveTail", [](CIntList& list) { list.RemoveTail(); }},
        {"RemoveAt", [](CIntList& list) { list.RemoveAt(nullptr); }},
        {"GetAt", [](CIntList& list) { list.GetAt(nullptr); }},
        {"SetAt", [](CIntList& list) { list.SetAt(nullptr, 1); }},
        {"GetNext", [](CIntList& list) { POSITION pos = list.GetHeadPosition(); list.GetNext(pos); }},
        {"GetPrev", [](CIntList& list) { POSITION pos = list.GetTailPosition(); list.GetPrev(pos); }},
        {"AddTail list", [](CIntList& list) { list.AddTail(static_cast<const CIntList*>(nullptr)); }},
        {"AddHead list", [](CIntList& list) { list.AddHead(static_cast<const CIntList*>(nullptr)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CIntList list;
        try
        {
            c.call(list);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        }
        catch (const CPlatformException& e)
        {
            EXPECT_EQ(e.GetErrNumber(), EINVAL);
        }
        ExpectContents(list, {});
    }
}

TEST(CListTest, MoveKeepsPositions)
{
    CIntList list;
    Fill(list, {1, 2});
    const POSITION posTwo = list.GetTailPosition();

    // The nodes pass to the new list and are not copied, which is why posTwo stays usable there.
    // The source must be left empty and ready for new elements.
    CIntList moved(std::move(list));
    ExpectContents(moved, {1, 2});
    EXPECT_EQ(moved.GetAt(posTwo), 2);
    ExpectContents(list, {});

    list.AddTail(9);
    // Assigning over a filled list drops its own 9, and posTwo follows its node back.
    list = std::move(moved);
    ExpectContents(list, {1, 2});
    EXPECT_EQ(list.GetAt(posTwo), 2);
}

TEST(CListTest, StringListFindsByText)
{
    CStringList list;
    list.AddTail(u"alpha");
    list.AddTail(CString(u"beta"));
    list.AddHead(u"zero");

    const POSITION pos = list.Find(u"beta");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(list.GetAt(pos), u"beta");
    // The comparison is by exact text, so a different case does not match.
    EXPECT_EQ(list.Find(u"Beta"), nullptr);
    EXPECT_EQ(list.RemoveHead(), u"zero");
    EXPECT_EQ(list.GetHead(), u"alpha");
    EXPECT_EQ(list.GetCount(), 2);
}
