/*
 * Checks the string-keyed maps: order of iteration, lookup, insertion by subscript, removal and
 * moves. Entries walks a map by POSITION and RangeEntries by range-for, and both give the pairs in
 * iteration order, so one comparison covers contents and order. A map keeps insertion order and
 * also has an index for lookups, and the tests change both together to see that they stay in step.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "CMapStringToPtr.h"
#include "CMapStringToString.h"
#include "CPlatformException.h"

namespace
{
using CPairs = std::vector<std::pair<CString, CString>>;

CPairs Entries(const CMapStringToString& map)
{
    CPairs entries;
    // GetNextAssoc fills the key and value and moves pos on, to null after the last entry.
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        CString strKey;
        CString strValue;
        map.GetNextAssoc(pos, strKey, strValue);
        entries.emplace_back(strKey, strValue);
    }
    return entries;
}

// The same walk with range-for, which new code uses.
CPairs RangeEntries(const CMapStringToString& map)
{
    CPairs entries;
    for (const auto& [strKey, strValue] : map)
        entries.emplace_back(strKey, strValue);
    return entries;
}

// Different numbers give different decimal texts, so a key or value can be worked out again from
// its index.
CString KeyFor(int nIndex)
{
    return CString(std::to_string(nIndex));
}
}  // namespace

TEST(CMapTest, IteratesInInsertionOrder)
{
    CMapStringToString map;
    map.SetAt(u"b", u"1");
    map.SetAt(u"a", u"2");
    map.SetAt(u"c", u"3");
    map.SetAt(u"b", u"4");    // overwriting keeps the place
    EXPECT_EQ(Entries(map), (CPairs{{u"b", u"4"}, {u"a", u"2"}, {u"c", u"3"}}));
    EXPECT_EQ(RangeEntries(map), Entries(map));

    EXPECT_EQ(map.RemoveKey(u"b"), TRUE);
    EXPECT_EQ(map.RemoveKey(u"b"), FALSE);
    map.SetAt(u"b", u"5");    // a removed key comes back at the end
    EXPECT_EQ(Entries(map), (CPairs{{u"a", u"2"}, {u"c", u"3"}, {u"b", u"5"}}));
    EXPECT_EQ(RangeEntries(map), Entries(map));
    // An empty map must give a range without entries.
    EXPECT_EQ(RangeEntries(CMapStringToString()), CPairs());
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.GetSize(), 3);
}

TEST(CMapTest, LooksUpCaseSensitively)
{
    CMapStringToString map;
    map.SetAt(u"Key", u"upper");
    map.SetAt(u"key", u"lower");
    map.SetAt(u"", u"empty key");

    // For a missing key the expected value is the text set before the call, because a failed
    // Lookup must leave its output argument alone.
    const struct
    {
        const char16_t* pszKey;
        BOOL bFound;
        const char16_t* pszValue;
    } cases[] = {
        {u"Key", TRUE, u"upper"},
        {u"key", TRUE, u"lower"},
        {u"", TRUE, u"empty key"},
        {u"KEY", FALSE, u"untouched"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszKey).ToUtf8());
        CString strValue(u"untouched");
        EXPECT_EQ(map.Lookup(c.pszKey, strValue), c.bFound);
        EXPECT_EQ(strValue, c.pszValue);
    }
}

TEST(CMapTest, SubscriptAddsAnEmptyValue)
{
    CMapStringToString map;
    EXPECT_EQ(map.IsEmpty(), TRUE);
    // Reading by subscript is enough to insert the key, so the count goes to 1 although nothing
    // has been assigned.
    EXPECT_TRUE(map[u"new"].IsEmpty());
    EXPECT_EQ(map.GetCount(), 1);

    map[u"new"] = u"set";
    // The missing key is added with an empty value first, and the x is then appended to it.
    map[u"other"] += u"x";
    EXPECT_EQ(Entries(map), (CPairs{{u"new", u"set"}, {u"other", u"x"}}));
}

TEST(CMapTest, RemovesTheCurrentEntryWhileIterating)
{
    CMapStringToString map;
    for (const char16_t* pszKey : {u"keep1", u"drop1", u"keep2", u"drop2"})
        map.SetAt(pszKey, pszKey);

    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        CString strKey;
        CString strValue;
        map.GetNextAssoc(pos, strKey, strValue);
        // pos already stands on the next entry, or is null after drop2, so removing the current
        // key does not disturb the walk.
        if (strKey.Find(u"drop") == 0)
            map.RemoveKey(strKey);
    }
    EXPECT_EQ(Entries(map), (CPairs{{u"keep1", u"keep1"}, {u"keep2", u"keep2"}}));
}

// Enough keys to make the index rehash many times while entries come and go.
TEST(CMapTest, ManyKeysStayReachable)
{
    CMapStringToString map;
    const int nKeys = 3000;
    for (int nIndex = 0; nIndex < nKeys; ++nIndex)
        map.SetAt(KeyFor(nIndex), KeyFor(nIndex * 2));
    // Removes the keys 0, 3 and so on up to 2997, which are 1000 of the 3000. Of the rest, key 4
    // must still give 8.
    for (int nIndex = 0; nIndex < nKeys; nIndex += 3)
        ASSERT_EQ(map.RemoveKey(KeyFor(nIndex)), TRUE);

    // The lookups go to the moved map, so the index has to travel with its entries.
    CMapStringToString moved(std::move(map));
    EXPECT_EQ(moved.GetCount(), nKeys - nKeys / 3);
    for (int nIndex = 0; nIndex < nKeys; ++nIndex)
    {
        CString strValue;
        const BOOL bFound = moved.Lookup(KeyFor(nIndex), strValue);
        ASSERT_EQ(bFound, nIndex % 3 != 0 ? TRUE : FALSE) << nIndex;
        if (bFound)
        {
            ASSERT_EQ(strValue, KeyFor(nIndex * 2));
        }
    }

    moved.RemoveAll();
    EXPECT_EQ(moved.IsEmpty(), TRUE);
    EXPECT_EQ(moved.GetStartPosition(), nullptr);
    CString strValue;
    // Key 1 was present until RemoveAll, so finding it now would mean that the index had kept
    // stale entries.
    EXPECT_EQ(moved.Lookup(KeyFor(1), strValue), FALSE);
}

TEST(CMapTest, PointerMapKeepsPointersInOrder)
{
    int anValues[3] = {};
    CMapStringToPtr map;
    map.SetAt(u"two", &anValues[2]);
    map.SetAt(u"zero", &anValues[0]);
    map[u"one"] = &anValues[1];
    // The subscript alone adds the key with a null pointer.
    map[u"none"];

    void* pValue = nullptr;
    EXPECT_EQ(map.Lookup(u"zero", pValue), TRUE);
    EXPECT_EQ(pValue, &anValues[0]);
    // A null value still counts as found. pValue holds the address from the lookup before, so null
    // here shows that it was written.
    EXPECT_EQ(map.Lookup(u"none", pValue), TRUE);
    EXPECT_EQ(pValue, nullptr);

    std::vector<void*> values;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;)
    {
        CString strKey;
        map.GetNextAssoc(pos, strKey, pValue);
        values.push_back(pValue);
    }
    // The order is that of insertion, neither by key nor by address.
    EXPECT_EQ(values, (std::vector<void*>{&anValues[2], &anValues[0], &anValues[1], nullptr}));
}

TEST(CMapTest, NextAssocAtTheEndThrows)
{
    CMapStringToString map;
    // An empty map starts at null, so the first call is already past the end.
    POSITION pos = map.GetStartPosition();
    CString strKey;
    CString strValue;
    try
    {
        map.GetNextAssoc(pos, strKey, strValue);
        ADD_FAILURE() << "no exception";
    }
    catch (const CPlatformException& e)
    {
        EXPECT_EQ(e.GetErrNumber(), EINVAL);
    }
}
