/*
 * Tests the sessions step and the execution step through their forms, from the layout and keys to
 * a full run that fills the log. The fixture saves two sessions, loads "Alpha" and builds a
 * wizard; each test then makes the one step it needs with MakeSessions or MakeExecution. Input
 * goes in at the controls and is read back from the step's logic, or goes in at the logic and is
 * read from the controls. The last test puts a conversion runner with a fake driver behind the
 * execution step and waits until both the runner and the form are done.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <memory>
#include <string>

#include "CDialogViewChecks.h"
#include "shell/CFakeOperationDriver.h"
#include "gui/CIdleRunner.h"
#include "runner/CPmxConversionRunner.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepExecution.h"
#include "steps/CPmxStepExecutionView.h"
#include "gui/steps/CPmxStepSessions.h"
#include "steps/CPmxStepSessionsView.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/CQuietWizardOwner.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CViewTestApp.h"
#include "runner/IPmxRunner.h"
#include "gui/wizard/IPmxWizardOwner.h"

namespace
{
// The two steps' forms, offscreen, over the fixture's saved sessions "Alpha" and "Beta".
class CPmxStepViewsTest : public CShellSessionFixture
{
protected:
    // The sessions are saved before the settings load and list them, and "Alpha" is loaded before
    // the wizard is made, so both steps open with it as the current session.
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        SaveSession(u"Alpha", u"db_Alpha", u"script_Alpha");
        SaveSession(u"Beta", u"db_Beta", u"script_Beta");
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pSettings->GetSessionNames();
        m_pSettings->LoadSession(u"Alpha");
        m_pWizard = std::make_unique<CPmxWizard>(*m_pSettings, m_runner, m_deployment, nullptr, m_owner);
    }
    // Views go before the steps they show, and steps before the wizard they were given. Resetting
    // an empty pointer does nothing, so a test that made one step needs no other teardown. The
    // settings go last, with the fixture itself.
    void TearDown() override
    {
        m_pExecutionView.reset();
        m_pSessionsView.reset();
        m_pExecution.reset();
        m_pSessions.reset();
        m_pWizard.reset();
        CShellSessionFixture::TearDown();
    }

    // The view is initialized before the activation, so its controls exist when the step fills
    // them. MakeExecution keeps the same order.
    void MakeSessions()
    {
        m_pSessions = std::make_unique<CPmxStepSessions>(m_pSettings.get(), m_pWizard.get());
        m_pSessionsView = std::make_unique<CPmxStepSessionsView>(*m_pSessions, nullptr);
        m_pSessionsView->Initialize();
        m_pSessions->OnActivate();
        m_pSessionsView->show();
    }

    void MakeExecution()
    {
        m_pExecution = std::make_unique<CPmxStepExecution>(m_pSettings.get(), m_pWizard.get());
        m_pExecutionView = std::make_unique<CPmxStepExecutionView>(*m_pExecution, nullptr);
        m_pExecutionView->Initialize();
        m_pExecution->OnActivate();
        m_pExecutionView->show();
    }

    // Matches both the object name and the widget type. A control of another type gives null just
    // as a missing one does, and the callers use the result unchecked, so T has to fit the form.
    template <class T>
    static T* Control(QWidget& form, UINT nId)
    {
        return form.findChild<T*>(QStringLiteral("c%1").arg(nId));
    }

    // Letters the wizard's own buttons and step buttons take.
    static bool TakenByTheWizard(const QString& strLetter)
    {
        // The strings are compared whole, so they must be spelled as CDialogViewChecks::Mnemonics
        // spells them, with the "Alt+" in front.
        static const QStringList kTaken = {"Alt+B", "Alt+N", "Alt+C", "Alt+H", "Alt+M", "Alt+A", "Alt+T",
                                           "Alt+W", "Alt+E", "Alt+O", "Alt+D", "Alt+U", "Alt+X"};
        return kTaken.contains(strLetter);
    }

    // A letter may stand once on the page and must be free in the wizard around it. Two controls
    // on "Alt+S" would each count 2 and fail; a single "Alt+N" fails because the wizard has it.
    static void ExpectOwnMnemonics(QWidget& form)
    {
        const QStringList letters = CDialogViewChecks::Mnemonics(form);
        for (const QString& strLetter : letters)
        {
            // An empty entry is a failure too, so a control that Mnemonics lists must really have
            // a letter.
            EXPECT_FALSE(strLetter.isEmpty());
            EXPECT_EQ(1, letters.count(strLetter)) << strLetter.toStdString();
            EXPECT_FALSE(TakenByTheWizard(strLetter)) << strLetter.toStdString();
        }
    }

    // Escape on every control of the page closes nothing and reaches no command.
    static void ExpectEscapeClosesNothing(CPmxDialogView& form, std::initializer_list<UINT> ids)
    {
        for (UINT nId : ids)
            QTest::keyClick(form.FindControl(nId), Qt::Key_Escape);
        // The form gets the key directly as well, since QDialog acts on Escape in its own key
        // handler.
        QTest::keyClick(&form, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(0, form.result());
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    // This and the next two members are handed to the wizard. They are declared ahead of it, so
    // they outlive it even if TearDown is not reached.
    CPmxDeployment m_deployment;
    CIdleRunner m_runner;
    CQuietWizardOwner m_owner;
    CScriptedMessageBox m_box;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CPmxStepSessions> m_pSessions;
    std::unique_ptr<CPmxStepSessionsView> m_pSessionsView;
    std::unique_ptr<CPmxStepExecution> m_pExecution;
    std::unique_ptr<CPmxStepExecutionView> m_pExecutionView;
};

TEST_F(CPmxStepViewsTest, SessionsShowsItsControlsOnceInReadingOrder)
{
    MakeSessions();
    QWidget& form = *m_pSessionsView;
    EXPECT_EQ(CDialogViewChecks::MissingIds(form, {CPmxStepSessions::IDC_SESSIONS, CPmxStepSessions::IDC_LOAD, CPmxStepSessions::IDC_NEW, CPmxStepSessions::IDC_DELETE,
                                                      CPmxStepSessions::IDC_LOAD_AND_RUN, CPmxStepSessions::IDC_SOURCE_TEXT, CPmxStepSessions::IDC_DESTINATION_TEXT}), QStringList());
    // Five names against the seven ids above: the source and destination texts are labels and take
    // no focus. New comes before Load here, so the order of the form counts and not that of the
    // ids above.
    EXPECT_EQ(CDialogViewChecks::TabOrder(form), CDialogViewChecks::Names({CPmxStepSessions::IDC_SESSIONS, CPmxStepSessions::IDC_NEW, CPmxStepSessions::IDC_LOAD, CPmxStepSessions::IDC_LOAD_AND_RUN,
                                                                 CPmxStepSessions::IDC_DELETE}));
    ExpectOwnMnemonics(form);
    ExpectEscapeClosesNothing(*m_pSessionsView, {CPmxStepSessions::IDC_SESSIONS, CPmxStepSessions::IDC_LOAD, CPmxStepSessions::IDC_NEW, CPmxStepSessions::IDC_DELETE, CPmxStepSessions::IDC_LOAD_AND_RUN});
}

TEST_F(CPmxStepViewsTest, SessionsShowsWhatTheChosenSessionConnects)
{
    MakeSessions();
    QWidget& form = *m_pSessionsView;
    auto* pSessions = Control<QComboBox>(form, CPmxStepSessions::IDC_SESSIONS);
    ASSERT_EQ(2, pSessions->count());
    EXPECT_EQ(QStringLiteral("Alpha"), pSessions->currentText());
    EXPECT_EQ(QStringLiteral("test database db_Alpha"), Control<QLabel>(form, CPmxStepSessions::IDC_SOURCE_TEXT)->text());

    pSessions->setFocus();
    // Down on a closed combo box changes its choice at once. Load is not pressed, so the texts
    // must follow the choice alone while "Alpha" stays the loaded session.
    QTest::keyClick(pSessions, Qt::Key_Down);
    EXPECT_EQ(QStringLiteral("Beta"), pSessions->currentText());
    EXPECT_EQ(QStringLiteral("test database db_Beta"), Control<QLabel>(form, CPmxStepSessions::IDC_SOURCE_TEXT)->text());
    EXPECT_EQ(QStringLiteral("test database script_Beta"),
              Control<QLabel>(form, CPmxStepSessions::IDC_DESTINATION_TEXT)->text());
}

TEST_F(CPmxStepViewsTest, ExecutionShowsItsControlsOnceInReadingOrder)
{
    MakeExecution();
    QWidget& form = *m_pExecutionView;
    EXPECT_EQ(CDialogViewChecks::MissingIds(form, {CPmxStepExecution::IDC_TOTAL, CPmxStepExecution::IDC_OPERATION, CPmxStepExecution::IDC_LOG, CPmxStepExecution::IDC_SESSION_NAME,
                                                      CPmxStepExecution::IDC_SAVE, CPmxStepExecution::IDC_AUTO_STORE, CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE,
                                                      CPmxStepExecution::IDC_HANDLE_SELECTED}), QStringList());
    // The name box's own edit takes the focus with it.
    QStringList order = CDialogViewChecks::TabOrder(form);
    // That inner edit has no object name and so appears as an empty string; dropping it leaves the
    // named controls to compare. The progress bars are missing from the expected order because
    // they take no focus.
    order.removeAll(QString());
    EXPECT_EQ(order, CDialogViewChecks::Names({CPmxStepExecution::IDC_SESSION_NAME, CPmxStepExecution::IDC_SAVE, CPmxStepExecution::IDC_AUTO_STORE,
                                               CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE, CPmxStepExecution::IDC_HANDLE_SELECTED, CPmxStepExecution::IDC_LOG}));
    ExpectOwnMnemonics(form);
    ExpectEscapeClosesNothing(*m_pExecutionView, {CPmxStepExecution::IDC_LOG, CPmxStepExecution::IDC_SESSION_NAME, CPmxStepExecution::IDC_SAVE, CPmxStepExecution::IDC_AUTO_STORE,
                                                CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE, CPmxStepExecution::IDC_HANDLE_SELECTED});
}

TEST_F(CPmxStepViewsTest, ExecutionTakesTheTypedNameAndShowsTheChosenOne)
{
    MakeExecution();
    QWidget& form = *m_pExecutionView;
    auto* pName = Control<QComboBox>(form, CPmxStepExecution::IDC_SESSION_NAME);
    EXPECT_EQ(QStringLiteral("Alpha"), pName->currentText());
    ASSERT_EQ(2, pName->count());

    // Selects "Alpha" so that the typing replaces it rather than adding to it.
    pName->lineEdit()->selectAll();
    QTest::keyClicks(pName->lineEdit(), QStringLiteral("Night/ly"));
    // The logic has the typed text before Save is pressed, as Save reads the name from there. The
    // slash in it is what the box below objects to.
    EXPECT_EQ(CString(u"Night/ly"), m_pExecution->GetDlgItemText(CPmxStepExecution::IDC_SESSION_NAME));
    QTest::mouseClick(Control<QPushButton>(form, CPmxStepExecution::IDC_SAVE), Qt::LeftButton);
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(CString(u"A filename can't contain any of the following characters |\"\\:/*?<>."), m_box.GetBoxes()[0].strText);

    // The list's entries: no entry is chosen, so the first Down chooses the first.
    pName->setFocus();
    QTest::keyClick(pName, Qt::Key_Down);
    // The first Down gave "Alpha", so this one moves on to "Beta".
    QTest::keyClick(pName, Qt::Key_Down);
    EXPECT_EQ(QStringLiteral("Beta"), pName->currentText());
    EXPECT_EQ(CString(u"Beta"), m_pExecution->GetDlgItemText(CPmxStepExecution::IDC_SESSION_NAME));
}

TEST_F(CPmxStepViewsTest, ExecutionLogShowsEveryLineAndStartsEmptyAtEachRun)
{
    m_pSettings->SetAutoStore(0);
    MakeExecution();
    QWidget& form = *m_pExecutionView;
    auto* pLog = Control<QPlainTextEdit>(form, CPmxStepExecution::IDC_LOG);
    // This line has to vanish with PrepareRun. The lines of the run itself are appended after it.
    m_pExecution->AppendLog(u"old & <b>line</b>");
    // Clears the log and locks the controls below until the run ends. No runner is started here,
    // so the test appends the lines and sets the progress by hand.
    m_pExecution->PrepareRun();
    EXPECT_EQ(QString(), pLog->toPlainText());
    for (UINT nId : {CPmxStepExecution::IDC_SAVE, CPmxStepExecution::IDC_SESSION_NAME, CPmxStepExecution::IDC_AUTO_STORE, CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE,
                      CPmxStepExecution::IDC_HANDLE_SELECTED})
        EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("c%1").arg(nId))->isEnabled()) << nId;

    m_pExecution->AppendLog(u"first");
    // One accented letter and one character outside the 16-bit range, which takes two UTF-16
    // units; both must arrive whole.
    m_pExecution->AppendLog(u"second \u00e9\U0001F600");
    // The first number is the current operation's, the second the total's. Setting them between
    // two lines must not disturb the log.
    m_pExecution->SetProgress(40, 70);
    m_pExecution->AppendLog(u"third");
    // Each appended line brings its own line end, so the text closes with one as well.
    EXPECT_EQ(QStringLiteral("first\nsecond \u00e9\U0001F600\nthird\n"), pLog->toPlainText());
    EXPECT_EQ(40, Control<QProgressBar>(form, CPmxStepExecution::IDC_OPERATION)->value());
    EXPECT_EQ(70, Control<QProgressBar>(form, CPmxStepExecution::IDC_TOTAL)->value());
    EXPECT_TRUE(pLog->isReadOnly());
}

TEST_F(CPmxStepViewsTest, ARunOfManyLinesReachesTheFormWhileTheWindowKeepsServing)
{
    constexpr int kLines = 100000;
    m_pSettings->SetAutoStore(0);
    MakeExecution();
    // The lambda stands in for the conversion: the runner has the driver execute it, and its
    // messages and progress take the usual way to the step.
    CPmxConversionRunner runner(*m_pSettings, std::make_unique<CFakeOperationDriver>([](CFakeOperationDriver& driver) {
        for (int i = 0; i < kLines; ++i)
        {
            driver.Message(CString::FromUtf8("line " + std::to_string(i)));
            // Reports at each thousandth line: i = 999 gives a total of 1 and i = 99999 gives 100,
            // so the total climbs through the run while the operation stays at 50.
            if ((i + 1) % 1000 == 0)
                driver.Progress(50, (i + 1) / 1000);
        }
        driver.Progress(100, 100);
        return 0;
    }));
    // The timer fires just when the event loop gets a turn, so the count shows whether the window
    // was served during the run. It is declared before the timer, whose slot refers to it, and so
    // outlives it.
    int nTicks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&nTicks] { ++nTicks; });
    ticker.start(5);
    QWidget& form = *m_pExecutionView;
    auto* pLog = Control<QPlainTextEdit>(form, CPmxStepExecution::IDC_LOG);
    auto* pSave = Control<QPushButton>(form, CPmxStepExecution::IDC_SAVE);

    // PrepareRun has to come first: it disables Save, which the wait below watches, and its result
    // is what the runner reports to.
    runner.Start(m_pExecution->PrepareRun());
    // The end is shown once the Save button is back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runner.IsRunning() && pSave->isEnabled(); }, 120000));
    runner.Wait();

    EXPECT_LT(0, nTicks);
    // The line end after the last line opens one more, empty block: 100000 lines make 100001
    // blocks.
    ASSERT_EQ(kLines + 1, pLog->blockCount());
    const QTextDocument* pDocument = pLog->document();
    // Samples the start, the middle and the end. With the exact block count, a lost, doubled or
    // reordered stretch before one of these would shift its text.
    for (int i : {0, 1, kLines / 2, kLines - 1})
        EXPECT_EQ(QStringLiteral("line %1").arg(i), pDocument->findBlockByNumber(i).text()) << i;
    EXPECT_EQ(QString(), pDocument->lastBlock().text());
    EXPECT_EQ(100, Control<QProgressBar>(form, CPmxStepExecution::IDC_OPERATION)->value());
    EXPECT_EQ(100, Control<QProgressBar>(form, CPmxStepExecution::IDC_TOTAL)->value());
}
} // namespace
