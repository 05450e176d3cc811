/*
 * Copies, deletes and renders the generic expression tree. Copying goes through the virtual Clone
 * of each child, and deleting a node deletes its whole subtree. BuildFunction picks infix or call
 * form and asks the children for their text through the virtual Build, so derived classes decide
 * how operands look.
 */
#include "SelectItem.h"

#include "CollectionTools.h"

SelectItem::SelectItem() = default;

SelectItem::SelectItem(const SelectItem& other)
    : m_bFlag(other.m_bFlag),
      m_strName(other.m_strName),
      m_nValue(other.m_nValue),
      m_strText(other.m_strText),
      m_nKind(other.m_nKind),
      m_bInfix(other.m_bInfix),
      m_strQuoteOpen(other.m_strQuoteOpen),
      m_strQuoteClose(other.m_strQuoteClose),
      m_nExtra(other.m_nExtra),
      m_nOrigin(other.m_nOrigin)
{
    try
    {
        CloneList(other.m_Children, m_Children);
    }
    catch (...)
    {
        DeleteAll(m_Children); // the destructor does not run for a half-built node
        throw;
    }
}

SelectItem::~SelectItem()
{
    DeleteAll(m_Children);
}

SelectItem* SelectItem::Clone() const
{
    // A derived class must override this, or its nodes are copied as plain SelectItem and lose
    // their own rendering.
    return new SelectItem(*this);
}

CString SelectItem::Build()
{
    return m_strText;
}

CString SelectItem::BuildFunction()
{
    return m_bInfix ? BuildInfix() : BuildCall();
}

void SelectItem::RemoveChildren()
{
    DeleteAll(m_Children);
}

SelectItem* SelectItem::GetFirstChild() const
{
    return m_Children.IsEmpty() ? nullptr : m_Children.GetHead();
}

BOOL SelectItem::IsAliasItem() const
{
    return m_strName == u"ALIAS";
}

void SelectItem::CloneList(const CList<SelectItem*>& source, CList<SelectItem*>& target)
{
    POSITION pos = source.GetHeadPosition();
    while (pos != nullptr)
    {
        const SelectItem* pItem = source.GetNext(pos);
        if (pItem == nullptr)
            continue;
        SelectItem* pCopy = pItem->Clone();
        // No list owns the copy until AddTail succeeds, so a failure has to delete it here.
        try
        {
            target.AddTail(pCopy);
        }
        catch (...)
        {
            delete pCopy;
            throw;
        }
    }
}

BOOL SelectItem::FirstChildIsStar() const
{
    const SelectItem* pFirst = GetFirstChild();
    // Reads the stored text instead of calling Build, which may change the child.
    return pFirst != nullptr && pFirst->m_strText == u"*";
}

std::vector<SelectItem*> SelectItem::PresentChildren() const
{
    std::vector<SelectItem*> children;
    POSITION pos = m_Children.GetHeadPosition();
    while (pos != nullptr)
    {
        SelectItem* pChild = m_Children.GetNext(pos);
        if (pChild != nullptr)
            children.push_back(pChild);
    }
    return children;
}

CString SelectItem::BuildInfix()
{
    const std::vector<SelectItem*> children = PresentChildren();
    if (children.empty())
        return m_strName;
    // A single operand goes before the name: "a" under "IS NULL" gives "a IS NULL".
    if (children.size() == 1)
        return children.front()->Build() + u" " + m_strName;
    CString strResult;
    // Only the outer children are written: a, b, c under "+" give "a + c", so longer chains must
    // be nested.
    strResult.Format(u"%s %s %s", children.front()->Build(), m_strName, children.back()->Build());
    return strResult;
}

CString SelectItem::BuildCall()
{
    CString strParams;
    bool bFirst = true;
    for (SelectItem* pChild : PresentChildren())
    {
        // Children a and b under "f" give "f(a,b)"; without children the result is "f()".
        if (!bFirst)
            strParams += u',';
        strParams += pChild->Build();
        bFirst = false;
    }
    CString strResult;
    strResult.Format(u"%s(%s)", m_strName, strParams);
    return strResult;
}
