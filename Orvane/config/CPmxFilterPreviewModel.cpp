/*
 * Adapts the filter preview to Qt's table model and stores no rows itself: counts, titles and
 * cells are read from the preview on each request. The constructor registers a callback with the
 * preview, and OnRowsArrived turns it into a dataChanged signal that makes the views read those
 * rows again.
 */
#include "CPmxFilterPreviewModel.h"

#include <algorithm>
#include <climits>

#include "base/CPmxQtText.h"
#include "gui/config/CPmxFilterPreview.h"

CPmxFilterPreviewModel::CPmxFilterPreviewModel(CPmxFilterPreview& preview, QObject* pParent)
    : QAbstractTableModel(pParent), m_preview(preview)
{
    m_preview.SetRowsArrived([this](long nFirst, long nLast) { OnRowsArrived(nFirst, nLast); });
}

void CPmxFilterPreviewModel::Reset()
{
    beginResetModel();
    endResetModel();
}

int CPmxFilterPreviewModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows; the count is capped because
    // Qt takes an int.
    return parent.isValid() ? 0 : static_cast<int>(std::min<long>(m_preview.GetRowCount(), INT_MAX));
}

int CPmxFilterPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_preview.GetColumnCount();
}

QVariant CPmxFilterPreviewModel::data(const QModelIndex& index, int nRole) const
{
    if (!index.isValid() || nRole != Qt::DisplayRole)
        return {};
    return CPmxQtText::ToQt(m_preview.GetCell(index.row(), index.column()));
}

QVariant CPmxFilterPreviewModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (nRole != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return CPmxQtText::ToQt(m_preview.GetColumnTitle(nSection));
    return nSection + 1;
}

void CPmxFilterPreviewModel::OnRowsArrived(long nFirst, long nLast)
{
    // The range is cut to the rows that exist now: if rows 100 to 199 arrive while the count is
    // 150, rows 100 to 149 are signalled, and with a count of 80 none are.
    const int nLastRow = std::min(static_cast<int>(nLast), rowCount() - 1);
    if (nFirst > nLastRow || columnCount() == 0)
        return;
    emit dataChanged(index(static_cast<int>(nFirst), 0), index(nLastRow, columnCount() - 1));
}
