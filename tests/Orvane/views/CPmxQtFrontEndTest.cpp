#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "shell/CFakeOperationDriver.h"
#include "app/CPelmixApp.h"
#include "gui/window/CPelmixDlg.h"
#include "dialogs/CPelmixDlgView.h"
#include "dialogs/CWaitDlgView.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/dialogs/CPelmixExit.h"
#include "app/CPmxQtFrontEnd.h"
#include "settings/CPmxSettings.h"
#include "shell/CShellSessionFixture.h"
#include "CViewTestApp.h"

namespace
{
QAbstractButton* FindButton(QWidget* pWithin, UINT nId)
{
    return pWithin != nullptr ? pWithin->findChild<QAbstractButton*>(QStringLiteral("c%1").arg(nId)) : nullptr;
}

// Notes every wait dialog that shows, however briefly.
class CWaitShownFilter : public QObject
{
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Show && dynamic_cast<CWaitDlgView*>(pObject) != nullptr)
            ++m_nShown;
        return false;
    }

    int m_nShown = 0;
};

// The program's start-up with the Qt front end: the window opens, the user closes it and ticks
// "Do not ask again" in the exit confirmation, and the next start knows.
class CPmxQtFrontEndTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
    }
};

TEST_F(CPmxQtFrontEndTest, ClosingWithDoNotAskAgainTickedIsKept)
{
    bool bWindowSeen = false;
    bool bConfirmationSeen = false;
    QTimer::singleShot(0, [&] {
        auto* pWindow = qobject_cast<CPelmixDlgView*>(QApplication::activeModalWidget());
        bWindowSeen = pWindow != nullptr && pWindow->isVisible();
        if (pWindow == nullptr)
            return;
        // Runs inside the confirmation's own loop, once it shows.
        QTimer::singleShot(0, [&] {
            QWidget* pConfirmation = QApplication::activeModalWidget();
            QAbstractButton* pTick = FindButton(pConfirmation, CPelmixExit::IDC_DO_NOT_ASK_AGAIN);
            QAbstractButton* pYes = FindButton(pConfirmation, IDOK);
            bConfirmationSeen = pTick != nullptr && pYes != nullptr;
            if (!bConfirmationSeen)
                return;
            pTick->click();
            pYes->click();
        });
        pWindow->close();
    });

    CPelmixApp app(std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"good")));
    CPmxQtFrontEnd frontEnd;
    app.SetFrontEnd(&frontEnd);
    EXPECT_EQ(0, app.Run({}));

    EXPECT_TRUE(bWindowSeen);
    EXPECT_TRUE(bConfirmationSeen);
    CPmxSettings settings;
    settings.Load();
    EXPECT_EQ(0, settings.GetConfirmExit());
}

// The user closes the window once while a run goes on and answers Yes to stopping it: the run
// stops, the wait dialog shows until its end, and the window closes, with no other question.
TEST_F(CPmxQtFrontEndTest, ClosingDuringARunStopsItAndClosesOnceItHasEnded)
{
    // A run that goes on until it is stopped.
    CPelmixApp app(std::make_unique<CFakeOperationDriver>(CFakeOperationDriver::Named(u"slow")));
    CPmxQtFrontEnd frontEnd;
    app.SetFrontEnd(&frontEnd);
    std::vector<std::string> boxes;
    std::vector<std::string> others;
    CWaitShownFilter waits;
    QApplication::instance()->installEventFilter(&waits);
    bool bRunning = false;
    bool bOpenAfterOneClose = false;
    // The user at whatever shows over the window: Yes in a box, nothing in the wait dialog.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal))
        {
            boxes.push_back(pBox->text().toStdString());
            if (QAbstractButton* pYes = pBox->button(QMessageBox::Yes))
                pYes->click();
            else
                pBox->reject();
        }
        else if (pModal != nullptr && qobject_cast<CPelmixDlgView*>(pModal) == nullptr &&
                 dynamic_cast<CWaitDlgView*>(pModal) == nullptr)
        {
            others.push_back(pModal->metaObject()->className());
            pModal->close();
        }
    });
    QTimer::singleShot(0, [&] {
        auto* pWindow = qobject_cast<CPelmixDlgView*>(QApplication::activeModalWidget());
        if (pWindow == nullptr)
            return;
        user.start(20);
        app.GetSettings().SetAutoStore(0);
        CPmxWizard& wizard = dynamic_cast<CPelmixDlg&>(pWindow->GetLogic()).GetWizard();
        wizard.SetActiveStep(wizard.FindStepIndex([](const CPmxWizardStep& step) { return step.RunsConversion() != FALSE; }),
                             FALSE);
        wizard.OnCommand(CPmxWizard::IDC_NEXT);
        bRunning = QTest::qWaitFor([&] { return app.GetRunner().IsRunning() != FALSE; }, 10000);
        // The empty session's steps said on the way what they lack; the close starts here.
        boxes.clear();
        QPointer<CPelmixDlgView> pOpen(pWindow);
        pWindow->close();
        bOpenAfterOneClose = pOpen != nullptr && pOpen->isVisible();
        // A window left open is closed for good, so that the test ends and says so.
        if (bOpenAfterOneClose)
        {
            EXPECT_TRUE(QTest::qWaitFor([&] { return app.GetRunner().IsRunning() == FALSE; }, 10000));
            app.GetSettings().SetConfirmExit(0);
            pWindow->close();
        }
    });

    EXPECT_EQ(0, app.Run({}));
    QApplication::instance()->removeEventFilter(&waits);

    EXPECT_TRUE(bRunning);
    EXPECT_FALSE(bOpenAfterOneClose);
    EXPECT_FALSE(app.GetRunner().IsRunning());
    EXPECT_EQ(3, app.GetRunner().GetResult());
    EXPECT_EQ(1, waits.m_nShown);
    EXPECT_EQ(std::vector<std::string>{"A conversion is running.\nDo you want to stop it?"}, boxes);
    EXPECT_TRUE(others.empty()) << testing::PrintToString(others);
}
} // namespace
