#pragma once
#include "base/CPmxDialogView.h"

class CPelmixExit;

// The exit confirmation's form: the warning icon beside the question, the do-not-ask-again box
// and Yes/No. The icon is the style's own picture, so Refresh puts it back over the empty text
// the state holds for it.
class CPelmixExitView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPelmixExitView(CPelmixExit& logic, QWidget* pParent);

protected:
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    void ShowIcon(QWidget* pWidget);
};
