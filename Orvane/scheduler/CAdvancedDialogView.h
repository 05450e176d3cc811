#pragma once
#include "CTriggerFormView.h"

class CAdvancedDialog;

// The advanced settings' window: the end date with its box, the repetition with its interval and
// duration in minutes, and stopping the task at the end of the duration.
class CAdvancedDialogView : public CTriggerFormView
{
    Q_OBJECT

public:
    CAdvancedDialogView(CAdvancedDialog& logic, QWidget* pParent);
};
