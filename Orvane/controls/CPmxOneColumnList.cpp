#include "CPmxOneColumnList.h"

#include <QHeaderView>

CPmxOneColumnList::CPmxOneColumnList(QWidget* pParent) : QTreeWidget(pParent)
{
    setColumnCount(1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(false);
    // A row opens nothing in place; a double-click or Enter is the dialog's.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
}
