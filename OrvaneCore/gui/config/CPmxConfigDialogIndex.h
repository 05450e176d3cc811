#pragma once
#include "gui/config/CPmxConfigDialogTablePart.h"

class CZxIndexInfo;

// One index beside the customization tree: its columns by their fields' names, and its name.
class CPmxConfigDialogIndex : public CPmxConfigDialogTablePart
{
public:
    enum
    {
        IDD = 1900,
        IDC_NAME = 1901,
        IDC_COLUMNS = 1902,
    };

    explicit CPmxConfigDialogIndex(CPmxDialog* pParent);

protected:
    CZxTableInfo* GetPartTable() const override;
    std::vector<CString> GetLikeNames(const CZxTableInfo& table) const override;
    std::vector<CString> GetColumnRows(CZxTableInfo& table) const override;

private:
    CZxIndexInfo& GetIndex() const;
};
