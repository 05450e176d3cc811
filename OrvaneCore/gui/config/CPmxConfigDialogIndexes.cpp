/*
 * Hands the element list base its template, list control and title message.
 */
#include "CPmxConfigDialogIndexes.h"

#include "OrvaneMessages.h"

CPmxConfigDialogIndexes::CPmxConfigDialogIndexes(CPmxDialog* pParent)
    : CPmxConfigDialogElementList(IDD, IDC_LIST, OrvaneMessages::IDS_TREE_INDEXES, pParent)
{
}
