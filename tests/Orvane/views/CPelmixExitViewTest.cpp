/*
 * Puts the exit question's window over a CPelmixExit and checks what it shows, how Tab and the
 * mnemonics run, and what each way of closing leaves behind. Keys change the widgets, closing sets
 * the view's result, and the tick is found in m_dialog after IDOK but not after IDCANCEL.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "CDialogViewChecks.h"
#include "gui/dialogs/CPelmixExit.h"
#include "dialogs/CPelmixExitView.h"
#include "CViewTestApp.h"

namespace
{
class CPelmixExitViewTest : public ::testing::Test
{
protected:
    CPelmixExitViewTest()
    {
        CViewTestApp::Ensure();
        m_pView = std::make_unique<CPelmixExitView>(m_dialog, nullptr);
        m_pView->Initialize();
    }

    template <class T>
    T* Control(UINT nId) const
    {
        return m_pView->findChild<T*>(QStringLiteral("c%1").arg(nId));
    }

    // Declared above the view, which is built over it, so that it is destroyed after the view.
    CPelmixExit m_dialog{nullptr};
    std::unique_ptr<CPelmixExitView> m_pView;
};

TEST_F(CPelmixExitViewTest, AsksWithTheWarningIconAndTheWholeName)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {CPelmixExit::IDC_DO_NOT_ASK_AGAIN, CPelmixExit::IDC_ICON,
                                                       CPelmixExit::IDC_TEXT, IDOK, IDCANCEL}),
              QStringList());
    EXPECT_EQ(m_pView->windowTitle(), QStringLiteral("Morvale x86 for MSSQL & DB2"));
    EXPECT_EQ(Control<QLabel>(CPelmixExit::IDC_TEXT)->text(),
              QStringLiteral("Do you really want to exit Morvale x86 for MSSQL & DB2?"));
    // Showing the state's empty text must not wipe the picture.
    EXPECT_FALSE(Control<QLabel>(CPelmixExit::IDC_ICON)->pixmap().isNull());
    EXPECT_FALSE(Control<QCheckBox>(CPelmixExit::IDC_DO_NOT_ASK_AGAIN)->isChecked());
}

TEST_F(CPelmixExitViewTest, TabsInReadingOrderAndEachButtonHasItsOwnMnemonic)
{
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView), CDialogViewChecks::Names({CPelmixExit::IDC_DO_NOT_ASK_AGAIN, IDOK, IDCANCEL}));
    const QStringList mnemonics = CDialogViewChecks::Mnemonics(*m_pView);
    // The three checks work together: three letters for three controls, none of them empty, and no
    // repeats, since a set drops duplicates. D, Y, Y would give 3 against 2 and fail.
    EXPECT_EQ(mnemonics.size(), 3);
    EXPECT_FALSE(mnemonics.contains(QString()));
    EXPECT_EQ(mnemonics.size(), QSet<QString>(mnemonics.begin(), mnemonics.end()).size()) << mnemonics.join(u' ').toStdString();
}

TEST_F(CPelmixExitViewTest, AltDTicksAndAltYKeepsTheTick)
{
    m_pView->show();
    // Qt matches shortcuts in the active window, and focusWidget() may be null before that, so the
    // keys have to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    auto* pDoNotAsk = Control<QCheckBox>(CPelmixExit::IDC_DO_NOT_ASK_AGAIN);
    // A mnemonic shows the control pressed for a moment before it clicks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    // The click follows the key with a delay. Without this wait, Alt+Y could close the box before
    // it is ticked.
    ASSERT_TRUE(QTest::qWaitFor([pDoNotAsk] { return pDoNotAsk->isChecked(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_pView->isVisible(); }));
    EXPECT_EQ(m_pView->result(), IDOK);
    EXPECT_EQ(m_dialog.GetDoNotAskAgain(), 1);
}

TEST_F(CPelmixExitViewTest, EnterOnNoStaysInTheProgram)
{
    m_pView->show();
    // Ticked first, so that the 0 at the end shows a tick that was dropped and not one that was
    // never made.
    QTest::keyClick(Control<QCheckBox>(CPelmixExit::IDC_DO_NOT_ASK_AGAIN), Qt::Key_Space);
    auto* pNo = Control<QPushButton>(IDCANCEL);
    pNo->setFocus();
    QTest::keyClick(pNo, Qt::Key_Return);
    EXPECT_EQ(m_pView->result(), IDCANCEL);
    EXPECT_EQ(m_dialog.GetDoNotAskAgain(), 0);
}
} // namespace
