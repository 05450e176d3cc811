#pragma once
#include "base/CPmxDialogView.h"

class CTaskSettingsDialog;

// The Settings page of the task dialog: the comment, the account (read-only) and whether the
// task runs only while its user is logged on. The password boxes are made, hidden, so the ids
// the page knows have their controls.
class CTaskSettingsDialogView : public CPmxDialogView
{
    Q_OBJECT

public:
    CTaskSettingsDialogView(CTaskSettingsDialog& page, QWidget* pParent);

protected:
    // A hidden box takes its label with it.
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;
};
