#include "CMapStringToPtr.h"

// Compiled once here rather than in every user.
template class CInsertionOrderedMap<void*, void*>;
