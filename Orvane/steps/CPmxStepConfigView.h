#pragma once
#include "base/CPmxDialogView.h"

class CPmxStepConfig;
class CPmxStepConfigTreeModel;
class CPmxVetoSelectionModel;
class QStackedWidget;
class QTreeView;

// The Customization step's form: the tree of the target and the dialog area side by side in a
// splitter the user may move, the warnings pane on one line below them. The dialog area shows the
// configuration dialog of the element in hand; while its type has no form the area is hidden and
// the tree takes the whole width. The tree takes what the window gains. A
// move of the tree's selection is asked of the step first, so a dialog holding an edit it cannot
// take keeps the selection; the step's own choice of an element is followed unasked.
class CPmxStepConfigView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxStepConfigView(CPmxStepConfig& step, QWidget* pParent);

    void OnControlChanged(UINT nId) override;

protected:
    void PlaceChild(CPmxDialogView* pChild) override;

private:
    void OnCurrentChanged(const QModelIndex& current);
    // A new tree opens on the items its logic opened (the database and its tables).
    void ExpandOpened();
    void SelectElementInHand();
    void ShowDialogArea();

    CPmxStepConfig& m_step;
    CPmxStepConfigTreeModel* m_pModel;
    CPmxVetoSelectionModel* m_pSelection;
    QTreeView* m_pTree;
    QStackedWidget* m_pDialogArea;
    QWidget* m_pEmptyPage;
};
