#pragma once
#include <QAbstractItemModel>
#include <QIcon>
#include <functional>
#include <vector>

#include "gui/config/IPmxStepConfigTreeView.h"

class CPmxStepConfigTree;
class CPmxStepConfigTreeElement;

// A structure tree's elements as Qt's item views read them: one column with each element's
// name, check state and image, the root element itself not shown. A node's children enter the
// model only when it opens (fetchMore), so a structure of thousands of tables with their fields
// loads at once; the elements' children-inserted flags record which nodes have opened. A click
// or Space on a check box goes to the logic, which decides the new states of the whole tree (a
// refused check changes nothing). Over the customization tree the model is the tree's view and
// redraws what the tree reports; over a bare element tree the owner calls Refresh after each
// change.
class CPmxStepConfigTreeModel : public QAbstractItemModel, public IPmxStepConfigTreeView
{
    Q_OBJECT

public:
    using ClickFn = std::function<void(CPmxStepConfigTreeElement&)>;

    CPmxStepConfigTreeModel(CPmxStepConfigTreeElement& root, ClickFn fnClick, QObject* pParent);
    // Registers itself as the tree's view until destroyed.
    CPmxStepConfigTreeModel(CPmxStepConfigTree& tree, ClickFn fnClick, QObject* pParent);
    ~CPmxStepConfigTreeModel() override;

    // The element behind the index; null for the invisible root.
    CPmxStepConfigTreeElement* GetElement(const QModelIndex& index) const;
    QModelIndex IndexOf(const CPmxStepConfigTreeElement& element) const;
    // Shows the elements' current names and states; TRUE when the tree was rebuilt.
    bool Refresh();
    // The shown elements whose children are in the model (the database and tables levels after
    // a load), parents first: what a view expands after the tree was loaded.
    QModelIndexList OpenedIndexes() const;
    // Our picture for an element image number (0 to 29: by type, plus 10 error, plus 20 warning).
    static QIcon ImageIcon(int nImage);

    QModelIndex index(int nRow, int nColumn, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int nRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int nRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void BeginLoad() override;
    void EndLoad() override;
    void InsertChildren(CPmxStepConfigTreeElement& parent) override;
    void DrawElement(CPmxStepConfigTreeElement& element) override;

private:
    const CPmxStepConfigTreeElement& ParentOf(const QModelIndex& parent) const;
    // Every shown element in tree order, to tell a rebuilt tree from changed states.
    std::vector<const CPmxStepConfigTreeElement*> Layout() const;
    void ShowStates(const CPmxStepConfigTreeElement& parent);

    CPmxStepConfigTreeElement& m_root;
    CPmxStepConfigTree* m_pTree = nullptr;
    ClickFn m_fnClick;
    std::vector<const CPmxStepConfigTreeElement*> m_layout;
};
