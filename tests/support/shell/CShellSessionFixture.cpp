/*
 * Gives shell tests a settings environment of their own and a thread that collects a program's
 * status messages. The fixture redirects XDG_CONFIG_HOME for its lifetime, and SetUp writes a
 * settings file there that later settings objects load. The collector's thread alone fills
 * m_messages; it is read only after the thread is joined, so it needs no lock.
 */
#include "CShellSessionFixture.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "settings/CPmxSettings.h"
#include "CShellTestKind.h"
#include "CTestClassFactory.h"
#include "ipc/CUtf16Message.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"

CShellSessionFixture::CShellSessionFixture()
{
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    // Unset and empty are kept apart so that the destructor can restore either. The value is
    // copied because setenv may invalidate the pointer from getenv.
    m_bHadConfig = pszConfig != nullptr;
    m_strSavedConfig = m_bHadConfig ? pszConfig : "";
    ::setenv("XDG_CONFIG_HOME", ConfigFolder().ToUtf8().c_str(), 1);
}

CShellSessionFixture::~CShellSessionFixture()
{
    if (m_bHadConfig)
        ::setenv("XDG_CONFIG_HOME", m_strSavedConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

void CShellSessionFixture::SetUp()
{
    CShellTestKind::Register();
    CPmxSettings settings;
    settings.SetHomeFolder(HomeFolder());
    settings.SetDataFolder(HomeFolder());
    settings.SetSessionsFolder(SessionsFolder());
    settings.Load();
    settings.Save();
}

void CShellSessionFixture::TearDown()
{
    // Undoes the registration in SetUp, so the kind does not outlast the test.
    g_ClassFactory.UnregisterKind(DB_TEST_KIND);
}

void CShellSessionFixture::SaveSession(const CString& strName, const CString& strSourceDatabase,
                                       const CString& strScript) const
{
    CPmxSettings settings;
    settings.SetHomeFolder(HomeFolder());
    settings.SetDataFolder(HomeFolder());
    settings.Load();
    std::unique_ptr<CZxDatabaseConnectionInfo> pSource(g_ClassFactory.CreateDatabaseConnectionInfo(DB_TEST_KIND));
    pSource->SetDatabaseName(strSourceDatabase);
    std::unique_ptr<CZxDatabaseConnectionInfo> pDestination(g_ClassFactory.CreateDatabaseConnectionInfo(DB_TEST_KIND));
    pDestination->SetDatabaseName(strScript);
    // The settings take ownership of both connections; the local pointers are null from here on.
    settings.SetSourceConnection(std::move(pSource));
    settings.SetDestinationConnection(std::move(pDestination));
    settings.SetTargetStructure(std::unique_ptr<CZxDatabaseInfo>(g_ClassFactory.CreateDatabaseInfo(DB_TEST_KIND)));
    // A failed ASSERT leaves only this helper, not the calling test, which goes on unless it
    // checks for the failure.
    ASSERT_TRUE(settings.SaveSession(strName, FALSE));
}

CStatusCollector::CStatusCollector(const CString& strPath) : m_listener(CLocalSocket::Listen(strPath))
{
    // Started in the body, not the initializer list: the flags it reads are declared after
    // m_thread and would not exist yet.
    m_thread = std::thread([this] {
        CLocalSocket connection;
        // Short waits of 50 ms let the thread notice m_nQuit even when no program ever connects.
        // Only the first connection is served.
        while (!connection.IsValid() && m_nQuit.load() == 0)
            connection = m_listener.Accept(50);
        std::string strBytes;
        while (connection.IsValid() && m_nQuit.load() == 0)
        {
            const CLocalSocket::Result result = connection.Receive(strBytes, 50);
            if (result == CLocalSocket::Result::Closed)
                break;
            if (result == CLocalSocket::Result::Message)
                m_messages.push_back(strBytes);
        }
        m_nDone = 1;
    });
}

CStatusCollector::~CStatusCollector()
{
    m_nQuit = 1;
    // After Finish the thread is already joined, and joining it again would throw.
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<std::string> CStatusCollector::Finish(DWORD dwTimeoutMs)
{
    // The thread ends by itself once the program has closed its end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwTimeoutMs);
    while (m_nDone.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // On a timeout this makes the thread give up, and the messages received so far are returned.
    // Call Finish only once, as it joins the thread.
    m_nQuit = 1;
    m_thread.join();
    return m_messages;
}

std::vector<CString> CStatusCollector::Texts(const std::vector<std::string>& messages)
{
    std::vector<CString> texts;
    for (const std::string& strBytes : messages)
        texts.push_back(CUtf16Message::Decode(strBytes));
    return texts;
}
