#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTime>
#include <QTimeEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CEnvGuard.h"
#include "CTempFolder.h"
#include "app/CPmxForms.h"
#include "crontab/CSchedulerCrontabProgram.h"
#include "dialogs/CPelmixDlgView.h"
#include "gui/CIdleRunner.h"
#include "gui/scheduler/CSchedulerPorts.h"
#include "gui/scheduler/CTriggerDialog.h"
#include "gui/scheduler/CWizardDialog.h"
#include "gui/services/CPmxDeployment.h"
#include "gui/steps/CSchedulerDlg.h"
#include "gui/window/CPelmixDlg.h"
#include "gui/wizard/CPmxWizard.h"
#include "manager/ISchedulerClock.h"
#include "process/CProcess.h"
#include "scheduler/CWizardDialogView.h"
#include "scripts/CSchedulerScript.h"
#include "settings/CPmxSettings.h"
#include "store/CSchedulerFolders.h"
#include "store/CSchedulerRunStateFile.h"
#include "store/CSchedulerTaskStore.h"
#include "views/CViewTestApp.h"

namespace
{
constexpr char kSession[] = "Demo to DB2 script";
constexpr char kDay[] = "2025-06-02";

// Removes a variable for the test and puts it back afterwards.
class CSchedRunUnsetEnv
{
public:
    explicit CSchedRunUnsetEnv(const char* pszName) : m_strName(pszName)
    {
        const char* pszValue = std::getenv(pszName);
        m_bHad = pszValue != nullptr;
        m_strSaved = m_bHad ? pszValue : "";
        ::unsetenv(pszName);
    }
    CSchedRunUnsetEnv(const CSchedRunUnsetEnv&) = delete;
    CSchedRunUnsetEnv& operator=(const CSchedRunUnsetEnv&) = delete;
    ~CSchedRunUnsetEnv()
    {
        if (m_bHad)
            ::setenv(m_strName.c_str(), m_strSaved.c_str(), 1);
    }

private:
    std::string m_strName;
    bool m_bHad = false;
    std::string m_strSaved;
};

// The window's clock: 10:30 on the test's day.
class CSchedRunClock : public ISchedulerClock
{
public:
    std::time_t Now() const override
    {
        std::tm local{};
        local.tm_year = 2025 - 1900;
        local.tm_mon = 5;
        local.tm_mday = 2;
        local.tm_hour = 10;
        local.tm_min = 30;
        local.tm_isdst = -1;
        return std::mktime(&local);
    }
};

// The whole road of a scheduled task: the demo's settings and sessions in a temporary HOME (no
// XDG variables), a crontab kept in a file by a fake `crontab` first in PATH, the real window
// with its views driven as a user drives them, then cron's part played by hand: the task's line
// run under cron's environment, without a daemon.
class COrvaneSchedulerRunTest : public testing::Test
{
protected:
    COrvaneSchedulerRunTest()
        : m_home("HOME", m_folder.Path("home").string()), m_path("PATH", m_folder.Path("bin").string() + ":" + OldPath())
    {
    }
    void SetUp() override
    {
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        std::filesystem::create_directories(m_folder.Path("home"));
        std::filesystem::create_directories(m_folder.Path("bin"));
        m_folder.WriteBytes("bin/crontab", "#!/bin/sh\nf='" + m_folder.Path("crontab.txt").string() +
                                               "'\ncase \"$1\" in\n"
                                               "-l) [ -f \"$f\" ] || { echo \"no crontab for $LOGNAME\" >&2; exit 1; }; exec cat \"$f\";;\n"
                                               "-) exec cat > \"$f\";;\nesac\nexit 1\n");
        ::chmod(m_folder.Path("bin/crontab").c_str(), 0700);
        std::string strOutput;
        ASSERT_EQ(Run("'" ORVANE_DEMO_SESSION_PATH "' '" ORVANE_PROGRAM_DIR "' '" ORVANE_SAMPLE_DB_FILE "' '" +
                          m_folder.Path("demo").string() + "'",
                      strOutput),
                  0)
            << strOutput;
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->Load();
        m_pPorts = std::make_unique<CSchedulerPorts>(m_crontab, m_clock, u"/proc/", CString(ORVANE_PROGRAM_DIR "Orvane_Sched"));
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pWindow.reset();
    }

    static std::string OldPath()
    {
        const char* pszPath = std::getenv("PATH");
        return pszPath != nullptr ? pszPath : "/usr/bin:/bin";
    }
    // Runs the command line with its output kept; returns the exit code.
    int Run(const std::string& strCommand, std::string& rstrOutput) const
    {
        CProcess process;
        process.Start(u"/bin/sh", {u"-c", CString("exec " + strCommand + " > '" + m_folder.Path("out").string() + "' 2>&1")},
                      CString());
        EXPECT_TRUE(process.Wait(300000)) << strCommand << " did not end";
        if (process.IsRunning())
            process.Kill();
        rstrOutput = m_folder.ReadBytes("out");
        return process.GetExitCode();
    }
    static std::string LoginName()
    {
        const passwd* pUser = ::getpwuid(::geteuid());
        return pUser != nullptr ? pUser->pw_name : "";
    }
    // The command line under cron's environment: only HOME, LOGNAME, SHELL and cron's PATH.
    std::string UnderCron(const std::string& strCommand) const
    {
        return "env -i HOME='" + m_folder.Path("home").string() + "' LOGNAME='" + LoginName() +
               "' SHELL=/bin/sh PATH=/usr/bin:/bin /bin/sh -c " + std::string(CSchedulerScript::Quote(CString(strCommand)).ToUtf8());
    }
    void OpenSchedulerStep()
    {
        m_pWindow = std::make_unique<CPelmixDlg>(*m_pSettings, m_runner, m_deployment, *m_pPorts);
        m_pView = std::make_unique<CPelmixDlgView>(*m_pWindow, nullptr);
        m_pView->Initialize();
        m_pView->show();
        CPmxWizard& wizard = m_pWindow->GetWizard();
        wizard.SetActiveStep(wizard.GetStepCount() - 1, FALSE);
        m_pStep = dynamic_cast<CSchedulerDlg*>(wizard.GetStep(wizard.GetStepCount() - 1));
        ASSERT_NE(m_pStep, nullptr);
        m_pStepView = m_pView->findChild<QTreeWidget*>(QStringLiteral("c%1").arg(CSchedulerDlg::IDC_TASKS));
        ASSERT_NE(m_pStepView, nullptr);
    }
    // The task dialog shown now, with its view.
    static CWizardDialogView* ShownTaskDialog() { return qobject_cast<CWizardDialogView*>(QApplication::activeModalWidget()); }
    static QWidget* Control(QWidget& form, UINT nId)
    {
        return form.findChild<QWidget*>(QStringLiteral("c%1").arg(nId));
    }
    // Runs fnUser on the task dialog whose title starts so, once it shows.
    static void WithTaskDialog(const QString& strTitle, const std::function<void(CWizardDialogView&)>& fnUser)
    {
        QTimer::singleShot(0, [strTitle, fnUser] {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return ShownTaskDialog() != nullptr && ShownTaskDialog()->windowTitle().startsWith(strTitle);
            })) << strTitle.toStdString();
            fnUser(*ShownTaskDialog());
            // A user who got stuck leaves the dialog, so that the test ends.
            if (testing::Test::HasFatalFailure() && ShownTaskDialog() != nullptr)
                static_cast<QDialog*>(ShownTaskDialog())->reject();
        });
    }
    // The Trigger tab: the start time 10:31 typed, the daily kind chosen (which makes the first
    // trigger of a task without one), then OK.
    void AddDailyTriggerAt1031(CWizardDialogView& dialog)
    {
        auto* pTime = qobject_cast<QTimeEdit*>(Control(dialog, CTriggerDialog::IDC_TIME));
        auto* pKind = qobject_cast<QComboBox*>(Control(dialog, CTriggerDialog::IDC_KIND));
        ASSERT_NE(pTime, nullptr);
        ASSERT_NE(pKind, nullptr);
        // The time control starts at the window's now, 10:30: one arrow step on the minutes.
        ASSERT_EQ(pTime->time(), QTime(10, 30));
        pTime->setFocus();
        pTime->setCurrentSection(QDateTimeEdit::MinuteSection);
        QTest::keyClick(pTime, Qt::Key_Up);
        ASSERT_EQ(pTime->time(), QTime(10, 31));
        const int nDaily = pKind->findText(QStringLiteral("Daily"), Qt::MatchStartsWith);
        ASSERT_GE(nDaily, 0);
        pKind->setFocus();
        pKind->setCurrentIndex(nDaily);
        emit pKind->activated(nDaily);
        auto* pList = qobject_cast<QListWidget*>(Control(dialog, CTriggerDialog::IDC_LIST));
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->count(), 1);
        QTest::mouseClick(static_cast<QPushButton*>(Control(dialog, CWizardDialog::IDC_OK)), Qt::LeftButton);
    }

    CTempFolder m_folder;
    CEnvGuard m_home;
    CEnvGuard m_path;
    CSchedRunUnsetEnv m_noConfigHome{"XDG_CONFIG_HOME"};
    CSchedRunUnsetEnv m_noDataHome{"XDG_DATA_HOME"};
    CSchedulerCrontabProgram m_crontab;
    CSchedRunClock m_clock;
    CIdleRunner m_runner;
    CPmxDeployment m_deployment;
    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CSchedulerPorts> m_pPorts;
    std::unique_ptr<CPelmixDlg> m_pWindow;
    std::unique_ptr<CPelmixDlgView> m_pView;
    CSchedulerDlg* m_pStep = nullptr;
    QTreeWidget* m_pStepView = nullptr;
};

TEST_F(COrvaneSchedulerRunTest, ANewDailyTaskRunsFromItsCrontabLineAndTheListShowsTheRun)
{
    OpenSchedulerStep();
    // 1. New, the session, OK; in the edit dialog that follows, a daily trigger at 10:31, OK.
    WithTaskDialog(QStringLiteral("New task"), [this](CWizardDialogView& dialog) {
        auto* pSessions = static_cast<QComboBox*>(dialog.findChild<QComboBox*>(QStringLiteral("c%1").arg(834)));
        ASSERT_NE(pSessions, nullptr);
        const int nIndex = pSessions->findText(QString::fromUtf8(kSession));
        ASSERT_GE(nIndex, 0);
        pSessions->setFocus();
        pSessions->setCurrentIndex(nIndex);
        emit pSessions->activated(nIndex);
        WithTaskDialog(QStringLiteral("Edit task:  "), [this](CWizardDialogView& edit) { AddDailyTriggerAt1031(edit); });
        QTest::mouseClick(static_cast<QPushButton*>(Control(dialog, CWizardDialog::IDC_OK)), Qt::LeftButton);
    });
    QTest::mouseClick(static_cast<QPushButton*>(Control(*m_pView, CSchedulerDlg::IDC_NEW)), Qt::LeftButton);
    ASSERT_EQ(m_pStepView->topLevelItemCount(), 1);
    const std::string strTask = "[Morvale__Demo to DB2 script]";
    EXPECT_EQ(m_pStepView->topLevelItem(0)->text(1).toStdString(), strTask);

    // 2. The block holds the task's line; run as cron runs it, at 10:31 of the day.
    const std::string strCrontab = m_folder.ReadBytes("crontab.txt");
    std::istringstream lines(strCrontab);
    std::string strLine;
    std::string strCommand;
    while (std::getline(lines, strLine))
    {
        if (strLine.find(" fire ") != std::string::npos)
        {
            ASSERT_TRUE(strCommand.empty()) << strCrontab;
            ASSERT_EQ(strLine.rfind("31 10 ", 0), 0U) << strLine;
            // The five time fields, then the command.
            std::size_t nAt = 0;
            for (int nField = 0; nField < 5; ++nField)
                nAt = strLine.find(' ', nAt) + 1;
            strCommand = strLine.substr(nAt);
        }
    }
    ASSERT_FALSE(strCommand.empty()) << strCrontab;
    const std::filesystem::path script = m_folder.Path("demo/shop_db2.sql");
    std::filesystem::remove(script);
    std::string strOutput;
    ASSERT_EQ(Run(UnderCron(strCommand + " --now='" + kDay + " 10:31'"), strOutput), 0) << strOutput;
    ASSERT_TRUE(std::filesystem::exists(script)) << strOutput;
    const std::string strScheduled = m_folder.ReadBytes(script);

    // 3. The script is the one the console writes for the session.
    std::filesystem::remove(script);
    ASSERT_EQ(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:" + std::string(kSession) + "'", strOutput), 0) << strOutput;
    EXPECT_EQ(m_folder.ReadBytes(script), strScheduled);

    // 4. The row follows the run by itself.
    const QString strLastRun = QStringLiteral("%1 10:31, exit code 0").arg(QString::fromLatin1(kDay));
    const bool bShown = QTest::qWaitFor(
        [&] {
            return m_pStepView->topLevelItem(0)->text(2) == QStringLiteral("Task is ready") &&
                   m_pStepView->topLevelItem(0)->text(4) == strLastRun;
        },
        30000);
    EXPECT_TRUE(bShown) << m_pStepView->topLevelItem(0)->text(2).toStdString() << " | "
                        << m_pStepView->topLevelItem(0)->text(4).toStdString();
}
} // namespace
