/*
 * Takes the program from its arguments to an exit code. Run settles the mode, then Start loads the
 * settings, starts the engine with the language they name and picks one branch: a saved session,
 * install, uninstall, help or the main window. A session has its source read afresh and converted
 * before m_runner runs it, while the runner's pipe client listens for a stop. An exception that
 * reaches RunSession or Run goes to ReportStartFailure, which chooses its way out by the mode.
 */
#include "CPelmixApp.h"

#include <cstdio>
#include <exception>

#include "process/CCommandLineSwitch.h"
#include "gui/scheduler/CSchedulerPorts.h"
#include "gui/window/CPelmixDlg.h"
#include "CPlatformException.h"
#include "gui/services/CPmxGuiThreadPorts.h"
#include "pipes/CPmxPipeClient.h"
#include "CPmxSessionManagerException.h"
#include "convert/CZxCoreConvertDatabase.h"
#include "CZxCoreInfo.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxMessageBox.h"
#include "IPmxFrontEnd.h"
#include "runner/IPmxOperationDriver.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
constexpr char16_t kSessionSwitch[] = u"/Session:";
constexpr int kResultFailure = 1;

void WriteStandardError(const CString& strText)
{
    std::fprintf(stderr, "%s\n", strText.ToUtf8().c_str());
}

void WriteStandardOutput(const CString& strText)
{
    std::fprintf(stdout, "%s\n", strText.ToUtf8().c_str());
}

// Looks at the first argument only and compares just the switch's length, so "/Install" also
// matches "/Installed". An empty list matches nothing.
BOOL StartsWith(const std::vector<CString>& arguments, const char16_t* pszSwitch)
{
    const CString strSwitch(pszSwitch);
    return !arguments.empty() && arguments.front().Left(strSwitch.GetLength()) == strSwitch;
}

CString Describe(const std::exception& e)
{
    return CString::FromUtf8(e.what());
}
} // namespace

// m_settings is declared before m_runner in the class, so it is already built when the runner
// receives it; keep that order.
CPelmixApp::CPelmixApp(std::unique_ptr<IPmxOperationDriver> pDriver) : m_runner(m_settings, std::move(pDriver))
{
}

CPelmixApp::~CPelmixApp()
{
    // A run still going may be using the engine, so it has to end before the engine is destroyed.
    m_runner.Wait();
    if (m_bEngineStarted)
        ZxCoreDestroy();
}

BOOL CPelmixApp::IsSessionRun(const std::vector<CString>& arguments)
{
    return CCommandLineSwitch(kSessionSwitch).IsIn(arguments);
}

int CPelmixApp::Run(const std::vector<CString>& arguments)
{
    // Settled before anything below can throw, because ReportStartFailure picks its route by this
    // flag.
    m_bSessionMode = IsSessionRun(arguments);
    m_runner.SetSessionMode(m_bSessionMode);
    m_runner.GetPipeClient().SetArguments(arguments);
    try
    {
        return Start(arguments);
    }
    catch (const std::exception& e)
    {
        ReportStartFailure(Describe(e));
    }
    catch (...)
    {
        ReportStartFailure(u"Unexpected failure at start-up.");
    }
    return kResultFailure;
}

void CPelmixApp::ReportStartFailure(const CString& strText)
{
    if (!m_bSessionMode)
    {
        WriteStandardError(strText);
        if (m_pFrontEnd != nullptr)
            m_pFrontEnd->ShowError(strText);
        return;
    }
    // The console shares its standard error with the program and prints what it is sent: the
    // cause goes one way only, so that it is told once.
    CPmxPipeClient& pipeClient = m_runner.GetPipeClient();
    if (pipeClient.OpenStatus())
        pipeClient.SetError(strText);
    else
        WriteStandardError(strText);
    // Done whether or not the status opened, since no run follows a session's start failure.
    pipeClient.Stop();
}

int CPelmixApp::Start(const std::vector<CString>& arguments)
{
    m_settings.Load();
    m_settings.SetVersion(2, 1);
    m_deployment = CPmxDeployment(m_settings.GetStore());
    StartEngine();
    // This comes after StartEngine because the help text below is loaded from the message
    // catalogue that StartEngine fills.
    if (m_bSessionMode)
    {
        CString strName;
        try
        {
            strName = CCommandLineSwitch(kSessionSwitch).Read(arguments);
        }
        catch (const CPlatformException& e)
        {
            const CString strHelp = OrvaneMessages::LoadString(OrvaneMessages::IDS_COMMAND_LINE_HELP);
            // For kMissing the help is shown alone; another error puts its own message first and
            // the help on the next line.
            ReportStartFailure(e.GetErrNumber() == CCommandLineSwitch::kMissing ? strHelp : e.GetErrMessage() + u"\n" + strHelp);
            return kResultFailure;
        }
        return RunSession(strName);
    }
    if (StartsWith(arguments, u"/Install"))
    {
        m_settings.Save();
        return 0;
    }
    if (StartsWith(arguments, u"/Uninstall"))
        return Uninstall();
    if (StartsWith(arguments, u"/?"))
        return ShowCommandLineHelp();
    return RunInteractive();
}

// Removes nothing itself, but offers the page the deployment names. Without a front end the
// address, or the no-page text, goes to standard output; with one, the page opens only after a
// yes. A no also returns 0.
int CPelmixApp::Uninstall()
{
    const CString& strPage = m_deployment.GetUninstallPage();
    const CString strNoPage = OrvaneMessages::LoadString(OrvaneMessages::IDS_NO_UNINSTALL_PAGE);
    if (m_pFrontEnd == nullptr)
    {
        WriteStandardOutput(strPage.IsEmpty() ? strNoPage : strPage);
        return 0;
    }
    if (strPage.IsEmpty())
    {
        m_pFrontEnd->ShowInformation(strNoPage);
        return 0;
    }
    CString strQuestion;
    strQuestion.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_CONFIRM_UNINSTALL), CPmxSettings::kApplication);
    if (m_pFrontEnd->AskYesNo(strQuestion))
        m_pFrontEnd->OpenAddress(strPage);
    return 0;
}

int CPelmixApp::ShowCommandLineHelp()
{
    const CString strHelp = OrvaneMessages::LoadString(OrvaneMessages::IDS_COMMAND_LINE_HELP);
    WriteStandardOutput(strHelp);
    if (m_pFrontEnd != nullptr)
        m_pFrontEnd->ShowInformation(strHelp);
    return 0;
}

int CPelmixApp::RunInteractive()
{
    if (m_pFrontEnd == nullptr)
    {
        WriteStandardError(OrvaneMessages::LoadString(OrvaneMessages::IDS_NEEDS_DISPLAY));
        return kResultFailure;
    }
    if (m_settings.GetAutoLoad() && !m_settings.GetLastSessionName().IsEmpty())
    {
        try
        {
            m_settings.LoadSession(m_settings.GetLastSessionName());
        }
        catch (const std::exception&)
        {
            // A session that cannot be loaded any more leaves the new one the load made.
        }
    }
    RunMainWindow();
    // Saved once the window has closed and its run has ended. A failure is reported with the
    // file's path and the cause, and makes the exit code 1.
    try
    {
        m_settings.Save();
    }
    catch (const std::exception& e)
    {
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_SETTINGS_NOT_SAVED),
                       m_settings.GetStore().GetFilePath().GetString(), Describe(e).GetString());
        ReportStartFailure(strText);
        return kResultFailure;
    }
    return 0;
}

void CPelmixApp::RunMainWindow()
{
    // A backend's box raised on the run's thread goes to the run's log; nothing waits for it.
    CPmxGuiThreadPorts ports(m_pFrontEnd->GetMessageBoxPort(), m_pFrontEnd->GetConfirmPort(), [this](const CString& strText) {
        CString strLine(strText);
        m_runner.OnMessage(strLine);
    });
    CZxMessageBox::SetPort(&ports);
    m_settings.GetSessionManager().SetConfirmPort(&ports);
    const CSchedulerPorts schedulerPorts;
    CPelmixDlg dialog(m_settings, m_runner, m_deployment, schedulerPorts);
    try
    {
        m_pFrontEnd->RunMainWindow(dialog);
    }
    catch (...)
    {
        ReleasePorts();
        throw;
    }
    // The window never closes during a run; a run's last reports still find the ports.
    m_runner.Wait();
    ReleasePorts();
}

// The ports object lives on RunMainWindow's stack, so both pointers are cleared while it still
// exists; a later box or question must not reach it.
void CPelmixApp::ReleasePorts()
{
    CZxMessageBox::SetPort(nullptr);
    m_settings.GetSessionManager().SetConfirmPort(nullptr);
}

// With no language name the folder stays empty, and the catalogue and the engine both get that
// empty path. Otherwise folder and name are joined as they are, with no separator added here.
void CPelmixApp::StartEngine()
{
    CString strFolder;
    if (!m_settings.GetLanguageName().IsEmpty())
        strFolder = m_settings.GetLanguageFolder() + m_settings.GetLanguageName();
    OrvaneMessages::GetCatalog().Load(strFolder);
    m_settings.ApplyOdbcDrivers();
    // As the program always did, a language whose catalogues are missing still starts.
    ZxCoreInit(strFolder);
    m_bEngineStarted = TRUE;
}

// Runs one saved session to its end and returns the runner's result. A session that cannot be
// loaded is only reported; one that loads but cannot be prepared is also passed to the runner's
// LogFailureBeforeRun. Both give 1.
int CPelmixApp::RunSession(const CString& strName)
{
    CPmxPipeClient& pipeClient = m_runner.GetPipeClient();
    pipeClient.OpenStatus();
    // What reading and converting the session's structure leaves out is the run's to tell.
    m_runner.AcceptWarnings();
    BOOL bLoaded = FALSE;
    try
    {
        m_settings.LoadSession(strName);
        bLoaded = TRUE;
        // The session is known: a failure from here on (a source that cannot be read) is the
        // run's, result 1, for which the console waits on the command socket; only a session
        // that could not be loaded ends before it.
        pipeClient.Start([this] {
            m_nStopBeforeRun = 1;
            m_runner.Stop();
        });
        PrepareSession();
    }
    catch (const std::exception& e)
    {
        const CString strText = Describe(e);
        if (bLoaded)
            m_runner.LogFailureBeforeRun(strText);
        ReportStartFailure(strText);
        return kResultFailure;
    }
    m_runner.Start(nullptr);
    // A stop taken during PrepareSession came before there was a run to end, so it is given again
    // now that one has started.
    if (m_nStopBeforeRun.load() != 0)
        m_runner.Stop();
    m_runner.Wait();
    return m_runner.GetResult();
}

// Builds both structures in local pointers and hands them to the settings only at the end, so a
// failed read or conversion leaves the stored ones in place.
void CPelmixApp::PrepareSession()
{
    CZxDatabaseConnectionInfo* pSourceConnection = m_settings.GetSourceConnection();
    CZxDatabaseInfo* pStored = m_settings.GetTargetStructure();
    if (pStored->GetHandleSelectedObjects())
        pSourceConnection->SetSelectedTables(pStored, TRUE);

    CZxCoreInfo info(nullptr);
    std::unique_ptr<CZxDatabaseInfo> pSource = info.GetDatabaseStructure(pSourceConnection, FALSE, nullptr, FALSE);
    if (!pSource)
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SOURCE_NOT_READ, CZxCoreInfo::GetLastErrorString());
    pSource->RetrieveIDs();
    std::unique_ptr<CZxDatabaseInfo> pTarget;
    // When source and stored target have the same database type a copy of the source will do;
    // otherwise it is converted, with the stored target passed in.
    if (pSource->GetDBType() == pStored->GetDBType())
        pTarget.reset(static_cast<CZxDatabaseInfo*>(pSource->Clone(FALSE)));
    else
        pTarget.reset(CZxCoreConvertDatabase::Convert(pSource.get(), pStored));
    if (!pTarget)
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SOURCE_NOT_CONVERTED);
    // pStored is borrowed from the settings, so it has to be used before SetTargetStructure puts
    // the new target in its place.
    pTarget->BuildNameMap(pStored, pSourceConnection->GetDBType());
    m_settings.SetSourceStructure(std::move(pSource));
    m_settings.SetTargetStructure(std::move(pTarget));
}
