#pragma once
#include "base/CPmxDialogView.h"

class CPmxStepExecution;
class QComboBox;
class QPlainTextEdit;

// The Execution step's form: the session's name with its Save button, the three options, the
// run's two bars and its log. The log shows only what was added to it since it was last shown,
// so a run of many lines costs the window each line once.
class CPmxStepExecutionView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxStepExecutionView(CPmxStepExecution& step, QWidget* pParent);

protected:
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    void RefreshLog(const CPmxControlState& state);

    QComboBox* m_pName;
    QPlainTextEdit* m_pLog;
    // How much of the log's text (in the logic's characters) the widget shows.
    int m_nShown = 0;
};
