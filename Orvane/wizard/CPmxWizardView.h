#pragma once
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/CPmxDialogView.h"

class CPmxWizard;
class CPmxWizardHeaderWidget;

// The wizard's form: the header band, the column of navigation buttons (made as the steps come),
// the current step's page and the command buttons. A step without a form shows an empty page.
class CPmxWizardView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxWizardView(CPmxWizard& wizard, QWidget* pParent);

    void OnControlChanged(UINT nId) override;

protected:
    void PlaceChild(CPmxDialogView* pChild) override;

private:
    QWidget* MakeCommandRow();
    void EnsureStepButtons();
    void ShowCurrentStep();
    void OrderTabs();

    CPmxWizard& m_wizard;
    CPmxWizardHeaderWidget* m_pHeader;
    QVBoxLayout* m_pStepButtons;
    QStackedWidget* m_pPages;
    QWidget* m_pEmptyPage;
    int m_nStepButtons = 0;
};
