/*
 * Checks the prompt that asks for a replacement when an object's name holds characters that are
 * not allowed. The fixture sets the name and the proposal, stores the form's empty texts and then
 * starts the dialog over a fake view. Tests type into the edit, press a button and read back the
 * name and the apply-to-all flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/CFakeDialogView.h"
#include "gui/dialogs/CPmxEditNameDlg.h"

namespace
{
// The prompt as the rename walk opens it: an object's name and the proposal for it.
class CPmxEditNameDlgTest : public ::testing::Test
{
protected:
    CPmxEditNameDlgTest() : m_view(m_dialog)
    {
        // The names have to be set before OnInitDialog, which fills the prompt and the edit from
        // them.
        m_dialog.SetNames(u"Order&Items#2", u"Order_Items_2");
        // The form's empty texts come first, as a template gives them.
        m_dialog.StoreText(CPmxEditNameDlg::IDC_PROMPT, CString());
        m_dialog.StoreText(CPmxEditNameDlg::IDC_NAME, CString());
        m_dialog.OnInitDialog();
    }

    void Type(const CString& strName)
    {
        // The text is stored first and the change reported after, so the dialog judges the new
        // name when it enables or disables its buttons.
        m_dialog.StoreText(CPmxEditNameDlg::IDC_NAME, strName);
        m_dialog.OnEditChange(CPmxEditNameDlg::IDC_NAME);
    }

    // Declared before the view, because the view is constructed over the dialog.
    CPmxEditNameDlg m_dialog{nullptr};
    CFakeDialogView m_view;
};

TEST_F(CPmxEditNameDlgTest, PromptNamesTheObjectWholeAndTheEditHoldsTheProposal)
{
    // A static shows "&&" as one "&": the user reads the name as it is.
    EXPECT_EQ(m_dialog.GetDlgItemText(CPmxEditNameDlg::IDC_PROMPT).ToUtf8(),
              "The name \"Order&&Items#2\" holds characters that are not allowed here. Enter the name to use:");
    EXPECT_EQ(m_dialog.GetDlgItemText(CPmxEditNameDlg::IDC_NAME).ToUtf8(), "Order_Items_2");
    EXPECT_TRUE(m_dialog.IsControlEnabled(IDOK));
    EXPECT_TRUE(m_dialog.IsControlEnabled(CPmxEditNameDlg::IDC_OK_FOR_ALL));
}

struct CButtonCase
{
    UINT nButton;
    int nResult;
    std::string strName;
    int nApplyToAll;
};

class CPmxEditNameDlgButtonTest : public CPmxEditNameDlgTest, public ::testing::WithParamInterface<CButtonCase>
{
};

TEST_P(CPmxEditNameDlgButtonTest, EndsWithTheEditedNameAndTheFlagOfItsButton)
{
    const CButtonCase& test = GetParam();
    Type(u"OrderItems2");
    m_dialog.OnCommand(test.nButton);
    EXPECT_EQ(m_view.m_endResults, std::vector<int>{test.nResult});
    EXPECT_EQ(m_dialog.GetName().ToUtf8(), test.strName);
    EXPECT_EQ(m_dialog.GetApplyToAll(), test.nApplyToAll);
}

// Both OK buttons end with IDOK, so only the flag tells them apart. Cancel drops the typed
// "OrderItems2" and leaves the proposal as the name.
INSTANTIATE_TEST_SUITE_P(Buttons, CPmxEditNameDlgButtonTest,
                         ::testing::Values(CButtonCase{IDOK, IDOK, "OrderItems2", 0},
                                           CButtonCase{CPmxEditNameDlg::IDC_OK_FOR_ALL, IDOK, "OrderItems2", 1},
                                           CButtonCase{IDCANCEL, IDCANCEL, "Order_Items_2", 0}));

// Both OK buttons follow the edit in both directions: an empty name disables them and a single
// character is enough to enable them again.
TEST_F(CPmxEditNameDlgTest, AnEmptyNameCannotBeTaken)
{
    Type(CString());
    EXPECT_FALSE(m_dialog.IsControlEnabled(IDOK));
    EXPECT_FALSE(m_dialog.IsControlEnabled(CPmxEditNameDlg::IDC_OK_FOR_ALL));
    Type(u"X");
    EXPECT_TRUE(m_dialog.IsControlEnabled(IDOK));
    EXPECT_TRUE(m_dialog.IsControlEnabled(CPmxEditNameDlg::IDC_OK_FOR_ALL));
}
} // namespace
