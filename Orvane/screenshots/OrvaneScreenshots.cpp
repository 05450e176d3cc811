// Every window of the program under a real X server (make screenshots runs it in Xvfb), with a
// runner that only pretends, one PNG each in the folder given: each step of the wizard with each
// of its connection pages, and the boxes, pickers and dialogs that show over them. The title bar
// is drawn above each picture, and a window shown over another is drawn over it where the screen
// shows it, since Xvfb has no window manager to draw either.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTreeView>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "crontab/ISchedulerCrontab.h"
#include "gui/dialogs/CPelmixAbout.h"
#include "gui/scheduler/CSchedulerPorts.h"
#include "gui/scheduler/CSessionDialog.h"
#include "gui/scheduler/CWizardDialog.h"
#include "gui/steps/CSchedulerDlg.h"
#include "manager/CSchedulerManager.h"
#include "manager/CSchedulerTaskCreation.h"
#include "store/CSchedulerFolders.h"
#include "store/CSchedulerProcessTable.h"
#include "store/CSchedulerRunStateFile.h"
#include "store/CSchedulerTaskRecord.h"
#include "store/CSchedulerTaskStore.h"
#include "triggers/CSchedulerTrigger.h"
#include "manager/ISchedulerClock.h"
#include "gui/window/CPelmixDlg.h"
#include "dialogs/CPelmixDlgView.h"
#include "gui/dialogs/CPelmixExit.h"
#include "gui/dialogs/CPelmixSettings.h"
#include "gui/dialogs/CPmxEditNameDlg.h"
#include "base/CPmxFormException.h"
#include "base/CPmxFormRegistry.h"
#include "gui/services/CPmxDeployment.h"
#include "app/CPmxForms.h"
#include "app/CPmxQtFrontEnd.h"
#include "base/CPmxQtText.h"
#include "settings/CPmxSettings.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "settings/CSettingsStore.h"
#include "gui/pages/CPmxConnectionDB2Dump.h"
#include "gui/pages/CPmxConnectionMSSQLDump.h"
#include "gui/config/CPmxConfigDialogField.h"
#include "config/CPmxConfigDialogFieldView.h"
#include "gui/pages/CPmxConnectionDump.h"
#include "gui/steps/CPmxConnectionStep.h"
#include "gui/pages/CPmxConnectionMSSQL.h"
#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "gui/config/CPmxConfigDialogFilter.h"
#include "gui/dialogs/CPmxPreviewRequests.h"
#include "CZxCoreInfo.h"
#include "CZxFieldInfo.h"
#include "gui/steps/CPmxStepConfig.h"
#include "gui/config/CPmxConfigDialogDatabase.h"
#include "config/CPmxConfigDialogDatabaseView.h"
#include "gui/config/CPmxConfigDialogFK.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "controls/CPmxStepConfigTreeModel.h"
#include "gui/steps/CPmxStepDestination.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/steps/CPmxStepSource.h"
#include "gui/dialogs/CPmxVersionNews.h"
#include "gui/dialogs/CWaitDlg.h"
#include "dialogs/CWaitDlgView.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxTableInfo.h"
#include "kinds/ZxCoreOrvane.h"
#include "CZxMessageBox.h"
#include "runner/IPmxRunObserver.h"
#include "runner/IPmxRunner.h"
#include "OrvaneMessages.h"
#include "CSchedulerPictures.h"
#include "gui/scheduler/CTriggerDialog.h"
#include "scheduler/CTriggerDialogView.h"

namespace
{
// A runner that starts nothing: it is running from Start until End, and the pictures report
// through the observer it was given, as a run does.
class CPretendRunner : public IPmxRunner
{
public:
    void Start(IPmxRunObserver* pObserver) override
    {
        m_pObserver = pObserver;
        m_bRunning = TRUE;
    }
    void Stop() override { m_bStopAsked = TRUE; }
    BOOL IsRunning() const override { return m_bRunning; }

    void Log(const CString& strText) const { m_pObserver->OnRunLog(strText); }
    void Progress(int nOperationPercent, int nTotalPercent) const { m_pObserver->OnRunProgress(nOperationPercent, nTotalPercent); }
    void End()
    {
        m_bRunning = FALSE;
        m_pObserver->OnRunEnded();
    }

private:
    IPmxRunObserver* m_pObserver = nullptr;
    BOOL m_bRunning = FALSE;
    BOOL m_bStopAsked = FALSE;
};

QString g_strFolder;
int g_nFailures = 0;
// A window over the pictured one is expected: the watchdog leaves it to the picture.
bool g_bModalExpected = false;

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
    // The application's font, as Qt sizes a message box to show its whole title.
    const QFont font = QApplication::font();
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

// Events for a while, so that queued calls and short timers (the log's flush) have run.
void SettleFor(int nMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nMs)
    {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

QImage TitledPicture(QWidget& window)
{
    return WithTitle(window.grab().toImage(), window.windowTitle(), window.windowIcon());
}

// The window with the one shown over it where the screen shows it, each with its title bar and
// the one over it framed; the canvas grows where the one over it reaches past the window.
QImage PictureWithOver(QWidget& window, QWidget& over)
{
    const QImage below = TitledPicture(window);
    QImage above = TitledPicture(over);
    {
        QPainter frame(&above);
        frame.setPen(QColor(0x20, 0x20, 0x20));
        frame.drawRect(above.rect().adjusted(0, 0, -1, -1));
    }
    // Both pictures start with a title bar of the same height above the widget's own top.
    const QPoint offset = over.geometry().topLeft() - window.geometry().topLeft();
    const QRect canvas = below.rect().united(QRect(offset, above.size()));
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(QColor(0x50, 0x55, 0x5C));
    QPainter painter(&image);
    painter.drawImage(-canvas.topLeft(), below);
    painter.drawImage(offset - canvas.topLeft(), above);
    return image;
}

// Runs fnOpen, which shows a modal window over the given one; the picture is taken while it
// shows, then fnClose (by default closing the window) ends it.
void WhileModal(QWidget& window, const char* pszName, const std::function<void()>& fnOpen,
                const std::function<void()>& fnClose = nullptr)
{
    g_bModalExpected = true;
    QTimer::singleShot(400, [&window, pszName, fnClose] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (pModal == nullptr || pModal == &window)
        {
            std::fprintf(stderr, "nothing showed over the window for %s\n", pszName);
            ++g_nFailures;
            return;
        }
        Save(PictureWithOver(window, *pModal), pszName);
        if (fnClose)
            fnClose();
        else
            pModal->close();
    });
    fnOpen();
    g_bModalExpected = false;
}

// The user's crontab as a file of the pictures' folder, so that the Scheduler step never reads
// or writes the real one.
class CShotCrontab : public ISchedulerCrontab
{
public:
    bool Read(std::string& strText, CString&) override
    {
        QFile file(Path());
        strText = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
        return true;
    }
    bool Write(const std::string& strText, CString& strError) override
    {
        QFile file(Path());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(strText.data(), static_cast<qint64>(strText.size())) == static_cast<qint64>(strText.size()))
            return true;
        strError = CPmxQtText::FromQt(file.errorString());
        return false;
    }

private:
    static QString Path() { return QDir(g_strFolder).filePath(QStringLiteral("crontab.txt")); }
};

const CSchedulerPorts& SchedulerPorts()
{
    static CShotCrontab crontab;
    static CSchedulerPictures::CFixedClock clock;
    // A made-up proc folder with no cron daemon in it, so the step shows its warning.
    static const CSchedulerPorts ports(crontab, clock, CPmxQtText::FromQt(QDir(g_strFolder).filePath(QStringLiteral("proc/"))),
                                       CPmxQtText::FromQt(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Orvane_Sched"))));
    return ports;
}

void ShootMainWindow(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment, SchedulerPorts());
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    view.move(40, 40);
    view.show();
    dialog.GetWizard().SetSessionName(u"Nightly copy of the order history from the warehouse to DB2 (production)");
    Settle();
    Save(TitledPicture(view), "main-welcome.png");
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
    CPelmixDlg dialog(settings, runner, deployment, SchedulerPorts());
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
// The main window on one step of the real wizard (the steps before it are checked on the way,
// as Next checks them, but none stops the way); fnShoot takes the pictures.
using CShoot = std::function<void(CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner& runner)>;

void OnStep(CPmxSettings& settings, const CPmxDeployment& deployment, int nStep, const CShoot& fnShoot)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment, SchedulerPorts());
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    CPmxWizard& wizard = dialog.GetWizard();
    wizard.SetActiveStep(nStep, FALSE);
    view.move(40, 40);
    view.show();
    Settle();
    fnShoot(view, wizard, runner);
    view.hide();
}

// fnPrepare may change the step before its picture.
void ShootStep(CPmxSettings& settings, const CPmxDeployment& deployment, int nStep, const char* pszName,
               const std::function<void(CPmxWizard&)>& fnPrepare = nullptr)
{
    OnStep(settings, deployment, nStep, [pszName, &fnPrepare](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        if (fnPrepare)
        {
            fnPrepare(wizard);
            Settle();
        }
        Save(TitledPicture(view), pszName);
    });
}

int FindStep(CPmxSettings& settings, const CPmxDeployment& deployment, UINT nTemplate)
{
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment, SchedulerPorts());
    dialog.OnInitDialog();
    return dialog.GetWizard().FindStepIndex([nTemplate](const CPmxWizardStep& step) { return step.GetTemplateID() == nTemplate; });
}

// The connection step shows the page of the kind at the combo's index.
CPmxConnection* ShowKind(CPmxWizard& wizard, int nStep, int nIndex)
{
    auto* pStep = dynamic_cast<CPmxConnectionStep*>(wizard.GetStep(nStep));
    pStep->StoreCurSel(pStep->GetKindComboID(), nIndex);
    pStep->OnSelChange(pStep->GetKindComboID());
    return pStep->GetShownPage();
}

// Each page of a connection step, in the combo's order (DB2, SQL Server, SQL Azure, then on the
// destination the two scripts), named by its kind.
void ShootPages(CPmxSettings& settings, const CPmxDeployment& deployment, int nStep, const std::string& strPrefix,
                std::initializer_list<const char*> kinds)
{
    int nIndex = 0;
    for (const char* pszKind : kinds)
    {
        const std::string strName = strPrefix + pszKind + ".png";
        ShootStep(settings, deployment, nStep, strName.c_str(),
                  [nStep, nIndex](CPmxWizard& wizard) { ShowKind(wizard, nStep, nIndex); });
        ++nIndex;
    }
}

// The Browse button of the DB2 script page opens the save picker over the window.
void ShootSavePicker(CPmxSettings& settings, const CPmxDeployment& deployment, int nDestination)
{
    OnStep(settings, deployment, nDestination, [nDestination](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        auto* pPage = dynamic_cast<CPmxConnectionDump*>(ShowKind(wizard, nDestination, 3));
        Settle();
        WhileModal(view, "step-destination-save-picker.png", [pPage] { pPage->OnCommand(pPage->GetForm().nBrowse); });
    });
}

// The Execution step during a run and once it has ended, its reports coming through the
// observer the wizard gave the runner.
void ShootExecution(CPmxSettings& settings, const CPmxDeployment& deployment, int nExecution)
{
    OnStep(settings, deployment, nExecution, [&settings](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner& runner) {
        wizard.OnCommand(CPmxWizard::IDC_NEXT);
        runner.Log(u"Process started.");
        runner.Log(u"Source database:" + settings.GetSourceConnection()->GetDatabaseConnectionInfo());
        runner.Log(u"Destination database:" + settings.GetDestinationConnection()->GetDatabaseConnectionInfo());
        runner.Log(u"Connecting to the source database.");
        runner.Log(u"Connecting to the destination database.");
        for (const char16_t* pszLine : {u"Table customers: 5 rows.", u"Table orders: 4 rows.", u"Table order_lines: copying..."})
            runner.Log(pszLine);
        runner.Progress(40, 55);
        SettleFor(300);
        Save(TitledPicture(view), "step-execution-run.png");
        for (const char16_t* pszLine : {u"Table order_lines: 9 rows.", u"Table products: 6 rows.", u"Closing connections.",
                                         u"Process completed successfully."})
            runner.Log(pszLine);
        runner.Progress(100, 100);
        runner.End();
        SettleFor(500);
        Save(TitledPicture(view), "step-execution-done.png");
    });
}

// The wait dialog over the Source step, as a check shows it while it connects.
void ShootWaitOverStep(CPmxSettings& settings, const CPmxDeployment& deployment, int nSource)
{
    OnStep(settings, deployment, nSource, [nSource](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        CWaitDlg wait(wizard.GetStep(nSource), OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_CONNECTING));
        WhileModal(view, "step-source-wait.png", [&wait] { wait.DoModal(); }, [&wait] { wait.Close(); });
    });
}

// Test on the SQL Server page while the settings name Microsoft's driver, which this machine
// has not installed: the one box that names it, lists the installed ones and says where to
// choose another.
void ShootMissingDriver(CPmxSettings& settings, const CPmxDeployment& deployment, int nSource)
{
    OnStep(settings, deployment, nSource, [nSource](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        CPmxConnection* pPage = ShowKind(wizard, nSource, 1);
        pPage->SetDlgItemText(CPmxConnectionMSSQL::IDC_HOST, u"sql.example.org");
        pPage->SetDlgItemText(CPmxConnectionMSSQL::IDC_DATABASE, u"Shop");
        Settle();
        ZxCoreSetOdbcDrivers(u"ODBC Driver 18 for SQL Server", CString());
        WhileModal(view, "step-source-missing-driver.png",
                   [pPage] { pPage->OnCommand(CPmxConnectionMSSQL::IDC_TEST); });
        ZxCoreSetOdbcDrivers(u"SQLite3", CString());
    });
}

// Next on the Source step with the SQL Server page's database left empty: the page refuses and
// says why. Leaving the step makes the working session's source from the page, so this comes last.
void ShootRefusedCheck(CPmxSettings& settings, const CPmxDeployment& deployment, int nSource)
{
    OnStep(settings, deployment, nSource, [nSource](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        CPmxConnection* pPage = ShowKind(wizard, nSource, 1);
        pPage->SetDlgItemText(CPmxConnectionMSSQL::IDC_DATABASE, CString());
        Settle();
        WhileModal(view, "step-source-refused.png", [&wizard] { wizard.OnCommand(CPmxWizard::IDC_NEXT); });
    });
}

// The Customization step's tree on the window.
QTreeView* ConfigTree(QWidget& view)
{
    return view.findChild<QTreeView*>(QStringLiteral("c%1").arg(CPmxStepConfig::IDC_TREE));
}

// The item under the parent whose name is the one given (a field's shows its type after it); the
// parent is opened first, as a click on its arrow opens it. Invalid, and the run fails, when there
// is none.
QModelIndex OpenChild(QTreeView& tree, const QModelIndex& parent, const QString& strName)
{
    tree.expand(parent);
    QAbstractItemModel& model = *tree.model();
    if (model.canFetchMore(parent))
        model.fetchMore(parent);
    for (int nRow = 0; nRow < model.rowCount(parent); ++nRow)
    {
        const QModelIndex child = model.index(nRow, 0, parent);
        const QString strText = child.data().toString();
        if (strText == strName || strText.startsWith(strName + u' '))
            return child;
    }
    std::fprintf(stderr, "no item %s in the Customization tree\n", strName.toUtf8().constData());
    ++g_nFailures;
    return {};
}

// The item at the path of names from the database down.
QModelIndex OpenPath(QTreeView& tree, std::initializer_list<const char*> path)
{
    QModelIndex index = tree.model()->index(0, 0);
    for (const char* pszName : path)
    {
        if (!index.isValid())
            break;
        index = OpenChild(tree, index, QString::fromUtf8(pszName));
    }
    return index;
}

CZxObjectInfo* ObjectAt(QTreeView& tree, const QModelIndex& index)
{
    auto* pModel = dynamic_cast<CPmxStepConfigTreeModel*>(tree.model());
    CPmxStepConfigTreeElement* pElement = pModel != nullptr && index.isValid() ? pModel->GetElement(index) : nullptr;
    return pElement != nullptr ? pElement->GetObject() : nullptr;
}

// The Customization step on the sample's target, converted on the way as Next converts it; the
// marks fnMark sets on the step's working target are drawn before fnShoot takes the pictures.
void OnCustomization(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig,
                     const std::function<void(QTreeView& tree)>& fnMark,
                     const std::function<void(CPelmixDlgView& view, QTreeView& tree)>& fnShoot)
{
    OnStep(settings, deployment, nConfig, [&](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        auto* pStep = dynamic_cast<CPmxStepConfig*>(wizard.GetStep(nConfig));
        QTreeView* pTree = ConfigTree(view);
        if (pStep == nullptr || pTree == nullptr)
        {
            std::fprintf(stderr, "no Customization step on the window\n");
            ++g_nFailures;
            return;
        }
        // The working session names its tables only: a click on the tables' group checks them
        // with all their fields, indexes and keys.
        pTree->model()->setData(OpenPath(*pTree, {"Tables"}), Qt::Checked, Qt::CheckStateRole);
        if (fnMark)
        {
            fnMark(*pTree);
            pStep->RefreshTree();
        }
        Settle();
        fnShoot(view, *pTree);
    });
}

// The objects' correctness codes as the converter's type mapping marks them: a field whose type
// the destination lacks (an error), one whose type is narrower there (a warning).
void MarkErrorAndWarning(QTreeView& tree)
{
    if (CZxObjectInfo* pField = ObjectAt(tree, OpenPath(tree, {"Tables", "customers", "Fields", "email"})))
        pField->SetCorrect(62);
    if (CZxObjectInfo* pField = ObjectAt(tree, OpenPath(tree, {"Tables", "products", "Fields", "weight_kg"})))
        pField->SetCorrect(107);
}

// Next on the Customization step after the user unchecked the key column of a table, with
// another table opened: the box names the primary key left without its column, and the tree,
// still open as the user left it, has that key in hand.
void ShootNextRefused(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    OnStep(settings, deployment, nConfig, [nConfig](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        QTreeView* pTree = ConfigTree(view);
        if (pTree == nullptr)
        {
            std::fprintf(stderr, "no Customization step on the window\n");
            ++g_nFailures;
            return;
        }
        QAbstractItemModel& model = *pTree->model();
        model.setData(OpenPath(*pTree, {"Tables"}), Qt::Checked, Qt::CheckStateRole);
        pTree->expand(OpenPath(*pTree, {"Tables", "customers", "Fields"}));
        model.setData(OpenPath(*pTree, {"Tables", "orders", "Fields", "order_id"}), Qt::Unchecked, Qt::CheckStateRole);
        pTree->collapse(OpenPath(*pTree, {"Tables", "orders"}));
        pTree->setCurrentIndex(OpenPath(*pTree, {"Tables", "customers"}));
        Settle();
        WhileModal(view, "step-customization-next-refused.png", [&wizard] { wizard.OnCommand(CPmxWizard::IDC_NEXT); });
        if (wizard.GetCurrentIndex() != nConfig)
        {
            std::fprintf(stderr, "Next left the Customization step with a key column unchecked\n");
            ++g_nFailures;
        }
    });
}

// The working target's database, the root of the Customization tree.
CZxDatabaseInfo* DatabaseAt(QTreeView& tree)
{
    return dynamic_cast<CZxDatabaseInfo*>(ObjectAt(tree, tree.model()->index(0, 0)));
}

// The database element's dialog beside the tree, loaded again with the marks set on the target
// (the step loads it at every selection of the database).
CPmxConfigDialogDatabaseView* ShowDatabaseDialog(QWidget& view, QTreeView& tree)
{
    tree.setCurrentIndex(OpenPath(tree, {"Tables"}));
    Settle();
    tree.setCurrentIndex(tree.model()->index(0, 0));
    Settle();
    auto* pDialog = view.findChild<CPmxConfigDialogDatabaseView*>();
    if (pDialog == nullptr || !pDialog->isVisible())
    {
        std::fprintf(stderr, "no database dialog beside the Customization tree\n");
        ++g_nFailures;
        return nullptr;
    }
    return pDialog;
}

// Every table checked, whatever the pictures before left on the working target: a click on the
// group in another state (a key column unchecked) clears it first.
void CheckEveryTable(QTreeView& tree)
{
    const QModelIndex tables = OpenPath(tree, {"Tables"});
    if (tables.data(Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Checked)
        tree.model()->setData(tables, Qt::Checked, Qt::CheckStateRole);
}

// The characters a DBA wants out of the names: blanks and hyphens become underscores.
void MarkCleanUpTexts(QTreeView& tree)
{
    CheckEveryTable(tree);
    if (CZxDatabaseInfo* pDatabase = DatabaseAt(tree))
    {
        pDatabase->SetGarbageSymbols(u" -");
        pDatabase->SetGarbageReplace(u"_");
    }
}

// The database element's options for SQL Server to a DB2 script.
void ShootDatabaseDialog(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    OnCustomization(settings, deployment, nConfig, MarkCleanUpTexts, [](CPelmixDlgView& view, QTreeView& tree) {
        if (ShowDatabaseDialog(view, tree) != nullptr)
            Save(TitledPicture(view), "config-database.png");
    });
}

// The same for a destination with triggers recording the changes both ways, scrolled down to
// the trigger group: the copy threads stay at one while the triggers' changes are replayed.
void ShootDatabaseTriggers(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    const auto markTriggers = [](QTreeView& tree) {
        CheckEveryTable(tree);
        if (CZxDatabaseInfo* pDatabase = DatabaseAt(tree))
        {
            pDatabase->SetWithTriggers(1);
            pDatabase->SetWithBidirectional(1);
            pDatabase->SetCleanHistoryAfterUse(1);
        }
    };
    OnCustomization(settings, deployment, nConfig, markTriggers, [](CPelmixDlgView& view, QTreeView& tree) {
        CPmxConfigDialogDatabaseView* pDialog = ShowDatabaseDialog(view, tree);
        if (pDialog == nullptr)
            return;
        // The group at the top of the dialog area.
        const QWidget* pGroup = pDialog->FindControl(CPmxConfigDialogDatabase::IDC_TRIGGER_SYNC)->parentWidget();
        pDialog->findChild<QScrollArea*>()->verticalScrollBar()->setValue(pGroup->y());
        Settle();
        Save(TitledPicture(view), "config-database-triggers.png");
    });
}

// Two fields of the customers named with a blank, as SQL Server allows, each beside a field that
// its cleaned name would equal in another letter case.
void MarkBlankNames(QTreeView& tree)
{
    MarkCleanUpTexts(tree);
    if (CZxObjectInfo* pCity = ObjectAt(tree, OpenPath(tree, {"Tables", "customers", "Fields", "city"})))
        pCity->SetName(u"Created At");
    if (CZxObjectInfo* pNote = ObjectAt(tree, OpenPath(tree, {"Tables", "customers", "Fields", "note"})))
        pNote->SetName(u"Credit Limit");
}

QAbstractButton* PromptButton(QWidget& prompt, UINT nId)
{
    return prompt.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(nId));
}

// The user at the clean-up's first prompt: OK on the proposal "Created_At", which the prompt
// refuses; then a name of its own and "OK for all", after which the walk leaves "Credit Limit"
// (its cleaned name is a sibling's) and tells it at the end.
void AnswerCleanUp(QWidget& view)
{
    QWidget* pPrompt = QApplication::activeModalWidget();
    auto* pName = pPrompt != nullptr ? pPrompt->findChild<QLineEdit*>(QStringLiteral("c%1").arg(CPmxEditNameDlg::IDC_NAME))
                                     : nullptr;
    if (pName == nullptr || PromptButton(*pPrompt, IDOK) == nullptr ||
        PromptButton(*pPrompt, CPmxEditNameDlg::IDC_OK_FOR_ALL) == nullptr)
    {
        std::fprintf(stderr, "no rename prompt over the window\n");
        ++g_nFailures;
        return;
    }
    WhileModal(*pPrompt, "config-rename-refused.png", [pPrompt] { PromptButton(*pPrompt, IDOK)->click(); });
    pName->setText(QStringLiteral("Created_At_Local"));
    emit pName->textEdited(pName->text());
    WhileModal(view, "config-cleanup-left.png", [pPrompt] { PromptButton(*pPrompt, CPmxEditNameDlg::IDC_OK_FOR_ALL)->click(); });
    // The walk goes on, and shows its closing message, only once this prompt's loop has ended.
    g_bModalExpected = true;
    if (pPrompt->isVisible())
    {
        std::fprintf(stderr, "the rename prompt stayed open after OK for all\n");
        ++g_nFailures;
        pPrompt->close();
    }
}

// The name clean-up: the prompt refusing a sibling's name, and the closing message listing the
// object left under "OK for all".
void ShootCleanUp(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    OnCustomization(settings, deployment, nConfig, MarkBlankNames, [](CPelmixDlgView& view, QTreeView& tree) {
        CPmxConfigDialogDatabaseView* pDialog = ShowDatabaseDialog(view, tree);
        if (pDialog == nullptr)
            return;
        g_bModalExpected = true;
        QTimer::singleShot(400, [&view] { AnswerCleanUp(view); });
        qobject_cast<QAbstractButton*>(pDialog->FindControl(CPmxConfigDialogDatabase::IDC_CLEAN_NAMES))->click();
        g_bModalExpected = false;
    });
}

void ShootDatabaseDialogs(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    ShootDatabaseDialog(settings, deployment, nConfig);
    ShootDatabaseTriggers(settings, deployment, nConfig);
    ShootCleanUp(settings, deployment, nConfig);
}

// The Customization step: as it opens (the database in hand, its options beside), with an
// error and a warning in the tree and each in the pane, a table opened with its fields, indexes
// and keys, and the refusal of a check on an index the destination cannot build.
void ShootCustomization(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    OnCustomization(settings, deployment, nConfig, nullptr, [](CPelmixDlgView& view, QTreeView&) {
        Save(TitledPicture(view), "step-customization.png");
    });
    OnCustomization(settings, deployment, nConfig, MarkErrorAndWarning, [](CPelmixDlgView& view, QTreeView& tree) {
        const QModelIndex warning = OpenPath(tree, {"Tables", "products", "Fields", "weight_kg"});
        tree.setCurrentIndex(OpenPath(tree, {"Tables", "customers", "Fields", "email"}));
        Settle();
        Save(TitledPicture(view), "step-customization-error.png");
        tree.setCurrentIndex(warning);
        tree.scrollTo(warning, QAbstractItemView::PositionAtCenter);
        tree.horizontalScrollBar()->setValue(0);
        Settle();
        Save(TitledPicture(view), "step-customization-warning.png");
    });
    OnCustomization(settings, deployment, nConfig, nullptr, [](CPelmixDlgView& view, QTreeView& tree) {
        for (const char* pszGroup : {"Fields", "Indexes", "Foreign Keys"})
            tree.expand(OpenPath(tree, {"Tables", "orders", pszGroup}));
        const QModelIndex orders = OpenPath(tree, {"Tables", "orders"});
        tree.setCurrentIndex(orders);
        tree.scrollTo(orders, QAbstractItemView::PositionAtTop);
        tree.horizontalScrollBar()->setValue(0);
        Settle();
        Save(TitledPicture(view), "step-customization-table.png");
    });
    const auto markIndexOff = [](QTreeView& tree) {
        if (CZxObjectInfo* pIndex = ObjectAt(tree, OpenPath(tree, {"Tables", "orders", "Indexes", "ix_orders_customer"})))
        {
            pIndex->SetIndexOff(TRUE);
            pIndex->SetSelected(FALSE);
        }
    };
    OnCustomization(settings, deployment, nConfig, markIndexOff, [](CPelmixDlgView& view, QTreeView& tree) {
        const QModelIndex index = OpenPath(tree, {"Tables", "orders", "Indexes", "ix_orders_customer"});
        tree.setCurrentIndex(index);
        Settle();
        // The check box's click, as the view passes it to the step.
        WhileModal(view, "step-customization-refused.png",
                   [&tree, index] { tree.model()->setData(index, Qt::Checked, Qt::CheckStateRole); });
    });
    ShootNextRefused(settings, deployment, nConfig);
}

// Every table of the tree copied with its structure and data, as a reading of the source gives
// them.
void CopyTablesAsRead(QTreeView& tree)
{
    for (const char* pszTable : {"customers", "orders", "order_lines", "products"})
    {
        if (auto* pTable = dynamic_cast<CZxTableInfo*>(ObjectAt(tree, OpenPath(tree, {"Tables", pszTable}))))
        {
            pTable->SetCopyStructure(1);
            pTable->SetCopyData(1);
        }
    }
}

// The table dialog beside the tree for a table read through a row filter: the tree names it
// with its note, the dialog its source and target names.
void ShootTableDialog(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    const auto markFiltered = [](QTreeView& tree) {
        CopyTablesAsRead(tree);
        auto* pTable = dynamic_cast<CZxTableInfo*>(ObjectAt(tree, OpenPath(tree, {"Tables", "products"})));
        if (pTable == nullptr)
            return;
        std::unique_ptr<CZxFilterInfo> pFilter(g_ClassFactory.CreateFilterInfo(DB_MSSQL));
        pFilter->SetSQLQuery(u"price > 0");
        pFilter->SetUseSQLQuery(1);
        pTable->SetFilter(pFilter.get());
    };
    OnCustomization(settings, deployment, nConfig, markFiltered, [](CPelmixDlgView& view, QTreeView& tree) {
        tree.setCurrentIndex(OpenPath(tree, {"Tables", "products"}));
        Settle();
        Save(TitledPicture(view), "config-table-filtered.png");
    });
}

// The all-tables dialog over tables whose options differ: a box the tables do not share shows
// indeterminate.
void ShootTablesDialog(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    const auto markMixed = [](QTreeView& tree) {
        CopyTablesAsRead(tree);
        if (auto* pOrders = dynamic_cast<CZxTableInfo*>(ObjectAt(tree, OpenPath(tree, {"Tables", "orders"}))))
            pOrders->SetCopyData(0);
        if (auto* pProducts = dynamic_cast<CZxTableInfo*>(ObjectAt(tree, OpenPath(tree, {"Tables", "products"}))))
            pProducts->SetOverwriteTable(1);
    };
    OnCustomization(settings, deployment, nConfig, markMixed, [](CPelmixDlgView& view, QTreeView& tree) {
        tree.setCurrentIndex(OpenPath(tree, {"Tables"}));
        Settle();
        Save(TitledPicture(view), "config-tables-mixed.png");
    });
}

// Every table checked with all its parts, whatever the pictures before left checked: a click on
// the tables' group that left them partly checked unchecks them.
void CheckAllTables(QTreeView& tree)
{
    const QModelIndex tables = OpenPath(tree, {"Tables"});
    if (tables.data(Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Checked)
        tree.model()->setData(tables, Qt::Checked, Qt::CheckStateRole);
}

// The group of a table's members, not opened in the tree, in hand: its list shows beside the tree.
void ShowGroupList(CPelmixDlgView& view, QTreeView& tree, const char* pszTable, const char* pszGroup, const char* pszName)
{
    const QModelIndex group = OpenPath(tree, {"Tables", pszTable, pszGroup});
    tree.setCurrentIndex(group);
    tree.scrollTo(group, QAbstractItemView::PositionAtCenter);
    tree.horizontalScrollBar()->setValue(0);
    Settle();
    Save(TitledPicture(view), pszName);
}

// The field unchecked by a click on its box, as the user leaves a column out: the indexes and
// keys over it then have an error (a script destination has no warning for them).
void LeaveColumnOut(QTreeView& tree, const char* pszTable, const char* pszField)
{
    CheckAllTables(tree);
    tree.model()->setData(OpenPath(tree, {"Tables", pszTable, "Fields", pszField}), Qt::Unchecked, Qt::CheckStateRole);
    tree.collapse(OpenPath(tree, {"Tables", pszTable, "Fields"}));
}

// The list of a table's fields beside the tree: one in error, one with a warning, the correct ones.
void ShootFieldsList(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    const auto mark = [](QTreeView& tree) {
        CheckAllTables(tree);
        if (CZxObjectInfo* pField = ObjectAt(tree, OpenPath(tree, {"Tables", "customers", "Fields", "email"})))
            pField->SetCorrect(62);
        if (CZxObjectInfo* pField = ObjectAt(tree, OpenPath(tree, {"Tables", "customers", "Fields", "city"})))
            pField->SetCorrect(107);
    };
    OnCustomization(settings, deployment, nConfig, mark, [](CPelmixDlgView& view, QTreeView& tree) {
        ShowGroupList(view, tree, "customers", "Fields", "config-fields-list.png");
    });
}

// The list of a table's indexes: the one over a column left out in error, then the correct one.
void ShootIndexesList(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    const auto mark = [](QTreeView& tree) { LeaveColumnOut(tree, "orders", "ordered_at"); };
    OnCustomization(settings, deployment, nConfig, mark, [](CPelmixDlgView& view, QTreeView& tree) {
        ShowGroupList(view, tree, "orders", "Indexes", "config-indexes-list.png");
    });
}

// The list of a table's foreign keys: the one over a column left out in error, then the correct
// one.
void ShootKeysList(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    const auto mark = [](QTreeView& tree) { LeaveColumnOut(tree, "order_lines", "product_id"); };
    OnCustomization(settings, deployment, nConfig, mark, [](CPelmixDlgView& view, QTreeView& tree) {
        ShowGroupList(view, tree, "order_lines", "Foreign Keys", "config-keys-list.png");
    });
}

// An index of two columns in hand: its name and its columns, the last first.
void ShootIndexDialog(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    OnCustomization(settings, deployment, nConfig, CheckAllTables, [](CPelmixDlgView& view, QTreeView& tree) {
        tree.setCurrentIndex(OpenPath(tree, {"Tables", "orders", "Indexes", "ix_orders_customer"}));
        Settle();
        Save(TitledPicture(view), "config-index.png");
    });
}

// A table of the DB2 script's kind with these columns, added to the database.
CZxTableInfo* AddPictureTable(CZxDatabaseInfo& database, const char16_t* pszName, std::initializer_list<const char16_t*> columns)
{
    CZxTableInfo* pTable = g_ClassFactory.CreateTableInfo(DB_DB2_DUMP);
    pTable->SetName(pszName);
    pTable->SetSrcName(pszName);
    for (const char16_t* pszColumn : columns)
    {
        CZxFieldInfo* pField = g_ClassFactory.CreateFieldInfo(DB_DB2_DUMP);
        pField->SetName(pszColumn);
        pField->SetSrcName(pszColumn);
        pTable->AddField(pField);
    }
    database.AddTable(pTable);
    return pTable;
}

// The foreign-key dialog on a key of two columns, as a table of shipments refers to the lines of
// the orders by their key of two columns, with its actions: the sample has no such key, so the
// dialog shows one made for it beside the sample's target, at the width the step gives it. The
// pairs are copies of a sample key's pair (no backend is named here).
void ShootKeyDialog(CPmxSettings& settings, const CPmxDeployment& deployment, int nConfig)
{
    OnCustomization(settings, deployment, nConfig, CheckAllTables, [](CPelmixDlgView&, QTreeView& tree) {
        const QModelIndex keys = OpenPath(tree, {"Tables", "order_lines", "Foreign Keys"});
        tree.expand(keys);
        QAbstractItemModel& model = *tree.model();
        if (model.canFetchMore(keys))
            model.fetchMore(keys);
        const auto* pSampleKey = dynamic_cast<const CZxForeignKeyInfo*>(ObjectAt(tree, model.index(0, 0, keys)));
        if (pSampleKey == nullptr || pSampleKey->GetForeignKeyFieldInfo(0) == nullptr)
        {
            std::fprintf(stderr, "no foreign key of order_lines in the Customization tree\n");
            ++g_nFailures;
            return;
        }
        std::unique_ptr<CZxDatabaseInfo> pDatabase(g_ClassFactory.CreateDatabaseInfo(DB_DB2_DUMP));
        pDatabase->SetName(u"SHOP");
        CZxTableInfo* pLines = AddPictureTable(*pDatabase, u"order_lines", {u"order_id", u"line_no", u"quantity"});
        CZxTableInfo* pShipments = AddPictureTable(*pDatabase, u"shipments", {u"shipment_id", u"order_id", u"line_no"});
        CZxForeignKeyInfo* pKey = g_ClassFactory.CreateForeignKeyInfo(DB_DB2_DUMP);
        pKey->SetName(u"fk_shipments_lines");
        pKey->SetRefTableName(pLines->GetName());
        pKey->SetRefTableID(pLines->GetID());
        pKey->SetActionUpdate(FA_RESTRICT);
        pKey->SetActionDelete(FA_CASCADE);
        for (const char16_t* pszColumn : {u"order_id", u"line_no"})
        {
            CZxForeignKeyFieldInfo* pPair = pSampleKey->GetForeignKeyFieldInfo(0)->Clone();
            pPair->SetFieldID(pShipments->GetFieldInfoByName(pszColumn)->GetID());
            pPair->SetRefFieldID(pLines->GetFieldInfoByName(pszColumn)->GetID());
            pKey->AddForeignKeyFieldInfo(pPair);
        }
        pShipments->AddForeignKey(pKey);
        CPmxStepConfigTreeElement root(CPmxStepConfigTreeElement::OWNER_CONFIG);
        CPmxStepConfigTreeElement& key = root.AddChild(CPmxStepConfigTreeElement::TYPE_TABLE, pShipments)
                                             .AddChild(CPmxStepConfigTreeElement::TYPE_FOREIGN_KEYS, nullptr)
                                             .AddChild(CPmxStepConfigTreeElement::TYPE_FOREIGN_KEY, pKey);
        CPmxConfigDialogFK dialog(nullptr);
        std::unique_ptr<CPmxDialogView> pView = CPmxFormRegistry::Get().Create(dialog, nullptr);
        pView->Initialize();
        dialog.LoadElement(&key, nullptr, pDatabase.get());
        pView->resize(305, 300);
        pView->move(60, 60);
        pView->show();
        Settle();
        Save(pView->grab().toImage(), "config-key.png");
        pView->hide();
    });
}

// The working session's destination becomes a SQL Server script, whose type table divides the
// families of types by lines.
void UseSqlServerScript(CPmxSettings& settings)
{
    CPmxConnectionMSSQLDump page(CPmxConnection::SIDE_DESTINATION, nullptr);
    page.SetConnectionInfo(nullptr);
    page.SetDlgItemText(CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE,
                        CPmxQtText::FromQt(QDir(g_strFolder).filePath(QStringLiteral("shop-mssql.sql"))));
    std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
    // The page without its form keeps no typed database name: the description takes it.
    pInfo->SetDatabaseName(u"shop");
    settings.SetDestinationConnection(std::move(pInfo));
    std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(DB_MSSQL_DUMP));
    pTarget->SetName(u"shop");
    pTarget->SetHandleSelectedObjects(TRUE);
    for (const char16_t* pszTable : {u"customers", u"orders", u"order_lines", u"products"})
    {
        CZxTableInfo* pTable = g_ClassFactory.CreateTableInfo(DB_MSSQL_DUMP);
        pTable->SetName(pszTable);
        pTable->SetSrcName(pszTable);
        pTable->SetSelected(TRUE);
        pTarget->AddTable(pTable);
    }
    settings.SetTargetStructure(std::move(pTarget));
}

// The field dialog of the field at the path, shown beside the tree, with every type offered
// (only-safe-mappings off); its type list, or null (and the run fails) when it is not there.
QComboBox* ShowFieldTypes(CPelmixDlgView& view, QTreeView& tree, std::initializer_list<const char*> path)
{
    tree.setCurrentIndex(OpenPath(tree, path));
    Settle();
    auto* pPage = view.findChild<CPmxConfigDialogFieldView*>();
    QComboBox* pTypes = pPage != nullptr ? qobject_cast<QComboBox*>(pPage->FindControl(CPmxConfigDialogField::IDC_TYPE)) : nullptr;
    auto* pSafe = pPage != nullptr ? qobject_cast<QCheckBox*>(pPage->FindControl(CPmxConfigDialogField::IDC_SAFE_TYPES)) : nullptr;
    if (pTypes == nullptr || pSafe == nullptr)
    {
        std::fprintf(stderr, "no field dialog beside the Customization tree\n");
        ++g_nFailures;
        return nullptr;
    }
    if (pSafe->isChecked())
        pSafe->click();
    Settle();
    return pTypes;
}

// The window with a drop-down list open over it, where the screen shows it.
QImage PictureWithPopup(QWidget& window, QWidget& popup)
{
    const QImage below = TitledPicture(window);
    const QImage list = popup.grab().toImage();
    // The title bar stands above the window's own top.
    const QPoint offset = popup.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)) +
                          QPoint(0, below.height() - window.height());
    const QRect canvas = below.rect().united(QRect(offset, list.size()));
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(QColor(0x50, 0x55, 0x5C));
    QPainter painter(&image);
    painter.drawImage(-canvas.topLeft(), below);
    painter.drawImage(offset - canvas.topLeft(), list);
    return image;
}

// The field dialog of customers.city for a SQL Server script, its type list open with the
// highlight on the last text type, the line under it dividing the text types from the numbers.
void ShootFieldTypes(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    UseSqlServerScript(settings);
    OnCustomization(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD), nullptr,
                    [](CPelmixDlgView& view, QTreeView& tree) {
                        QComboBox* pTypes = ShowFieldTypes(view, tree, {"Tables", "customers", "Fields", "city"});
                        if (pTypes == nullptr)
                            return;
                        pTypes->showPopup();
                        Settle();
                        pTypes->view()->setCurrentIndex(pTypes->model()->index(pTypes->findText(QStringLiteral("TEXT")), 0));
                        SettleFor(300);
                        Save(PictureWithPopup(view, *pTypes->view()->window()), "config-field-types.png");
                        pTypes->hidePopup();
                        Settle();
                    });
}

// A column of an index retyped to a type that cannot be indexed: the question before the index
// is left out.
void ShootFieldIndexQuestion(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    UseSqlServerScript(settings);
    OnCustomization(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD), nullptr,
                    [](CPelmixDlgView& view, QTreeView& tree) {
                        QComboBox* pTypes = ShowFieldTypes(view, tree, {"Tables", "orders", "Fields", "customer_id"});
                        if (pTypes == nullptr)
                            return;
                        const int nIndex = pTypes->findText(QStringLiteral("VARCHAR(MAX)"));
                        WhileModal(view, "config-field-index-question.png", [pTypes, nIndex] {
                            pTypes->setCurrentIndex(nIndex);
                            emit pTypes->activated(nIndex);
                        });
                    });
}

void ShootSteps(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    ShootStep(settings, deployment, FindStep(settings, deployment, CPmxStepSessions::IDD), "step-sessions.png");
    const int nSource = FindStep(settings, deployment, CPmxStepSource::IDD);
    ShootPages(settings, deployment, nSource, "step-source-", {"db2", "mssql", "azure"});
    const int nDestination = FindStep(settings, deployment, CPmxStepDestination::IDD);
    ShootPages(settings, deployment, nDestination, "step-destination-", {"db2", "mssql", "azure", "db2script", "mssqlscript"});
    ShootSavePicker(settings, deployment, nDestination);
    ShootCustomization(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootTableDialog(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootTablesDialog(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootFieldsList(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootIndexesList(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootKeysList(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootIndexDialog(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootKeyDialog(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootExecution(settings, deployment, FindStep(settings, deployment, CPmxStepExecution::IDD));
    ShootDatabaseDialogs(settings, deployment, FindStep(settings, deployment, CPmxStepConfig::IDD));
    ShootWaitOverStep(settings, deployment, nSource);
    ShootMissingDriver(settings, deployment, nSource);
    // While the source still names its database: these make the destination a SQL Server script.
    ShootFieldTypes(settings, deployment);
    ShootFieldIndexQuestion(settings, deployment);
    ShootRefusedCheck(settings, deployment, nSource);
}

// The made-up processes of the pictures: an init, and no cron daemon.
void MakeProcFolder()
{
    QDir().mkpath(QDir(g_strFolder).filePath(QStringLiteral("proc/1")));
    QFile stat(QDir(g_strFolder).filePath(QStringLiteral("proc/1/stat")));
    if (stat.open(QIODevice::WriteOnly | QIODevice::Truncate))
        stat.write("1 (init) S 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 100 0 0\n");
}

// Tasks in several states: ready after a run that ended well, not run yet, disabled, and one
// without a trigger whose last run ended with errors.
void MakeTasks(const CPmxSettings& settings)
{
    const CSchedulerTaskStore store(CSchedulerFolders::GetTasksFolder());
    const CSchedulerRunStateFile runs(store, CSchedulerProcessTable(SchedulerPorts().GetProcRoot()));
    CSchedulerManager manager(SchedulerPorts().GetCrontab(), SchedulerPorts().GetClock(), runs, SchedulerPorts().GetDispatcher());
    const std::time_t tNow = SchedulerPorts().GetClock().Now();
    const auto make = [&](const char16_t* pszName, const char16_t* pszComment, std::optional<WORD> wKind, DWORD dwFlags,
                          std::optional<int> nExitCode) {
        // Those of an earlier run of the pictures go first.
        if (manager.TaskExists(pszName))
            manager.DeleteTask(pszName);
        if (!CSchedulerTaskCreation::Create(manager, pszName, u"Nightly copy", settings.GetHomeFolder()).Succeeded())
        {
            std::fprintf(stderr, "the task %s was not made: %s\n", CString(pszName).ToUtf8().c_str(),
                         manager.GetLastErrorText().ToUtf8().c_str());
            ++g_nFailures;
            return;
        }
        manager.SetComment(pszName, pszComment);
        if (wKind)
        {
            CSchedulerTrigger trigger;
            trigger.TriggerType = *wKind;
            trigger.wBeginYear = 2025;
            trigger.wBeginMonth = 6;
            trigger.wBeginDay = 1;
            trigger.wStartHour = 22;
            trigger.Type.Daily.DaysInterval = 1;
            trigger.Type.Weekly = {1, 0x40};
            manager.AddTrigger(pszName, trigger);
        }
        manager.SetFlags(pszName, dwFlags);
        if (!nExitCode)
            return;
        manager.Refresh();
        for (const CSchedulerTask& task : manager.GetTasks())
        {
            if (CSchedulerManager::ToTaskName(task.GetName()) == CString(pszName))
            {
                CSchedulerRunStateFile::CState state;
                state.tLastStarted = tNow - 12 * 3600 - 1800;
                state.tEnded = tNow - 12 * 3600 - 600;
                state.nExitCode = nExitCode;
                state.end = CSchedulerRunStateFile::CEnd::Finished;
                runs.Write(task.GetId(), state);
            }
        }
    };
    make(u"Nightly to DB2", u"Orders", CSchedulerTrigger::TIME_TRIGGER_DAILY, 0, 0);
    make(u"Weekly archive", u"Saturdays", CSchedulerTrigger::TIME_TRIGGER_WEEKLY, 0, std::nullopt);
    make(u"Month-end", u"Paused", CSchedulerTrigger::TIME_TRIGGER_DAILY, CSchedulerTaskRecord::TASK_FLAG_DISABLED,
         std::nullopt);
    make(u"Trial run", u"By hand", std::nullopt, 0, 2);
}

// The task dialog's logic, while it shows over the step.
CWizardDialog* ShownTaskDialog()
{
    auto* pView = dynamic_cast<CPmxDialogView*>(QApplication::activeModalWidget());
    return pView != nullptr ? dynamic_cast<CWizardDialog*>(&pView->GetLogic()) : nullptr;
}

void ShootScheduler(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    MakeProcFolder();
    MakeTasks(settings);
    // A saved session for the new task to run.
    settings.SaveSession(u"Nightly copy", FALSE);
    const int nScheduler = FindStep(settings, deployment, CSchedulerDlg::IDD);
    OnStep(settings, deployment, nScheduler, [nScheduler](CPelmixDlgView& view, CPmxWizard& wizard, CPretendRunner&) {
        auto& step = *dynamic_cast<CSchedulerDlg*>(wizard.GetStep(nScheduler));
        step.SetCurSel(CSchedulerDlg::IDC_TASKS, 0);
        Settle();
        Save(TitledPicture(view), "step-scheduler.png");
        // The new task with a session chosen, which names it.
        QTimer::singleShot(200, [] {
            if (CWizardDialog* pDialog = ShownTaskDialog())
            {
                CSessionDialog& page = pDialog->GetSessionPage();
                const std::vector<CPmxControlState::CItem>& sessions = page.GetControl(CSessionDialog::IDC_SESSION).m_items;
                for (std::size_t i = 0; i < sessions.size(); ++i)
                {
                    if (sessions[i].strText == u"Nightly copy")
                        page.SetCurSel(CSessionDialog::IDC_SESSION, static_cast<int>(i));
                }
                page.OnSelChange(CSessionDialog::IDC_SESSION);
            }
        });
        WhileModal(view, "scheduler-new.png", [&step] { step.OnCommand(CSchedulerDlg::IDC_NEW); });
        // The edit dialog opens on the Trigger tab: a daily and a weekly task.
        step.SetCurSel(CSchedulerDlg::IDC_TASKS, 0);
        WhileModal(view, "scheduler-edit-daily.png", [&step] { step.OnCommand(CSchedulerDlg::IDC_EDIT); });
        step.SetCurSel(CSchedulerDlg::IDC_TASKS, 3);
        WhileModal(view, "scheduler-edit-weekly.png", [&step] { step.OnCommand(CSchedulerDlg::IDC_EDIT); });
        step.SetCurSel(CSchedulerDlg::IDC_TASKS, 0);
        QTimer::singleShot(200, [] {
            if (CWizardDialog* pDialog = ShownTaskDialog())
                pDialog->GetTabs().SelectTab(1);
        });
        WhileModal(view, "scheduler-edit-settings.png", [&step] { step.OnCommand(CSchedulerDlg::IDC_EDIT); });
        step.SetCurSel(CSchedulerDlg::IDC_TASKS, 1);
        WhileModal(view, "scheduler-delete.png", [&step] { step.OnCommand(CSchedulerDlg::IDC_DELETE); });
        WhileModal(view, "scheduler-settings.png", [&step] { step.OnCommand(CSchedulerDlg::IDC_SETTINGS); });
    });
}

// Leaving the program after the saved session changed: the save question over the window.
void ShootSaveQuestion(CPmxSettings& settings, const CPmxDeployment& deployment)
{
    CZxDatabaseInfo& target = *settings.GetTargetStructure();
    target.SetAutoStructureUpdate(target.GetAutoStructureUpdate() == 0 ? 1 : 0);
    CPretendRunner runner;
    CPelmixDlg dialog(settings, runner, deployment, SchedulerPorts());
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    dialog.GetWizard().SetSessionName(settings.GetSessionName());
    view.move(40, 40);
    view.show();
    Settle();
    // Closing the box is its Cancel: the window stays.
    WhileModal(view, "exit-save-question.png", [&dialog] { dialog.OnClose(); });
    view.hide();
}

// A dialog shown alone, as it shows over the main window.
void ShootDialog(CPmxDialog& dialog, const char* pszName)
{
    std::unique_ptr<CPmxDialogView> pView;
    try
    {
        pView = CPmxFormRegistry::Get().Create(dialog, nullptr);
    }
    catch (const CPmxFormException& e)
    {
        std::fprintf(stderr, "%s: %s\n", pszName, e.what());
        ++g_nFailures;
        return;
    }
    pView->Initialize();
    pView->move(60, 60);
    pView->show();
    Settle();
    Save(TitledPicture(*pView), pszName);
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

// The editor's controls set as the user sets them, each change reported as the view reports it.
void ChooseInFilter(CPmxConfigDialogFilter& editor, UINT nId, const CString& strText)
{
    const std::vector<CPmxControlState::CItem>& items = editor.GetControl(nId).m_items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<std::size_t>(i)].strText == strText)
        {
            editor.SetCurSel(nId, i);
            editor.OnSelChange(nId);
            return;
        }
    std::fprintf(stderr, "the filter editor offers no %s\n", strText.ToUtf8().c_str());
    ++g_nFailures;
}

void AddFilterCondition(CPmxConfigDialogFilter& editor, const CString& strColumn, const CString& strComparison,
                        const CString& strValue, const CString& strJoiner)
{
    ChooseInFilter(editor, CPmxConfigDialogFilter::IDC_COLUMN, strColumn);
    ChooseInFilter(editor, CPmxConfigDialogFilter::IDC_COMPARISON, strComparison);
    ChooseInFilter(editor, CPmxConfigDialogFilter::IDC_JOINER, strJoiner);
    editor.SetDlgItemText(CPmxConfigDialogFilter::IDC_VALUE, strValue);
    editor.OnCommand(CPmxConfigDialogFilter::IDC_ADD);
}

// The row filter editor over the sample's orders table, read through the real engine as the
// SQL Server page describes the sample (schema main): with three conditions and their preview,
// after a Refresh the server refused, and with OK disabled after an edit of the statement.
void ShootFilterEditor(const CString& strSample)
{
    CPmxConnectionMSSQL page(CPmxConnection::SIDE_SOURCE, nullptr);
    page.SetConnectionInfo(nullptr);
    page.SetDlgItemText(CPmxConnectionMSSQL::IDC_DATABASE, strSample);
    page.SetDlgItemText(CPmxConnectionMSSQL::IDC_SCHEMA, u"main");
    const std::unique_ptr<CZxDatabaseConnectionInfo> pSource(page.CreateConnectionInfo());
    CZxCoreInfo info(nullptr);
    const std::unique_ptr<CZxDatabaseInfo> pStructure =
        pSource ? info.GetDatabaseStructure(pSource.get(), FALSE, nullptr, FALSE) : nullptr;
    CZxTableInfo* pOrders = pStructure ? pStructure->FindTable(u"orders") : nullptr;
    if (pOrders == nullptr)
    {
        std::fprintf(stderr, "filter editor: the sample's orders were not read: %s\n",
                     CZxCoreInfo::GetLastErrorString().ToUtf8().c_str());
        ++g_nFailures;
        return;
    }
    // The editor is given the target's table, whose columns carry their source names.
    for (CZxFieldInfo* pField : pOrders->GetFieldInfos())
        pField->SetSrcName(pField->GetName());
    CPmxConfigDialogFilter editor(nullptr, pOrders, DB_MSSQL, std::make_unique<CPmxPreviewRequests>(pSource.get(), u"orders"));
    std::unique_ptr<CPmxDialogView> pView = CPmxFormRegistry::Get().Create(editor, nullptr);
    pView->Initialize();
    pView->move(60, 60);
    pView->show();
    Settle();
    AddFilterCondition(editor, u"total", u">", u"10", u"AND");
    AddFilterCondition(editor, u"customer_id", u"<>", u"2", u"AND");
    AddFilterCondition(editor, u"shipped_on", u"is not NULL", CString(), u"OR");
    editor.OnCommand(CPmxConfigDialogFilter::IDC_REFRESH);
    Settle();
    Save(TitledPicture(*pView), "filter-editor.png");

    editor.SetDlgItemText(CPmxConfigDialogFilter::IDC_STATEMENT,
                          editor.GetDlgItemText(CPmxConfigDialogFilter::IDC_STATEMENT) + u" AND customer_id < 4");
    editor.OnEditChange(CPmxConfigDialogFilter::IDC_STATEMENT);
    Settle();
    Save(TitledPicture(*pView), "filter-editor-edited.png");

    editor.SetDlgItemText(CPmxConfigDialogFilter::IDC_STATEMENT, u"SELECT * FROM [main].[orders] WHERE discount > 0");
    editor.OnEditChange(CPmxConfigDialogFilter::IDC_STATEMENT);
    WhileModal(*pView, "filter-editor-failed.png", [&editor] { editor.OnCommand(CPmxConfigDialogFilter::IDC_REFRESH); });
    Settle();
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
    CPmxVersionNews news(nullptr, deployment, u"2.2.0", u"2.1.5",
                         u" - Tables move up to twice as fast between SQL Server and DB2\r\n"
                         u" - The program settings are saved for the console and scheduled runs\r\n"
                         u" - DB2 scripts keep every identity column's next value\r\n");
    ShootDialog(news, "news.png");
}

// The settings dialog on settings of its own, so that its long working folder moves none of the
// folders the other pictures use.
void ShootSettings(const CPmxSettings& settings)
{
    CPmxSettings shown;
    shown.SetHomeFolder(settings.GetHomeFolder());
    shown.Load();
    // Shown, not made: the dialog reads the working folder from the log folder.
    shown.SetLogFolder(u"/srv/orvane/Shared conversions of the finance department/SQL Server to DB2, nightly/LOG/");
    shown.SetHideCommandLineWindow(1);
    // One driver chosen from the installed ones, the other the default, which this machine lacks.
    shown.SetOdbcDriverMSSQL(u"SQLite3");
    CPelmixSettings dialog(nullptr, shown);
    ShootDialog(dialog, "settings.png");
}

// The task dialog's Trigger tab on its own over the sample triggers: each kind's page, the logon
// trigger that shows none, and the advanced settings of the weekly trigger with its repetition.
void ShootTriggerPage()
{
    CSchedulerPictures pictures(QCoreApplication::applicationDirPath());
    const CString strTask = u"Nightly copy";
    pictures.AddSampleTriggers(strTask);
    CTriggerDialog page(nullptr);
    CTriggerDialogView view(page, nullptr);
    view.setWindowTitle(QStringLiteral("Trigger"));
    view.Initialize();
    page.Init(pictures.GetManager(), CTriggerDialog::MODE_EDIT, strTask);
    view.move(60, 60);
    view.show();
    const char* const names[] = {"trigger-daily.png", "trigger-weekly.png", "trigger-monthly.png", "trigger-once.png",
                                 "trigger-event.png"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
    {
        page.StoreCurSel(CTriggerDialog::IDC_LIST, i);
        page.OnSelChange(CTriggerDialog::IDC_LIST);
        Settle();
        Save(TitledPicture(view), names[i]);
    }
    page.StoreCurSel(CTriggerDialog::IDC_LIST, 1);
    page.OnSelChange(CTriggerDialog::IDC_LIST);
    Settle();
    WhileModal(view, "trigger-advanced.png", [&page] { page.OnCommand(CTriggerDialog::IDC_ADVANCED); });
    page.StopTimers();
    view.hide();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: OrvaneScreenshots <folder> <sample database>\n");
        return 2;
    }
    // The pictures never read or write the user's own settings. The folder must be absolute: a
    // relative XDG_CONFIG_HOME is ignored, which would mean the user's own.
    const QString strConfig = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("config"));
    QDir().mkpath(strConfig);
    ::setenv("XDG_CONFIG_HOME", strConfig.toLocal8Bit().constData(), 1);
    // Nor the user's data: the working folder of settings that name none lies there.
    const QString strData = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("data"));
    ::setenv("XDG_DATA_HOME", strData.toLocal8Bit().constData(), 1);
    // Qt's own file picker draws under Xvfb, whatever desktop the machine has.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    g_strFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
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
    MakeWorkingSession(settings, CPmxQtText::FromQt(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()));

    // A box nobody planned for would stop the pictures: it is named and closed, and the run fails.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        QWidget* pModal = QApplication::activeModalWidget();
        // The wait dialog of a read on the way to a step goes when the read ends.
        if (pModal == nullptr || g_bModalExpected || dynamic_cast<CWaitDlgView*>(pModal) != nullptr)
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
    // While the working session passes every step's check on the way to the last step.
    ShootScheduler(settings, deployment);
    ShootDialogs(settings, deployment);
    ShootSettings(settings);
    ShootTriggerPage();
    ShootSelection();
    ShootFilterEditor(CPmxQtText::FromQt(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()));
    // A saved session brings the Sessions step.
    settings.SaveSession(u"Nightly copy", FALSE);
    ShootSteps(settings, deployment);
    ShootSaveQuestion(settings, deployment);
    CZxMessageBox::SetPort(nullptr);
    return g_nFailures == 0 ? 0 : 1;
}
