#pragma once
#include "base/CPmxDialogView.h"

class CPmxConfigDialogElementList;

// The list of a table's fields, indexes or foreign keys beside the customization tree: the
// members in one column, each with the tree's picture of its kind, marked as the tree marks an
// error or a warning.
class CPmxConfigDialogElementListView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxConfigDialogElementListView(CPmxConfigDialogElementList& logic, QWidget* pParent);

protected:
    QIcon GetItemIcon(UINT nId, int nImage) const override;

private:
    // The tree's picture of a correct member of this list.
    int m_nTreeImage;
};
