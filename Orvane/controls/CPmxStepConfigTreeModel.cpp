#include "CPmxStepConfigTreeModel.h"

#include "CPmxQtText.h"
#include "CPmxStepConfigTreeElement.h"

namespace
{
void AddLayout(const CPmxStepConfigTreeElement& element, std::vector<const CPmxStepConfigTreeElement*>& layout)
{
    for (int i = 0; i < element.GetChildCount(); ++i)
    {
        layout.push_back(element.GetChild(i));
        AddLayout(*element.GetChild(i), layout);
    }
}
} // namespace

CPmxStepConfigTreeModel::CPmxStepConfigTreeModel(CPmxStepConfigTreeElement& root,
                                                 std::function<void(CPmxStepConfigTreeElement&)> fnClick,
                                                 QObject* pParent)
    : QAbstractItemModel(pParent), m_root(root), m_fnClick(std::move(fnClick)), m_layout(Layout())
{
}

CPmxStepConfigTreeElement* CPmxStepConfigTreeModel::GetElement(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<CPmxStepConfigTreeElement*>(index.internalPointer()) : nullptr;
}

QModelIndex CPmxStepConfigTreeModel::IndexOf(const CPmxStepConfigTreeElement& element) const
{
    if (&element == &m_root || element.GetParent() == nullptr)
        return QModelIndex();
    return createIndex(element.GetRow(), 0, const_cast<CPmxStepConfigTreeElement*>(&element));
}

bool CPmxStepConfigTreeModel::Refresh()
{
    std::vector<const CPmxStepConfigTreeElement*> layout = Layout();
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
    const int nCount = parent.GetChildCount();
    if (nCount == 0)
        return;
    emit dataChanged(IndexOf(*parent.GetChild(0)), IndexOf(*parent.GetChild(nCount - 1)),
                     {Qt::DisplayRole, Qt::CheckStateRole});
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
    const CPmxStepConfigTreeElement* pParent = parent.isValid() ? GetElement(parent) : &m_root;
    CPmxStepConfigTreeElement* pChild = nColumn == 0 ? pParent->GetChild(nRow) : nullptr;
    return pChild != nullptr ? createIndex(nRow, 0, pChild) : QModelIndex();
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
    const CPmxStepConfigTreeElement* pParent = parent.isValid() ? GetElement(parent) : &m_root;
    return pParent->GetChildCount();
}

int CPmxStepConfigTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CPmxStepConfigTreeModel::data(const QModelIndex& index, int nRole) const
{
    const CPmxStepConfigTreeElement* pElement = GetElement(index);
    if (pElement == nullptr)
        return QVariant();
    if (nRole == Qt::DisplayRole)
        return CPmxQtText::ToQt(pElement->GetName());
    if (nRole != Qt::CheckStateRole)
        return QVariant();
    switch (pElement->GetCheckState())
    {
    case CPmxStepConfigTreeElement::CHECK_UNCHECKED:
        return Qt::Unchecked;
    case CPmxStepConfigTreeElement::CHECK_PARTLY:
        return Qt::PartiallyChecked;
    case CPmxStepConfigTreeElement::CHECK_CHECKED:
        return Qt::Checked;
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
