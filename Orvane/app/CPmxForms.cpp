/*
 * Fills the form registry with the pairs of view and logic class that make up the program's
 * dialogs, keyed by the logic class's template id. CPmxDialogView draws on these entries later:
 * DoModal creates a view from the registry, and CreateChild first asks whether the id has a form
 * and returns FALSE if not. The pairs therefore have to be in place before a dialog opens another
 * one.
 */
#include "CPmxForms.h"

#include "CPelmixAbout.h"
#include "CPelmixAboutView.h"
#include "CPelmixDlg.h"
#include "CPelmixDlgView.h"
#include "CPelmixExit.h"
#include "CPelmixExitView.h"
#include "CPmxConnectionDB2.h"
#include "CPmxConnectionDB2Dump.h"
#include "CPmxConnectionDB2View.h"
#include "CPmxConnectionDumpView.h"
#include "CPmxConnectionMSSQL.h"
#include "CPmxConnectionMSSQLAzure.h"
#include "CPmxConnectionMSSQLAzureView.h"
#include "CPmxConnectionMSSQLDump.h"
#include "CPmxConnectionMSSQLView.h"
#include "CPmxDialogSelectedTables.h"
#include "CPmxDialogSelectedTablesView.h"
#include "CPmxEditNameDlg.h"
#include "CPmxEditNameDlgView.h"
#include "CPmxFormRegistry.h"
#include "CPmxStepDestination.h"
#include "CPmxStepDestinationView.h"
#include "CPmxStepExecution.h"
#include "CPmxStepExecutionView.h"
#include "CPmxStepSessions.h"
#include "CPmxStepSessionsView.h"
#include "CPmxStepSource.h"
#include "CPmxStepSourceView.h"
#include "CPmxStepWelcome.h"
#include "CPmxStepWelcomeView.h"
#include "CPmxWizard.h"
#include "CPmxWizardView.h"
#include "CWaitDlg.h"
#include "CWaitDlgView.h"

void CPmxForms::RegisterAll()
{
    CPmxFormRegistry& registry = CPmxFormRegistry::Get();
    // The view comes first and the logic class second. The id is read from that same logic class,
    // so a new entry names the class twice and both places must agree.
    registry.Register<CPelmixDlgView, CPelmixDlg>(CPelmixDlg::IDD);
    registry.Register<CPmxWizardView, CPmxWizard>(CPmxWizard::IDD);
    registry.Register<CPmxStepWelcomeView, CPmxStepWelcome>(CPmxStepWelcome::IDD);
    registry.Register<CPmxStepSessionsView, CPmxStepSessions>(CPmxStepSessions::IDD);
    registry.Register<CPmxStepSourceView, CPmxStepSource>(CPmxStepSource::IDD);
    registry.Register<CPmxStepDestinationView, CPmxStepDestination>(CPmxStepDestination::IDD);
    registry.Register<CPmxStepExecutionView, CPmxStepExecution>(CPmxStepExecution::IDD);
    registry.Register<CPelmixAboutView, CPelmixAbout>(CPelmixAbout::IDD);
    registry.Register<CPelmixExitView, CPelmixExit>(CPelmixExit::IDD);
    registry.Register<CPmxEditNameDlgView, CPmxEditNameDlg>(CPmxEditNameDlg::IDD);
    registry.Register<CWaitDlgView, CWaitDlg>(CWaitDlg::IDD);
    registry.Register<CPmxDialogSelectedTablesView, CPmxDialogSelectedTables>(CPmxDialogSelectedTables::IDD);
    registry.Register<CPmxConnectionDB2View, CPmxConnectionDB2>(CPmxConnectionDB2::IDD);
    // Both dump forms are shown by the same view class and differ only in their logic class and
    // id, so a change to CPmxConnectionDumpView affects this entry and the next.
    registry.Register<CPmxConnectionDumpView, CPmxConnectionDB2Dump>(CPmxConnectionDB2Dump::IDD);
    registry.Register<CPmxConnectionDumpView, CPmxConnectionMSSQLDump>(CPmxConnectionMSSQLDump::IDD);
    registry.Register<CPmxConnectionMSSQLView, CPmxConnectionMSSQL>(CPmxConnectionMSSQL::IDD);
    registry.Register<CPmxConnectionMSSQLAzureView, CPmxConnectionMSSQLAzure>(CPmxConnectionMSSQLAzure::IDD);
}
