/*
 * Turns a target structure into a tree of elements that borrow its metadata objects, and keeps
 * tree, metadata and view in step. Loading builds the elements under the root, then a refresh
 * computes their states from the metadata and a redraw hands the changed elements to the view. A
 * click writes to the metadata first and then takes the same refresh and redraw path. The source
 * kind must be set before loading, as the field elements copy it then.
 */
#include "CPmxStepConfigTree.h"

#include "CollectionTools.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxMessageBox.h"
#include "CZxTableInfo.h"
#include "IPmxStepConfigTreeView.h"
#include "OrvaneMessages.h"

using Element = CPmxStepConfigTreeElement;

namespace
{
// The element carries an error (its own, or a checked child's, as its code says): itself when
// the error is its own, otherwise the first checked child that carries one, followed down.
Element& FollowError(Element& element)
{
    if (element.GetCode() != Element::CODE_CHILD_ERROR)
        return element;
    for (int i = 0; i < element.GetChildCount(); ++i)
    {
        Element& child = *element.GetChild(i);
        if (child.GetCheckState() != Element::CHECK_UNCHECKED && Element::IsError(child.GetCode()))
            return FollowError(child);
    }
    // Reached when no checked child is in error, as when the object's own code happens to be 2;
    // the element then counts as the place of the error.
    return element;
}
} // namespace

CPmxStepConfigTree::CPmxStepConfigTree(int nOwner) : m_root(nOwner)
{
}

void CPmxStepConfigTree::Load(CZxDatabaseInfo* pTarget, CZxDatabaseConnectionInfo* pDestination)
{
    m_bLoading = TRUE;
    if (m_pView != nullptr)
        m_pView->BeginLoad();
    // The elements and the hidden list borrow from the previous structure, so both go before
    // anything is taken from the new one.
    m_root.RemoveAll();
    m_hiddenTables.clear();
    if (pTarget != nullptr)
    {
        const CString strName = pDestination != nullptr ? pDestination->GetDatabaseNameShort() : CString();
        Element& tables = AddDatabase(m_root, pTarget, strName);
        for (CZxTableInfo* pTable : NonNull(pTarget->GetTableInfos()))
        {
            if (IsHistoryTable(*pTable))
            {
                pTable->SetSelected(FALSE);
                m_hiddenTables.push_back(pTable);
            }
            else
                AddTable(tables, *pTable);
        }
    }
    m_root.Refresh(TRUE);
    // The view gets nothing from this pass, but it still clears the modified flags and deselects
    // checked objects that cannot be indexed.
    Redraw();
    if (m_pView != nullptr)
        m_pView->EndLoad();
    m_bLoading = FALSE;
}

Element& CPmxStepConfigTree::AddDatabase(Element& root, CZxDatabaseInfo* pDatabase, const CString& strName)
{
    Element& database = root.AddChild(Element::TYPE_DATABASE, pDatabase, strName);
    database.SetChildrenInserted(TRUE);
    Element& tables = database.AddChild(Element::TYPE_TABLES, nullptr);
    tables.SetChildrenInserted(TRUE);
    return tables;
}

BOOL CPmxStepConfigTree::IsHistoryTable(const CZxTableInfo& table)
{
    return table.GetSrcName().CompareNoCase(u"history_store") == 0;
}

// Fields go before indexes because refreshing a field may reset its mapping and reselect the
// indexes that use it; the index elements, refreshed later, then read the new state.
void CPmxStepConfigTree::AddTable(Element& tables, CZxTableInfo& table)
{
    Element& element = tables.AddChild(Element::TYPE_TABLE, &table);
    Element& fields = element.AddChild(Element::TYPE_FIELDS, nullptr);
    for (CZxFieldInfo* pField : NonNull(table.GetFieldInfos()))
        fields.AddChild(Element::TYPE_FIELD, pField).SetSrcKind(m_nSrcKind);
    Element& indexes = element.AddChild(Element::TYPE_INDEXES, nullptr);
    for (CZxIndexInfo* pIndex : NonNull(table.GetIndexInfos()))
        indexes.AddChild(Element::TYPE_INDEX, pIndex);
    Element& keys = element.AddChild(Element::TYPE_FOREIGN_KEYS, nullptr);
    for (CZxForeignKeyInfo* pKey : NonNull(table.GetForeignKeyInfos()))
        keys.AddChild(Element::TYPE_FOREIGN_KEY, pKey);
}

BOOL CPmxStepConfigTree::ClickCheck(Element& element, HWND hParent)
{
    if (!element.CanCheck())
    {
        CZxMessageBox::Show(hParent, OrvaneMessages::LoadString(OrvaneMessages::IDS_TABLE_CANNOT_BE_CHECKED),
                            OrvaneMessages::GetCaption(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    element.Toggle();
    // The database's selection reaches every table of it, the unshown ones too.
    for (CZxTableInfo* pTable : m_hiddenTables)
        pTable->SetSelected(FALSE);
    RefreshTree();
    return TRUE;
}

void CPmxStepConfigTree::RefreshTree()
{
    m_root.Refresh(TRUE);
    Redraw();
}

void CPmxStepConfigTree::Redraw()
{
    // While loading, the view shows the new tree as a whole at the end; the root has no item.
    IPmxStepConfigTreeView* pView = m_bLoading ? nullptr : m_pView;
    auto fnDrawn = [pView](Element& element) {
        if (pView != nullptr && element.GetParent() != nullptr)
            pView->DrawElement(element);
    };
    // Parents are drawn before their children, so a deselection further down leaves the states
    // above out of date: with one of three checked fields deselected, the fields group must go
    // from checked to partly checked. The second pass draws that.
    if (m_root.Redraw(fnDrawn) > 0)
    {
        m_root.Refresh(TRUE);
        m_root.Redraw(fnDrawn);
    }
}

void CPmxStepConfigTree::InsertChildren(Element& element)
{
    if (element.GetChildrenInserted())
        return;
    if (m_pView != nullptr)
        m_pView->InsertChildren(element);
    element.SetChildrenInserted(TRUE);
}

Element* CPmxStepConfigTree::FindFirstError() const
{
    Element* pDatabase = GetFirstElement();
    if (pDatabase == nullptr || !Element::IsError(pDatabase->GetCode()))
        return nullptr;
    return &FollowError(*pDatabase);
}

// The recursion works from the root down, so a node has its item before its children get theirs.
// The element's own children are not inserted.
void CPmxStepConfigTree::InsertAncestors(Element& element)
{
    Element* pParent = element.GetParent();
    if (pParent == nullptr)
        return;
    InsertAncestors(*pParent);
    InsertChildren(*pParent);
}
