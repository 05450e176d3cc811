/*
 * Gives the dialog tests a scheduler whose surroundings they control: a crontab in a file that can
 * be made to fail, a settable clock, ports with a chosen proc folder and dispatcher, and a queue
 * of functions that play the user in modal dialogs. SetUp loads the settings and then makes ports
 * and manager, and later calls of UseProcRoot replace the ports alone. Each modal dialog takes the
 * next function from the queue, and its last end becomes the result.
 */
#include "CSchedulerGuiBench.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "manager/CSchedulerManager.h"
#include "manager/CSchedulerTaskCreation.h"
#include "settings/CPmxSettings.h"

// A count of 0 fails, a positive one goes down with each success and a negative one never runs
// out: with 2, two reads succeed and the third fails. On failure strText is left as it was.
bool CSchedulerGuiCrontab::Read(std::string& strText, CString& strError)
{
    if (m_nReadsAllowed == 0)
    {
        strError = u"crontab: cannot read the spool";
        return false;
    }
    if (m_nReadsAllowed > 0)
        --m_nReadsAllowed;
    strText = Text();
    return true;
}

// Counts like Read; a refused write leaves the file untouched.
bool CSchedulerGuiCrontab::Write(const std::string& strText, CString& strError)
{
    if (m_nWritesAllowed == 0)
    {
        strError = u"crontab: installing new crontab failed";
        return false;
    }
    if (m_nWritesAllowed > 0)
        --m_nWritesAllowed;
    SetText(strText);
    return true;
}

std::string CSchedulerGuiCrontab::Text() const
{
    // A file that cannot be opened gives an iterator already at its end, and so an empty text.
    std::ifstream file(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void CSchedulerGuiCrontab::SetText(const std::string& strText) const
{
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << strText;
}

// The call is recorded even when nothing waits. A refusal keeps the pending trigger for another
// try, whereas a real write drops it whether or not the manager took it, so the next flush
// succeeds.
bool CSchedulerGuiTriggerPage::FlushPendingWrites()
{
    m_calls.push_back("flush");
    if (!m_pPending)
        return true;
    if (m_bRefuse)
        return false;
    const bool bWritten = m_manager.AddTrigger(m_strTaskName, *m_pPending) != FALSE;
    m_pPending.reset();
    return bWritten;
}

CSchedulerGuiBench::CSchedulerGuiBench()
    : m_dataHome("XDG_DATA_HOME", m_folder.Path("data").string()), m_crontab(m_folder.Path("crontab.txt"))
{
    m_clock.m_tNow = LocalTime(2025, 6, 2, 10, 30);
}

CSchedulerGuiBench::~CSchedulerGuiBench() = default;

void CSchedulerGuiBench::SetUp()
{
    CShellSessionFixture::SetUp();
    m_pSettings = std::make_unique<CPmxSettings>();
    m_pSettings->SetHomeFolder(HomeFolder());
    m_pSettings->SetDataFolder(HomeFolder());
    m_pSettings->Load();
    UseProcRoot(u"/proc/");
}

// The manager goes before the fixture below it is taken down.
void CSchedulerGuiBench::TearDown()
{
    m_pManager.reset();
    CShellSessionFixture::TearDown();
}

void CSchedulerGuiBench::UseProcRoot(const CString& strProcRoot, const CString& strDispatcher)
{
    m_pPorts = std::make_unique<CSchedulerPorts>(m_crontab, m_clock, strProcRoot, strDispatcher);
    m_pPorts->SetTriggerPageMaker([this](CSchedulerManager& manager, const CString& strTaskName, CPmxDialog* pParent) {
        auto pPage = std::make_unique<CSchedulerGuiTriggerPage>(manager, strTaskName, pParent);
        // The dialog owns the page, so this pointer is good only while that dialog lives.
        m_triggerPages.push_back(pPage.get());
        return std::unique_ptr<CPmxDialog>(std::move(pPage));
    });
    // The manager is made once; a dispatcher given later reaches the ports but not this manager.
    if (!m_pManager)
        m_pManager = std::make_unique<CSchedulerManager>(m_crontab, m_clock, m_runState, CString(ORVANE_SCHED_PATH));
}

void CSchedulerGuiBench::WriteSessionIndex(const std::vector<std::string>& names) const
{
    std::string strText;
    for (const std::string& strName : names)
        strText += strName + "\n";
    std::filesystem::create_directories(SessionsFolder().ToUtf8());
    std::ofstream(SessionsFolder().ToUtf8() + "Sessions.txt", std::ios::binary | std::ios::trunc) << strText;
}

void CSchedulerGuiBench::MakeTask(const CString& strName, const CString& strSession)
{
    const CSchedulerTaskCreation::CResult result =
        CSchedulerTaskCreation::Create(*m_pManager, strName, strSession, HomeFolder());
    // ASSERT returns from this function only, so the calling test goes on after the failure.
    ASSERT_TRUE(result.Succeeded()) << result.strReason.ToUtf8();
}

std::string CSchedulerGuiBench::Snapshot() const
{
    std::ostringstream snapshot;
    std::error_code error;
    // With an error code, a missing data folder gives no entries instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path("data"), error))
    {
        snapshot << entry.path().string() << "\n";
        if (entry.is_regular_file())
            snapshot << m_folder.ReadBytes(entry.path()) << "\n";
    }
    snapshot << "crontab:\n" << m_crontab.Text();
    return snapshot.str();
}

std::time_t CSchedulerGuiBench::LocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute)
{
    std::tm local{};
    // The tm structure counts years from 1900 and months from 0, so June 2025 is 125 and 5; -1
    // below lets mktime find out about summer time.
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMinute;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

CSchedulerTrigger CSchedulerGuiBench::DailyAt(WORD wHour, WORD wMinute)
{
    CSchedulerTrigger trigger;
    trigger.TriggerType = CSchedulerTrigger::TIME_TRIGGER_DAILY;
    trigger.wBeginYear = 2025;
    trigger.wBeginMonth = 6;
    trigger.wBeginDay = 2;
    trigger.wStartHour = wHour;
    trigger.wStartMinute = wMinute;
    trigger.Type.Daily.DaysInterval = 1;
    return trigger;
}

void CSchedulerGuiBench::OnNextModal(std::function<void(CPmxDialog& dialog, CFakeDialogView& view)> fnUser)
{
    m_modalUsers.push_back(std::move(fnUser));
}

std::function<int(CPmxDialog& dialog)> CSchedulerGuiBench::ModalScript()
{
    return [this](CPmxDialog& dialog) {
        CFakeDialogView view(dialog);
        dialog.OnInitDialog();
        if (m_modalUsers.empty())
        {
            ADD_FAILURE() << "an unexpected dialog " << dialog.GetTemplateID();
            return -1;
        }
        // The function leaves the queue before it runs, so a dialog it opens in turn gets the next
        // one.
        auto fnUser = std::move(m_modalUsers.front());
        m_modalUsers.erase(m_modalUsers.begin());
        fnUser(dialog, view);
        return view.m_endResults.empty() ? -1 : view.m_endResults.back();
    };
}
