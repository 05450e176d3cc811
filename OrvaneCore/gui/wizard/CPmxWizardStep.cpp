/*
 * Gives the neutral answer to each question of the wizard's protocol, so that a step overrides
 * just what concerns it: moving on is allowed, no run is offered and the header stays empty.
 */
#include "CPmxWizardStep.h"

#include "CPmxWizard.h"

CPmxWizardStep::CPmxWizardStep(CPmxSettings* pSettings, UINT nIDTemplate, CPmxDialog* pParent)
    : CPmxDialog(nIDTemplate, pParent), m_pSettings(pSettings)
{
}

BOOL CPmxWizardStep::IsCurrentStep() const
{
    // The parent is asked on each call; a step whose parent is no wizard is not current.
    const auto* pWizard = dynamic_cast<const CPmxWizard*>(GetParent());
    return pWizard != nullptr && pWizard->GetStep(pWizard->GetCurrentIndex()) == this;
}

CString CPmxWizardStep::GetName()
{
    return CString();
}

CString CPmxWizardStep::GetCaption()
{
    return CString();
}

UINT CPmxWizardStep::GetHeaderBitmapID()
{
    return 0;
}

// Leaves both numbers as they are, so the caller must set them first.
void CPmxWizardStep::GetHeaderText(UINT*, UINT*)
{
}

UINT CPmxWizardStep::GetHelpContextID()
{
    return 0x20001;
}

BOOL CPmxWizardStep::OnNext(BOOL)
{
    return TRUE;
}

void CPmxWizardStep::OnActivate()
{
}

BOOL CPmxWizardStep::CanLeave()
{
    return TRUE;
}

void CPmxWizardStep::OnDeactivate()
{
}

void CPmxWizardStep::OnSettingsChanged()
{
}

BOOL CPmxWizardStep::StoreEdits()
{
    return TRUE;
}

BOOL CPmxWizardStep::RunsConversion() const
{
    return FALSE;
}

IPmxRunObserver* CPmxWizardStep::PrepareRun()
{
    return nullptr;
}

BOOL CPmxWizardStep::PreTranslateKey(int nKey)
{
    return nKey == VK_ESCAPE || nKey == VK_RETURN;
}

// Empty, like the two below, so that these calls leave the page open.
void CPmxWizardStep::OnOK()
{
}

void CPmxWizardStep::OnCancel()
{
}

void CPmxWizardStep::OnClose()
{
}
