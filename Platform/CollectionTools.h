#pragma once
#include <ranges>

#include "CInsertionOrderedMap.h"
#include "CList.h"

// The non-null elements of a list of pointers, in order, as a view:
//   for (CZxFieldInfo* pField : NonNull(m_lstFields))
// The model's lists may be handed null entries; walks over them skip those.
template <class TRange>
auto NonNull(TRange& range)
{
    return std::views::filter(range, [](const auto& pItem) { return pItem != nullptr; });
}

// Deletes every element of a list that owns what it points to, and empties it. Each element
// leaves the list before it is deleted, so a destructor never meets itself in the list.
template <class TYPE, class ARG_TYPE>
void DeleteAll(CList<TYPE*, ARG_TYPE>& list) noexcept
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Deletes every value of a map that owns what its values point to, and empties it.
template <class VALUE, class ARG_VALUE>
void DeleteAll(CInsertionOrderedMap<VALUE*, ARG_VALUE>& map) noexcept
{
    for (const auto& entry : map)
        delete entry.value;
    map.RemoveAll();
}
