// Every window of the program under a real X server (make screenshots runs it in Xvfb), with a
// runner that only pretends, one PNG each in the folder given. The title bar is drawn above each
// picture, since Xvfb has no window manager to draw it.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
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
#include "CWaitDlg.h"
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

// The step that runs the conversion, as far as the wizard's frame sees it.
class CPretendRunStep : public CPmxWizardStep, public IPmxRunObserver
{
public:
    CPretendRunStep(CPmxSettings* pSettings, CPmxDialog* pParent) : CPmxWizardStep(pSettings, 0, pParent) {}
    CString GetCaption() override { return u"E&xecution"; }
    BOOL RunsConversion() const override { return TRUE; }
    UINT GetHeaderBitmapID() override { return 6206; }
    void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId) override
    {
        *pnTitleId = 4558;
        *pnDescriptionId = 4557;
    }
    IPmxRunObserver* PrepareRun() override { return this; }
    void OnRunLog(const CString&) override {}
    void OnRunProgress(int, int) override {}
    void OnRunEnded() override {}
};

class CLastStep : public CPmxWizardStep
{
public:
    CLastStep(CPmxSettings* pSettings, CPmxDialog* pParent) : CPmxWizardStep(pSettings, 0, pParent) {}
    CString GetCaption() override { return u"Schedu&ler"; }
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

void ShootRunStop(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment);
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    CPmxWizard& wizard = dialog.GetWizard();
    wizard.AddStep(std::make_unique<CPretendRunStep>(&settings, &wizard));
    wizard.AddStep(std::make_unique<CLastStep>(&settings, &wizard));
    wizard.CreateStepButtons();
    wizard.SetActiveStep(1, FALSE);
    view.move(40, 40);
    view.show();
    Settle();
    wizard.OnCommand(CPmxWizard::IDC_NEXT);
    WhileModal(view, "main-run-stop.png", [&] { wizard.OnCommand(CPmxWizard::IDC_CANCEL); });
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
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: OrvaneScreenshots <folder>\n");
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

    CPmxSettings settings;
    settings.Load();
    CSettingsStore& store = settings.GetStore();
    store.WriteProfileString(u"Deployment", u"ProductPage", u"https://example.org/morvale");
    store.WriteProfileString(u"Deployment", u"HomePage", u"https://example.org/");
    store.WriteProfileString(u"Deployment", u"SupportMail", u"support@example.org");
    const CPmxDeployment deployment(store);

    ShootMainWindow(settings, deployment);
    ShootRunStop(settings, deployment);
    ShootDialogs(settings, deployment);
    CZxMessageBox::SetPort(nullptr);
    return g_nFailures == 0 ? 0 : 1;
}
