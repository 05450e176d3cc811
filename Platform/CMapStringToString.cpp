#include "CMapStringToString.h"

// Compiled once here rather than in every user.
template class CInsertionOrderedMap<CString>;
