#pragma once
#include "runner/IPmxRunObserver.h"

class CPmxWizard;

// What the runner reports to the wizard's run: each report goes on to the step that runs it, and
// the end is queued to the wizard on the GUI thread, after the step's last log line, so that the
// navigation comes back only once the log is complete. Called on the run's threads.
class CPmxWizardRunObserver : public IPmxRunObserver
{
public:
    CPmxWizardRunObserver(CPmxWizard& wizard, IPmxRunObserver& stepObserver);

    void OnRunLog(const CString& strText) override;
    void OnRunProgress(int nOperationPercent, int nTotalPercent) override;
    void OnRunEnded() override;

private:
    CPmxWizard& m_wizard;
    IPmxRunObserver& m_stepObserver;
};
