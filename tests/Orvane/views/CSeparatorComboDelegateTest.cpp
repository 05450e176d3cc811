#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "gui/controls/CSeparatorComboBox.h"
#include "controls/CSeparatorComboDelegate.h"
#include "CViewTestApp.h"

namespace
{
constexpr UINT kComboId = 1201;

// A dialog whose combo holds four items (data 100 to 103) with lines below the second and
// below the last.
class CComboDialog : public CPmxDialog
{
public:
    CComboDialog() : CPmxDialog(9001, nullptr) {}

    BOOL OnInitDialog() override
    {
        for (int i = 0; i < 4; ++i)
            AddItem(kComboId, CString(u"item"), 100 + i);
        SetCurSel(kComboId, 0);
        m_combo.AddSeparator(1);
        m_combo.AddSeparator(3);
        return TRUE;
    }

    CSeparatorComboBox m_combo{*this, kComboId};
};

class CComboView : public CPmxDialogView
{
public:
    explicit CComboView(CComboDialog& logic) : CPmxDialogView(logic, nullptr)
    {
        m_pCombo = new QComboBox(this);
        m_pCombo->setItemDelegate(new CSeparatorComboDelegate(logic.m_combo, m_pCombo));
        (new QVBoxLayout(this))->addWidget(m_pCombo);
        Bind(kComboId, m_pCombo);
    }

    QComboBox* m_pCombo;
};

// The item drawn alone on white, as the drop-down list draws it.
QImage PaintItem(QComboBox& combo, int nRow)
{
    QImage image(120, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(&combo);
    option.rect = image.rect();
    option.state &= ~QStyle::State_Selected;
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(nRow, 0));
    return image;
}
} // namespace

TEST(CSeparatorComboDelegateTest, DrawsTheLinesWithoutChangingTheIndices)
{
    CViewTestApp::Ensure();
    CComboDialog logic;
    CComboView view(logic);
    view.Initialize();
    QComboBox& combo = *view.m_pCombo;
    ASSERT_NE(nullptr, qobject_cast<CSeparatorComboDelegate*>(combo.itemDelegate()));
    ASSERT_EQ(4, combo.count());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(100 + i, combo.itemData(i).toLongLong()) << i;

    // The line: 0x404040, across the item, two pixels above its bottom; none below the last.
    const QColor line(0x40, 0x40, 0x40);
    const int nLineY = 23 - CSeparatorComboBox::kOffset;
    EXPECT_EQ(line, PaintItem(combo, 1).pixelColor(60, nLineY));
    EXPECT_EQ(line, PaintItem(combo, 1).pixelColor(0, nLineY));
    EXPECT_EQ(line, PaintItem(combo, 1).pixelColor(119, nLineY));
    EXPECT_NE(line, PaintItem(combo, 0).pixelColor(60, nLineY));
    EXPECT_NE(line, PaintItem(combo, 3).pixelColor(60, nLineY));

    QStyleOptionViewItem option;
    option.initFrom(&combo);
    const QModelIndex index = combo.model()->index(0, 0);
    EXPECT_EQ(QStyledItemDelegate().sizeHint(option, index).height() + 3, combo.itemDelegate()->sizeHint(option, index).height());

    // The user's choice reaches the logic as the item's own index.
    view.show();
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(1, logic.GetCurSel(kComboId));
    EXPECT_EQ(101, logic.GetControl(kComboId).m_items[logic.GetCurSel(kComboId)].nData);
}
