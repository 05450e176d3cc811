#pragma once
#include <memory>

#include "base/CPmxDialogView.h"

class CPmxConfigDialogTablePart;
class CPmxLayout;

// What the forms of one index and one foreign key share beside the customization tree: the name,
// typed or chosen among the destination's, and the object's columns in one list below it, each
// row with the tree's picture of a field. A foreign key's form adds its rows under these.
class CPmxConfigDialogTablePartView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxConfigDialogTablePartView(CPmxConfigDialogTablePart& logic, QWidget* pParent, const QString& strNameLabel);
    ~CPmxConfigDialogTablePartView() override;

protected:
    QIcon GetItemIcon(UINT nId, int nImage) const override;
    // The form's grid, for the rows a derived form adds.
    CPmxLayout& GetForm() { return *m_pForm; }

private:
    std::unique_ptr<CPmxLayout> m_pForm;
};
