#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <optional>
#include <string>

#include "CEnvGuard.h"
#include "gui/CLoopbackHttpServer.h"
#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "gui/services/CPmxVersionCheck.h"
#include "gui/services/CPmxVersionCheckThread.h"
#include "CViewTestApp.h"

namespace
{
// The check against a server that never answers, on Qt's own event loop: the window's timer
// keeps firing while the check waits, and the answer arrives as a queued call once the check
// gives up.
TEST(CPmxVersionCheckThreadViewTest, TheWindowsTimerKeepsFiringWhileTheCheckWaits)
{
    CViewTestApp::Ensure();
    const CEnvGuard noProxy("no_proxy", "127.0.0.1");
    CLoopbackHttpServer server([](const std::string&) { return std::nullopt; });
    CPmxDialog window;
    CPmxDialogView view(window, nullptr);
    view.Initialize();

    int nTicks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++nTicks; });
    timer.start(10);
    QEventLoop loop;
    bool bAnswered = false;
    bool bNewer = true;
    CPmxVersionCheckThread check(1000);
    check.Start(CString::FromUtf8(server.GetAddress("/version.xml")), view, [&](const CPmxVersionCheck& result) {
        bAnswered = true;
        bNewer = result.IsNewer();
        loop.quit();
    });
    // A minute at most, should the answer never come.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_TRUE(bAnswered);
    EXPECT_FALSE(bNewer);
    EXPECT_EQ(1u, server.GetRequests().size());
    // Ten-millisecond ticks over the second of the time-out.
    EXPECT_GT(nTicks, 20);
}
} // namespace
