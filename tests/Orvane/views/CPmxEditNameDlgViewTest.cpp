/*
 * Drives the rename prompt's Qt form over its real dialog logic, without a fake in between. Both
 * names go into the logic first, and the form is then built on it and initialised, so that it
 * opens already filled. The tests find controls by id, send them keys, and read the outcome on
 * both sides: the form's visibility and result, and the name and apply-to-all answer kept in the
 * logic.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CDialogViewChecks.h"
#include "gui/dialogs/CPmxEditNameDlg.h"
#include "dialogs/CPmxEditNameDlgView.h"
#include "CViewTestApp.h"

namespace
{
// The rename prompt's form shown for an object whose name holds an "&".
class CPmxEditNameDlgViewTest : public ::testing::Test
{
protected:
    CPmxEditNameDlgViewTest()
    {
        CViewTestApp::Ensure();
        m_dialog.SetNames(u"Sales&Costs", u"Sales_Costs");
        m_pView = std::make_unique<CPmxEditNameDlgView>(m_dialog, nullptr);
        m_pView->Initialize();
    }

    template <class T>
    T* Control(UINT nId) const
    {
        // A control's object name is "c" followed by its id in decimal. The result is null if no
        // child has both that name and the type T.
        return m_pView->findChild<T*>(QStringLiteral("c%1").arg(nId));
    }

    // Declared before the view, which works on it by reference, so the view is destroyed first.
    CPmxEditNameDlg m_dialog{nullptr};
    std::unique_ptr<CPmxEditNameDlgView> m_pView;
};

TEST_F(CPmxEditNameDlgViewTest, ShowsEachControlOnceWithThePromptAndTheProposal)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {CPmxEditNameDlg::IDC_NAME, CPmxEditNameDlg::IDC_OK_FOR_ALL,
                                                       CPmxEditNameDlg::IDC_PROMPT, IDOK, IDCANCEL}),
              QStringList());
    EXPECT_EQ(m_pView->windowTitle(), QStringLiteral("Rename"));
    // The text is compared raw: an "&" doubled to keep it from marking a mnemonic would fail here.
    EXPECT_EQ(Control<QLabel>(CPmxEditNameDlg::IDC_PROMPT)->text(),
              QStringLiteral("The name \"Sales&Costs\" holds characters that are not allowed here. Enter the name to use:"));
    EXPECT_EQ(Control<QLineEdit>(CPmxEditNameDlg::IDC_NAME)->text(), QStringLiteral("Sales_Costs"));
}

TEST_F(CPmxEditNameDlgViewTest, TabsInReadingOrderAndEachButtonHasItsOwnMnemonic)
{
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView), CDialogViewChecks::Names({CPmxEditNameDlg::IDC_NAME, IDOK, CPmxEditNameDlg::IDC_OK_FOR_ALL, IDCANCEL}));
    const QStringList mnemonics = CDialogViewChecks::Mnemonics(*m_pView);
    // Three entries, none empty, must make a set of three. Letters such as A, A and C would give a
    // set of two.
    EXPECT_EQ(mnemonics.size(), 3);
    EXPECT_FALSE(mnemonics.contains(QString()));
    EXPECT_EQ(mnemonics.size(), QSet<QString>(mnemonics.begin(), mnemonics.end()).size()) << mnemonics.join(u' ').toStdString();
}

TEST_F(CPmxEditNameDlgViewTest, EnterInTheEditTakesTheTypedName)
{
    m_pView->show();
    auto* pEdit = Control<QLineEdit>(CPmxEditNameDlg::IDC_NAME);
    // The typed name has to replace the proposal, not join it.
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QStringLiteral("SalesCosts"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_FALSE(m_pView->isVisible());
    EXPECT_EQ(m_pView->result(), IDOK);
    EXPECT_EQ(m_dialog.GetName().ToUtf8(), "SalesCosts");
    EXPECT_EQ(m_dialog.GetApplyToAll(), 0);
}

TEST_F(CPmxEditNameDlgViewTest, OpensWithTheFocusInTheName)
{
    m_pView->show();
    // Without an active window the application has no focus widget to compare.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(CPmxEditNameDlg::IDC_NAME));
}

TEST_F(CPmxEditNameDlgViewTest, AltAPressesOkForAll)
{
    m_pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    // The key goes to the widget that has the focus, not to the button, so only the mnemonic can
    // press it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    // A mnemonic shows the button pressed for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_pView->isVisible(); }));
    EXPECT_EQ(m_pView->result(), IDOK);
    EXPECT_EQ(m_dialog.GetName().ToUtf8(), "Sales_Costs");
    EXPECT_EQ(m_dialog.GetApplyToAll(), 1);
}

TEST_F(CPmxEditNameDlgViewTest, AnEmptiedEditDisablesBothOks)
{
    auto* pEdit = Control<QLineEdit>(CPmxEditNameDlg::IDC_NAME);
    pEdit->selectAll();
    // One key removes the whole selected text, so the edit goes from filled to empty in a single
    // change.
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    EXPECT_FALSE(Control<QPushButton>(IDOK)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(CPmxEditNameDlg::IDC_OK_FOR_ALL)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(IDCANCEL)->isEnabled());
}
} // namespace
