#pragma once
#include "base/CPmxDialogView.h"

class CPmxEditNameDlg;

// The rename prompt's form: the prompt over the name's edit, then OK, "OK for all" and Cancel.
// OK is the default button, so Enter in the edit takes the name.
class CPmxEditNameDlgView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxEditNameDlgView(CPmxEditNameDlg& logic, QWidget* pParent);
};
