#pragma once
#include "base/CPmxDialogView.h"

class CSchedulerDlg;
class QTreeWidget;

// The Scheduler step's form: the notes, the task list in its columns (number, name, status,
// comment, last run) and the buttons beside it. The list's rows are the logic's entries with
// their cells separated by tabs; a row stays selected across refreshes.
class CSchedulerDlgView : public CPmxDialogView
{
    Q_OBJECT

public:
    CSchedulerDlgView(CSchedulerDlg& step, QWidget* pParent);

protected:
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    void RefreshTasks(QTreeWidget& list, const CPmxControlState& state);
};
