#pragma once
#include "base/CPmxDialogView.h"

class QDateEdit;
class QListWidget;
class QTimeEdit;
class CTriggerSpinBox;

// The forms of the trigger editors: the base view's controls, and the ones only they have, each
// bound to its id here. A number with its up-down reports a step as a command, its typed text as
// an edit and the end of typing as leaving it; a date ("yyyy-MM-dd") and a time ("HH:mm") report
// a change as an edit, typed ones once finished; a plain list reports the row chosen.
class CTriggerFormView : public CPmxDialogView
{
    Q_OBJECT

public:
    CTriggerFormView(CPmxDialog& logic, QWidget* pParent, bool bEmbedded);

protected:
    CTriggerSpinBox* Wire(UINT nId, CTriggerSpinBox* pSpin);
    QDateEdit* Wire(UINT nId, QDateEdit* pDate);
    QTimeEdit* Wire(UINT nId, QTimeEdit* pTime);
    QListWidget* Wire(UINT nId, QListWidget* pList);

    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;
};
