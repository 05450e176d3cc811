#pragma once
#include <QItemSelectionModel>
#include <functional>

// The selection of a tree whose logic may refuse to let the item in hand go (a dialog beside it
// holds an edit it cannot take): the user's move of the current item is asked first, and a
// refused one leaves both the current item and the selection where they were. The logic's own
// choice of an item is not asked.
class CPmxVetoSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    // fnMayMove answers whether the current item may move to the index.
    CPmxVetoSelectionModel(QAbstractItemModel* pModel, std::function<bool(const QModelIndex& next)> fnMayMove,
                           QObject* pParent);

    // Makes the index current and selected without asking.
    void SetCurrentUnasked(const QModelIndex& index);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    std::function<bool(const QModelIndex& next)> m_fnMayMove;
    bool m_bUnasked = false;
};
