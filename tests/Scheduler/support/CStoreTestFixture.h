#pragma once
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "CEnvGuard.h"
#include "CFileCrontab.h"
#include "manager/CSchedulerManager.h"
#include "CTempFolder.h"
#include "manager/ISchedulerClock.h"
#include "store/ISchedulerRunState.h"

class CStoreTestClock : public ISchedulerClock
{
public:
    std::time_t Now() const override { return m_tNow; }
    std::time_t m_tNow = 1735732800;   // 2025-01-01 12:00:00 UTC
};

class CStoreTestRunState : public ISchedulerRunState
{
public:
    bool IsRunning(const CString& strId) const override { return m_running.count(strId) != 0; }
    std::optional<std::time_t> GetLastStarted(const CString& strId) const override
    {
        const auto it = m_started.find(strId);
        return it == m_started.end() ? std::nullopt : std::optional<std::time_t>(it->second);
    }
    std::set<CString> m_running;
    std::map<CString, std::time_t> m_started;
};

// A manager over a task store and scripts folder in a fresh temporary folder (XDG_DATA_HOME
// points there for the test), with the crontab in a file of the same folder.
class CStoreTestFixture : public testing::Test
{
protected:
    CStoreTestFixture();

    CString TasksFolder() const { return m_folder.PathText("data/Orvane/Tasks/"); }
    CString ScriptsFolder() const { return m_folder.PathText("data/Orvane/Scripts/"); }
    // The id of the task of that name, from the manager's list.
    CString IdOf(const CString& strName);
    // Every byte of every file under the temporary folder, the crontab included.
    std::string AllFileBytes() const;
    static CSchedulerTrigger DailyAt(WORD wHour, WORD wMinute);

    CTempFolder m_folder;
    CEnvGuard m_dataHome;
    CFileCrontab m_crontab;
    CStoreTestClock m_clock;
    CStoreTestRunState m_runState;
    std::unique_ptr<CSchedulerManager> m_pManager;
};
