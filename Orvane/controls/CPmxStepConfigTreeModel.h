#pragma once
#include <QAbstractItemModel>
#include <functional>
#include <vector>

class CPmxStepConfigTreeElement;

// A structure tree's elements as Qt's item views read them: one column with each element's name
// and check state, the root element itself not shown. A click or Space on a check box goes to
// the logic, which decides the new states of the whole tree (a refused check changes nothing);
// the view then calls Refresh, which repaints the states or, when the logic rebuilt the tree,
// shows the new one.
class CPmxStepConfigTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    CPmxStepConfigTreeModel(CPmxStepConfigTreeElement& root, std::function<void(CPmxStepConfigTreeElement&)> fnClick,
                            QObject* pParent);

    // The element behind the index; null for the invisible root.
    CPmxStepConfigTreeElement* GetElement(const QModelIndex& index) const;
    QModelIndex IndexOf(const CPmxStepConfigTreeElement& element) const;
    // Shows the elements' current names and states; TRUE when the tree was rebuilt.
    bool Refresh();

    QModelIndex index(int nRow, int nColumn, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int nRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Every element in tree order, to tell a rebuilt tree from changed states.
    std::vector<const CPmxStepConfigTreeElement*> Layout() const;
    void ShowStates(const CPmxStepConfigTreeElement& parent);

    CPmxStepConfigTreeElement& m_root;
    std::function<void(CPmxStepConfigTreeElement&)> m_fnClick;
    std::vector<const CPmxStepConfigTreeElement*> m_layout;
};
