/*
 * Drives a hyperlink control inside a dialog through mouse, key and direct calls, and checks its
 * colour, its address and what it opens. An opened address goes to the dialog's fake view, which
 * records it or, with m_bRealOpener set, hands it to a scripted opener. In that second mode
 * FinishOpeners must run before the outcome is checked: success marks the link visited, failure
 * shows a message box and leaves the visited state alone. The fixture holds the dialog, view and
 * link that these tests share.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "gui/CFakeDialogView.h"
#include "gui/CFakeXdgOpen.h"
#include "gui/base/CPmxDialog.h"
#include "gui/controls/CPmxHyperLink.h"
#include "gui/CScriptedMessageBox.h"
#include "settings/CSettingsStore.h"
#include "CTempFolder.h"
#include "OrvaneMessages.h"

namespace
{
constexpr UINT kLinkId = 2563;

// Goes through a settings store in the temporary folder, so the product page reaches the
// deployment the way a configured value would, under the section Deployment and the key
// ProductPage.
CPmxDeployment DeploymentWithProductPage(const CTempFolder& folder, const CString& strPage)
{
    CSettingsStore store(folder.PathText("settings.conf"));
    store.WriteProfileString(u"Deployment", u"ProductPage", strPage);
    return CPmxDeployment(store);
}

// A dialog with one link in it, shown by a recording view.
class CPmxHyperLinkTest : public ::testing::Test
{
protected:
    CPmxHyperLinkTest()
    {
        // The members are already built when this body runs, so the link exists before its control
        // has this text. The tests that expect the text as the address therefore also need the
        // link to pick it up after construction.
        m_dialog.SetDlgItemText(kLinkId, u"https://example.org/orvane");
        m_link.SetRedraw([this] { ++m_nRedraws; });
    }

    // The link as the user left it after opening it once through an opener that succeeds.
    void Visit()
    {
        // The opener lives only for this call, and the flag is put back below so that later opens
        // are merely recorded. A failed ASSERT at the end leaves Visit alone, not the test that
        // called it.
        CFakeXdgOpen opener(0);
        m_view.m_bRealOpener = true;
        m_link.Open();
        m_view.FinishOpeners();
        m_view.m_bRealOpener = false;
        ASSERT_TRUE(m_link.IsVisited());
    }

    // Members are built in this order and destroyed in reverse. The view needs the dialog, and the
    // link needs both the dialog and the deployment, so the link has to come after them.
    CScriptedMessageBox m_boxes;
    CPmxDialog m_dialog{100, nullptr};
    CFakeDialogView m_view{m_dialog};
    CPmxDeployment m_deployment;
    CPmxHyperLink m_link{m_dialog, kLinkId, m_deployment};
    int m_nRedraws = 0;
};

struct CColorCase
{
    DWORD nOptions;
    bool bHover;
    bool bPressed;
    bool bVisited;
    COLORREF crExpected;
};

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as the
// struct. A failing case then reads like "options 0x57 pressed visited".
void PrintTo(const CColorCase& test, std::ostream* pOut)
{
    *pOut << "options 0x" << std::hex << test.nOptions << (test.bHover ? " hover" : "") << (test.bPressed ? " pressed" : "")
          << (test.bVisited ? " visited" : "");
}

class CPmxHyperLinkColorTest : public CPmxHyperLinkTest, public ::testing::WithParamInterface<CColorCase>
{
};

// Blue is expected both for an untouched link and for a pressed one, so only a visited link,
// otherwise purple, can show that the pressed colour was used.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kPurple = RGB(128, 0, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
} // namespace

TEST_P(CPmxHyperLinkColorTest, TheColourFollowsTheStateAndTheOptions)
{
    const CColorCase& test = GetParam();
    m_link.SetOptions(test.nOptions);
    // Visiting comes before hover and press, so the open it performs can't disturb the mouse state
    // being tested.
    if (test.bVisited)
        Visit();
    if (test.bHover)
        m_link.OnMouseEnter();
    if (test.bPressed)
        m_link.OnMousePress();
    EXPECT_EQ(test.crExpected, m_link.GetColor());
}

// Hover wins over pressed, and pressed over visited. The option values differ by single bits: 0x17
// without 0x02 is 0x15, and hover then no longer gives red; 0x17 with 0x40 is 0x57, and a pressed
// visited link turns from blue to purple.
INSTANTIATE_TEST_SUITE_P(States, CPmxHyperLinkColorTest,
                         ::testing::Values(CColorCase{0x17, false, false, false, kBlue},
                                           CColorCase{0x17, true, false, false, kRed},
                                           CColorCase{0x15, true, false, false, kBlue},
                                           CColorCase{0x17, false, false, true, kPurple},
                                           CColorCase{0x17, true, false, true, kRed},
                                           CColorCase{0x15, true, false, true, kPurple},
                                           // Pressed shows the pressed colour even once visited,
                                           // unless option 0x40 turns the pressed colour off.
                                           CColorCase{0x17, false, true, true, kBlue},
                                           CColorCase{0x57, false, true, true, kPurple},
                                           CColorCase{0x17, true, true, true, kRed},
                                           CColorCase{0x15, false, true, false, kBlue}));

TEST_F(CPmxHyperLinkTest, StartsWithItsDefaultOptionsAndTheControlsTextAsAddress)
{
    EXPECT_EQ(0x17u, m_link.GetOptions());
    EXPECT_EQ(CString(u"https://example.org/orvane"), m_link.GetURL());
    m_link.SetURL(u"https://example.org/other");
    EXPECT_EQ(CString(u"https://example.org/other"), m_link.GetURL());
    // The text the user reads stays the control's own.
    EXPECT_EQ(CString(u"https://example.org/orvane"), m_dialog.GetDlgItemText(kLinkId));
}

TEST_F(CPmxHyperLinkTest, AnEmptyTextShowsTheAddressWithItsAmpersandsKept)
{
    // The text has to be empty before SetURL, since that is when the address is written into the
    // control. A single ampersand in a control's text marks a shortcut key, so it is doubled
    // there, while GetURL returns the address unchanged.
    m_dialog.SetDlgItemText(kLinkId, CString());
    m_link.SetURL(u"https://example.org/?a=1&b=2");
    EXPECT_EQ(CString(u"https://example.org/?a=1&&b=2"), m_dialog.GetDlgItemText(kLinkId));
    EXPECT_EQ(CString(u"https://example.org/?a=1&b=2"), m_link.GetURL());
}

TEST_F(CPmxHyperLinkTest, AReleaseOverThePressedLinkOpensItOnce)
{
    m_link.OnMousePress();
    EXPECT_TRUE(m_view.m_addresses.empty());
    // The default 0x17 includes option 0x10, so the press takes the focus although nothing has
    // opened yet.
    EXPECT_EQ(std::vector<UINT>{kLinkId}, m_view.m_focus);
    m_link.OnMouseRelease(TRUE);
    EXPECT_FALSE(m_link.IsPressed());
    ASSERT_EQ(1u, m_view.m_addresses.size());
    EXPECT_EQ(CString(u"https://example.org/orvane"), m_view.m_addresses[0]);

    // Let go elsewhere, or without a press on the link, nothing opens.
    m_link.OnMousePress();
    // Letting go outside the link also ends the press, so the release over the link that follows
    // finds none and opens nothing.
    m_link.OnMouseRelease(FALSE);
    m_link.OnMouseRelease(TRUE);
    EXPECT_EQ(1u, m_view.m_addresses.size());
}

TEST_F(CPmxHyperLinkTest, OpenOnPressOpensAtThePressAndNotAgainAtTheRelease)
{
    // This replaces the default options instead of adding to them.
    m_link.SetOptions(CPmxHyperLink::kOpenOnPress);
    m_link.OnMousePress();
    EXPECT_EQ(1u, m_view.m_addresses.size());
    // Without option 0x10 the press leaves the focus where it was.
    EXPECT_TRUE(m_view.m_focus.empty());
    m_link.OnMouseRelease(TRUE);
    EXPECT_EQ(1u, m_view.m_addresses.size());
}

TEST_F(CPmxHyperLinkTest, SpaceOpensTheLinkAndOtherKeysPassOn)
{
    // The return value says whether the link used the key; FALSE leaves Return to the dialog.
    EXPECT_FALSE(m_link.OnKey(CPmxDialog::VK_RETURN));
    EXPECT_TRUE(m_view.m_addresses.empty());
    EXPECT_TRUE(m_link.OnKey(CPmxDialog::VK_SPACE));
    ASSERT_EQ(1u, m_view.m_addresses.size());
    EXPECT_EQ(CString(u"https://example.org/orvane"), m_view.m_addresses[0]);
}

TEST_F(CPmxHyperLinkTest, AMailAddressGoesToTheOpenerAsItIs)
{
    CFakeXdgOpen opener(0);
    m_view.m_bRealOpener = true;
    m_link.SetURL(u"mailto:support@example.org");
    m_link.Open();
    m_view.FinishOpeners();
    EXPECT_EQ(std::vector<std::string>{"mailto:support@example.org"}, opener.GetOpened());
    EXPECT_TRUE(m_link.IsVisited());
    // Only some repaint is required here, not an exact number.
    EXPECT_GT(m_nRedraws, 0);
    EXPECT_EQ(0u, m_boxes.GetCount());
}

TEST_F(CPmxHyperLinkTest, ReadMoreOpensTheProductPage)
{
    CTempFolder folder;
    // The fixture's own deployment is built without this setting, so the test makes a second link
    // with its own. The control's text is kReadMore rather than an address, and the address comes
    // from the product page.
    const CPmxDeployment deployment = DeploymentWithProductPage(folder, u"https://example.org/product");
    m_dialog.SetDlgItemText(2562, CPmxHyperLink::kReadMore);
    CPmxHyperLink readMore(m_dialog, 2562, deployment);
    readMore.Open();
    EXPECT_EQ(std::vector<CString>{u"https://example.org/product"}, m_view.m_addresses);
}

namespace
{
// The text is only the reason; the test puts the common "Can't open link:" heading in front of it.
struct COpenFailureCase
{
    int nExitCode;
    const char16_t* pszText;
};

void PrintTo(const COpenFailureCase& test, std::ostream* pOut)
{
    *pOut << "exit code " << test.nExitCode;
}

class CPmxHyperLinkFailureTest : public CPmxHyperLinkTest, public ::testing::WithParamInterface<COpenFailureCase>
{
};
} // namespace

TEST_P(CPmxHyperLinkFailureTest, AFailedOpenSaysWhyAndKeepsTheVisitedState)
{
    // Both passes use the same link, and nothing here resets its visited state, so the unvisited
    // pass has to come first.
    for (const bool bVisitedBefore : {false, true})
    {
        if (bVisitedBefore)
            Visit();
        // Boxes add up over the two passes, so the check is for one more than before, not for a
        // total of one.
        const size_t nBoxesBefore = m_boxes.GetCount();
        // Created after Visit, whose own succeeding opener is gone by then, so this exit code is
        // the one that answers.
        CFakeXdgOpen opener(GetParam().nExitCode);
        m_view.m_bRealOpener = true;
        m_link.Open();
        m_view.FinishOpeners();
        EXPECT_EQ(bVisitedBefore, static_cast<bool>(m_link.IsVisited()));
        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        ASSERT_EQ(nBoxesBefore + 1, boxes.size());
        EXPECT_EQ(CString(u"Can't open link:\n\n") + GetParam().pszText, boxes.back().strText);
        EXPECT_EQ(OrvaneMessages::GetCaption(), boxes.back().strCaption);
        EXPECT_EQ(MB_OK | MB_ICONEXCLAMATION, boxes.back().nType);
    }
}

// Codes 2 and 3 have their own texts, while 4 falls to the general one with the number filled in.
// A missing opener reads the same as code 3.
INSTANTIATE_TEST_SUITE_P(
    ExitCodes, CPmxHyperLinkFailureTest,
    ::testing::Values(COpenFailureCase{2, u"The specified file was not found."},
                      COpenFailureCase{3, u"There is no application associated\nwith the given filename extension."},
                      COpenFailureCase{4, u"Unknown Error (4) occurred."},
                      COpenFailureCase{CFakeXdgOpen::kMissing,
                                       u"There is no application associated\nwith the given filename extension."}));
