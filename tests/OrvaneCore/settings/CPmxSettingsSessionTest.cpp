#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "CExpectedScript.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDumpDatabaseConnectionInfo.h"
#include "settings/CPmxSettings.h"
#include "shell/CShellSessionFixture.h"

namespace
{
// The working session's name and script settings as the settings save and load them, over the
// private settings file and sessions folder of the shell fixture.
class CPmxSettingsSessionTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->Load();
    }
    CZxDumpDatabaseConnectionInfo& Script() const
    {
        return dynamic_cast<CZxDumpDatabaseConnectionInfo&>(*m_pSettings->GetDestinationConnection());
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
};

// A session stored with CR LF after each statement, as sessions made on Windows are, keeps its
// line feed when loaded and when saved again: only a new session takes this system's LF.
TEST_F(CPmxSettingsSessionTest, AStoredSessionKeepsTheLineFeedItHolds)
{
    std::filesystem::copy_file(CExpectedScript("sessions/stored-crlf.sav").GetPath(),
                               m_folder.Path("sessions/stored-crlf.sav"));
    m_pSettings->GetSessionNames();
    m_pSettings->LoadSession(u"stored-crlf");
    EXPECT_EQ(Script().GetDBType(), DB_DB2_DUMP);
    EXPECT_EQ(Script().GetLineFeedChars(), CString(u"\r\n"));

    ASSERT_TRUE(m_pSettings->SaveSession(CString(), FALSE));
    m_pSettings->LoadSession(u"stored-crlf");
    EXPECT_EQ(Script().GetLineFeedChars(), CString(u"\r\n"));
}

// The working session takes its name as saved and as found: without blanks at either end.
TEST_F(CPmxSettingsSessionTest, TheSessionsNameIsTrimmedWhenSavedAndWhenLoaded)
{
    SaveSession(u" nightly copy ", u"SRC", u"good");
    EXPECT_EQ(m_pSettings->GetSessionNames()->GetHead(), CString(u"nightly copy"));
    for (const char16_t* pszLookedUp : {u"nightly copy", u"nightly copy ", u"\tnightly copy"})
    {
        SCOPED_TRACE(CString(pszLookedUp).ToUtf8());
        m_pSettings->LoadSession(pszLookedUp);
        EXPECT_EQ(m_pSettings->GetSessionName(), CString(u"nightly copy"));
        EXPECT_EQ(m_pSettings->GetLastSessionName(), CString(u"nightly copy"));
    }
    ASSERT_TRUE(m_pSettings->SaveSession(u"other ", FALSE));
    EXPECT_EQ(m_pSettings->GetSessionName(), CString(u"other"));
    EXPECT_EQ(m_pSettings->GetLastSessionName(), CString(u"other"));
}
} // namespace
