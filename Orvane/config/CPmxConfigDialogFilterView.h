#pragma once
#include "base/CPmxDialogView.h"

class CPmxConfigDialogFilter;
class CPmxFilterPreviewModel;
class QTableView;
class QTreeWidget;

// The row filter editor's form: a condition's column, comparison, value and joiner with Add and
// Delete, the list of conditions (joiner, column, comparison, value), the statement they give,
// Refresh with its automatic choice and the row count, the preview list and OK / Cancel. The
// condition list shows the logic's rows, their cells split at the logic's separator; the
// preview list is a table over the logic's preview, filled page by page as it scrolls.
class CPmxConfigDialogFilterView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxConfigDialogFilterView(CPmxConfigDialogFilter& logic, QWidget* pParent);

protected:
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    void ShowConditions(QTreeWidget& list, const CPmxControlState& state);
    void OnConditionChosen();

    CPmxConfigDialogFilter& m_filter;
    QTreeWidget* m_pConditions = nullptr;
    QTableView* m_pPreview = nullptr;
    CPmxFilterPreviewModel* m_pModel = nullptr;
    bool m_bShowing = false;
};
