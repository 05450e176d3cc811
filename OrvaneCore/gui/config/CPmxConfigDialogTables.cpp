/*
 * Edits the copy options of a whole group of tables through one set of boxes and a chunk slider.
 * Loading combines the tables' values into the controls; a click writes one value back to the
 * tables and then combines them again, so the boxes show what the tables hold. The tables come
 * from the group's children in the tree, and the database from the element above it. The options
 * host supplies the thread settings and the chunk limit; while it is null the slider stays
 * disabled.
 */
#include "CPmxConfigDialogTables.h"

#include <algorithm>
#include <utility>

#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"
#include "gui/config/CPmxCopyThreads.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "gui/config/CPmxTableOptions.h"
#include "gui/config/IPmxTableOptionsHost.h"

namespace
{
using TablesOptions = CPmxTableOptions;

// Drop-downs and their labels the template holds for options this system does not offer.
constexpr UINT kTablesHiddenIds[] = {1663, 1664, 2897, 1665, 1666, 2896};
// Enabled with the chunk slider: its labels and its value.
constexpr UINT kTablesChunkIds[] = {2919, 2922, 2920, 2923, 2921};
// Differs from both 0 and 1, so once a combined state is mixed no later table can match it and
// turn it back.
constexpr int kTablesIndeterminate = 2;
} // namespace

CPmxConfigDialogTables::CPmxConfigDialogTables(CPmxDialog* pParent) : CPmxConfigDialog(IDD, pParent)
{
}

// Null when no element is loaded, or when the group has no parent or the parent carries no object.
CZxObjectInfo* CPmxConfigDialogTables::GetEditedObject() const
{
    const CPmxStepConfigTreeElement* pElement = GetElement();
    const CPmxStepConfigTreeElement* pParent = pElement != nullptr ? pElement->GetParent() : nullptr;
    return pParent != nullptr ? pParent->GetObject() : nullptr;
}

CZxDatabaseInfo& CPmxConfigDialogTables::GetDatabase() const
{
    // There is no null check here: callers need a loaded group whose parent element carries the
    // database, and the cast relies on that object being one.
    return static_cast<CZxDatabaseInfo&>(*GetEditedObject());
}

// Built from the tree at each call, so it follows the tree's present children. Elements of another
// type, or without an object, are passed over, so the pointers in the list are not null.
std::vector<CZxTableInfo*> CPmxConfigDialogTables::GetTables() const
{
    std::vector<CZxTableInfo*> tables;
    const CPmxStepConfigTreeElement& group = *GetElement();
    for (int i = 0; i < group.GetChildCount(); ++i)
    {
        const CPmxStepConfigTreeElement* pChild = group.GetChild(i);
        if (pChild->GetType() == CPmxStepConfigTreeElement::TYPE_TABLE && pChild->GetObject() != nullptr)
            tables.push_back(static_cast<CZxTableInfo*>(pChild->GetObject()));
    }
    return tables;
}

void CPmxConfigDialogTables::OnLoadElement()
{
    for (UINT nId : kTablesHiddenIds)
        ShowControl(nId, FALSE);
    // Without a host the slider's own maximum stands in for the stored limit.
    const int nChunkSizeMax = m_pOptionsHost != nullptr ? m_pOptionsHost->GetChunkSizeMax() : CPmxChunkSlider::kMax;
    m_chunk.Load(*this, SharedChunk(nChunkSizeMax));
    EnableChunk();
    const CZxDatabaseInfo* pDestination = GetDestinationStructure();
    // The truncate box is shown for an MSSQL destination only, and is hidden while no destination
    // structure is known.
    ShowControl(IDC_TRUNCATE_TABLE, pDestination != nullptr && pDestination->GetDBType() == DB_MSSQL);
    ShowOptions();
}

// The first table sets the candidate and a larger chunk replaces it: with a limit of 500, tables
// of 100, 300 and 200 give 300. A later table that stands at the limit ends the search at once. A
// group without tables gives the clamped limit.
int CPmxConfigDialogTables::SharedChunk(int nChunkSizeMax) const
{
    // A limit outside the slider stands at its nearer end.
    const int nMax = std::clamp(nChunkSizeMax, CPmxChunkSlider::kMin, CPmxChunkSlider::kMax);
    BOOL bFirst = TRUE;
    int nCandidate = nMax;
    for (const CZxTableInfo* pTable : GetTables())
    {
        const int nChunk = pTable->GetChunkSize();
        if (std::exchange(bFirst, FALSE))
            nCandidate = nChunk;
        else if (nChunk != nCandidate && nChunk == nMax)
            return nMax;
        else if (nChunk > nCandidate)
            nCandidate = nChunk;
    }
    return nCandidate;
}

// The slider is of use only when more than one thread copies. A stored count of -1 on eight
// processors enables it if the kinds allow threads, while a count of 1 disables it. With either
// structure missing it is disabled too.
void CPmxConfigDialogTables::EnableChunk()
{
    BOOL bThreads = FALSE;
    if (m_pOptionsHost != nullptr && GetSourceStructure() != nullptr && GetDestinationStructure() != nullptr)
        bThreads = CPmxCopyThreads::Count(GetDatabase(), m_pOptionsHost->GetThreadsCount(),
                                          GetSourceStructure()->GetDBType(), GetDestinationStructure()->GetDBType(),
                                          m_pOptionsHost->GetProcessorCount()) > 1;
    for (UINT nId : kTablesChunkIds)
        EnableControl(nId, bThreads);
}

void CPmxConfigDialogTables::ShowOptions()
{
    const CZxDatabaseInfo& database = GetDatabase();
    int states[TablesOptions::OPTION_COUNT] = {};
    BOOL bAnyTable = FALSE;
    for (const TablesOptions::COption& option : TablesOptions::All())
    {
        BOOL bFirst = TRUE;
        for (const CZxTableInfo* pTable : GetTables())
        {
            bAnyTable = TRUE;
            const int nValue = (pTable->*option.pfnGet)() ? 1 : 0;
            // The first table gives the state and each later one is compared with it: values 1, 0,
            // 1 go from 1 to indeterminate and stay there.
            if (std::exchange(bFirst, FALSE))
                states[option.nOption] = nValue;
            else if (states[option.nOption] != nValue)
                states[option.nOption] = kTablesIndeterminate;
        }
    }
    const BOOL bOverwriteDatabase = database.GetOverwriteDatabase();
    const BOOL bScript = m_pOptionsHost != nullptr && m_pOptionsHost->IsScriptDestination();
    // A combined state other than 0: at least one table has the option.
    const BOOL bStructure = states[TablesOptions::COPY_STRUCTURE] != 0;
    // Only a state of 1, every table overwritten, closes the truncate and modify boxes. In a mixed
    // state some tables are still kept, so the boxes stay open for them.
    const BOOL bModifiable = !bOverwriteDatabase && states[TablesOptions::OVERWRITE_TABLE] != 1;
    BOOL enabled[TablesOptions::OPTION_COUNT] = {};
    enabled[TablesOptions::COPY_STRUCTURE] = TRUE;
    enabled[TablesOptions::COPY_DATA] = TRUE;
    enabled[TablesOptions::COPY_INDEXES] = bStructure;
    enabled[TablesOptions::COPY_FOREIGN_KEYS] = bStructure;
    enabled[TablesOptions::OVERWRITE_TABLE] = bStructure && !bOverwriteDatabase;
    enabled[TablesOptions::TRUNCATE_TABLE] = bStructure && bModifiable;
    enabled[TablesOptions::MODIFY_FIELDS] = bStructure && bModifiable && !bScript;
    // Index and foreign key changes hang on their own copy boxes rather than on the structure box,
    // and a script destination closes them as it does the field changes.
    enabled[TablesOptions::MODIFY_INDEXES] = states[TablesOptions::COPY_INDEXES] != 0 && bModifiable && !bScript;
    enabled[TablesOptions::MODIFY_FOREIGN_KEYS] = states[TablesOptions::COPY_FOREIGN_KEYS] != 0 && bModifiable && !bScript;
    for (const TablesOptions::COption& option : TablesOptions::All())
    {
        SetCheck(option.nTablesId, states[option.nOption]);
        // A group without tables leaves the boxes clear and disabled, whatever the rules above
        // gave.
        EnableControl(option.nTablesId, bAnyTable && enabled[option.nOption]);
    }
}

void CPmxConfigDialogTables::OnElementCommand(UINT nId)
{
    CZxDatabaseInfo& database = GetDatabase();
    if (nId == IDC_CHUNK)
    {
        // No value means that the slider has nothing to apply, and the host and the tables stay as
        // they are.
        const std::optional<int> nValue = m_chunk.Apply(*this);
        if (!nValue)
            return;
        if (m_pOptionsHost != nullptr)
            m_pOptionsHost->SetChunkSizeMax(*nValue);
        for (CZxTableInfo* pTable : GetTables())
            pTable->SetChunkSize(*nValue);
        return;
    }
    // Commands from controls that stand for no option end here.
    const TablesOptions::COption* pOption = TablesOptions::Find(nId, TRUE);
    if (pOption == nullptr)
        return;
    // The value is worked out once, before the loop, so tables that differed become alike wherever
    // their setters accept it.
    const int nValue = TablesOptions::Clicked(GetCheck(nId));
    for (CZxTableInfo* pTable : GetTables())
    {
        // An overwritten table is made anew: it keeps no truncation, and takes none.
        const BOOL bMadeAnew = pTable->GetOverwriteTable();
        // Done at a click on any option, not only on truncation. If truncation is clicked on, an
        // overwritten table ends with 0 and the setter below is passed over, while the other
        // tables are given 1.
        if (bMadeAnew)
            pTable->SetTruncateTable(0);
        if (!bMadeAnew || pOption->nOption != TablesOptions::TRUNCATE_TABLE)
            (pTable->*pOption->pfnSet)(nValue);
    }
    // The database has an overwrite flag of its own, which has to follow the tables.
    if (nId == IDC_OVERWRITE_TABLES)
        database.SetOverwriteTables(nValue);
    // Must come after the setters: it reads the tables again, and one option's new value can
    // enable or disable other boxes.
    ShowOptions();
    RefreshTree();
}

void CPmxConfigDialogTables::OnElementSelChange(UINT nId)
{
    if (nId == 1663 || nId == 1664 || nId == 2897)
        SetModified(1);
}

// Clicks have already written the options to the tables, so only the modified mark is left to
// settle. The answer is TRUE in either case, so this dialog does not hold the user back.
BOOL CPmxConfigDialogTables::OnSaveChanges(BOOL)
{
    if (GetModified())
        ApplyChanges();
    return TRUE;
}

void CPmxConfigDialogTables::OnApplyChanges()
{
    SetModified(0);
    RefreshTree();
}
