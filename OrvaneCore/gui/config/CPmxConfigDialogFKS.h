#pragma once
#include "gui/config/CPmxConfigDialogElementList.h"

// The list of a table's checked foreign keys, by name.
class CPmxConfigDialogFKS : public CPmxConfigDialogElementList
{
public:
    enum
    {
        IDD = 2050,
        IDC_LIST = 2051,
    };

    explicit CPmxConfigDialogFKS(CPmxDialog* pParent);
};
