/*
 * Drives the product's about box through a recording view, and the help service behind its F1 key.
 * Each fixture test writes three deployment keys to a settings file and builds the box from them;
 * the view then collects the addresses that are opened, while a scripted message box collects the
 * warnings. The tests read control texts and visibility, open links, or press F1 with and without
 * the help page on disk. The plain tests call the static text helpers directly.
 */
#include <gtest/gtest.h>

#include "gui/CFakeDialogView.h"
#include "gui/CFakeXdgOpen.h"
#include "gui/dialogs/CPelmixAbout.h"
#include "gui/services/CPmxHelp.h"
#include "gui/CScriptedMessageBox.h"
#include "settings/CSettingsStore.h"
#include "CTempFolder.h"
#include "OrvaneMessages.h"

namespace
{
struct CKeys
{
    const char16_t* pszHome;
    const char16_t* pszProduct;
    const char16_t* pszSupport;
};

constexpr CKeys kAllKeys{u"https://example.org/", u"https://example.org/morvale", u"support@example.org"};

// The about box over a recording view, with the deployment keys given and a help folder of
// its own.
class CPelmixAboutTest : public ::testing::Test
{
protected:
    void Open(const CKeys& keys)
    {
        CSettingsStore store(m_folder.PathText("settings.conf"));
        // Open can run several times in one test on the same settings file. Writing the three keys
        // each time, empty ones too, keeps an earlier case's address from showing up in the next.
        store.WriteProfileString(u"Deployment", u"HomePage", keys.pszHome);
        store.WriteProfileString(u"Deployment", u"ProductPage", keys.pszProduct);
        store.WriteProfileString(u"Deployment", u"SupportMail", keys.pszSupport);
        std::filesystem::create_directories(m_folder.Path("help"));
        // The view is built over the dialog, so the old view goes before the dialog under it is
        // replaced.
        m_pView.reset();
        m_pAbout = std::make_unique<CPelmixAbout>(nullptr, CPmxDeployment(store), m_folder.PathText("help/"));
        m_pView = std::make_unique<CFakeDialogView>(*m_pAbout);
        m_pAbout->OnInitDialog();
    }

    // The name follows the rule of GetPagePath, under which context 0x20022 gives 20022.html.
    CString HelpPage() const { return m_folder.PathText("help/20022.html"); }
    void WriteHelpPage() const { m_folder.WriteBytes("help/20022.html", "<html></html>"); }

    CScriptedMessageBox m_boxes;
    CTempFolder m_folder;
    std::unique_ptr<CPelmixAbout> m_pAbout;
    std::unique_ptr<CFakeDialogView> m_pView;
};
} // namespace

TEST(CPelmixAboutNameTest, TheProductNameLosesItsMarkerAndDoublesItsAmpersands)
{
    // The x86 or x64 marker goes together with one of its spaces. An ampersand is doubled because
    // a static control takes a single one as the mark of a shortcut letter.
    EXPECT_EQ(CString(u"Morvale for MSSQL && DB2"), CPelmixAbout::GetProductName(u"Morvale x86 for MSSQL & DB2"));
    EXPECT_EQ(CString(u"Morvale for MSSQL && DB2"), CPelmixAbout::GetProductName(u"Morvale x64 for MSSQL & DB2"));
    EXPECT_EQ(CString(u"A && B && C"), CPelmixAbout::GetProductName(u"A & B & C"));
}

TEST_F(CPelmixAboutTest, ShowsTheNameVersionAndTitle)
{
    Open(kAllKeys);
    EXPECT_EQ(CString(u"Morvale x86 for MSSQL & DB2 2.1.5"), m_pAbout->GetTitle());
    EXPECT_EQ(CString(u"Morvale for MSSQL && DB2"), m_pAbout->GetDlgItemText(CPelmixAbout::IDC_PRODUCT_NAME));
    EXPECT_EQ(CString(u"2.1.5"), m_pAbout->GetDlgItemText(CPelmixAbout::IDC_VERSION));
    EXPECT_EQ(CString(u"TAHOMA"), m_pAbout->GetProductNameStatic().GetFaceName());
    EXPECT_EQ(CString(u"TAHOMA"), m_pAbout->GetLegalNoticeStatic().GetFaceName());
    EXPECT_FALSE(m_pAbout->IsControlVisible(CPelmixAbout::IDC_SKIN));
}

TEST_F(CPelmixAboutTest, TheLinksAndTheButtonOpenTheInstallationsAddresses)
{
    Open(kAllKeys);
    EXPECT_EQ(CString(u"support@example.org"), m_pAbout->GetDlgItemText(CPelmixAbout::IDC_SUPPORT));
    m_pAbout->GetSupportLink().Open();
    m_pAbout->GetProductPageLink().Open();
    m_pAbout->OnCommand(CPelmixAbout::IDC_HOME_PAGE);
    // The addresses come in the order of the three calls above. The support address gains its
    // mailto: scheme here, while the control shows it bare.
    EXPECT_EQ((std::vector<CString>{u"mailto:support@example.org", u"https://example.org/morvale", u"https://example.org/"}),
              m_pView->m_addresses);
    EXPECT_TRUE(m_pAbout->GetHomePageButton().HasBitmaps());
}

TEST_F(CPelmixAboutTest, EachAddressLeftOutHidesItsControls)
{
    using A = CPelmixAbout;
    // Each row lists the hidden ids in the order of the controls array below, since the vectors
    // are compared element by element. The skin control is in each row because it is hidden
    // whatever the keys say.
    const struct
    {
        CKeys keys;
        std::vector<UINT> hidden;
    } cases[] = {
        {kAllKeys, {A::IDC_SKIN}},
        {{u"", kAllKeys.pszProduct, kAllKeys.pszSupport}, {A::IDC_SKIN, A::IDC_HOME_PAGE}},
        {{kAllKeys.pszHome, u"", kAllKeys.pszSupport}, {A::IDC_PRODUCT_PAGE_CAPTION, A::IDC_PRODUCT_PAGE, A::IDC_SKIN}},
        {{kAllKeys.pszHome, kAllKeys.pszProduct, u""}, {A::IDC_SUPPORT_CAPTION, A::IDC_SUPPORT, A::IDC_SKIN}},
        {{u"", u"", u""},
         {A::IDC_SUPPORT_CAPTION, A::IDC_PRODUCT_PAGE_CAPTION, A::IDC_PRODUCT_PAGE, A::IDC_SUPPORT, A::IDC_SKIN,
          A::IDC_HOME_PAGE}},
    };
    const UINT controls[] = {A::IDC_PRODUCT_NAME, A::IDC_VERSION, A::IDC_SUPPORT_CAPTION, A::IDC_PRODUCT_PAGE_CAPTION,
                             A::IDC_PRODUCT_PAGE, A::IDC_SUPPORT, A::IDC_SKIN, A::IDC_HOME_PAGE, A::IDC_LEGAL_NOTICE};
    for (const auto& test : cases)
    {
        Open(test.keys);
        std::vector<UINT> hidden;
        for (const UINT nId : controls)
        {
            if (!m_pAbout->IsControlVisible(nId))
                hidden.push_back(nId);
        }
        EXPECT_EQ(test.hidden, hidden) << "home \"" << CString(test.keys.pszHome).ToUtf8() << "\" product \""
                                       << CString(test.keys.pszProduct).ToUtf8() << "\" support \""
                                       << CString(test.keys.pszSupport).ToUtf8() << "\"";
    }
}

TEST_F(CPelmixAboutTest, F1OpensTheAboutHelpPage)
{
    Open(kAllKeys);
    WriteHelpPage();
    EXPECT_TRUE(m_pAbout->PreTranslateKey(CPmxDialog::VK_F1));
    EXPECT_EQ(std::vector<CString>{HelpPage()}, m_pView->m_addresses);
    EXPECT_EQ(0u, m_boxes.GetCount());
    // A key the box does not handle comes back as false, so a caller can tell it from F1.
    EXPECT_FALSE(m_pAbout->PreTranslateKey(CPmxDialog::VK_SPACE));
}

TEST_F(CPelmixAboutTest, F1NamesAMissingHelpPage)
{
    Open(kAllKeys);
    // The key counts as handled even when the page is missing; a warning takes the place of the
    // opened address.
    EXPECT_TRUE(m_pAbout->PreTranslateKey(CPmxDialog::VK_F1));
    EXPECT_TRUE(m_pView->m_addresses.empty());
    const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(u"The help page \"" + HelpPage() + u"\" does not exist.", boxes[0].strText);
    EXPECT_EQ(MB_OK | MB_ICONEXCLAMATION, boxes[0].nType);
}

// Without a desktop the page still reaches the user: the box says why it did not open, by what
// the opener did, and gives the page's path to open by hand.
TEST_F(CPelmixAboutTest, F1SaysWhyAHelpPageDidNotOpenAndWhereItIs)
{
    const struct
    {
        const char* pszCase;
        int nExitCode;
        // False when the opener cannot start, so no opened page is expected from it.
        bool bOpenerRuns;
        const char16_t* pszCause;
    } cases[] = {
        {"no xdg-open on PATH", CFakeXdgOpen::kMissing, false,
         u"the program xdg-open, which opens pages in the desktop's browser, is not on PATH or cannot be started "
         u"(it comes with the package xdg-utils)."},
        {"no browser on the desktop", 3, true, u"xdg-open found no program for web pages on this desktop (exit code 3)."},
        {"the browser failed", 4, true, u"the browser that xdg-open started failed (exit code 4)."},
        {"another code", 9, true, u"xdg-open ended with exit code 9."},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        Open(kAllKeys);
        WriteHelpPage();
        // Boxes add up over the loop, so each pass compares with the count it started from: one
        // more box, and that one is the last.
        const size_t nBefore = m_boxes.GetCount();
        CFakeXdgOpen opener(test.nExitCode);
        // Set after Open, which makes a new view and would drop the flag with the old one.
        m_pView->m_bRealOpener = true;
        m_pAbout->PreTranslateKey(CPmxDialog::VK_F1);
        // The message names the exit code, so the opener must have ended before the boxes are
        // read.
        m_pView->FinishOpeners();
        EXPECT_EQ(test.bOpenerRuns ? std::vector<std::string>{HelpPage().ToUtf8()} : std::vector<std::string>{},
                  opener.GetOpened());
        const std::vector<CScriptedMessageBox::CBox> shown = m_boxes.GetBoxes();
        ASSERT_EQ(nBefore + 1, shown.size());
        EXPECT_EQ(u"The help page could not be opened: " + CString(test.pszCause) +
                      u"\n\nOpen it in a web browser by hand:\n" + HelpPage(),
                  shown.back().strText);
        EXPECT_EQ(MB_OK | MB_ICONEXCLAMATION, shown.back().nType);
    }
}

TEST(CPmxHelpTest, ASignalThatEndedTheOpenerIsNamed)
{
    // The code is built the way a shell reports a signal: 128 + 15 = 143 is told as signal 15, not
    // as exit code 143.
    EXPECT_EQ(CString(u"The help page could not be opened: xdg-open was ended by signal 15.\n\n"
                      u"Open it in a web browser by hand:\n/opt/orvane/help/20001.html"),
              CPmxHelp::GetOpenFailureText(u"/opt/orvane/help/20001.html", 128 + 15));
}

TEST(CPmxHelpTest, ThePageIsTheContextInUpperCaseHex)
{
    EXPECT_EQ(CString(u"/opt/orvane/help/20001.html"), CPmxHelp::GetPagePath(u"/opt/orvane/help/", 0x20001));
    // The folder comes without its closing slash here and one is added; the last digit of 0x2002A
    // is written as a capital A.
    EXPECT_EQ(CString(u"/opt/orvane/help/2002A.html"), CPmxHelp::GetPagePath(u"/opt/orvane/help", 0x2002A));
}
