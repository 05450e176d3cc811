#pragma once
#include <functional>
#include <memory>

#include "CString.h"

class CPmxDialog;
class CSchedulerManager;
class ISchedulerClock;
class ISchedulerCrontab;

// What the scheduler step and its task dialogs stand on: the user's crontab, the clock that
// gives "today" and "now", the proc folder the cron daemon and the runs are looked for in, the
// dispatcher the crontab's lines and Run start, and the page of the task dialog's Trigger tab.
// The program takes the machine's; the tests give a crontab in a file, a set clock and a made-up
// proc folder, so the step is driven without touching the user's crontab.
class CSchedulerPorts
{
public:
    // The Trigger tab's page for a task being edited (the trigger dialog unless a test sets
    // another); none leaves the tab an empty place.
    using CTriggerPageMaker =
        std::function<std::unique_ptr<CPmxDialog>(CSchedulerManager& manager, const CString& strTaskName, CPmxDialog* pParent)>;

    // `crontab` from PATH, the system clock, "/proc/", Orvane_Sched beside this program.
    CSchedulerPorts();
    CSchedulerPorts(ISchedulerCrontab& crontab, const ISchedulerClock& clock, CString strProcRoot, CString strDispatcher);
    CSchedulerPorts(const CSchedulerPorts&) = delete;
    CSchedulerPorts& operator=(const CSchedulerPorts&) = delete;
    ~CSchedulerPorts();

    ISchedulerCrontab& GetCrontab() const { return *m_pCrontab; }
    const ISchedulerClock& GetClock() const { return *m_pClock; }
    // With its trailing "/".
    const CString& GetProcRoot() const { return m_strProcRoot; }
    const CString& GetDispatcher() const { return m_strDispatcher; }

    const CTriggerPageMaker& GetTriggerPageMaker() const { return m_fnMakeTriggerPage; }
    void SetTriggerPageMaker(CTriggerPageMaker fnMake) { m_fnMakeTriggerPage = std::move(fnMake); }

private:
    std::unique_ptr<ISchedulerCrontab> m_pOwnCrontab;
    std::unique_ptr<ISchedulerClock> m_pOwnClock;
    ISchedulerCrontab* m_pCrontab;
    const ISchedulerClock* m_pClock;
    CString m_strProcRoot;
    CString m_strDispatcher;
    CTriggerPageMaker m_fnMakeTriggerPage;
};
