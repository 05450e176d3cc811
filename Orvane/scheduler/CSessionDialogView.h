#pragma once
#include "base/CPmxDialogView.h"

class CSessionDialog;

// The Session page of the task dialog: the task's name, its script (read-only), the program and
// the saved session, one row each.
class CSessionDialogView : public CPmxDialogView
{
    Q_OBJECT

public:
    CSessionDialogView(CSessionDialog& page, QWidget* pParent);
};
