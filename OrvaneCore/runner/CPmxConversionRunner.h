#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "pipes/CPmxPipeClient.h"
#include "CPmxRunLog.h"
#include "CString.h"
#include "IPmxOperationDriver.h"
#include "IPmxRunner.h"
#include "IZxWarningPort.h"
#include "PlatformTypes.h"

class CPmxSettings;
class IPmxRunObserver;

// Runs one operation at a time on a thread of its own: opens the run's log (a run that cannot
// open it fails before it starts, and a log that fails later ends the run with errors), hands
// the working session of the settings to the operation driver, turns the driver's reports into log lines,
// observer calls and, in session mode, status messages, and records the trigger versions of a
// successful run in the settings ("ModifiedTriggers"); a run to a script names the script's
// absolute path as it starts, and a stopped one the file it left incomplete. The driver
// reports through plain functions, which reach the runner that is running. While a run lasts
// the runner is the libraries' warning port: each warning becomes a log line "Warning: <text>",
// shown in the window's log and, in session mode, on the console as it comes; the engine's last
// line counts them (CZxWarning::GetCount).
class CPmxConversionRunner : public IPmxRunner, public IZxWarningPort
{
public:
    CPmxConversionRunner(CPmxSettings& settings, std::unique_ptr<IPmxOperationDriver> pDriver);
    CPmxConversionRunner(const CPmxConversionRunner&) = delete;
    CPmxConversionRunner& operator=(const CPmxConversionRunner&) = delete;
    // Waits for a run still going; no longer the warning port.
    ~CPmxConversionRunner() override;

    void SetSessionMode(BOOL bSessionMode) { m_bSessionMode = bSessionMode; }
    CPmxPipeClient& GetPipeClient() { return m_pipeClient; }

    // Starts a run unless one is going; pObserver (not owned) may be null.
    void Start(IPmxRunObserver* pObserver) override;
    // Asks the driver to stop; a stop that comes before the driver is running is passed on
    // again at its first report, so it is never lost.
    void Stop() override;
    BOOL IsRunning() const override { return m_nRunning.load() != 0; }
    // Waits until the run thread has ended.
    void Wait();
    int GetResult() const { return m_nResult.load(); }
    void SetResult(int nResult) { m_nResult = nResult; }
    CString GetLogFileName() const { return m_log.GetFileName(); }

    // The driver's reports.
    void OnProgress(int& nOperationPercent, int& nTotalPercent);
    void OnMessage(CString& strText);
    void OnError(CString& strText);
    // A warning of the libraries, from any thread: logged, shown and sent to the console. One
    // that comes before the run's log is open is sent at once and logged when the log opens.
    void Warning(const CString& strText) override;
    // Takes the warnings from now on, for the run that follows: a session's structure is read
    // and converted before its run, and what that leaves out belongs to the run. Start does the
    // same when it has not been done.
    void AcceptWarnings();
    // A session whose run could not start (its source could not be read): its log tells the
    // failure as the console does, after the warnings held for it; no longer the warning port.
    // A log that cannot be opened adds nothing to what the console says.
    void LogFailureBeforeRun(const CString& strText);

private:
    void ThreadProc();
    int RunOperation();
    void RecordTriggers();
    // For a run to a script, the text nTextId naming the script's absolute path, as a message
    // of the run: where the script goes as the run starts, and the file a stopped run left
    // incomplete.
    CString GetScriptPath() const;
    void ReportScript(int nTextId);
    void WriteLogLine(const CString& strText);
    // Opens the run's log and writes the warnings held for it.
    void OpenLog();
    // The warnings of the next run go to standard error again.
    void ReleaseWarnings();
    // A write the log refused: told once, and the run ends with errors at best.
    void ReportLogFailure(int nError);
    void RepeatStop();

    static void ProgressCallback(int& nOperationPercent, int& nTotalPercent);
    static void ErrorCallback(CString& strText);
    static void MessageCallback(CString& strText);

    CPmxSettings& m_settings;
    std::unique_ptr<IPmxOperationDriver> m_pDriver;
    IPmxRunObserver* m_pObserver = nullptr;
    BOOL m_bSessionMode = FALSE;
    std::atomic<int> m_nRunning{0};
    std::atomic<int> m_nResult{0};
    std::atomic<int> m_nStopRequested{0};
    CPmxRunLog m_log;
    std::atomic<bool> m_bLogFailed{false};
    // Workers log at once: the window and the log file must see one order.
    std::mutex m_logLock;
    // Warnings told before the log was open, for the log; under m_logLock, as is the flag.
    std::vector<CString> m_heldWarnings;
    BOOL m_bLogReady = FALSE;
    CPmxPipeClient m_pipeClient;
    std::thread m_thread;
};
