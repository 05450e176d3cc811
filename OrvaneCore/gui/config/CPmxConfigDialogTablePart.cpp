/*
 * Runs the pages that edit one part of a table: a name box offering the names of like parts in the
 * destination, and a list of columns. Derived classes supply the owning table, the like names and
 * the column rows; loading, name checks and saving are done here. An edit or a chosen name only
 * marks the page modified, and leaving the box or pressing Enter asks for a save, where
 * OnSaveChanges checks the trimmed name and OnApplyChanges stores it.
 */
#include "CPmxConfigDialogTablePart.h"

#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/base/IPmxDialogView.h"
#include "gui/config/CPmxNamesake.h"

CPmxConfigDialogTablePart::CPmxConfigDialogTablePart(UINT nIDTemplate, UINT nNameId, UINT nListId, CPmxDialog* pParent)
    : CPmxConfigDialog(nIDTemplate, pParent), m_nNameId(nNameId), m_nListId(nListId)
{
}

BOOL CPmxConfigDialogTablePart::OnInitDialog()
{
    CPmxConfigDialog::OnInitDialog();
    // The list's text is its column's title.
    SetDlgItemText(m_nListId, OrvaneMessages::LoadString(OrvaneMessages::IDS_LIST_COLUMNS));
    return TRUE;
}

void CPmxConfigDialogTablePart::OnLoadElement()
{
    ResetContent(m_nNameId);
    ResetContent(m_nListId);
    SetDlgItemText(m_nNameId, GetEditedObject()->GetName());
    // Both lists are already cleared, so a part without a table, or with one of unknown database
    // type, shows just its own name and no rows from the element before.
    CZxTableInfo* pTable = GetPartTable();
    if (pTable == nullptr || pTable->GetDBType() == DB_UNKNOWN)
        return;
    FillNames(*pTable);
    const std::vector<CString> rows = GetColumnRows(*pTable);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        AddItem(m_nListId, *it, 0, ROW_COLUMN);
}

CString CPmxConfigDialogTablePart::FieldName(CZxTableInfo* pTable, const CString& strFieldID, const CString& strKeptName)
{
    // An ID that is empty or finds no field falls back to the kept name, so a column is listed
    // even when its field is gone.
    const CZxFieldInfo* pField =
        pTable != nullptr && !strFieldID.IsEmpty() ? pTable->GetFieldInfoByID(strFieldID) : nullptr;
    return pField != nullptr ? pField->GetName() : strKeptName;
}

void CPmxConfigDialogTablePart::FillNames(const CZxTableInfo& table)
{
    const CZxDatabaseInfo* pDestination = GetDestinationStructure();
    // The like table is looked up by this table's target name; without one in the destination the
    // name list stays empty.
    const CZxTableInfo* pLike = pDestination != nullptr ? pDestination->FindTable(table.GetName()) : nullptr;
    if (pLike == nullptr)
        return;
    for (const CString& strName : GetLikeNames(*pLike))
        AddItem(m_nNameId, strName);
}

void CPmxConfigDialogTablePart::OnElementEditChange(UINT nId)
{
    if (nId == m_nNameId)
        SetModified(1);
}

void CPmxConfigDialogTablePart::OnElementSelChange(UINT nId)
{
    if (nId != m_nNameId)
        return;
    // The list holds the destination's names; the chosen one becomes the text.
    const CPmxControlState& names = GetControl(m_nNameId);
    if (names.m_nIndex >= 0 && names.m_nIndex < static_cast<int>(names.m_items.size()))
        StoreText(m_nNameId, names.m_items[names.m_nIndex].strText);
    SetModified(1);
}

void CPmxConfigDialogTablePart::OnElementKillFocus(UINT nId)
{
    if (nId == m_nNameId)
        SaveChanges(TRUE);
}

BOOL CPmxConfigDialogTablePart::PreTranslateElementKey(int nKey)
{
    if (nKey != VK_RETURN)
        return FALSE;
    SaveChanges(TRUE);
    return TRUE;
}

CString CPmxConfigDialogTablePart::GetTypedName() const
{
    CString strName = GetDlgItemText(m_nNameId);
    strName.Trim();
    return strName;
}

CString CPmxConfigDialogTablePart::CheckName(const CString& strName) const
{
    if (strName.IsEmpty())
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_TABLE_NAME_EMPTY);
    const CZxObjectInfo* pNamesake = CPmxNamesake::Find(*GetElement(), strName);
    if (pNamesake == nullptr)
        return CString();
    CString strText;
    // The message quotes the name already in use in its own spelling: typing ix_a against IX_A
    // reports IX_A.
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_PART_NAME_TAKEN), pNamesake->GetName().GetString());
    return strText;
}

BOOL CPmxConfigDialogTablePart::OnSaveChanges(BOOL bFromDialog)
{
    if (!GetModified())
        return TRUE;
    const CString strRefusal = CheckName(GetTypedName());
    if (strRefusal.IsEmpty())
    {
        ApplyChanges();
        return TRUE;
    }
    // A refused name is put back to the object's own only for a save from the dialog; otherwise
    // the typed text stays.
    if (bFromDialog)
    {
        MessageBox(strRefusal, MB_OK | MB_ICONEXCLAMATION);
        SetDlgItemText(m_nNameId, GetEditedObject()->GetName());
        if (GetView() != nullptr)
            GetView()->SetFocus(m_nNameId);
    }
    return FALSE;
}

void CPmxConfigDialogTablePart::OnApplyChanges()
{
    const CString strName = GetTypedName();
    if (!strName.IsEmpty())
        GetEditedObject()->SetName(strName);
    // The object's name as the structure's letter case shows it.
    SetDlgItemText(m_nNameId, GetEditedObject()->GetName());
    SetModified(0);
    RefreshTree();
}
