#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <memory>

#include "shell/CFakeOperationDriver.h"
#include "app/CPelmixApp.h"
#include "dialogs/CPelmixDlgView.h"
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
} // namespace
