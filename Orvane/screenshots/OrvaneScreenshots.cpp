// Every window of the program under a real X server (make screenshots runs it in Xvfb), with a
// runner that only pretends, one PNG each in the folder given. The title bar is drawn above each
// picture, since Xvfb has no window manager to draw it.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "CPelmixAbout.h"
#include "CPelmixDlg.h"
#include "CPelmixDlgView.h"
#include "CPelmixExit.h"
#include "CPmxEditNameDlg.h"
#include "CPmxFormRegistry.h"
#include "CPmxDeployment.h"
#include "CPmxForms.h"
#include "CPmxQtFrontEnd.h"
#include "CPmxQtText.h"
#include "CPmxSettings.h"
#include "CPmxWizard.h"
#include "CPmxWizardStep.h"
#include "CSettingsStore.h"
#include "CPmxConnectionDB2Dump.h"
#include "CPmxDialogSelectedTables.h"
#include "CPmxStepDestination.h"
#include "CPmxStepExecution.h"
#include "CWaitDlg.h"
#include "CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"
#include "ZxCoreOrvane.h"
#include "CZxMessageBox.h"
#include "IPmxRunObserver.h"
#include "IPmxRunner.h"

namespace
{
// A runner that starts nothing: it is running from Start until Stop.
class CPretendRunner : public IPmxRunner
{
public:
    void Start(IPmxRunObserver*) override { m_bRunning = TRUE; }
    void Stop() override { m_bStopAsked = TRUE; }
    BOOL IsRunning() const override { return m_bRunning; }

private:
    BOOL m_bRunning = FALSE;
    BOOL m_bStopAsked = FALSE;
};

QString g_strFolder;
int g_nFailures = 0;

// The picture with a title bar drawn over it.
QImage WithTitle(const QImage& content, const QString& strTitle, const QIcon& icon)
{
    const int nBar = 28;
    QImage image(content.width(), content.height() + nBar, QImage::Format_RGB32);
    image.fill(QColor(0x3C, 0x3F, 0x44));
    QPainter painter(&image);
    painter.drawImage(0, nBar, content);
    if (!icon.isNull())
        painter.drawPixmap(6, 6, icon.pixmap(16, 16));
    painter.setPen(Qt::white);
    QFont font = QApplication::font();
    font.setBold(true);
    painter.setFont(font);
    const QRect text(28, 0, content.width() - 36, nBar);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font).elidedText(strTitle, Qt::ElideRight, text.width()));
    return image;
}

void Save(const QImage& image, const char* pszName)
{
    const QString strPath = QDir(g_strFolder).filePath(QString::fromLatin1(pszName));
    if (!image.save(strPath))
    {
        std::fprintf(stderr, "cannot write %s\n", strPath.toUtf8().constData());
        ++g_nFailures;
        return;
    }
    std::printf("%s\n", strPath.toUtf8().constData());
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The screen's pixels of the window and whatever shows over it.
QImage GrabScreen(QWidget& window)
{
    Settle();
    const QRect frame = window.frameGeometry();
    return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
}

// Runs fn, which opens a modal box; the picture is taken while the box shows, then it closes.
void WhileModal(QWidget& window, const char* pszName, const std::function<void()>& fn)
{
    QTimer::singleShot(300, [&window, pszName] {
        Save(WithTitle(GrabScreen(window), window.windowTitle(), window.windowIcon()), pszName);
        if (QWidget* pModal = QApplication::activeModalWidget())
            pModal->close();
    });
    fn();
}

void ShootMainWindow(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment);
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    view.move(40, 40);
    view.show();
    dialog.GetWizard().SetSessionName(u"Nightly copy of the order history from the warehouse to DB2 (production)");
    Settle();
    Save(WithTitle(view.grab().toImage(), view.windowTitle(), view.windowIcon()), "main-welcome.png");
    view.hide();
}

// A working session as a saved one loads: the sample through the SQLite ODBC driver into a
// DB2 script in the pictures' folder, its tables chosen, so that the steps on the way to the
// one pictured pass their checks.
void MakeWorkingSession(CPmxSettings& settings, const CString& strSample)
{
    ZxCoreSetOdbcDrivers(u"SQLite3", CString());
    std::unique_ptr<CZxDatabaseConnectionInfo> pSource(g_ClassFactory.CreateDatabaseConnectionInfo(DB_MSSQL));
    pSource->SetDatabaseName(strSample);
    settings.SetSourceConnection(std::move(pSource));
    // The script's description as its page makes one.
    CPmxConnectionDB2Dump page(CPmxConnection::SIDE_DESTINATION, nullptr);
    page.SetConnectionInfo(nullptr);
    page.SetDlgItemText(CPmxConnectionDB2Dump::IDC_OUTPUT_FILE,
                        CPmxQtText::FromQt(QDir(g_strFolder).filePath(QStringLiteral("shop-db2.sql"))));
    page.SetDlgItemText(CPmxConnectionDB2Dump::IDC_DATABASE, u"SHOP");
    settings.SetDestinationConnection(std::unique_ptr<CZxDatabaseConnectionInfo>(page.CreateConnectionInfo()));
    std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(DB_DB2_DUMP));
    pTarget->SetName(u"SHOP");
    pTarget->SetHandleSelectedObjects(TRUE);
    for (const char16_t* pszTable : {u"customers", u"orders", u"order_lines", u"products"})
    {
        CZxTableInfo* pTable = g_ClassFactory.CreateTableInfo(DB_DB2_DUMP);
        pTable->SetName(pszTable);
        pTable->SetSrcName(pszTable);
        pTable->SetSelected(TRUE);
        pTarget->AddTable(pTable);
    }
    settings.SetTargetStructure(std::move(pTarget));
}

void ShootRunStop(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment);
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    CPmxWizard& wizard = dialog.GetWizard();
    wizard.SetActiveStep(wizard.FindStepIndex([](const CPmxWizardStep& step) { return step.RunsConversion() != FALSE; }), FALSE);
    view.move(40, 40);
    view.show();
    Settle();
    wizard.OnCommand(CPmxWizard::IDC_NEXT);
    WhileModal(view, "main-run-stop.png", [&] { wizard.OnCommand(CPmxWizard::IDC_CANCEL); });
}
// The main window on one step of the real wizard, the step shown without validating the ones
// before it; fnPrepare may change the step first.
void ShootStep(CPmxSettings& settings, const CPmxDeployment& deployment, int nStep, const char* pszName,
               const std::function<void(CPmxWizard&)>& fnPrepare = nullptr)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment);
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    CPmxWizard& wizard = dialog.GetWizard();
    wizard.SetActiveStep(nStep, FALSE);
    if (fnPrepare)
        fnPrepare(wizard);
    view.move(40, 40);
    view.show();
    Settle();
    Save(WithTitle(view.grab().toImage(), view.windowTitle(), view.windowIcon()), pszName);
    view.hide();
}

int FindStep(CPmxSettings& settings, const CPmxDeployment& deployment, UINT nTemplate)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment);
    dialog.OnInitDialog();
    return dialog.GetWizard().FindStepIndex([nTemplate](const CPmxWizardStep& step) { return step.GetTemplateID() == nTemplate; });
}

void ShootSteps(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    ShootStep(settings, deployment, 1, "step-sessions.png");
    ShootStep(settings, deployment, FindStep(settings, deployment, 400), "step-source.png");
    const int nDestination = FindStep(settings, deployment, CPmxStepDestination::IDD);
    for (int nKind = 0; nKind < 3; ++nKind)
    {
        const std::string strName = "step-destination-" + std::to_string(nKind) + ".png";
        ShootStep(settings, deployment, nDestination, strName.c_str(), [nDestination, nKind](CPmxWizard& wizard) {
            CPmxWizardStep* pStep = wizard.GetStep(nDestination);
            pStep->StoreCurSel(CPmxStepDestination::IDC_KIND, nKind);
            pStep->OnSelChange(CPmxStepDestination::IDC_KIND);
        });
    }
    const int nExecution = FindStep(settings, deployment, CPmxStepExecution::IDD);
    ShootStep(settings, deployment, nExecution, "step-execution-run.png", [nExecution](CPmxWizard& wizard) {
        auto* pStep = dynamic_cast<CPmxStepExecution*>(wizard.GetStep(nExecution));
        wizard.OnCommand(CPmxWizard::IDC_NEXT);
        for (const char16_t* pszLine : {u"Process started.", u"Table customers: 5 rows.", u"Table orders: 4 rows.",
                                         u"Table order_lines: copying..."})
            pStep->OnRunLog(pszLine);
        pStep->OnRunProgress(40, 55);
        Settle();
    });
}

// A dialog shown alone, as it shows over the main window.
void ShootDialog(CPmxDialog& dialog, const char* pszName)
{
    std::unique_ptr<CPmxDialogView> pView = CPmxFormRegistry::Get().Create(dialog, nullptr);
    if (!pView)
    {
        std::fprintf(stderr, "no form for %s\n", pszName);
        ++g_nFailures;
        return;
    }
    pView->Initialize();
    pView->move(60, 60);
    pView->show();
    Settle();
    Save(WithTitle(pView->grab().toImage(), pView->windowTitle(), pView->windowIcon()), pszName);
    pView->hide();
}

void ShootSelection()
{
    std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(DB_MSSQL));
    pInfo->SetDatabaseName(u"/srv/data/shop.sqlite");
    std::unique_ptr<CZxDatabaseInfo> pQuick(g_ClassFactory.CreateDatabaseInfo(DB_MSSQL));
    pQuick->SetName(u"shop");
    for (const char16_t* pszTable : {u"customers", u"orders", u"order_lines", u"products", u"history_store"})
    {
        CZxTableInfo* pTable = g_ClassFactory.CreateTableInfo(DB_MSSQL);
        pTable->SetName(pszTable);
        pTable->SetSrcName(pszTable);
        pQuick->AddTable(pTable);
    }
    CPmxDialogSelectedTables selection(pInfo.get(), pQuick.get(), nullptr, nullptr);
    ShootDialog(selection, "selection.png");
}

void ShootDialogs(const CPmxSettings& settings, const CPmxDeployment& deployment)
{
    CPelmixAbout about(nullptr, deployment, settings.GetHelpFilePath());
    ShootDialog(about, "about.png");
    CPelmixExit exitDialog(nullptr);
    ShootDialog(exitDialog, "exit.png");
    CWaitDlg wait(nullptr, u"Reading the structure of the source database \"Warehouse\"...");
    ShootDialog(wait, "wait.png");
    CPmxEditNameDlg rename(nullptr);
    rename.SetNames(u"Order Details/2024 (archived)", u"Order_Details_2024_archived");
    ShootDialog(rename, "rename.png");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: OrvaneScreenshots <folder> <sample database>\n");
        return 2;
    }
    // The pictures never read or write the user's own settings.
    const QString strConfig = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("config"));
    QDir().mkpath(strConfig);
    ::setenv("XDG_CONFIG_HOME", strConfig.toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    g_strFolder = QString::fromLocal8Bit(argv[1]);
    CPmxQtFrontEnd frontEnd;
    CZxMessageBox::SetPort(&frontEnd);

    ZxCoreInit(CString());
    CPmxSettings settings;
    // The session the pictures save stays in their folder too.
    const QString strSessions = QDir(g_strFolder).filePath(QStringLiteral("sessions/"));
    settings.GetStore().WriteProfileString(u"SessionManager", u"Directory", CPmxQtText::FromQt(strSessions));
    settings.Load();
    CSettingsStore& store = settings.GetStore();
    store.WriteProfileString(u"Deployment", u"ProductPage", u"https://example.org/morvale");
    store.WriteProfileString(u"Deployment", u"HomePage", u"https://example.org/");
    store.WriteProfileString(u"Deployment", u"SupportMail", u"support@example.org");
    const CPmxDeployment deployment(store);
    MakeWorkingSession(settings, CString::FromUtf8(argv[2]));

    // A box nobody planned for would stop the pictures: it is named and closed, and the run fails.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal == nullptr)
            return;
        const auto* pBox = qobject_cast<QMessageBox*>(pModal);
        std::fprintf(stderr, "unexpected window: %s %s\n", pModal->metaObject()->className(),
                     pBox != nullptr ? pBox->text().toUtf8().constData() : pModal->windowTitle().toUtf8().constData());
        ++g_nFailures;
        pModal->close();
    });
    watchdog.start(5000);
    ShootMainWindow(settings, deployment);
    ShootRunStop(settings, deployment);
    ShootDialogs(settings, deployment);
    ShootSelection();
    // A saved session brings the Sessions step.
    settings.SaveSession(u"Nightly copy", FALSE);
    ShootSteps(settings, deployment);
    CZxMessageBox::SetPort(nullptr);
    return g_nFailures == 0 ? 0 : 1;
}
