/*
 * Builds a small form through the layout helper alone and checks what the helper did with each
 * control. The controls must be bound to the dialog logic, stand in the expected grid cell with
 * their label as buddy, and follow one another in the Tab order as they were added. The form adds
 * one button out of reading order, so that place on the grid and place in the Tab order cannot be
 * mistaken for each other.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "CDialogViewChecks.h"
#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "base/CPmxLayout.h"
#include "CViewTestApp.h"

namespace
{
enum : UINT
{
    IDC_SERVER = 1001,
    IDC_DATABASE = 1002,
    IDC_BUSY = 1003,
    IDC_LIST = 1004,
    IDC_QUIET = 1005,
};

// A form built only through the helper, in an order that differs from the grid's reading order
// where the list button stands above the database it lists.
class CLaidOutView : public CPmxDialogView
{
public:
    explicit CLaidOutView(CPmxDialog& logic) : CPmxDialogView(logic, nullptr)
    {
        auto* pLayout = new QVBoxLayout(this);
        CPmxLayout form(*this, pLayout);
        CPmxLayout grid = form.AddGrid();
        grid.Row<QLineEdit>(QStringLiteral("Ser&ver:"), IDC_SERVER);
        // Takes row 1 out of the count without filling it: the server is in row 0, the database
        // goes to row 2 and the busy bar to row 3.
        const int nListRow = grid.NextRow();
        // Made editable after it was made: its edit still takes its place in the Tab order.
        grid.Row<QComboBox>(QStringLiteral("Databa&se:"), IDC_DATABASE)->setEditable(true);
        // Names its cell itself, so the running row count does not move. It is added after the
        // database although it stands above it.
        grid.At<QPushButton>({nListRow, 2}, IDC_LIST, QStringLiteral("&List"));
        grid.Row<QProgressBar>(QStringLiteral("Busy:"), IDC_BUSY);
        CPmxLayout buttons = form.AddRow();
        buttons.AddStretch(1);
        buttons.Add<QCheckBox>(IDC_QUIET, QStringLiteral("&Quiet"));
        buttons.Add<QPushButton>(IDOK, QStringLiteral("&OK"));
    }
};

class CPmxLayoutTest : public ::testing::Test
{
protected:
    CPmxLayoutTest()
    {
        CViewTestApp::Ensure();
        m_pView = std::make_unique<CLaidOutView>(m_logic);
        m_pView->Initialize();
    }

    // Found by type alone, which relies on the form having a single grid.
    QGridLayout* Grid() const { return m_pView->findChild<QGridLayout*>(); }
    // Gives null for an empty cell, and also for one that holds something other than a widget.
    QWidget* At(int nRow, int nColumn) const
    {
        QLayoutItem* pItem = Grid()->itemAtPosition(nRow, nColumn);
        return pItem != nullptr ? pItem->widget() : nullptr;
    }

    // The view refers to the logic, so the logic is declared first and outlives it.
    CPmxDialog m_logic{9000, nullptr};
    std::unique_ptr<CLaidOutView> m_pView;
};

TEST_F(CPmxLayoutTest, EachControlIsBoundOnceAndItsTextReachesTheLogic)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {IDC_SERVER, IDC_DATABASE, IDC_BUSY, IDC_LIST, IDC_QUIET, IDOK}),
              QStringList());
    // Text passes both ways: the caption given to the helper is readable in the logic, its "&"
    // included, and what is typed below arrives there too.
    EXPECT_EQ(m_logic.GetDlgItemText(IDC_QUIET), CString(u"&Quiet"));
    auto* pServer = static_cast<QLineEdit*>(m_pView->FindControl(IDC_SERVER));
    QTest::keyClicks(pServer, QStringLiteral("db1"));
    EXPECT_EQ(m_logic.GetDlgItemText(IDC_SERVER), CString(u"db1"));
}

TEST_F(CPmxLayoutTest, RowsPutEachLabelBesideItsControlAsItsBuddy)
{
    const struct
    {
        int nRow;
        UINT nId;
        const char* pszLabel;
    } kRows[] = {{0, IDC_SERVER, "Ser&ver:"}, {2, IDC_DATABASE, "Databa&se:"}, {3, IDC_BUSY, "Busy:"}};
    // Row 1 is left out, as it holds the list button and no label.
    for (const auto& row : kRows)
    {
        auto* pLabel = qobject_cast<QLabel*>(At(row.nRow, 0));
        ASSERT_NE(pLabel, nullptr) << row.pszLabel;
        EXPECT_EQ(pLabel->text(), QString::fromLatin1(row.pszLabel));
        EXPECT_EQ(pLabel->buddy(), m_pView->FindControl(row.nId)) << row.pszLabel;
        EXPECT_EQ(At(row.nRow, 1), m_pView->FindControl(row.nId)) << row.pszLabel;
    }
    // A cell taken out of turn, above the row made after it.
    EXPECT_EQ(At(1, 2), m_pView->FindControl(IDC_LIST));
    // A control placed by cell brings no label, so the first column of its row stays empty.
    EXPECT_EQ(At(1, 0), nullptr);
}

TEST_F(CPmxLayoutTest, TabFollowsTheOrderTheControlsWereAddedInSkippingThoseWithoutFocus)
{
    QStringList order = CDialogViewChecks::TabOrder(*m_pView);
    // The editable box's own edit takes the focus for it.
    order.removeAll(QString());
    // The list button follows the database, as it was added, though it stands a row higher. The
    // progress bar takes no focus and is missing.
    EXPECT_EQ(order, CDialogViewChecks::Names({IDC_SERVER, IDC_DATABASE, IDC_LIST, IDC_QUIET, IDOK}));
}
} // namespace
