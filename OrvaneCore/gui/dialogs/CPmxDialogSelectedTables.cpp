/*
 * Builds a check tree over the tables of a database structure and writes clicks straight into
 * those tables' selected flags. LoadTree sets hidden tables aside, presets the others and adds
 * them as elements, and RefreshTree then brings the shown states in line. ClickCheck toggles an
 * element, forces the hidden tables off again and refreshes. Both counts and the test on OK come
 * from the tree, so hidden tables have no part in them.
 */
#include "CPmxDialogSelectedTables.h"

#include "gui/config/CPmxStepConfigTree.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"

namespace
{
CString FormatCount(int nCount)
{
    CString strCount;
    strCount.Format(u"%d", nCount);
    return strCount;
}
} // namespace

CPmxDialogSelectedTables::CPmxDialogSelectedTables(CZxDatabaseConnectionInfo* pConnectionInfo,
                                                   CZxDatabaseInfo* pDatabase, CZxDatabaseInfo* pTarget,
                                                   CPmxDialog* pParent)
    : CPmxConfigDialog(IDD, pParent), m_pConnectionInfo(pConnectionInfo), m_pDatabase(pDatabase), m_pTarget(pTarget)
{
}

BOOL CPmxDialogSelectedTables::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    LoadTree();
    const CPmxStepConfigTreeElement* pTables = GetTablesElement();
    // Counts the tree's elements, not the structure's tables: with 12 tables, one of them hidden,
    // it shows 11.
    SetDlgItemText(IDC_TABLE_COUNT, FormatCount(pTables != nullptr ? pTables->GetChildCount() : 0));
    ShowCheckedCount();
    return TRUE;
}

void CPmxDialogSelectedTables::LoadTree()
{
    m_root.RemoveAll();
    m_hiddenTables.clear();
    if (m_pDatabase == nullptr)
        return;
    const CString strName = m_pConnectionInfo != nullptr ? m_pConnectionInfo->GetDatabaseNameShort() : CString();
    CPmxStepConfigTreeElement& tables = CPmxStepConfigTree::AddDatabase(m_root, m_pDatabase, strName);
    for (CZxTableInfo* pTable : m_pDatabase->GetTableInfos())
    {
        if (pTable == nullptr)
            continue;
        if (IsHidden(*pTable))
        {
            pTable->SetSelected(FALSE);
            m_hiddenTables.push_back(pTable);
            continue;
        }
        Preselect(*pTable);
        tables.AddChild(CPmxStepConfigTreeElement::TYPE_TABLE, pTable);
    }
    RefreshTree();
}

BOOL CPmxDialogSelectedTables::IsHidden(const CZxTableInfo& table) const
{
    const CString strName = table.GetSrcName();
    // A table of this name in another kind of database stays visible. m_pDatabase must not be null
    // here, which LoadTree checks before it calls.
    return CPmxStepConfigTree::IsHistoryTable(table) ||
           (m_pDatabase->GetDBType() == DB_POSTGRESQL && strName.CompareNoCase(u"spatial_ref_sys") == 0);
}

// Without a target the table keeps the flag it came with. With one, a table known as deselected
// stays so even if automatic update is on.
void CPmxDialogSelectedTables::Preselect(CZxTableInfo& table) const
{
    if (m_pTarget == nullptr)
        return;
    const CZxTableInfo* pKnown = m_pTarget->FindTableBySrcName(table.GetSrcName());
    table.SetSelected(pKnown != nullptr ? pKnown->GetSelected() : m_pTarget->GetAutoStructureUpdate());
}

BOOL CPmxDialogSelectedTables::ClickCheck(CPmxStepConfigTreeElement& element)
{
    if (!element.CanCheck())
    {
        MessageBox(OrvaneMessages::IDS_TABLE_CANNOT_BE_CHECKED, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const int nBefore = element.GetCheckState();
    element.Toggle();
    // Must come before RefreshTree, so that the states are computed with the hidden tables off.
    // The result compares the state after that with the one before the click.
    for (CZxTableInfo* pTable : m_hiddenTables)
        pTable->SetSelected(FALSE);
    RefreshTree();
    ShowCheckedCount();
    return element.GetCheckState() != nBefore;
}

void CPmxDialogSelectedTables::RefreshTree()
{
    m_root.Refresh(TRUE);
    // One more round runs only when Redraw returns more than zero; the second result is not looked
    // at, so this cannot loop.
    if (m_root.Redraw() > 0)
    {
        m_root.Refresh(TRUE);
        m_root.Redraw();
    }
    Changed(IDC_TREE);
}

int CPmxDialogSelectedTables::GetCheckedCount() const
{
    const CPmxStepConfigTreeElement* pTables = GetTablesElement();
    if (pTables == nullptr || pTables->GetCheckState() == CPmxStepConfigTreeElement::CHECK_UNCHECKED)
        return 0;
    int nChecked = 0;
    for (int i = 0; i < pTables->GetChildCount(); ++i)
    {
        if (pTables->GetChild(i)->GetCheckState() != CPmxStepConfigTreeElement::CHECK_UNCHECKED)
            ++nChecked;
    }
    return nChecked;
}

void CPmxDialogSelectedTables::ShowCheckedCount()
{
    SetDlgItemText(IDC_CHECKED_COUNT, FormatCount(GetCheckedCount()));
}

CPmxStepConfigTreeElement* CPmxDialogSelectedTables::GetTablesElement() const
{
    // LoadTree puts one database under the root, and that element's first child holds the tables.
    // Callers must expect null, since without a structure the root stays empty.
    const CPmxStepConfigTreeElement* pDatabase = m_root.GetChild(0);
    return pDatabase != nullptr ? pDatabase->GetChild(0) : nullptr;
}

void CPmxDialogSelectedTables::OnOK()
{
    if (!SaveChanges(TRUE))
        return;
    if (GetCheckedCount() == 0)
    {
        MessageBox(OrvaneMessages::IDS_NO_TABLE_CHECKED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CPmxDialog::OnOK();
}
