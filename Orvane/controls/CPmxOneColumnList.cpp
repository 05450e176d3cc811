/*
 * Keeps the single column's width fitted by running FitColumn after each resize and each change of
 * the model's rows or data.
 */
#include "CPmxOneColumnList.h"

#include <QHeaderView>
#include <algorithm>

CPmxOneColumnList::CPmxOneColumnList(QWidget* pParent) : QTreeWidget(pParent)
{
    setColumnCount(1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(16, 16));
    // A stretched last section would take its width from the header and override the one FitColumn
    // sets.
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(false);
    // A row opens nothing in place; a double-click or Enter is the dialog's.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    QAbstractItemModel* pModel = model();
    connect(pModel, &QAbstractItemModel::rowsInserted, this, [this] { FitColumn(); });
    connect(pModel, &QAbstractItemModel::rowsRemoved, this, [this] { FitColumn(); });
    connect(pModel, &QAbstractItemModel::dataChanged, this, [this] { FitColumn(); });
}

void CPmxOneColumnList::resizeEvent(QResizeEvent* pEvent)
{
    QTreeWidget::resizeEvent(pEvent);
    FitColumn();
}

void CPmxOneColumnList::FitColumn()
{
    // In a viewport 200 wide, a row hint of 120 gives a column of 200 and one of 340 gives 340.
    setColumnWidth(0, std::max(viewport()->width(), sizeHintForColumn(0)));
}
