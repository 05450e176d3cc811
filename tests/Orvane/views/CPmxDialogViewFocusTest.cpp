/*
 * Checks when a dialog view tells its logic that the user has left a text field. A recording
 * dialog notes each report and where the focus was at that moment, and a small view supplies a
 * line edit, an editable combo and a button. The report arrives through the event loop, not inside
 * the focus change, so the tests call processEvents before they look at the records.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "base/CPmxLayout.h"
#include "CViewTestApp.h"

namespace
{
enum : UINT
{
    IDC_FOCUS_NAME = 1001,
    IDC_FOCUS_LIST = 1002,
    IDC_FOCUS_GO = 1003,
};

// Records every text the user left, with the focus where it went by then.
class CFocusRecordingDialog : public CPmxDialog
{
public:
    CFocusRecordingDialog() : CPmxDialog(100, nullptr) {}

    // Both lists grow together, so an index in one matches the same report in the other.
    void OnKillFocus(UINT nId) override
    {
        m_left.push_back(nId);
        m_focusAtReport.push_back(QApplication::focusWidget());
    }

    std::vector<UINT> m_left;
    std::vector<QWidget*> m_focusAtReport;
};

class CFocusView : public CPmxDialogView
{
public:
    // Controls are added in the order Tab is expected to take: name, list, button.
    explicit CFocusView(CPmxDialog& logic) : CPmxDialogView(logic, nullptr)
    {
        CPmxLayout form(*this, new QVBoxLayout(this));
        form.Add<QLineEdit>(IDC_FOCUS_NAME);
        auto* pList = MakeEditable(IDC_FOCUS_LIST, form.Add<QComboBox>(IDC_FOCUS_LIST));
        pList->addItems({QStringLiteral("orders"), QStringLiteral("customers")});
        form.Add<QPushButton>(IDC_FOCUS_GO, QStringLiteral("&Go"));
    }
};

class CPmxDialogViewFocusTest : public ::testing::Test
{
protected:
    CPmxDialogViewFocusTest()
    {
        CViewTestApp::Ensure();
        m_pView = std::make_unique<CFocusView>(m_logic);
        m_pView->Initialize();
        m_pView->show();
        m_pView->activateWindow();
    }

    QWidget* Control(UINT nId) const { return m_pView->FindControl(nId); }
    QWidget* ListEdit() const { return Control(IDC_FOCUS_LIST); }

    // Declared before the view, which refers to it and so must be destroyed first.
    CFocusRecordingDialog m_logic;
    std::unique_ptr<CFocusView> m_pView;
};

// Tab and a click away from a text tell the logic once, after the focus has moved on; the
// editable list's text counts under the list's id.
TEST_F(CPmxDialogViewFocusTest, LeavingATextByTabOrClickIsToldOnce)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    Control(IDC_FOCUS_NAME)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Control(IDC_FOCUS_NAME), Qt::Key_Tab);
    // Checked before the event loop runs again: a report already here would have come while the
    // focus was still moving.
    EXPECT_TRUE(m_logic.m_left.empty()) << "told inside the focus change";
    QApplication::processEvents();
    ASSERT_EQ((std::vector<UINT>{IDC_FOCUS_NAME}), m_logic.m_left);
    // By the time of the report, the focus is already on the next control.
    EXPECT_EQ(ListEdit(), m_logic.m_focusAtReport[0]);

    QTest::mouseClick(Control(IDC_FOCUS_GO), Qt::LeftButton);
    QApplication::processEvents();
    // The whole sequence is compared, so a repeated report for either field would fail.
    EXPECT_EQ((std::vector<UINT>{IDC_FOCUS_NAME, IDC_FOCUS_LIST}), m_logic.m_left);
}

// The text's own drop-down and another window taking the focus are no leaving.
TEST_F(CPmxDialogViewFocusTest, ADropDownOrAnotherWindowIsNoLeaving)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    ListEdit()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Moving the focus to the list may itself have reported the name field; that is dropped so
    // that only the drop-down counts.
    m_logic.m_left.clear();
    auto* pList = static_cast<QComboBox*>(Control(IDC_FOCUS_LIST));
    pList->showPopup();
    QApplication::processEvents();
    pList->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(m_logic.m_left.empty()) << "the drop-down";

    QWidget other;
    other.show();
    other.activateWindow();
    // The other window must really be active, or the check below would pass with no focus change
    // at all.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::processEvents();
    EXPECT_TRUE(m_logic.m_left.empty());
}
} // namespace
