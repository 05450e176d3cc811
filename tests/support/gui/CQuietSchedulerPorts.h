#pragma once
#include <ctime>
#include <string>

#include "CEnvGuard.h"
#include "CTempFolder.h"
#include "crontab/ISchedulerCrontab.h"
#include "gui/scheduler/CSchedulerPorts.h"
#include "manager/ISchedulerClock.h"

// What the Scheduler step stands on in tests of the whole window that do not look at it: a
// crontab held in memory, so that no test ever reads or writes the user's own, a clock that
// stands still, no proc folder (no cron warning) and no dispatcher; the task store lies in a
// private folder (XDG_DATA_HOME while it lives), never the user's.
class CQuietSchedulerPorts
{
public:
    CQuietSchedulerPorts()
        : m_dataHome("XDG_DATA_HOME", m_folder.GetPath().string()),
          m_ports(m_crontab, m_clock, u"/nonexistent/", u"/nonexistent/Orvane_Sched")
    {
    }
    CQuietSchedulerPorts(const CQuietSchedulerPorts&) = delete;
    CQuietSchedulerPorts& operator=(const CQuietSchedulerPorts&) = delete;

    const CSchedulerPorts& Get() const { return m_ports; }
    operator const CSchedulerPorts&() const { return m_ports; }

private:
    class CMemoryCrontab : public ISchedulerCrontab
    {
    public:
        bool Read(std::string& strText, CString&) override
        {
            strText = m_strText;
            return true;
        }
        bool Write(const std::string& strText, CString&) override
        {
            m_strText = strText;
            return true;
        }

    private:
        std::string m_strText;
    };
    class CStillClock : public ISchedulerClock
    {
    public:
        std::time_t Now() const override { return 1748860200; } // 2025-06-02 10:30 UTC
    };

    CTempFolder m_folder;
    CEnvGuard m_dataHome;
    CMemoryCrontab m_crontab;
    CStillClock m_clock;
    CSchedulerPorts m_ports;
};
