#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ipc/CLocalSocket.h"
#include "CString.h"
#include "CTempFolder.h"

// A private settings file and program folder, the test kind served, and sessions of that kind
// saved by name: the source's database name steers its structure read, the destination's names
// the driver's script. The settings file's folder is set before a derived fixture's members are
// made, so settings held as members never read the user's own file.
class CShellSessionFixture : public ::testing::Test
{
protected:
    CShellSessionFixture();
    ~CShellSessionFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Saves a session DB_TEST_KIND -> DB_TEST_KIND under the name.
    void SaveSession(const CString& strName, const CString& strSourceDatabase, const CString& strScript) const;
    // What a program started from this fixture is told: the settings folder and home folder.
    CString HomeFolder() const { return m_folder.PathText("home") + u"/"; }
    CString SessionsFolder() const { return m_folder.PathText("sessions") + u"/"; }
    // Where the settings lie: HOME/.config of a program started with HOME set to "h".
    CString ConfigFolder() const { return m_folder.PathText("h/.config"); }

    CTempFolder m_folder;

private:
    bool m_bHadConfig = false;
    std::string m_strSavedConfig;
};

// Listens on a status socket and keeps every message the program sends, until it closes.
class CStatusCollector
{
public:
    explicit CStatusCollector(const CString& strPath);
    ~CStatusCollector();
    // Waits for the end of the connection (or the time) and returns the messages.
    std::vector<std::string> Finish(DWORD dwTimeoutMs = 20000);
    static std::vector<CString> Texts(const std::vector<std::string>& messages);

private:
    CLocalSocket m_listener;
    std::vector<std::string> m_messages;
    std::thread m_thread;
    std::atomic<int> m_nQuit{0};
    std::atomic<int> m_nDone{0};
};
