#pragma once
#include <map>

#include "base/CPmxDialogView.h"

class CWizardDialog;
class QTabWidget;

// The task dialog: a tab widget whose tabs are the logic's, each showing its page's form (or an
// empty place for a page without one), with OK, Apply and Cancel below. A tab the logic disables
// cannot be chosen, by a click or by Ctrl+Tab; a choice the logic gives back is shown at once.
class CWizardDialogView : public CPmxDialogView
{
    Q_OBJECT

public:
    CWizardDialogView(CWizardDialog& logic, QWidget* pParent);

    QTabWidget* GetTabs() const { return m_pTabs; }

protected:
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    void RefreshTabs(const CPmxControlState& state);
    QWidget* PageOf(int nTab);

    CWizardDialog& m_dialog;
    QTabWidget* m_pTabs = nullptr;
};
