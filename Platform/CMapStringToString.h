#pragma once
#include "CInsertionOrderedMap.h"
#include "CString.h"

extern template class CInsertionOrderedMap<CString>;

// The MFC map from strings to strings, iterated in insertion order.
class CMapStringToString : public CInsertionOrderedMap<CString>
{
};
