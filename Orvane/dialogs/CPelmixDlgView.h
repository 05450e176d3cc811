#pragma once
#include <QVBoxLayout>

#include "base/CPmxDialogView.h"

class CPelmixDlg;

// The program's main window: the wizard over its whole area. Closing first closes the titled
// dialogs still open over it.
class CPelmixDlgView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPelmixDlgView(CPelmixDlg& dialog, QWidget* pParent);

    void EndDialog(int nResult) override;

protected:
    void PlaceChild(CPmxDialogView* pChild) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    QVBoxLayout* m_pLayout;
    bool m_bSized = false;
};
