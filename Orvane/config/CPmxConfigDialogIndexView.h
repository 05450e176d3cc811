#pragma once
#include "config/CPmxConfigDialogTablePartView.h"

class CPmxConfigDialogIndex;

// One index beside the customization tree: its name and its columns.
class CPmxConfigDialogIndexView : public CPmxConfigDialogTablePartView
{
    Q_OBJECT

public:
    CPmxConfigDialogIndexView(CPmxConfigDialogIndex& logic, QWidget* pParent);
};
