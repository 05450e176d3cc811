#pragma once
#include "base/CPmxDialogView.h"

class CWaitDlg;

// The wait dialog's form: what is being done, a busy bar and the time passed. It has no buttons
// and no close button in its frame, since only the work's end closes it.
class CWaitDlgView : public CPmxDialogView
{
    Q_OBJECT

public:
    CWaitDlgView(CWaitDlg& logic, QWidget* pParent);
    ~CWaitDlgView() override;

private:
    CWaitDlg& m_wait;
};
