/*
 * Carries a run from Start to its end on one thread: Start claims the running flag and the warning
 * port, then the thread opens the log, calls the driver, settles the result and takes everything
 * down before it tells the observer. The driver's reports return through static callbacks and the
 * one active runner, and go to the pipe, the observer and the log. The log lock gives observer and
 * file the same order of lines and guards the warnings held until the log is open.
 */
#include "CPmxConversionRunner.h"

#include <cstring>
#include <exception>
#include <filesystem>

#include "settings/CPmxSettings.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxWarning.h"
#include "IPmxRunObserver.h"
#include "OrvaneMessages.h"

namespace
{
// Beside 0 for success: 1 is set for an exception, 2 replaces a 0 when log lines were lost, and 3
// is compared with the driver's own answer.
constexpr int kResultFailure = 1;
constexpr int kResultWithErrors = 2;
constexpr int kResultStopped = 3;

// The runner whose operation is going: the driver's plain callbacks reach it through this.
std::mutex g_activeLock;
// One slot for the whole process, so one runner at a time may have an operation going.
CPmxConversionRunner* g_pActive = nullptr;

CPmxConversionRunner* GetActive()
{
    const std::lock_guard<std::mutex> guard(g_activeLock);
    return g_pActive;
}

void SetActive(CPmxConversionRunner* pRunner)
{
    const std::lock_guard<std::mutex> guard(g_activeLock);
    g_pActive = pRunner;
}
} // namespace

CPmxConversionRunner::CPmxConversionRunner(CPmxSettings& settings, std::unique_ptr<IPmxOperationDriver> pDriver)
    : m_settings(settings), m_pDriver(std::move(pDriver))
{
}

CPmxConversionRunner::~CPmxConversionRunner()
{
    // The thread uses this object's members, so it must end before they are destroyed.
    Wait();
    ReleaseWarnings();
}

void CPmxConversionRunner::Start(IPmxRunObserver* pObserver)
{
    // The exchange lets one of several simultaneous callers through.
    if (m_nRunning.exchange(1) != 0)
        return;
    // A finished thread stays joinable, and assigning over a joinable std::thread ends the
    // program.
    if (m_thread.joinable())
        m_thread.join();
    m_pObserver = pObserver;
    m_nStopRequested = 0;
    AcceptWarnings();
    try
    {
        m_thread = std::thread([this] { ThreadProc(); });
    }
    catch (const std::exception&)
    {
        // No thread will clear the flag, and while it stays set each later Start returns at once.
        m_nResult = kResultFailure;
        m_nRunning = 0;
        ReleaseWarnings();
        throw;
    }
}

void CPmxConversionRunner::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CPmxConversionRunner::Stop()
{
    m_nStopRequested = 1;
    m_pDriver->OperationStop();
}

void CPmxConversionRunner::RepeatStop()
{
    if (m_nStopRequested.load() != 0)
        m_pDriver->OperationStop();
}

void CPmxConversionRunner::ThreadProc()
{
    const int nResult = RunOperation();
    m_nResult = nResult;
    ReleaseWarnings();
    m_log.Close();
    // The observer is told after the flag falls, so it finds the run over. A Start from another
    // thread joins this one before it replaces the observer.
    m_nRunning = 0;
    if (m_pObserver != nullptr)
        m_pObserver->OnRunEnded();
}

int CPmxConversionRunner::RunOperation()
{
    SetActive(this);
    int nResult = kResultFailure;
    try
    {
        if (m_bSessionMode)
            m_pipeClient.Start([this] { Stop(); });
        // Opened once the status socket is up, so that a log that cannot be opened is told.
        OpenLog();
        ReportScript(OrvaneMessages::IDS_SCRIPT_WRITTEN_TO);
        nResult = m_pDriver->OperationStart(m_settings.GetSourceConnection(), m_settings.GetDestinationConnection(),
                                            m_settings.GetTargetStructure(), m_settings.GetSourceStructure(),
                                            &ProgressCallback, &ErrorCallback, &MessageCallback);
        // The lines the log lost are an error of the run, not a success.
        if (nResult == 0 && m_bLogFailed)
            nResult = kResultWithErrors;
        // A driver result of 0 with lost log lines is 2 by now, so such a run records no triggers.
        if (nResult == 0)
            RecordTriggers();
        if (nResult == kResultStopped)
            ReportScript(OrvaneMessages::IDS_SCRIPT_STOPPED_INCOMPLETE);
    }
    catch (const std::exception& e)
    {
        // A log that cannot be opened lands here before the driver is called; the error then
        // reaches the pipe and the observer, while the closed log ignores it.
        nResult = kResultFailure;
        CString strText = CString::FromUtf8(e.what());
        OnError(strText);
    }
    SetActive(nullptr);
    // Comes after the last report, so that the console still gets it, and joins the command
    // thread, so that its stop callback cannot come later.
    if (m_bSessionMode)
        m_pipeClient.Stop();
    return nResult;
}

void CPmxConversionRunner::RecordTriggers()
{
    for (CZxDatabaseConnectionInfo* pInfo : {m_settings.GetSourceConnection(), m_settings.GetDestinationConnection()})
    {
        // A nonzero flag asks for the version to be recorded; it is cleared below so that the next
        // run does not write it again. With both connections of one kind, the destination's value
        // stays.
        if (pInfo == nullptr || pInfo->GetConnectionFlag() == 0)
            continue;
        CString strKind;
        strKind.Format(u"%d", static_cast<int>(pInfo->GetDBType()));
        m_settings.GetStore().WriteProfileInt(u"ModifiedTriggers", strKind, pInfo->GetTriggersVersion());
        pInfo->SetConnectionFlag(0);
    }
}

// The script's name as the writer opens it, resolved against the run's current folder: a
// session may give it relative, and the log must say where the file is.
CString CPmxConversionRunner::GetScriptPath() const
{
    const CZxDatabaseConnectionInfo* pDestination = m_settings.GetDestinationConnection();
    if (pDestination == nullptr || !pDestination->IsFileWriter() || pDestination->GetOutputFileName().IsEmpty())
        return CString();
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(pDestination->GetOutputFileName().ToUtf8(), error);
    // In /data, "out/../a.sql" becomes "/data/a.sql"; when the path cannot be resolved, the name
    // is given as it stands.
    return error ? pDestination->GetOutputFileName() : CString::FromUtf8(path.lexically_normal().string());
}

void CPmxConversionRunner::ReportScript(int nTextId)
{
    const CString strPath = GetScriptPath();
    if (strPath.IsEmpty())
        return;
    CString strText;
    strText.Format(OrvaneMessages::LoadString(nTextId), strPath.GetString());
    OnMessage(strText);
}

void CPmxConversionRunner::OpenLog()
{
    m_bLogFailed = false;
    m_log.Open(m_settings.GetLogFolder(), m_settings.GetLogFileName(), m_settings.GetSessionName(),
               m_settings.GetLogSavedEachCommit());
    // Held over the loop and the flag: a warning that comes meanwhile waits, then finds the log
    // ready and follows the held ones.
    std::lock_guard guard(m_logLock);
    for (const CString& strLine : m_heldWarnings)
    {
        if (m_pObserver != nullptr)
            m_pObserver->OnRunLog(strLine);
        // Written directly, as WriteLogLine would lock the same mutex again. The pipe had these
        // lines when they came.
        if (const int nError = m_log.WriteLine(strLine); nError != 0)
            ReportLogFailure(nError);
    }
    m_heldWarnings.clear();
    m_bLogReady = TRUE;
}

void CPmxConversionRunner::LogFailureBeforeRun(const CString& strText)
{
    try
    {
        OpenLog();
        WriteLogLine(u"-- " + strText);
    }
    catch (const std::exception&)
    {
        // The console has the failure already.
    }
    ReleaseWarnings();
    m_log.Close();
}

void CPmxConversionRunner::AcceptWarnings()
{
    // Already the port: what has been held since belongs to the coming run and must not be
    // cleared.
    if (CZxWarning::GetPort() == this)
        return;
    {
        std::lock_guard guard(m_logLock);
        m_heldWarnings.clear();
        m_bLogReady = FALSE;
    }
    CZxWarning::SetPort(this);
}

void CPmxConversionRunner::ReleaseWarnings()
{
    // The port may belong to another runner by now, which keeps it.
    if (CZxWarning::GetPort() == this)
        CZxWarning::SetPort(nullptr);
    std::lock_guard guard(m_logLock);
    m_heldWarnings.clear();
    m_bLogReady = FALSE;
}

void CPmxConversionRunner::Warning(const CString& strText)
{
    const CString strLine = CZxWarning::FormatLine(strText);
    m_pipeClient.SetOperation(strLine);
    {
        // Test and push share the lock with OpenLog, so a warning is either held or written. The
        // lock is released before WriteLogLine takes it.
        std::lock_guard guard(m_logLock);
        if (!m_bLogReady)
        {
            m_heldWarnings.push_back(strLine);
            return;
        }
    }
    WriteLogLine(strLine);
}

void CPmxConversionRunner::WriteLogLine(const CString& strText)
{
    // The observer is called under this lock, so it must not log through this runner from that
    // call.
    std::lock_guard guard(m_logLock);
    if (m_pObserver != nullptr)
        m_pObserver->OnRunLog(strText);
    if (const int nError = m_log.WriteLine(strText); nError != 0)
        ReportLogFailure(nError);
}

void CPmxConversionRunner::ReportLogFailure(int nError)
{
    // Called with the log lock held, hence the direct call to the observer below. The log answers
    // later writes with 0, so this is not repeated for each line.
    m_bLogFailed = true;
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_LOG_NOT_WRITTEN), m_log.GetFileName(),
                   CString(std::strerror(nError)));
    // Told where the run's lines are still seen: the window and the console.
    m_pipeClient.SetError(strText);
    if (m_pObserver != nullptr)
        m_pObserver->OnRunLog(u"-- " + strText);
}

void CPmxConversionRunner::OnProgress(int& nOperationPercent, int& nTotalPercent)
{
    RepeatStop();
    if (m_pObserver != nullptr)
        m_pObserver->OnRunProgress(nOperationPercent, nTotalPercent);
    m_pipeClient.SetProgress(nTotalPercent);
}

void CPmxConversionRunner::OnMessage(CString& strText)
{
    RepeatStop();
    m_pipeClient.SetOperation(strText);
    WriteLogLine(strText);
}

// The console gets the bare text; log and observer get it after "-- ".
void CPmxConversionRunner::OnError(CString& strText)
{
    RepeatStop();
    m_pipeClient.SetError(strText);
    WriteLogLine(u"-- " + strText);
}

// A report that finds no active runner is dropped, here and in the two below.
void CPmxConversionRunner::ProgressCallback(int& nOperationPercent, int& nTotalPercent)
{
    if (CPmxConversionRunner* pRunner = GetActive())
        pRunner->OnProgress(nOperationPercent, nTotalPercent);
}

void CPmxConversionRunner::ErrorCallback(CString& strText)
{
    if (CPmxConversionRunner* pRunner = GetActive())
        pRunner->OnError(strText);
}

void CPmxConversionRunner::MessageCallback(CString& strText)
{
    if (CPmxConversionRunner* pRunner = GetActive())
        pRunner->OnMessage(strText);
}
