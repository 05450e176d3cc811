#include "CPmxForms.h"

#include "CPelmixDlg.h"
#include "CPelmixDlgView.h"
#include "CPmxFormRegistry.h"
#include "CPmxStepWelcome.h"
#include "CPmxStepWelcomeView.h"
#include "CPmxWizard.h"
#include "CPmxWizardView.h"

void CPmxForms::RegisterAll()
{
    CPmxFormRegistry& registry = CPmxFormRegistry::Get();
    registry.Register<CPelmixDlgView, CPelmixDlg>(CPelmixDlg::IDD);
    registry.Register<CPmxWizardView, CPmxWizard>(CPmxWizard::IDD);
    registry.Register<CPmxStepWelcomeView, CPmxStepWelcome>(CPmxStepWelcome::IDD);
}
