/*
 * Lists a table's fields through the shared element list and changes only the row text, for
 * example "ID (int)".
 */
#include "CPmxConfigDialogFields.h"

#include "CZxFieldInfo.h"
#include "OrvaneMessages.h"

CPmxConfigDialogFields::CPmxConfigDialogFields(CPmxDialog* pParent)
    : CPmxConfigDialogElementList(IDD, IDC_LIST, OrvaneMessages::IDS_TREE_FIELDS, pParent)
{
}

CString CPmxConfigDialogFields::GetRowText(const CZxObjectInfo& member) const
{
    CString strText;
    // The cast is unchecked, so each member passed in must be a field.
    strText.Format(u"%s (%s)", member.GetName().GetString(),
                   static_cast<const CZxFieldInfo&>(member).GetSQLTypeString().GetString());
    return strText;
}
