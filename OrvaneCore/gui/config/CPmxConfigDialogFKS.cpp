/*
 * Binds the shared element list to this dialog's numbers and the foreign keys text.
 */
#include "CPmxConfigDialogFKS.h"

#include "OrvaneMessages.h"

CPmxConfigDialogFKS::CPmxConfigDialogFKS(CPmxDialog* pParent)
    : CPmxConfigDialogElementList(IDD, IDC_LIST, OrvaneMessages::IDS_TREE_FOREIGN_KEYS, pParent)
{
}
