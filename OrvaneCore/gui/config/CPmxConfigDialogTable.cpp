/*
 * Keeps the page for one table in step with the table object it edits. Loading copies the table's
 * options, chunk size and names into the controls, and a clicked box calls the table's setter at
 * once, after which the boxes are read back from the table. A name edit only sets the modified
 * flag; leaving the box or pressing Enter then asks for a save, where OnSaveChanges checks the
 * trimmed name and OnApplyChanges stores it. The filter editor and the chunk controls also depend
 * on the options host and on the loaded structures.
 */
#include "CPmxConfigDialogTable.h"

#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/base/IPmxDialogView.h"
#include "gui/config/CPmxConfigDialogFilter.h"
#include "gui/config/CPmxCopyThreads.h"
#include "gui/config/CPmxNamesake.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "gui/config/CPmxTableOptions.h"
#include "gui/config/IPmxTableOptionsHost.h"

namespace
{
using TableOptions = CPmxTableOptions;

// Controls the template holds for options this system does not offer.
constexpr UINT kTableHiddenIds[] = {1615, 1616, 1617, 1618, 1621, 1622};
// Enabled with the chunk slider: its labels and its value.
constexpr UINT kTableChunkIds[] = {2916, 2917, 2918, 2914, 2915};
} // namespace

CPmxConfigDialogTable::CPmxConfigDialogTable(CPmxDialog* pParent) : CPmxConfigDialog(IDD, pParent)
{
    // The source name is shown for the user to read or copy, never edited.
    SetReadOnly(IDC_SOURCE_NAME, TRUE);
}

CZxTableInfo& CPmxConfigDialogTable::GetTable() const
{
    return static_cast<CZxTableInfo&>(*GetEditedObject());
}

void CPmxConfigDialogTable::OnLoadElement()
{
    ShowOptions();
    m_chunk.Load(*this, GetTable().GetChunkSize());
    EnableChunk();
    FillNames();
    for (UINT nId : kTableHiddenIds)
        ShowControl(nId, FALSE);
    // The editor reads the source table: without a source there is nothing to filter.
    EnableControl(IDC_FILTER, m_pOptionsHost != nullptr && GetSourceStructure() != nullptr);
}

// A box is enabled only while what its option depends on holds: with the structure copied, two
// indexes, no foreign keys, nothing overwritten and no script destination, the index box is
// enabled and the foreign key box is not. Ticking overwrite for that table then disables
// truncating and all three modify options.
void CPmxConfigDialogTable::ShowOptions()
{
    const CZxTableInfo& table = GetTable();
    const CZxDatabaseInfo* pDatabase = table.GetDatabaseInfo();
    const BOOL bOverwriteDatabase = pDatabase != nullptr && pDatabase->GetOverwriteDatabase();
    const BOOL bScript = m_pOptionsHost != nullptr && m_pOptionsHost->IsScriptDestination();
    const BOOL bIndexes = !table.GetIndexInfos().IsEmpty();
    const BOOL bKeys = !table.GetForeignKeyInfos().IsEmpty();
    const BOOL bStructure = table.GetCopyStructure();
    const BOOL bOverwrite = table.GetOverwriteTable();
    BOOL enabled[TableOptions::OPTION_COUNT] = {};
    enabled[TableOptions::COPY_STRUCTURE] = TRUE;
    enabled[TableOptions::COPY_DATA] = TRUE;
    enabled[TableOptions::COPY_INDEXES] = bStructure && bIndexes;
    enabled[TableOptions::COPY_FOREIGN_KEYS] = bStructure && bKeys;
    enabled[TableOptions::OVERWRITE_TABLE] = bStructure && !bOverwriteDatabase;
    enabled[TableOptions::TRUNCATE_TABLE] = bStructure && !bOverwrite && !bOverwriteDatabase;
    enabled[TableOptions::MODIFY_FIELDS] = bStructure && !bOverwrite && !bScript;
    enabled[TableOptions::MODIFY_INDEXES] = table.GetCopyIndexes() && !bOverwrite && bIndexes && !bScript;
    enabled[TableOptions::MODIFY_FOREIGN_KEYS] = table.GetCopyForeignKeys() && !bOverwrite && bKeys && !bScript;
    for (const TableOptions::COption& option : TableOptions::All())
    {
        // Checked and enabled are set separately, so a disabled box still shows the value the
        // table holds.
        SetCheck(option.nTableId, (table.*option.pfnGet)() ? 1 : 0);
        EnableControl(option.nTableId, enabled[option.nOption]);
    }
}

void CPmxConfigDialogTable::EnableChunk()
{
    BOOL bThreads = FALSE;
    const CZxDatabaseInfo* pTarget = GetTable().GetDatabaseInfo();
    // Both structures are dereferenced for their database types, so they are tested first. When
    // one is missing, or the count is 1, the chunk controls stay disabled; a count of 2 enables
    // them.
    if (m_pOptionsHost != nullptr && pTarget != nullptr && GetSourceStructure() != nullptr &&
        GetDestinationStructure() != nullptr)
        bThreads = CPmxCopyThreads::Count(*pTarget, m_pOptionsHost->GetThreadsCount(),
                                          GetSourceStructure()->GetDBType(), GetDestinationStructure()->GetDBType(),
                                          m_pOptionsHost->GetProcessorCount()) > 1;
    for (UINT nId : kTableChunkIds)
        EnableControl(nId, bThreads);
}

void CPmxConfigDialogTable::FillNames()
{
    ResetContent(IDC_NAME);
    if (GetDestinationStructure() != nullptr)
        for (const CZxTableInfo* pTable : GetDestinationStructure()->GetTableInfos())
            if (pTable != nullptr)
                AddItem(IDC_NAME, pTable->GetName());
    const CZxTableInfo& table = GetTable();
    SetDlgItemText(IDC_SOURCE_NAME, table.GetSrcName());
    SetDlgItemText(IDC_NAME, table.GetName());
}

void CPmxConfigDialogTable::OnElementCommand(UINT nId)
{
    if (nId == IDC_FILTER)
    {
        EditFilter();
        return;
    }
    if (nId == IDC_CHUNK)
    {
        // No value from the slider leaves the table's chunk size as it was.
        if (const std::optional<int> nValue = m_chunk.Apply(*this))
            GetTable().SetChunkSize(*nValue);
        return;
    }
    const TableOptions::COption* pOption = TableOptions::Find(nId, FALSE);
    if (pOption == nullptr)
        return;
    (GetTable().*pOption->pfnSet)(TableOptions::Clicked(GetCheck(nId)));
    // A setter may change other options too, so every box is read again, not just the clicked one.
    ShowOptions();
    RefreshTree();
}

void CPmxConfigDialogTable::EditFilter()
{
    if (m_pOptionsHost == nullptr || GetSourceStructure() == nullptr)
        return;
    CZxTableInfo& table = GetTable();
    std::unique_ptr<IPmxPreviewRequests> pRequests = m_pOptionsHost->MakePreviewRequests(table.GetSrcName());
    if (!pRequests)
        return;
    // The editor takes over the requests and owns the filter GetFilter returns, so SetFilter must
    // run while the editor is still in scope.
    CPmxConfigDialogFilter editor(this, &table, GetSourceStructure()->GetDBType(), std::move(pRequests));
    if (editor.DoModal() != IDOK)
        return;
    table.SetFilter(editor.GetFilter());
    RefreshTree();
}

void CPmxConfigDialogTable::OnElementEditChange(UINT nId)
{
    if (nId == IDC_NAME)
        SetModified(1);
}

void CPmxConfigDialogTable::OnElementSelChange(UINT nId)
{
    if (nId != IDC_NAME)
        return;
    // The list holds the destination's names; the chosen one becomes the text.
    const CPmxControlState& names = GetControl(IDC_NAME);
    // An index outside the list, such as -1, leaves the text alone, though the name still counts
    // as modified.
    if (names.m_nIndex >= 0 && names.m_nIndex < static_cast<int>(names.m_items.size()))
        StoreText(IDC_NAME, names.m_items[names.m_nIndex].strText);
    SetModified(1);
}

void CPmxConfigDialogTable::OnElementKillFocus(UINT nId)
{
    if (nId == IDC_NAME)
        SaveChanges(TRUE);
}

BOOL CPmxConfigDialogTable::PreTranslateElementKey(int nKey)
{
    if (nKey != VK_RETURN)
        return FALSE;
    // Enter is reported as handled even when the name is refused.
    SaveChanges(TRUE);
    return TRUE;
}

CString CPmxConfigDialogTable::GetTypedName() const
{
    CString strName = GetDlgItemText(IDC_NAME);
    strName.Trim();
    return strName;
}

int CPmxConfigDialogTable::CheckName(const CString& strName) const
{
    if (strName.IsEmpty())
        return OrvaneMessages::IDS_TABLE_NAME_EMPTY;
    // Find gets only a non-empty name here; the result is a message number, with 0 meaning the
    // name is free.
    return CPmxNamesake::Find(*GetElement(), strName) != nullptr ? OrvaneMessages::IDS_TABLE_NAME_TAKEN : 0;
}

BOOL CPmxConfigDialogTable::OnSaveChanges(BOOL bFromDialog)
{
    // Without a pending edit the name is not checked and the save succeeds.
    if (!GetModified())
        return TRUE;
    const int nRefusal = CheckName(GetTypedName());
    if (nRefusal == 0)
    {
        ApplyChanges();
        return TRUE;
    }
    // The message and the return to the stored name happen only for a save from the dialog;
    // otherwise the typed text stays and the caller just gets FALSE.
    if (bFromDialog)
    {
        MessageBox(nRefusal, MB_OK | MB_ICONEXCLAMATION);
        SetDlgItemText(IDC_NAME, GetTable().GetName());
        if (GetView() != nullptr)
            GetView()->SetFocus(IDC_NAME);
    }
    return FALSE;
}

void CPmxConfigDialogTable::OnApplyChanges()
{
    const CString strName = GetTypedName();
    // An empty text never replaces the name. The box is then refilled from the table, so spaces
    // typed around a name disappear.
    if (!strName.IsEmpty())
        GetTable().SetName(strName);
    SetDlgItemText(IDC_NAME, GetTable().GetName());
    SetModified(0);
    RefreshTree();
}
