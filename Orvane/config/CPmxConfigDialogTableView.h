#pragma once
#include "CPmxTableOptionsView.h"

class CPmxConfigDialogTable;

// The table options page beside the customization tree: the table's source name, its target
// name (typed, or one of the destination's tables chosen), the row filter, the copy options and
// the chunk slider. Enter anywhere on the page, in the name's edit too, reaches the logic, which
// takes the pending name.
class CPmxConfigDialogTableView : public CPmxTableOptionsView
{
    Q_OBJECT

public:
    CPmxConfigDialogTableView(CPmxConfigDialogTable& dialog, QWidget* pParent);
};
