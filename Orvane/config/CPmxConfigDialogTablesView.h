#pragma once
#include "CPmxTableOptionsView.h"

class CPmxConfigDialogTables;

// The options of every table at once, beside the tables group of the customization tree: the
// copy options as boxes indeterminate where the tables differ, and the chunk slider.
class CPmxConfigDialogTablesView : public CPmxTableOptionsView
{
    Q_OBJECT

public:
    CPmxConfigDialogTablesView(CPmxConfigDialogTables& dialog, QWidget* pParent);
};
