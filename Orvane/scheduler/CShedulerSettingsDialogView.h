#pragma once
#include "base/CPmxDialogView.h"

class CShedulerSettingsDialog;

// The scheduler step's settings: the skin and language boxes, and OK and Cancel.
class CShedulerSettingsDialogView : public CPmxDialogView
{
    Q_OBJECT

public:
    CShedulerSettingsDialogView(CShedulerSettingsDialog& logic, QWidget* pParent);
};
