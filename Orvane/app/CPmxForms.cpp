#include "CPmxForms.h"

#include "CPelmixExit.h"
#include "CPelmixExitView.h"
#include "CPmxEditNameDlg.h"
#include "CPmxEditNameDlgView.h"
#include "CPmxFormRegistry.h"
#include "CWaitDlg.h"
#include "CWaitDlgView.h"

void CPmxForms::RegisterAll()
{
    CPmxFormRegistry& registry = CPmxFormRegistry::Get();
    registry.Register<CPmxEditNameDlgView, CPmxEditNameDlg>(CPmxEditNameDlg::IDD);
    registry.Register<CPelmixExitView, CPelmixExit>(CPelmixExit::IDD);
    registry.Register<CWaitDlgView, CWaitDlg>(CWaitDlg::IDD);
}
