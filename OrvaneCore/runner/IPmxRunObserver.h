#pragma once
#include "CString.h"

// What the execution step of the wizard sees of a run: its log lines as they come, both
// progress figures, and its end. Called on the run's threads.
class IPmxRunObserver
{
public:
    virtual ~IPmxRunObserver() = default;
    virtual void OnRunLog(const CString& strText) = 0;
    virtual void OnRunProgress(int nOperationPercent, int nTotalPercent) = 0;
    virtual void OnRunEnded() = 0;
};
