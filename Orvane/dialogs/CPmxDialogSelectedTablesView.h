#pragma once
#include "base/CPmxDialogView.h"

class CPmxDialogSelectedTables;
class CPmxStepConfigTreeModel;
class QTreeView;

// The table choice's form: the tree of the database, its tables group and the tables with their
// check boxes over the whole form, below it the number of tables and of checked tables, then OK
// and Cancel. The tree takes Space and the mouse on a check box; Enter anywhere is OK (which
// the logic refuses while nothing is checked) and Escape is Cancel.
class CPmxDialogSelectedTablesView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxDialogSelectedTablesView(CPmxDialogSelectedTables& logic, QWidget* pParent);

protected:
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    CPmxStepConfigTreeModel* m_pModel;
    QTreeView* m_pTree;
};
