#pragma once
#include "gui/config/CPmxConfigDialogElementList.h"

// The list of a table's checked indexes, by name.
class CPmxConfigDialogIndexes : public CPmxConfigDialogElementList
{
public:
    enum
    {
        IDD = 1950,
        IDC_LIST = 1951,
    };

    explicit CPmxConfigDialogIndexes(CPmxDialog* pParent);
};
