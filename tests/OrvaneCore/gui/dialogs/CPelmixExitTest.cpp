/*
 * Checks the exit confirmation: the question gets the application's name, and the tick for not
 * asking again counts when the user confirms. The fixture stores the form's texts and starts the
 * dialog; the answer cases then set the tick and press a button.
 */
#include <gtest/gtest.h>

#include "gui/CFakeDialogView.h"
#include "gui/dialogs/CPelmixExit.h"

namespace
{
// The confirmation with its form's question, as the main dialog opens it.
class CPelmixExitTest : public ::testing::Test
{
protected:
    CPelmixExitTest() : m_view(m_dialog)
    {
        // The texts go in before OnInitDialog, which puts the name in place of the %s.
        m_dialog.StoreText(CPelmixExit::IDC_TEXT, u"Do you really want to exit %s?");
        m_dialog.StoreText(CPelmixExit::IDC_DO_NOT_ASK_AGAIN, u"&Do not ask again");
        m_dialog.OnInitDialog();
    }

    CPelmixExit m_dialog{nullptr};
    CFakeDialogView m_view;
};

TEST_F(CPelmixExitTest, AsksWithTheApplicationsNameShownWhole)
{
    EXPECT_EQ(m_dialog.GetTitle().ToUtf8(), "Morvale x86 for MSSQL & DB2");
    // The static's "&&" shows one "&".
    EXPECT_EQ(m_dialog.GetDlgItemText(CPelmixExit::IDC_TEXT).ToUtf8(),
              "Do you really want to exit Morvale x86 for MSSQL && DB2?");
    EXPECT_EQ(m_dialog.GetCheck(CPelmixExit::IDC_DO_NOT_ASK_AGAIN), 0);
}

struct CAnswerCase
{
    int nCheck;
    UINT nButton;
    int nDoNotAskAgain;
};

class CPelmixExitAnswerTest : public CPelmixExitTest, public ::testing::WithParamInterface<CAnswerCase>
{
};

TEST_P(CPelmixExitAnswerTest, KeepsTheTickOnlyWhenTheUserConfirms)
{
    const CAnswerCase& test = GetParam();
    m_dialog.StoreCheck(CPelmixExit::IDC_DO_NOT_ASK_AGAIN, test.nCheck);
    m_dialog.OnCommand(CPelmixExit::IDC_DO_NOT_ASK_AGAIN);
    m_dialog.OnCommand(test.nButton);
    EXPECT_EQ(m_view.m_endResults, std::vector<int>{static_cast<int>(test.nButton)});
    EXPECT_EQ(m_dialog.GetDoNotAskAgain(), test.nDoNotAskAgain);
}

// The third case ticks the box and then cancels: the tick is dropped and 0 is expected, although
// the box itself holds 1.
INSTANTIATE_TEST_SUITE_P(Answers, CPelmixExitAnswerTest,
                         ::testing::Values(CAnswerCase{1, IDOK, 1}, CAnswerCase{0, IDOK, 0}, CAnswerCase{1, IDCANCEL, 0}));
} // namespace
