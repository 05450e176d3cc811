#pragma once
#include <QStyledItemDelegate>

class CSeparatorComboBox;

// The drop-down list of a combo box with separator lines: each item is drawn as usual, then the
// line its logic asks for is drawn over its lower edge, and every item is made taller by what
// the logic says the lines need. Nothing is inserted among the items, so the combo's indices
// stay the logic's.
class CSeparatorComboDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The logic outlives the delegate (both belong to one dialog).
    CSeparatorComboDelegate(const CSeparatorComboBox& logic, QObject* pParent);

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CSeparatorComboBox& m_logic;
};
