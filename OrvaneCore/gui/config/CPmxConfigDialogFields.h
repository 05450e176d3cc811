#pragma once
#include "gui/config/CPmxConfigDialogElementList.h"

// The list of a table's checked fields, each with its type: "name (type)".
class CPmxConfigDialogFields : public CPmxConfigDialogElementList
{
public:
    enum
    {
        IDD = 1850,
        IDC_LIST = 1851,
    };

    explicit CPmxConfigDialogFields(CPmxDialog* pParent);

protected:
    CString GetRowText(const CZxObjectInfo& member) const override;
};
