#pragma once
#include "CInsertionOrderedMap.h"

extern template class CInsertionOrderedMap<void*, void*>;

// The MFC map from strings to untyped pointers, iterated in insertion order. It never owns
// what the pointers point to.
class CMapStringToPtr : public CInsertionOrderedMap<void*, void*>
{
};
