#include "CPmxVetoSelectionModel.h"

CPmxVetoSelectionModel::CPmxVetoSelectionModel(QAbstractItemModel* pModel,
                                               std::function<bool(const QModelIndex& next)> fnMayMove, QObject* pParent)
    : QItemSelectionModel(pModel, pParent), m_fnMayMove(std::move(fnMayMove))
{
}

void CPmxVetoSelectionModel::SetCurrentUnasked(const QModelIndex& index)
{
    m_bUnasked = true;
    QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_bUnasked = false;
}

void CPmxVetoSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (!m_bUnasked && index.isValid() && index != currentIndex() && !m_fnMayMove(index))
        return;
    QItemSelectionModel::setCurrentIndex(index, command);
}

void CPmxVetoSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    // The view selects after it has moved the current item: a selection without the current
    // item follows a refused move and is dropped with it.
    if (!m_bUnasked && !selection.isEmpty() && currentIndex().isValid() && !selection.contains(currentIndex()))
        return;
    QItemSelectionModel::select(selection, command);
}
