#pragma once
#include "CString.h"

class CPmxStepConfigTreeElement;
class CZxObjectInfo;

// The rename rule the element dialogs share: a new name is taken trimmed, and another object of
// the same kind under the same tree node (a table beside the table, an index beside the index)
// must not have it in any letter case. Objects are compared by their names, whatever the tree
// shows for them (a filtered table's note).
class CPmxNamesake
{
public:
    // The sibling object whose name equals strName without regard to case, or null; the element
    // itself never counts.
    static const CZxObjectInfo* Find(const CPmxStepConfigTreeElement& element, const CString& strName);
};
