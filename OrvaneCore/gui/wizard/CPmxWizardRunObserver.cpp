/*
 * Hands each report on at once, on the thread that made it; the end is also posted through the
 * wizard's view, if it has one.
 */
#include "CPmxWizardRunObserver.h"

#include "CPmxWizard.h"
#include "gui/base/IPmxDialogView.h"

CPmxWizardRunObserver::CPmxWizardRunObserver(CPmxWizard& wizard, IPmxRunObserver& stepObserver)
    : m_wizard(wizard), m_stepObserver(stepObserver)
{
}

void CPmxWizardRunObserver::OnRunLog(const CString& strText)
{
    m_stepObserver.OnRunLog(strText);
}

void CPmxWizardRunObserver::OnRunProgress(int nOperationPercent, int nTotalPercent)
{
    m_stepObserver.OnRunProgress(nOperationPercent, nTotalPercent);
}

void CPmxWizardRunObserver::OnRunEnded()
{
    m_stepObserver.OnRunEnded();
    if (IPmxDialogView* pView = m_wizard.GetView())
    {
        // The lambda holds the wizard's address, not this observer's, so it does not need the
        // observer.
        CPmxWizard* pWizard = &m_wizard;
        pView->Post([pWizard] { pWizard->OnRunEnded(); });
    }
}
