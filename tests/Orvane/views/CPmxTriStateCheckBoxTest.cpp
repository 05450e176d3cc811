/*
 * Checks a check box that can show three states but lets the user choose between two. A recording
 * logic and a small form are tied together by the fixture: tests set a state in the logic and read
 * the box, or work the box and read the commands the logic received. A plain check box on the same
 * form serves as the contrast.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "base/CPmxDialogView.h"
#include "base/CPmxLayout.h"
#include "controls/CPmxTriStateCheckBox.h"
#include "gui/base/CPmxDialog.h"
#include "CViewTestApp.h"

namespace
{
enum : UINT
{
    IDC_TRISTATE_COPY_DATA = 1659,
    IDC_TRISTATE_PLAIN = 1660,
};

// A logic that keeps every command with the check state it found in its state at that moment.
class CTriStateRecordingLogic : public CPmxDialog
{
public:
    CTriStateRecordingLogic() : CPmxDialog(1650, nullptr) {}

    // Reads the check state at the moment of the command, so a form that sent the command before
    // passing on the new state would leave the old value here.
    void OnCommand(UINT nId) override { m_commands.push_back({nId, GetCheck(nId)}); }

    struct CCommand
    {
        UINT nId = 0;
        int nCheck = 0;
    };
    std::vector<CCommand> m_commands;
};

class CTriStateFormView : public CPmxDialogView
{
public:
    // Each control is added under the id by which the logic sets and reads it; the two sides share
    // nothing else.
    explicit CTriStateFormView(CPmxDialog& logic) : CPmxDialogView(logic, nullptr)
    {
        auto* pLayout = new QVBoxLayout(this);
        CPmxLayout form(*this, pLayout);
        form.Add<CPmxTriStateCheckBox>(IDC_TRISTATE_COPY_DATA, QStringLiteral("Copy &data"));
        form.Add<QCheckBox>(IDC_TRISTATE_PLAIN, QStringLiteral("&Plain"));
    }
};

enum class ETriStateInput
{
    Click,
    Space,
};

// One row of the table: the state set by the logic, the user's move, and what the logic and the
// box must then hold. In the logic's numbers 0 is unchecked, 1 checked and 2 partially checked.
struct CTriStateCase
{
    int nShown;
    ETriStateInput input;
    int nExpected;
    Qt::CheckState expectedLook;
};

class CTriStateFixture : public ::testing::Test
{
protected:
    // Setup sits in the constructor, and gtest makes a new fixture for each test, so the record of
    // commands starts empty.
    CTriStateFixture()
    {
        CViewTestApp::Ensure();
        m_pView = std::make_unique<CTriStateFormView>(m_logic);
        m_pView->Initialize();
        m_pView->show();
    }

    QCheckBox* Box(UINT nId) const { return static_cast<QCheckBox*>(m_pView->FindControl(nId)); }

    CTriStateRecordingLogic m_logic;
    std::unique_ptr<CTriStateFormView> m_pView;
};

class CPmxTriStateCheckBoxTest : public CTriStateFixture, public ::testing::WithParamInterface<CTriStateCase>
{
};

TEST_P(CPmxTriStateCheckBoxTest, AUserMoveGivesOnlyCheckedOrUncheckedAndOneCommand)
{
    const CTriStateCase& c = GetParam();
    m_logic.SetCheck(IDC_TRISTATE_COPY_DATA, c.nShown);
    QCheckBox* pBox = Box(IDC_TRISTATE_COPY_DATA);
    // Makes sure the starting state is really on show, or a wrong start could pass for a right
    // result.
    ASSERT_EQ(pBox->checkState(), c.nShown == 2 ? Qt::PartiallyChecked : c.nShown == 1 ? Qt::Checked : Qt::Unchecked);

    if (c.input == ETriStateInput::Click)
        QTest::mouseClick(pBox, Qt::LeftButton);
    else
    {
        pBox->setFocus();
        QTest::keyClick(pBox, Qt::Key_Space);
    }

    // The SetCheck above must have sent nothing, or there would be two commands here.
    ASSERT_EQ(m_logic.m_commands.size(), 1U);
    EXPECT_EQ(m_logic.m_commands[0].nId, IDC_TRISTATE_COPY_DATA);
    EXPECT_EQ(m_logic.m_commands[0].nCheck, c.nExpected);
    EXPECT_EQ(m_logic.GetCheck(IDC_TRISTATE_COPY_DATA), c.nExpected);
    EXPECT_EQ(pBox->checkState(), c.expectedLook);
}

INSTANTIATE_TEST_SUITE_P(
    EachStateAndInput, CPmxTriStateCheckBoxTest,
    ::testing::Values(CTriStateCase{0, ETriStateInput::Click, 1, Qt::Checked},
                      CTriStateCase{1, ETriStateInput::Click, 0, Qt::Unchecked},
                      CTriStateCase{2, ETriStateInput::Click, 1, Qt::Checked},
                      CTriStateCase{0, ETriStateInput::Space, 1, Qt::Checked},
                      CTriStateCase{1, ETriStateInput::Space, 0, Qt::Unchecked},
                      CTriStateCase{2, ETriStateInput::Space, 1, Qt::Checked}));

class CPmxTriStateCheckBoxLookTest : public CTriStateFixture
{
};

TEST_F(CPmxTriStateCheckBoxLookTest, TheLogicsStateShowsEachTimeItChanges)
{
    QCheckBox* pBox = Box(IDC_TRISTATE_COPY_DATA);
    // The partial state comes up three times, first from the start and then after unchecked and
    // after checked, so a box that dropped its third state after leaving it would be caught.
    const std::vector<std::pair<int, Qt::CheckState>> states = {
        {2, Qt::PartiallyChecked}, {0, Qt::Unchecked}, {2, Qt::PartiallyChecked}, {1, Qt::Checked}, {2, Qt::PartiallyChecked}};
    for (const auto& [nCheck, look] : states)
    {
        m_logic.SetCheck(IDC_TRISTATE_COPY_DATA, nCheck);
        EXPECT_EQ(pBox->checkState(), look) << nCheck;
    }
    // Showing a state is not a user's command.
    EXPECT_TRUE(m_logic.m_commands.empty());
}

TEST_F(CPmxTriStateCheckBoxLookTest, APlainCheckBoxStaysTwoStateAndReportsItsClick)
{
    QCheckBox* pPlain = Box(IDC_TRISTATE_PLAIN);
    EXPECT_FALSE(pPlain->isTristate());
    QTest::mouseClick(pPlain, Qt::LeftButton);
    ASSERT_EQ(m_logic.m_commands.size(), 1U);
    EXPECT_EQ(m_logic.m_commands[0].nId, IDC_TRISTATE_PLAIN);
    // The plain box starts unchecked, so a single click reports 1.
    EXPECT_EQ(m_logic.m_commands[0].nCheck, 1);
}
} // namespace
