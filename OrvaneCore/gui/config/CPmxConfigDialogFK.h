#pragma once
#include "gui/config/CPmxConfigDialogTablePart.h"

class CZxForeignKeyInfo;

// One foreign key beside the customization tree: its column pairs as "table.column ->
// referenced table.column", what it does on an update and on a delete of the referenced row,
// and its name.
class CPmxConfigDialogFK : public CPmxConfigDialogTablePart
{
public:
    enum
    {
        IDD = 2000,
        IDC_NAME = 2001,
        IDC_COLUMNS = 2002,
        IDC_ON_DELETE = 2003,
        IDC_ON_UPDATE = 2004,
    };

    explicit CPmxConfigDialogFK(CPmxDialog* pParent);

    // The text of a referential action; empty for a value that names none.
    static CString ActionText(int nAction);

protected:
    void OnLoadElement() override;
    CZxTableInfo* GetPartTable() const override;
    std::vector<CString> GetLikeNames(const CZxTableInfo& table) const override;
    std::vector<CString> GetColumnRows(CZxTableInfo& table) const override;

private:
    CZxForeignKeyInfo& GetKey() const;
};
