#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "runner/CPmxConversionRunner.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "CString.h"
#include "PlatformTypes.h"

class IPmxFrontEnd;
class IPmxOperationDriver;

// The program's start-up without widgets: loads the settings, starts the engine with the
// chosen language, reads the command line, and either hands over to the interactive front end
// or runs a saved session ("/Session:name") without any window, display or dialog, ending with
// the run's result (0 success, 1 failure, 2 finished with errors, 3 stopped). In session mode
// every failure before the run goes, as "<ERROR>", to the console runner that listens, or to
// standard error when none does.
class CPelmixApp
{
public:
    explicit CPelmixApp(std::unique_ptr<IPmxOperationDriver> pDriver);
    CPelmixApp(const CPelmixApp&) = delete;
    CPelmixApp& operator=(const CPelmixApp&) = delete;
    ~CPelmixApp();

    // The window system of interactive mode (not owned); none: the program has no display.
    void SetFrontEnd(IPmxFrontEnd* pFrontEnd) { m_pFrontEnd = pFrontEnd; }
    // The arguments after the program name. Returns the exit code; never throws.
    int Run(const std::vector<CString>& arguments);
    // Whether the arguments ask for a session run (the program then needs no display).
    static BOOL IsSessionRun(const std::vector<CString>& arguments);

    CPmxSettings& GetSettings() { return m_settings; }
    CPmxConversionRunner& GetRunner() { return m_runner; }

private:
    int Start(const std::vector<CString>& arguments);
    void StartEngine();
    int RunSession(const CString& strName);
    int RunInteractive();
    // Runs the window with the front end's boxes installed, safe from any thread.
    void RunMainWindow();
    void ReleasePorts();
    int Uninstall();
    int ShowCommandLineHelp();
    // Reads the loaded session's source afresh and applies the stored customization to it.
    void PrepareSession();
    void ReportStartFailure(const CString& strText);

    CPmxSettings m_settings;
    CPmxConversionRunner m_runner;
    CPmxDeployment m_deployment;
    IPmxFrontEnd* m_pFrontEnd = nullptr;
    BOOL m_bSessionMode = FALSE;
    BOOL m_bEngineStarted = FALSE;
    // A stop the console sent while the session's source was read, for the run once it starts.
    std::atomic<int> m_nStopBeforeRun{0};
};
