#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeKind.h"
#include "runner/CPmxConversionRunner.h"
#include "runner/CPmxRunnerEngineAdapter.h"
#include "gui/services/CPmxDeployment.h"
#include "app/CPmxForms.h"
#include "gui/services/CPmxGuiThreadPorts.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepWelcome.h"
#include "gui/wizard/CPmxWizard.h"
#include "wizard/CPmxWizardView.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "CViewTestApp.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxMessageBox.h"
#include "runner/IPmxRunObserver.h"
#include "runner/IPmxRunner.h"
#include "gui/wizard/IPmxWizardOwner.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
constexpr DBTypes kSourceKind = DB_MSSQL;
constexpr DBTypes kDestinationKind = DB_MYSQL;
constexpr int kRows = 100000;
constexpr int kPageRows = 1000;
// The destination's row write during which the backend raises its box, in the long run.
constexpr int kBoxAtWrite = 50000;
constexpr char16_t kBoxText[] = u"The destination answered slowly; go on?";

// Every report of the run as the runner makes it, before any buffer of the window: what the
// log must show, line for line. Passed on under the same lock, so the order recorded is the
// order the step receives.
class CRecordingObserver : public IPmxRunObserver
{
public:
    void SetNext(IPmxRunObserver* pNext) { m_pNext = pNext; }
    std::vector<CString> GetLines()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_lines;
    }

    void OnRunLog(const CString& strText) override
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_lines.push_back(strText);
        m_pNext->OnRunLog(strText);
    }
    void OnRunProgress(int nOperationPercent, int nTotalPercent) override
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_pNext->OnRunProgress(nOperationPercent, nTotalPercent);
    }
    void OnRunEnded() override { m_pNext->OnRunEnded(); }

private:
    std::mutex m_lock;
    std::vector<CString> m_lines;
    IPmxRunObserver* m_pNext = nullptr;
};

// The program's runner, its observer recorded on the way.
class CRecordingRunner : public IPmxRunner
{
public:
    explicit CRecordingRunner(CPmxConversionRunner& runner) : m_runner(runner) {}

    void Start(IPmxRunObserver* pObserver) override
    {
        m_recorder.SetNext(pObserver);
        m_runner.Start(&m_recorder);
    }
    void Stop() override { m_runner.Stop(); }
    BOOL IsRunning() const override { return m_runner.IsRunning(); }
    std::vector<CString> GetLines() { return m_recorder.GetLines(); }

private:
    CPmxConversionRunner& m_runner;
    CRecordingObserver m_recorder;
};

class COwner : public IPmxWizardOwner
{
public:
    void OnSessionNameChanged() override {}
    void OnRunEnded() override
    {
        m_bEnded = true;
        if (m_fnOnRunEnded)
            m_fnOnRunEnded();
    }
    void OnCloseRequested() override {}

    bool m_bEnded = false;
    std::function<void()> m_fnOnRunEnded;
};

// The table "orders" (order_id, the key, and amount) as the structure names it.
void AddOrders(CZxDatabaseInfo& database)
{
    auto* pOrders = new CTestTableInfo();
    pOrders->SetName(u"orders");
    pOrders->SetSrcName(u"orders");
    database.AddTable(pOrders);
    CTestTableBuilder::AddField(*pOrders, u"order_id", 0)->SetSQLType(u"INTEGER");
    CTestTableBuilder::AddField(*pOrders, u"amount")->SetSQLType(u"INTEGER");
    CTestTableBuilder::AddIndex(*pOrders, u"PK_orders", {u"order_id"}, 1, 1);
}

// The wizard's real frame with the Welcome and Execution steps, the program's runner and engine
// over a fake backend that is slow to connect and to hand out each page of rows, whose
// destination refuses every row (one log line each), and which raises a message box on the run
// thread halfway; the boxes go through the ports the program installs.
class CPmxWizardRunViewTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        ASSERT_NE(ZxCoreInit(CString()), 0);
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(kSourceKind, m_pServer));
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(kDestinationKind, m_pServer));
        MakeSession();
        CZxMessageBox::SetPort(&m_ports);

        m_pWizard = std::make_unique<CPmxWizard>(m_settings, m_runner, m_deployment, nullptr, m_owner);
        m_pView = std::make_unique<CPmxWizardView>(*m_pWizard, nullptr);
        m_pView->Initialize();
        m_pWizard->AddStep(std::make_unique<CPmxStepWelcome>(&m_settings, m_pWizard.get(), m_deployment));
        m_pWizard->AddStep(std::make_unique<CPmxStepExecution>(&m_settings, m_pWizard.get()));
        m_pWizard->CreateStepButtons();
        m_pView->show();
    }
    void TearDown() override
    {
        m_engineRunner.Wait();
        m_pServer->SetCallHook(nullptr);
        m_pView.reset();
        m_pWizard.reset();
        CZxMessageBox::SetPort(&m_box);
        g_ClassFactory.RestoreDefaultKinds();
        g_ClassFactory.UnregisterKind(kDestinationKind);
        CShellSessionFixture::TearDown();
    }

    // The source's "orders" with the rows 1 to nRows.
    void FillSource(int nRows = kRows)
    {
        auto lock = m_pServer->Lock();
        CFakeTable table;
        table.strName = u"orders";
        table.columns = {CFakeColumn{u"order_id", u"INTEGER", 0, 0, 0}, CFakeColumn{u"amount", u"INTEGER"}};
        table.indexes = {CFakeIndex{u"PK_orders", 1, 1, {u"order_id"}}};
        for (long nId = 1; nId <= nRows; ++nId)
            table.rows.push_back({CZxVariant(nId, DT_NUMBER), CZxVariant(nId % 97, DT_NUMBER)});
        m_pServer->Database(u"src").tables.push_back(std::move(table));
    }

    void MakeSession()
    {
        m_settings.SetHomeFolder(HomeFolder());
        m_settings.SetDataFolder(HomeFolder());
        m_settings.Load();
        m_settings.SetAutoStore(0);
        m_settings.SetLogFolder(m_folder.PathText("logs") + u"/");
        m_settings.SetSourceConnection(std::make_unique<CFakeConnectionInfo>(kSourceKind, u"src"));
        m_settings.SetDestinationConnection(std::make_unique<CFakeConnectionInfo>(kDestinationKind, u"dst"));
        auto pTarget = std::make_unique<CTestDatabaseInfo>();
        pTarget->SetName(u"dst");
        // One thread and one row per write, so that each refused row is one line of its own.
        pTarget->SetThreadsCount(1);
        pTarget->SetBulkInsert(0);
        pTarget->SetMaxQuant(kPageRows);
        AddOrders(*pTarget);
        auto pSource = std::make_unique<CTestDatabaseInfo>();
        pSource->SetName(u"src");
        AddOrders(*pSource);
        m_settings.SetTargetStructure(std::move(pTarget));
        m_settings.SetSourceStructure(std::move(pSource));
    }

    // A source of nRows rows; slow connections and pages, every destination row refused, the
    // box at one write.
    void MakeBackendSlowAndRefusing(int nRows, int nBoxAtWrite)
    {
        FillSource(nRows);
        m_pServer->SetFault(CFakeServer::CFault(std::nullopt, {"Update orders"}, 0, "23000"));
        m_pServer->SetCallHook([this, nBoxAtWrite](const std::string& strCall) {
            if (strCall.starts_with("Connect ") || strCall == "GetNextRecordset orders")
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (strCall == "Update orders" && ++m_nWrites == nBoxAtWrite)
            {
                m_boxThread = std::this_thread::get_id();
                m_nBoxAnswer = CZxMessageBox::Show(nullptr, kBoxText, u"Warning",
                                                   MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
            }
        });
    }

    // Moves to the Execution step and commits the run.
    void Commit()
    {
        QTest::mouseClick(Control<QPushButton>(CPmxWizard::IDC_FIRST_STEP + 1), Qt::LeftButton);
        ASSERT_EQ(1, m_pWizard->GetCurrentIndex());
        QTest::mouseClick(Control<QPushButton>(CPmxWizard::IDC_NEXT), Qt::LeftButton);
        ASSERT_TRUE(m_runner.IsRunning() || m_owner.m_bEnded);
    }

    // The box was raised off the GUI thread, answered with its default button at once, and
    // never reached the window's own boxes; the runner reported each refused row in the
    // engine's words, in the source's key order, with the box's text just before the row whose
    // write raised it.
    void ExpectEachRowRefusedAndTheBoxLogged(int nRows, int nBoxAtWrite)
    {
        EXPECT_EQ(2, m_engineRunner.GetResult());
        EXPECT_EQ(nRows, m_nWrites);
        EXPECT_NE(std::this_thread::get_id(), m_boxThread);
        EXPECT_EQ(IDNO, m_nBoxAnswer);
        EXPECT_EQ(0u, m_box.GetCount());
        std::vector<CString> rowLines;
        for (const CString& strLine : m_runner.GetLines())
        {
            if (strLine.Find(u"Source key field with an error") >= 0 || strLine.Find(kBoxText) >= 0)
                rowLines.push_back(strLine);
        }
        ASSERT_EQ(static_cast<size_t>(nRows + 1), rowLines.size());
        size_t nAt = 0;
        for (int nId = 1; nId <= nRows; ++nId)
        {
            if (nId == nBoxAtWrite)
            {
                ASSERT_EQ(CString(u"Warning: ") + kBoxText, rowLines[nAt++]);
            }
            CString strExpected;
            strExpected.Format(
                u"-- Injected failure: Update orders | Source key field with an error - [order_id = %d]", nId);
            ASSERT_EQ(strExpected, rowLines[nAt++]) << nId;
        }
    }

    template <class T>
    T* Control(UINT nId) const
    {
        return m_pView->findChild<T*>(QStringLiteral("c%1").arg(nId));
    }

    // The lines the runner reported, as the log box shows them: a report may hold several
    // lines, separated by CR LF.
    static QString Joined(const std::vector<CString>& lines)
    {
        QString strText;
        for (const CString& strLine : lines)
            strText += QString::fromStdU16String(std::u16string(strLine.GetString())) + u'\n';
        return strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    std::shared_ptr<CFakeServer> m_pServer = std::make_shared<CFakeServer>();
    CPmxSettings m_settings;
    CPmxDeployment m_deployment;
    CScriptedMessageBox m_box;
    CPmxConversionRunner m_engineRunner{m_settings, std::make_unique<CPmxRunnerEngineAdapter>()};
    CRecordingRunner m_runner{m_engineRunner};
    // As the program installs them: a box off the GUI thread goes to the run's log.
    CPmxGuiThreadPorts m_ports{m_box, m_box, [this](const CString& strText) {
                                   CString strLine(strText);
                                   m_engineRunner.OnMessage(strLine);
                               }};
    COwner m_owner;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CPmxWizardView> m_pView;
    // Under the server's lock, on the run thread.
    int m_nWrites = 0;
    int m_nBoxAnswer = 0;
    std::thread::id m_boxThread;
};

TEST_F(CPmxWizardRunViewTest, ASlowRunOfManyLinesAndABoxKeepsTheWindowServingAndShowsEveryLine)
{
    MakeBackendSlowAndRefusing(kRows, kBoxAtWrite);
    auto* pLog = Control<QPlainTextEdit>(CPmxStepExecution::IDC_LOG);
    auto* pNext = Control<QPushButton>(CPmxWizard::IDC_NEXT);
    ASSERT_NE(nullptr, pLog);

    // What the log shows as the wizard learns of the end.
    QString strLogAtEnd;
    m_owner.m_fnOnRunEnded = [&] { strLogAtEnd = pLog->toPlainText(); };
    // The GUI thread's own timer while the run lasts: its ticks, the log's sizes it saw, and
    // whether the navigation was ever offered.
    int nTicks = 0;
    std::set<int> logSizes;
    bool bNavigationDuringRun = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (m_owner.m_bEnded)
            return;
        ++nTicks;
        logSizes.insert(pLog->blockCount());
        bNavigationDuringRun = bNavigationDuringRun || pNext->isEnabled() ||
                               Control<QWidget>(CPmxWizard::IDC_FIRST_STEP)->isEnabled();
    });
    ticker.start(10);

    Commit();
    // A bound against a hang only; nothing is timed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_owner.m_bEnded; }, 600000));
    ticker.stop();
    m_engineRunner.Wait();
    ExpectEachRowRefusedAndTheBoxLogged(kRows, kBoxAtWrite);

    // The log holds exactly what was reported, in order; it was already whole when the wizard
    // learnt of the end.
    const QString strExpected = Joined(m_runner.GetLines());
    const QString strShown = pLog->toPlainText();
    EXPECT_EQ(strExpected.size(), strShown.size());
    EXPECT_TRUE(strShown == strExpected) << "the log differs from the run's reports";
    EXPECT_TRUE(strLogAtEnd == strExpected) << "the end reached the wizard before the last line";

    // The window kept serving while the run lasted: its timer ticked, and saw the log grow.
    EXPECT_LE(10, nTicks);
    std::set<int> partialSizes;
    for (int nSize : logSizes)
    {
        if (nSize > 1 && nSize < pLog->blockCount())
            partialSizes.insert(nSize);
    }
    EXPECT_LE(3u, partialSizes.size());
    EXPECT_FALSE(bNavigationDuringRun);

    // The bars at their end, the navigation and the step's controls back.
    EXPECT_EQ(100, Control<QProgressBar>(CPmxStepExecution::IDC_OPERATION)->value());
    EXPECT_EQ(100, Control<QProgressBar>(CPmxStepExecution::IDC_TOTAL)->value());
    for (UINT nId : std::initializer_list<UINT>{CPmxWizard::IDC_BACK, CPmxWizard::IDC_NEXT, CPmxWizard::IDC_FIRST_STEP,
                                                CPmxWizard::IDC_FIRST_STEP + 1, CPmxStepExecution::IDC_SAVE})
        EXPECT_TRUE(Control<QWidget>(nId)->isEnabled()) << nId;
    EXPECT_EQ(QStringLiteral("&Cancel"), Control<QPushButton>(CPmxWizard::IDC_CANCEL)->text());
}

TEST_F(CPmxWizardRunViewTest, TheRunAndItsBoxNeverWaitForTheGuiThread)
{
    constexpr int kFewRows = 3000;
    MakeBackendSlowAndRefusing(kFewRows, 1000);
    Commit();
    // The GUI thread serves nothing until the run has ended: a run or a box that waited for
    // it would never end. A bound against a hang only; nothing is timed.
    for (int n = 0; n < 60000 && m_engineRunner.IsRunning(); ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(m_engineRunner.IsRunning());
    m_engineRunner.Wait();
    ExpectEachRowRefusedAndTheBoxLogged(kFewRows, 1000);
    EXPECT_FALSE(m_owner.m_bEnded);

    // Served afterwards, the window shows it all, and then the end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_owner.m_bEnded; }, 600000));
    EXPECT_TRUE(Control<QPlainTextEdit>(CPmxStepExecution::IDC_LOG)->toPlainText() == Joined(m_runner.GetLines()));
    EXPECT_EQ(100, Control<QProgressBar>(CPmxStepExecution::IDC_TOTAL)->value());
    EXPECT_TRUE(Control<QWidget>(CPmxWizard::IDC_NEXT)->isEnabled());
}
} // namespace
