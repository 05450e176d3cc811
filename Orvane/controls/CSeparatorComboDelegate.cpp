/*
 * Paints each combo item in the stock style first, then rules a line over it if the logic, asked
 * by row number, wants one.
 */
#include "CSeparatorComboDelegate.h"

#include <QPainter>
#include <QPen>

#include "CPmxQtColor.h"
#include "gui/controls/CSeparatorComboBox.h"

CSeparatorComboDelegate::CSeparatorComboDelegate(const CSeparatorComboBox& logic, QObject* pParent)
    : QStyledItemDelegate(pParent), m_logic(logic)
{
}

void CSeparatorComboDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(pPainter, option, index);
    if (!m_logic.IsSeparatorDrawn(index.row()))
        return;
    // The view uses the same painter for the items that follow, so a pen left set here would leak
    // into them.
    pPainter->save();
    pPainter->setPen(QPen(CPmxQtColor::ToQt(CSeparatorComboBox::kPenColor), CSeparatorComboBox::kPenWidth, Qt::SolidLine));
    const QRect& rect = option.rect;
    // QRect::bottom() is the last row inside the rectangle (top 0 and height 20 give 19), so the
    // offset counts upwards from there.
    const int nY = rect.bottom() - CSeparatorComboBox::kOffset;
    pPainter->drawLine(rect.left() + CSeparatorComboBox::kMargin, nY, rect.right() - CSeparatorComboBox::kMargin, nY);
    pPainter->restore();
}

QSize CSeparatorComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, m_logic.GetItemHeightGrowth());
}
