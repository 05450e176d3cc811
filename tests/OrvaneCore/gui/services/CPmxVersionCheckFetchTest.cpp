#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "gui/CQuietSchedulerPorts.h"
#include "CEnvGuard.h"
#include "gui/CFakeDialogView.h"
#include "gui/CIdleRunner.h"
#include "gui/CLoopbackHttpServer.h"
#include "gui/window/CPelmixDlg.h"
#include "gui/services/CPmxDeployment.h"
#include "gui/base/CPmxDialog.h"
#include "gui/services/CPmxPageFetcher.h"
#include "settings/CPmxSettings.h"
#include "gui/services/CPmxVersionCheck.h"
#include "gui/services/CPmxVersionCheckThread.h"
#include "gui/dialogs/CPmxVersionNews.h"
#include "settings/CSettingsStore.h"
#include "shell/CShellSessionFixture.h"
#include "CTempFolder.h"
#include "OrvaneMessages.h"

namespace
{
using namespace std::chrono_literals;

// A reply naming a newer version: shown to the user when it arrives whole.
const std::string kNewerPage = "<versions><header><title>Products</title></header><product><name>Orvane</name>"
                               "<latestversion>2.2.0</latestversion><li>Faster copies</li></product></versions>";

// What the GUI thread saw of one check: the answer, and how often it ran while waiting.
struct CAnswer
{
    bool bAnswered = false;
    CString strLatest;
    CString strNews;
    int nTicks = 0;
};

// Starts a check and keeps serving the GUI thread's queue, as the window's loop does, until the
// answer comes (or a minute has passed).
CAnswer RunCheck(const std::string& strAddress, long nTimeoutMs = CPmxPageFetcher::kTimeoutMs)
{
    CPmxDialog window;
    CFakeDialogView view(window);
    CPmxVersionCheckThread thread(nTimeoutMs);
    CAnswer answer;
    thread.Start(CString::FromUtf8(strAddress), view, [&](const CPmxVersionCheck& check) {
        answer.bAnswered = true;
        answer.strLatest = check.IsNewer() ? check.GetLatestVersion() : CString();
        answer.strNews = check.GetNews();
    });
    const auto end = std::chrono::steady_clock::now() + 1min;
    while (!answer.bAnswered && std::chrono::steady_clock::now() < end)
    {
        ++answer.nTicks;
        std::this_thread::sleep_for(5ms);
        view.RunPosted();
    }
    return answer;
}

std::string Redirect(const std::string& strLocation)
{
    return CLoopbackHttpServer::Reply(302, "", "Location: " + strLocation + "\r\n");
}

// Every test talks to its own server on the loopback, never through a proxy of the machine's.
class CPmxVersionCheckFetchTest : public ::testing::Test
{
protected:
    CEnvGuard m_noProxy{"no_proxy", "127.0.0.1"};
    CEnvGuard m_httpProxy{"http_proxy", ""};
    CTempFolder m_folder;
};

TEST_F(CPmxVersionCheckFetchTest, ANormalReplyNamesTheNewerVersionAndItsNews)
{
    CLoopbackHttpServer server([](const std::string&) { return CLoopbackHttpServer::Reply(200, kNewerPage); });
    const CAnswer answer = RunCheck(server.GetAddress("/version.xml"));
    ASSERT_TRUE(answer.bAnswered);
    EXPECT_EQ(u"2.2.0", answer.strLatest);
    EXPECT_EQ(u" - Faster copies\r\n", answer.strNews);
    ASSERT_EQ(1u, server.GetRequests().size());
    EXPECT_EQ(0u, server.GetRequests()[0].rfind("GET /version.xml HTTP/1.1\r\n", 0));
}

struct CRefusedCase
{
    const char* pszName;
    // The server's answer to /version.xml; the folder holds "newer.xml" with the newer page.
    std::function<std::string(const CTempFolder& folder)> fnReply;
};

std::ostream& operator<<(std::ostream& out, const CRefusedCase& c)
{
    return out << c.pszName;
}

class CPmxVersionCheckRefusedTest : public CPmxVersionCheckFetchTest,
                                    public ::testing::WithParamInterface<CRefusedCase>
{
};

// Each reply would name the newer version if it were read: the check shows nothing instead.
TEST_P(CPmxVersionCheckRefusedTest, ShowsNothing)
{
    m_folder.WriteBytes("newer.xml", kNewerPage);
    const std::string strReply = GetParam().fnReply(m_folder);
    CLoopbackHttpServer server([&](const std::string&) { return strReply; });
    const CAnswer answer = RunCheck(server.GetAddress("/version.xml"));
    ASSERT_TRUE(answer.bAnswered);
    EXPECT_TRUE(answer.strLatest.IsEmpty());
    EXPECT_TRUE(answer.strNews.IsEmpty());
    EXPECT_EQ(1u, server.GetRequests().size());
}

// Over the limit by a comment, so that only the size refuses it.
std::string LargePage()
{
    return kNewerPage + "<!--" + std::string(5 * 1024 * 1024, 'x') + "-->";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CPmxVersionCheckRefusedTest,
    ::testing::Values(
        CRefusedCase{"NotFound", [](const CTempFolder&) { return CLoopbackHttpServer::Reply(404, kNewerPage); }},
        CRefusedCase{"ServerError", [](const CTempFolder&) { return CLoopbackHttpServer::Reply(500, kNewerPage); }},
        CRefusedCase{"FiveMegabytesAnnounced",
                     [](const CTempFolder&) { return CLoopbackHttpServer::Reply(200, LargePage()); }},
        CRefusedCase{"FiveMegabytesUnannounced",
                     [](const CTempFolder&) { return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + LargePage(); }},
        CRefusedCase{"RedirectToAFile",
                     [](const CTempFolder& folder) { return Redirect("file://" + folder.Path("newer.xml").string()); }},
        CRefusedCase{"NotHttp", [](const CTempFolder&) { return std::string("SSH-2.0-OpenSSH_9.2\r\n"); }}));

// Each hop redirects to the next lower one; hop 0 gives the page.
std::string Hop(const CLoopbackHttpServer& server, const std::string& strRequest)
{
    const size_t nAt = strRequest.find("/hop/");
    const int nHop = std::stoi(strRequest.substr(nAt + 5));
    if (nHop == 0)
        return CLoopbackHttpServer::Reply(200, kNewerPage);
    return Redirect(server.GetAddress("/hop/" + std::to_string(nHop - 1)));
}

TEST_F(CPmxVersionCheckFetchTest, FollowsFiveRedirectsButNotSix)
{
    std::unique_ptr<CLoopbackHttpServer> pServer;
    pServer = std::make_unique<CLoopbackHttpServer>([&](const std::string& strRequest) { return Hop(*pServer, strRequest); });
    EXPECT_EQ(u"2.2.0", RunCheck(pServer->GetAddress("/hop/5")).strLatest);
    EXPECT_EQ(6u, pServer->GetRequests().size());
    const CAnswer answer = RunCheck(pServer->GetAddress("/hop/6"));
    EXPECT_TRUE(answer.bAnswered);
    EXPECT_TRUE(answer.strLatest.IsEmpty());
}

TEST_F(CPmxVersionCheckFetchTest, AskedThroughTheProxyTheEnvironmentNames)
{
    CLoopbackHttpServer proxy([](const std::string&) { return CLoopbackHttpServer::Reply(200, kNewerPage); });
    const CEnvGuard viaProxy("http_proxy", proxy.GetAddress(""));
    const CAnswer answer = RunCheck("http://versions.orvane.invalid/check.xml");
    EXPECT_EQ(u"2.2.0", answer.strLatest);
    ASSERT_EQ(1u, proxy.GetRequests().size());
    EXPECT_EQ(0u, proxy.GetRequests()[0].rfind("GET http://versions.orvane.invalid/check.xml HTTP/1.1\r\n", 0));
}

TEST_F(CPmxVersionCheckFetchTest, AServerThatNeverAnswersIsGivenUpAfterTheTimeOutWhileTheGuiThreadRuns)
{
    CLoopbackHttpServer server([](const std::string&) { return std::nullopt; });
    const CAnswer answer = RunCheck(server.GetAddress("/version.xml"), 1000);
    ASSERT_TRUE(answer.bAnswered);
    EXPECT_TRUE(answer.strLatest.IsEmpty());
    EXPECT_EQ(1u, server.GetRequests().size());
    // The GUI thread served its queue all along (every 5 ms over a second).
    EXPECT_GT(answer.nTicks, 50);
}

TEST_F(CPmxVersionCheckFetchTest, StoppingEndsACheckUnderWayAtOnceWithoutAnAnswer)
{
    CLoopbackHttpServer server([](const std::string&) { return std::nullopt; });
    CPmxDialog window;
    CFakeDialogView view(window);
    CPmxVersionCheckThread thread;
    bool bAnswered = false;
    thread.Start(CString::FromUtf8(server.GetAddress("/version.xml")), view,
                 [&](const CPmxVersionCheck&) { bAnswered = true; });
    ASSERT_TRUE(server.WaitForRequests(1));
    const auto start = std::chrono::steady_clock::now();
    thread.Stop();
    // Long before the ten seconds of the time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    view.RunPosted();
    EXPECT_FALSE(bAnswered);
}

// The main window as the program opens it, its deployment naming a version-check page or not,
// and every request going to the test's server as a proxy, so that any request is seen.
class CPelmixDlgVersionTest : public CShellSessionFixture
{
protected:
    void Open(const CString& strCheckPage, const CString& strProductPage)
    {
        CSettingsStore store(m_folder.PathText("deployment.conf"));
        if (!strCheckPage.IsEmpty())
            store.WriteProfileString(u"Deployment", u"VersionCheckPage", strCheckPage);
        if (!strProductPage.IsEmpty())
            store.WriteProfileString(u"Deployment", u"ProductPage", strProductPage);
        m_deployment = CPmxDeployment(store);
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pDialog = std::make_unique<CPelmixDlg>(*m_pSettings, m_runner, m_deployment, m_schedulerPorts);
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        m_pView->m_fnModal = [](CPmxDialog& dialog) {
            dialog.OnOK();
            return IDOK;
        };
        m_pDialog->OnInitDialog();
        m_pView->RunPosted();
    }
    void TearDown() override
    {
        // Closed as the user closes it, which ends a check still under way.
        if (m_pDialog)
            m_pDialog->OnClose();
        m_pView.reset();
        m_pDialog.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }
    // Serves the window's queue until the news window is there (or a minute has passed).
    CPmxVersionNews* WaitForNews()
    {
        const auto end = std::chrono::steady_clock::now() + 1min;
        while (m_pDialog->GetVersionNews() == nullptr && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(5ms);
            m_pView->RunPosted();
        }
        return m_pDialog->GetVersionNews();
    }

    CEnvGuard m_noProxy{"no_proxy", ""};
    std::optional<std::string> m_reply = CLoopbackHttpServer::Reply(200, kNewerPage);
    CLoopbackHttpServer m_proxy{[this](const std::string&) { return m_reply; }};
    CEnvGuard m_httpProxy{"http_proxy", m_proxy.GetAddress("")};
    CPmxDeployment m_deployment;
    CQuietSchedulerPorts m_schedulerPorts;
    CIdleRunner m_runner;
    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CPelmixDlg> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
};

TEST_F(CPelmixDlgVersionTest, WithoutAVersionCheckPageNoRequestIsMade)
{
    Open(u"", u"https://example.org/orvane");
    m_pDialog->OnClose();
    EXPECT_TRUE(m_proxy.GetRequests().empty());
    EXPECT_EQ(nullptr, m_pDialog->GetVersionNews());
}

TEST_F(CPelmixDlgVersionTest, ANewerVersionOpensTheNewsWindowOverTheMainOne)
{
    Open(u"http://versions.orvane.invalid/check.xml", u"https://example.org/orvane");
    CPmxVersionNews* pNews = WaitForNews();
    ASSERT_NE(nullptr, pNews);
    EXPECT_EQ(1u, m_proxy.GetRequests().size());
    EXPECT_EQ(m_pDialog.get(), pNews->GetParent());
    // Made by the main window's view, beside the wizard.
    ASSERT_FALSE(m_pView->m_children.empty());
    EXPECT_EQ(pNews, m_pView->m_children.back());
    EXPECT_EQ(OrvaneMessages::GetCaption(), pNews->GetTitle());
    EXPECT_EQ(u"2.2.0", pNews->GetDlgItemText(CPmxVersionNews::IDC_LATEST_VERSION));
    EXPECT_EQ(u"2.1.5", pNews->GetDlgItemText(CPmxVersionNews::IDC_CURRENT_VERSION));
    EXPECT_EQ(u" - Faster copies\n", pNews->GetDlgItemText(CPmxVersionNews::IDC_NEWS));
    EXPECT_EQ(u"Read more...", pNews->GetDlgItemText(CPmxVersionNews::IDC_READ_MORE));
    EXPECT_TRUE(pNews->IsControlVisible(CPmxVersionNews::IDC_READ_MORE));
    // Nothing in the window takes the focus from what the user is doing.
    EXPECT_TRUE(m_pView->m_focus.empty());
}

TEST_F(CPelmixDlgVersionTest, WithoutAProductPageTheLinkIsHidden)
{
    Open(u"http://versions.orvane.invalid/check.xml", u"");
    CPmxVersionNews* pNews = WaitForNews();
    ASSERT_NE(nullptr, pNews);
    EXPECT_FALSE(pNews->IsControlVisible(CPmxVersionNews::IDC_READ_MORE));
}

TEST_F(CPelmixDlgVersionTest, ClosingTheProgramEndsACheckThatWaitsAtOnce)
{
    m_reply = std::nullopt;
    Open(u"http://versions.orvane.invalid/check.xml", u"");
    ASSERT_TRUE(m_proxy.WaitForRequests(1));
    const auto start = std::chrono::steady_clock::now();
    m_pDialog->OnClose();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    ASSERT_EQ(1u, m_pView->m_endResults.size());
    m_pView->RunPosted();
    EXPECT_EQ(nullptr, m_pDialog->GetVersionNews());
}
} // namespace
