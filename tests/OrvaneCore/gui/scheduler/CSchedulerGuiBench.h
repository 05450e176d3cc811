#pragma once
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CEnvGuard.h"
#include "crontab/ISchedulerCrontab.h"
#include "gui/CFakeDialogView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/base/CPmxDialog.h"
#include "gui/scheduler/CSchedulerPorts.h"
#include "gui/scheduler/ITriggerTab.h"
#include "manager/ISchedulerClock.h"
#include "store/ISchedulerRunState.h"
#include "shell/CShellSessionFixture.h"
#include "triggers/CSchedulerTrigger.h"

class CPmxSettings;
class CSchedulerManager;

// The user's crontab as a file of the test's folder; a missing file is an empty crontab. Writes
// can be made to fail, as a broken `crontab` would.
class CSchedulerGuiCrontab : public ISchedulerCrontab
{
public:
    explicit CSchedulerGuiCrontab(std::filesystem::path path) : m_path(std::move(path)) {}

    bool Read(std::string& strText, CString& strError) override;
    bool Write(const std::string& strText, CString& strError) override;
    std::string Text() const;
    void SetText(const std::string& strText) const;

    // Reads that still succeed, as a spool that becomes unreadable; -1 for all of them.
    int m_nReadsAllowed = -1;
    // Writes that still succeed; -1 for all of them.
    int m_nWritesAllowed = -1;

private:
    std::filesystem::path m_path;
};

// "Now" as the test sets it; the window's clock.
class CSchedulerGuiClock : public ISchedulerClock
{
public:
    std::time_t Now() const override { return m_tNow; }
    std::time_t m_tNow = 0;
};

// Runs as the test sets them: the ids of running tasks.
class CSchedulerGuiRunState : public ISchedulerRunState
{
public:
    bool IsRunning(const CString& strId) const override { return m_running.count(strId) != 0; }
    std::optional<std::time_t> GetLastStarted(const CString&) const override { return std::nullopt; }
    std::set<CString> m_running;
};

// A trigger page as the task dialog sees it: it may hold a trigger waiting for its timer, which
// a flush writes to the task (or refuses), and it records what the dialog asked, in order.
class CSchedulerGuiTriggerPage : public CPmxDialog, public ITriggerTab
{
public:
    static constexpr UINT IDD = 600;

    CSchedulerGuiTriggerPage(CSchedulerManager& manager, CString strTaskName, CPmxDialog* pParent)
        : CPmxDialog(IDD, pParent), m_manager(manager), m_strTaskName(std::move(strTaskName))
    {
    }

    bool FlushPendingWrites() override;
    void StopTimers() override { m_calls.push_back("stop"); }

    // The trigger the page's timer would add; none when nothing waits.
    std::unique_ptr<CSchedulerTrigger> m_pPending;
    bool m_bRefuse = false;
    std::vector<std::string> m_calls;

private:
    CSchedulerManager& m_manager;
    CString m_strTaskName;
};

// The scheduler's dialogs over the real manager: settings, sessions and program folder of the
// shell fixture, the task store and scripts under a private XDG_DATA_HOME, the crontab in a file,
// the clock at 2025-06-02 10:30 in the local zone, the machine's proc folder unless a test makes
// one up, the dispatcher of the build. The dialogs' trigger pages are the recording ones above.
class CSchedulerGuiBench : public CShellSessionFixture
{
protected:
    CSchedulerGuiBench();
    ~CSchedulerGuiBench() override;
    void SetUp() override;
    void TearDown() override;

    // Ports over another proc folder (made up by the test) and dispatcher, for a step made
    // afterwards.
    void UseProcRoot(const CString& strProcRoot, const CString& strDispatcher = CString(ORVANE_SCHED_PATH));
    // Writes the sessions index the session page reads.
    void WriteSessionIndex(const std::vector<std::string>& names) const;
    // A task for the session, made as the Session page makes it.
    void MakeTask(const CString& strName, const CString& strSession = u"Daily");
    CString ScriptsFolder() const { return m_folder.PathText("data/Orvane/Scripts/"); }
    CString TasksFolder() const { return m_folder.PathText("data/Orvane/Tasks/"); }
    // Every file under the data folder and the crontab, with its bytes.
    std::string Snapshot() const;
    static std::time_t LocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute);
    static CSchedulerTrigger DailyAt(WORD wHour, WORD wMinute);

    // The dialog opened modally next gets a recording view, its OnInitDialog, then fnUser; the
    // result is the dialog's last end, or -1.
    void OnNextModal(std::function<void(CPmxDialog& dialog, CFakeDialogView& view)> fnUser);
    std::function<int(CPmxDialog& dialog)> ModalScript();

    CEnvGuard m_dataHome;
    CSchedulerGuiCrontab m_crontab;
    CSchedulerGuiClock m_clock;
    // The dialogs' manager's runs; the step reads the real ones.
    CSchedulerGuiRunState m_runState;
    std::unique_ptr<CSchedulerPorts> m_pPorts;
    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CSchedulerManager> m_pManager;
    CScriptedMessageBox m_box;
    std::vector<std::function<void(CPmxDialog& dialog, CFakeDialogView& view)>> m_modalUsers;
    std::vector<CSchedulerGuiTriggerPage*> m_triggerPages;
};
