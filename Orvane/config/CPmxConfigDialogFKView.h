#pragma once
#include "config/CPmxConfigDialogTablePartView.h"

class CPmxConfigDialogFK;

// One foreign key beside the customization tree: its name, its column pairs and what it does
// when a referenced row is updated or deleted.
class CPmxConfigDialogFKView : public CPmxConfigDialogTablePartView
{
    Q_OBJECT

public:
    CPmxConfigDialogFKView(CPmxConfigDialogFK& logic, QWidget* pParent);
};
