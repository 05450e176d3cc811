#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "base/CPmxLayout.h"
#include "controls/CPmxOneColumnList.h"
#include "CViewTestApp.h"

namespace
{
constexpr UINT IDC_LISTKIND_LIST = 1001;

// Records what the view reports of its list: the row in hand at each report, by kind.
class CListKindDialog : public CPmxDialog
{
public:
    CListKindDialog() : CPmxDialog(100, nullptr) {}

    void OnSelChange(UINT nId) override { m_changes.push_back(GetCurSel(nId)); }
    void OnCommand(UINT nId) override { m_commands.push_back(GetCurSel(nId)); }

    std::vector<int> m_changes;
    std::vector<int> m_commands;
};

// A form with one list whose pictures are the tree's, by the entry's number.
class CListKindView : public CPmxDialogView
{
public:
    explicit CListKindView(CPmxDialog& logic) : CPmxDialogView(logic, nullptr)
    {
        CPmxLayout form(*this, new QVBoxLayout(this));
        m_pList = form.Add<CPmxOneColumnList>(IDC_LISTKIND_LIST);
    }

    CPmxOneColumnList* m_pList;

protected:
    QIcon GetItemIcon(UINT nId, int nImage) const override
    {
        return nId == IDC_LISTKIND_LIST && nImage >= 0 ? QIcon(QStringLiteral(":/tree/%1.png").arg(nImage)) : QIcon();
    }
};

QImage ListKindPicture(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

// A bound list shows the control's text as its column's title and one row per entry with the
// picture its number names, follows the logic's selection, and tells the row the user moves to
// as a selection change and the row double-clicked as a command.
TEST(CPmxDialogViewListTest, AListShowsTheEntriesWithTheirPicturesAndReportsTheRowInHand)
{
    CViewTestApp::Ensure();
    CListKindDialog dialog;
    CListKindView view(dialog);
    view.Initialize();
    dialog.SetDlgItemText(IDC_LISTKIND_LIST, u"Fields");
    dialog.AddItem(IDC_LISTKIND_LIST, u"id (INTEGER)", 5, 14);
    dialog.AddItem(IDC_LISTKIND_LIST, u"name (VARCHAR(40))", 6, -1);
    dialog.SetCurSel(IDC_LISTKIND_LIST, 1);
    QTreeWidget& list = *view.m_pList;
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Fields"));
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("id (INTEGER)"));
    EXPECT_EQ(ListKindPicture(list.topLevelItem(0)->icon(0)), ListKindPicture(QIcon(QStringLiteral(":/tree/14.png"))));
    EXPECT_TRUE(list.topLevelItem(1)->icon(0).isNull());
    EXPECT_EQ(list.currentIndex().row(), 1);
    // What the logic shows is no user's move.
    EXPECT_TRUE(dialog.m_changes.empty());

    // Only the picture changes: the row shows the new one.
    dialog.GetControl(IDC_LISTKIND_LIST).m_items[0].nImage = 24;
    view.OnControlChanged(IDC_LISTKIND_LIST);
    EXPECT_EQ(ListKindPicture(list.topLevelItem(0)->icon(0)), ListKindPicture(QIcon(QStringLiteral(":/tree/24.png"))));

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(dialog.m_changes, std::vector<int>{0});
    const QPoint row = list.visualItemRect(list.topLevelItem(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row);
    EXPECT_EQ(dialog.m_changes, (std::vector<int>{0, 1}));
    EXPECT_EQ(dialog.m_commands, std::vector<int>{1});

    // A row longer than the list is shown whole: the column grows past the list, which scrolls.
    EXPECT_EQ(list.header()->sectionSize(0), list.viewport()->width());
    dialog.AddItem(IDC_LISTKIND_LIST, CString(u"note (") + CString(std::u16string(200, u'X').c_str()) + u")");
    QApplication::processEvents();
    EXPECT_GE(list.header()->sectionSize(0), list.fontMetrics().horizontalAdvance(list.topLevelItem(2)->text(0)));
    EXPECT_GT(list.header()->sectionSize(0), list.viewport()->width());
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);

    dialog.ResetContent(IDC_LISTKIND_LIST);
    EXPECT_EQ(list.topLevelItemCount(), 0);
}
} // namespace
