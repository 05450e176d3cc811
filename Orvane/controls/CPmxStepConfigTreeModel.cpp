/*
 * Presents a tree of elements to Qt's item views, with each index carrying a pointer to its
 * element. Rows exist only under elements whose children-inserted flag is set: a view sees
 * hasChildren, asks canFetchMore and calls fetchMore, and InsertChildren sets the flag and
 * announces the rows. m_layout keeps the flat list of shown elements from the last load, insertion
 * or rebuild, and Refresh compares it with the current one to choose between a reset and a
 * repaint. Loads run between BeginLoad and EndLoad.
 */
#include "CPmxStepConfigTreeModel.h"

#include "base/CPmxQtText.h"
#include "gui/config/CPmxStepConfigTree.h"
#include "gui/config/CPmxStepConfigTreeElement.h"

namespace
{
// Adds the shown descendants depth first, each parent before its children. With A opened over a1
// and a2, and B closed, the list is A, a1, a2, B.
void AddLayout(const CPmxStepConfigTreeElement& element, std::vector<const CPmxStepConfigTreeElement*>& layout)
{
    if (!element.GetChildrenInserted())
        return;
    for (int i = 0; i < element.GetChildCount(); ++i)
    {
        layout.push_back(element.GetChild(i));
        AddLayout(*element.GetChild(i), layout);
    }
}
} // namespace

CPmxStepConfigTreeModel::CPmxStepConfigTreeModel(CPmxStepConfigTreeElement& root, ClickFn fnClick, QObject* pParent)
    : QAbstractItemModel(pParent), m_root(root), m_fnClick(std::move(fnClick)), m_layout(Layout())
{
}

CPmxStepConfigTreeModel::CPmxStepConfigTreeModel(CPmxStepConfigTree& tree, ClickFn fnClick, QObject* pParent)
    : CPmxStepConfigTreeModel(tree.GetRoot(), std::move(fnClick), pParent)
{
    m_pTree = &tree;
    tree.SetView(this);
}

CPmxStepConfigTreeModel::~CPmxStepConfigTreeModel()
{
    if (m_pTree != nullptr)
        m_pTree->SetView(nullptr);
}

QModelIndexList CPmxStepConfigTreeModel::OpenedIndexes() const
{
    QModelIndexList opened;
    for (const CPmxStepConfigTreeElement* pElement : Layout())
    {
        if (pElement->GetChildrenInserted() && pElement->GetChildCount() > 0)
            opened << IndexOf(*pElement);
    }
    return opened;
}

QIcon CPmxStepConfigTreeModel::ImageIcon(int nImage)
{
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> loaded;
        for (int i = 0; i < CPmxStepConfigTreeElement::IMAGE_COUNT; ++i)
            loaded.emplace_back(QStringLiteral(":/tree/%1.png").arg(i));
        return loaded;
    }();
    return nImage >= 0 && nImage < static_cast<int>(icons.size()) ? icons[nImage] : QIcon();
}

CPmxStepConfigTreeElement* CPmxStepConfigTreeModel::GetElement(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<CPmxStepConfigTreeElement*>(index.internalPointer()) : nullptr;
}

const CPmxStepConfigTreeElement& CPmxStepConfigTreeModel::ParentOf(const QModelIndex& parent) const
{
    return parent.isValid() ? *GetElement(parent) : m_root;
}

QModelIndex CPmxStepConfigTreeModel::IndexOf(const CPmxStepConfigTreeElement& element) const
{
    // Qt knows the unshown root as the invalid index, which also makes it the parent of the
    // top-level rows.
    if (&element == &m_root || element.GetParent() == nullptr)
        return QModelIndex();
    // The index holds a bare pointer, so it must not be used after its element is gone.
    return createIndex(element.GetRow(), 0, const_cast<CPmxStepConfigTreeElement*>(&element));
}

bool CPmxStepConfigTreeModel::Refresh()
{
    std::vector<const CPmxStepConfigTreeElement*> layout = Layout();
    // The lists compare by pointer and order, so an added, removed or moved element forces a
    // reset, while a new name or check state does not.
    if (layout != m_layout)
    {
        beginResetModel();
        m_layout = std::move(layout);
        endResetModel();
        return true;
    }
    ShowStates(m_root);
    return false;
}

void CPmxStepConfigTreeModel::ShowStates(const CPmxStepConfigTreeElement& parent)
{
    const int nCount = parent.GetChildrenInserted() ? parent.GetChildCount() : 0;
    if (nCount == 0)
        return;
    // dataChanged takes a range under one parent, so each level of siblings gets its own signal.
    emit dataChanged(IndexOf(*parent.GetChild(0)), IndexOf(*parent.GetChild(nCount - 1)));
    for (int i = 0; i < nCount; ++i)
        ShowStates(*parent.GetChild(i));
}

std::vector<const CPmxStepConfigTreeElement*> CPmxStepConfigTreeModel::Layout() const
{
    std::vector<const CPmxStepConfigTreeElement*> layout;
    AddLayout(m_root, layout);
    return layout;
}

QModelIndex CPmxStepConfigTreeModel::index(int nRow, int nColumn, const QModelIndex& parent) const
{
    if (nColumn != 0 || nRow < 0 || nRow >= rowCount(parent))
        return QModelIndex();
    return createIndex(nRow, 0, ParentOf(parent).GetChild(nRow));
}

QModelIndex CPmxStepConfigTreeModel::parent(const QModelIndex& child) const
{
    const CPmxStepConfigTreeElement* pChild = GetElement(child);
    return pChild != nullptr && pChild->GetParent() != nullptr ? IndexOf(*pChild->GetParent()) : QModelIndex();
}

int CPmxStepConfigTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const CPmxStepConfigTreeElement& element = ParentOf(parent);
    return element.GetChildrenInserted() ? element.GetChildCount() : 0;
}

int CPmxStepConfigTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool CPmxStepConfigTreeModel::hasChildren(const QModelIndex& parent) const
{
    // Counts children that are not inserted yet, unlike rowCount, so a closed node still shows
    // that it can be opened.
    return parent.column() <= 0 && ParentOf(parent).GetChildCount() > 0;
}

bool CPmxStepConfigTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const CPmxStepConfigTreeElement& element = ParentOf(parent);
    return !element.GetChildrenInserted() && element.GetChildCount() > 0;
}

void CPmxStepConfigTreeModel::fetchMore(const QModelIndex& parent)
{
    CPmxStepConfigTreeElement* pElement = GetElement(parent);
    if (pElement == nullptr)
        return;
    if (m_pTree != nullptr)
        m_pTree->InsertChildren(*pElement);
    else
        InsertChildren(*pElement);
}

QVariant CPmxStepConfigTreeModel::data(const QModelIndex& index, int nRole) const
{
    const CPmxStepConfigTreeElement* pElement = GetElement(index);
    if (pElement == nullptr)
        return QVariant();
    switch (nRole)
    {
    case Qt::DisplayRole:
        return CPmxQtText::ToQt(pElement->GetName());
    case Qt::DecorationRole:
        return ImageIcon(pElement->GetImage());
    case Qt::CheckStateRole:
        break;
    default:
        return QVariant();
    }
    switch (pElement->GetCheckState())
    {
    case CPmxStepConfigTreeElement::CHECK_UNCHECKED:
        return Qt::Unchecked;
    case CPmxStepConfigTreeElement::CHECK_PARTLY:
        return Qt::PartiallyChecked;
    case CPmxStepConfigTreeElement::CHECK_CHECKED:
        return Qt::Checked;
    // An element without a check state gives no value, and the view draws no box.
    default:
        return QVariant();
    }
}

bool CPmxStepConfigTreeModel::setData(const QModelIndex& index, const QVariant&, int nRole)
{
    CPmxStepConfigTreeElement* pElement = GetElement(index);
    if (pElement == nullptr || nRole != Qt::CheckStateRole)
        return false;
    // The logic decides the new state from the old one, whatever the delegate proposes.
    m_fnClick(*pElement);
    return true;
}

Qt::ItemFlags CPmxStepConfigTreeModel::flags(const QModelIndex& index) const
{
    const CPmxStepConfigTreeElement* pElement = GetElement(index);
    if (pElement == nullptr)
        return Qt::NoItemFlags;
    Qt::ItemFlags nFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (pElement->GetCheckState() != CPmxStepConfigTreeElement::CHECK_NONE)
        nFlags |= Qt::ItemIsUserCheckable;
    return nFlags;
}

void CPmxStepConfigTreeModel::BeginLoad()
{
    // Views must drop their indexes before the elements change, and m_layout must not keep
    // pointers to old ones.
    beginResetModel();
    m_layout.clear();
}

void CPmxStepConfigTreeModel::EndLoad()
{
    m_layout = Layout();
    endResetModel();
}

void CPmxStepConfigTreeModel::InsertChildren(CPmxStepConfigTreeElement& parent)
{
    const int nCount = parent.GetChildCount();
    // Rows already present must not be announced twice, and a node with no children has none to
    // announce; either way just the flag is set.
    if (parent.GetChildrenInserted() || nCount == 0)
    {
        parent.SetChildrenInserted(TRUE);
        return;
    }
    beginInsertRows(IndexOf(parent), 0, nCount - 1);
    // rowCount reads this flag, so it turns between begin and end: with 3 children the count goes
    // from 0 to 3 as rows 0 to 2 are inserted.
    parent.SetChildrenInserted(TRUE);
    endInsertRows();
    // Without this the next Refresh would take the opened node for a rebuilt tree and reset the
    // model.
    m_layout = Layout();
}

void CPmxStepConfigTreeModel::DrawElement(CPmxStepConfigTreeElement& element)
{
    const CPmxStepConfigTreeElement* pParent = element.GetParent();
    // The root has no row, and children of an unopened node have none yet, so there is nothing to
    // redraw.
    if (pParent == nullptr || !pParent->GetChildrenInserted())
        return;
    const QModelIndex index = IndexOf(element);
    emit dataChanged(index, index);
}
