/*
 * Fills the controls from the element's database object and writes the user's changes back into
 * it. OnLoadElement runs the Load* steps and then ShowThreads, which needs what they settled. From
 * then on OnElementCommand sends a click or an applied slider to code that updates the object at
 * once and adjusts the dependent controls. The clean-up texts go another way: typing marks the
 * dialog modified, and SaveChanges, called on lost focus, on Enter or before a name clean-up, ends
 * in OnApplyChanges. The re-typing handlers share the type table that LoadTypeTable selected at
 * the last load.
 */
#include "CPmxConfigDialogDatabase.h"

#include <algorithm>
#include <array>

#include "CPmxLetterCase.h"
#include "CPmxCopyThreads.h"
#include "CPmxMachineProcessorCount.h"
#include "CPmxMappedType.h"
#include "CPmxNameCleanUp.h"
#include "CPmxStepConfigTreeElement.h"
#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "run/CZxCoreSlotCache.h"
#include "typemap/CZxCoreFieldTypeMapping.h"

namespace
{
// The source kinds whose recordsets read in portions.
constexpr std::array s_quantSources = {DB_MYSQL,  DB_POSTGRESQL, DB_MSSQL,       DB_FOXPRO,
                                       DB_SQLITE, DB_DB2,        DB_MSSQL_AZURE, DB_MSSQL_ODBC};
// The kinds that keep names as written, so that a letter case chosen here would mean nothing.
constexpr std::array s_caseFixedKinds = {DB_ACCESS, DB_MYSQL_PHP, DB_FOXPRO, DB_FOXPRO_DUMP,
                                         DB_EXCEL,  DB_SQLITE,    DB_DB2_DUMP, static_cast<DBTypes>(22)};
// The servers whose open connections may be closed before the database is dropped.
constexpr std::array s_closeConnectionsKinds = {DB_POSTGRESQL, DB_MSSQL, DB_MSSQL_ODBC};
// The destinations that load rows in bulk.
constexpr std::array s_bulkDestinations = {DB_MYSQL,      DB_MYSQL_DUMP, DB_MYSQL_PHP,       DB_POSTGRESQL,
                                           DB_POSTGRESQL_DUMP, DB_POSTGRESQL_PHP, DB_MSSQL,  DB_MSSQL_DUMP,
                                           DB_SQLITE,     DB_DB2,        DB_MSSQL_AZURE,     DB_MSSQL_ODBC};
// The thread slider and the texts and labels that go with it.
constexpr std::array<UINT, 5> s_threadControls = {
    CPmxConfigDialogDatabase::IDC_THREADS_SLIDER, CPmxConfigDialogDatabase::IDC_THREADS_LABEL_1,
    CPmxConfigDialogDatabase::IDC_THREADS_LABEL_2, CPmxConfigDialogDatabase::IDC_THREADS_TEXT,
    CPmxConfigDialogDatabase::IDC_THREADS_MAX_TEXT};
// The re-typing group.
constexpr std::array<UINT, 5> s_retypeControls = {
    CPmxConfigDialogDatabase::IDC_FROM_TYPE, CPmxConfigDialogDatabase::IDC_TO_TYPE,
    CPmxConfigDialogDatabase::IDC_RETYPE_LABEL_1, CPmxConfigDialogDatabase::IDC_RETYPE_LABEL_2,
    CPmxConfigDialogDatabase::IDC_RETYPE_LABEL_3};

// A template because the kind lists are arrays of different lengths and so of different types.
template <typename Kinds>
BOOL IsKindIn(const Kinds& kinds, DBTypes nKind)
{
    return std::ranges::find(kinds, nKind) != kinds.end() ? TRUE : FALSE;
}

// The constructor binds a reference to this when no port is passed, so it has to be an object that
// outlives every dialog; a temporary would dangle.
const CPmxMachineProcessorCount s_machineProcessors;
} // namespace

// Only a reference to the port is kept, so a port passed in must live as long as the dialog.
CPmxConfigDialogDatabase::CPmxConfigDialogDatabase(CPmxDialog* pParent, const IPmxProcessorCountPort* pProcessors)
    : CPmxConfigDialog(IDD, pParent), m_processors(pProcessors != nullptr ? *pProcessors : s_machineProcessors)
{
}

CPmxConfigDialogDatabase::~CPmxConfigDialogDatabase() = default;

// The cast is unchecked and the element is dereferenced without a test, so call this only from the
// On* hooks or what they call, where the base has already made sure of an element with an object.
CZxDatabaseInfo& CPmxConfigDialogDatabase::GetDatabase() const
{
    // Only an element of the database type reaches this dialog, and only with its object.
    return static_cast<CZxDatabaseInfo&>(*GetElement()->GetObject());
}

// DB_UNKNOWN stands for "no source structure"; it is not among s_quantSources, so reading in
// portions is then not offered.
DBTypes CPmxConfigDialogDatabase::GetSourceKind() const
{
    return GetSourceStructure() != nullptr ? GetSourceStructure()->GetDBType() : DB_UNKNOWN;
}

// Without a destination structure the edited database's own kind decides, so the type table and
// the bulk insert box still have a kind to go by.
DBTypes CPmxConfigDialogDatabase::GetDestinationKind() const
{
    return GetDestinationStructure() != nullptr ? GetDestinationStructure()->GetDBType() : GetDatabase().GetDBType();
}

void CPmxConfigDialogDatabase::OnLoadElement()
{
    const CZxDatabaseInfo& database = GetDatabase();
    LoadPortions();
    SetNumberText(IDC_THREADS_MAX_TEXT, CZxCoreSlotCache::MAX_SLOTS);
    // Only the range is set here; the position follows in ShowThreads, once the count to show can
    // be worked out.
    SetRange(IDC_THREADS_SLIDER, 1, CZxCoreSlotCache::MAX_SLOTS);
    ShowControl(IDC_THREADS_SLIDER, TRUE);
    SetCheck(IDC_OVERWRITE_DATABASE, database.GetOverwriteDatabase());
    SetCheck(IDC_BULK_INSERT, database.GetBulkInsert());
    SetCheck(IDC_QUANT, database.GetQuant());
    SetDlgItemText(IDC_GARBAGE_SYMBOLS, database.GetGarbageSymbols());
    SetDlgItemText(IDC_GARBAGE_REPLACE, database.GetGarbageReplace());
    // The prompt is looked at only on loading: one set later enables the button with the next
    // LoadElement.
    EnableControl(IDC_CLEAN_NAMES, m_pRenamePrompt != nullptr);
    LoadLogs();
    LoadTriggers();
    LoadTypeTable();
    LoadLetterCase();
    LoadKindControls();
    // Must stay last: it reads m_bQuantCapable, which LoadKindControls sets, and the history flag,
    // which LoadTriggers may have cleared.
    ShowThreads();
}

void CPmxConfigDialogDatabase::LoadPortions()
{
    const int nMaxQuant = GetDatabase().GetMaxQuant();
    SetRange(IDC_QUANT_SLIDER, MIN_QUANT, MAX_QUANT);
    SetPos(IDC_QUANT_SLIDER, nMaxQuant);
    SetNumberText(IDC_QUANT_TEXT, nMaxQuant);
    // The slider and its number are visible only while portions are on; OnQuant and
    // OnThreadsApplied keep the same rule.
    ShowPortionSlider(GetDatabase().GetQuant());
    ShowControl(IDC_UNUSED_TEXT, FALSE);
    ShowControl(IDC_UNUSED_SLIDER, FALSE);
}

// With logs off, the two dependent boxes are only disabled here, and their stored values are still
// shown. Clearing those values is left to OnCreateLogs, when the user switches logs off.
void CPmxConfigDialogDatabase::LoadLogs()
{
    const CZxDatabaseInfo& database = GetDatabase();
    const int bLogs = database.GetCreateLogsEnabled();
    SetCheck(IDC_CREATE_LOGS, bLogs);
    SetCheck(IDC_CREATE_DIFF, database.GetCreateDiff());
    SetCheck(IDC_CREATE_UNDIFF, database.GetCreateUndiff());
    EnableControl(IDC_CREATE_DIFF, bLogs != 0);
    EnableControl(IDC_CREATE_UNDIFF, bLogs != 0);
    EnableControl(IDC_LOGS_GROUP, TRUE);
}

// Loading can change the database here, not just show it: the history flag is reset when there are
// no triggers.
void CPmxConfigDialogDatabase::LoadTriggers()
{
    CZxDatabaseInfo& database = GetDatabase();
    const int bTriggers = database.GetWithTriggers();
    // A database without triggers never replays a change history.
    if (!bTriggers)
        database.SetCleanHistoryAfterUse(0);
    // Read after the reset above, so without triggers this is 0 and the dependent controls end up
    // disabled as well as hidden.
    const int bSync = database.GetCleanHistoryAfterUse();
    ShowControl(IDC_TRIGGERS_LABEL, bTriggers);
    ShowControl(IDC_TRIGGER_SYNC, bTriggers);
    ShowControl(IDC_TRIGGERS_ONLY_MASTER, bTriggers);
    ShowControl(IDC_BIDIRECTIONAL, bTriggers && database.GetWithBidirectional());
    EnableControl(IDC_TRIGGERS_LABEL, bSync);
    SetCheck(IDC_TRIGGER_SYNC, bSync);
    SetCheck(IDC_BIDIRECTIONAL, database.GetBidirectionalSync());
    SetCheck(IDC_TRIGGERS_ONLY_MASTER, database.GetUseTriggersOnlyMaster());
    EnableControl(IDC_BIDIRECTIONAL, bSync);
    // The master-only option and the bidirectional one exclude each other: with synchronization
    // on, a stored bidirectional flag of 1 disables this box and 0 enables it. OnBidirectional
    // applies the same rule to clicks.
    EnableControl(IDC_TRIGGERS_ONLY_MASTER, bSync && !database.GetBidirectionalSync());
}

void CPmxConfigDialogDatabase::LoadTypeTable()
{
    std::vector<CString> names;
    // A destination kind without a table leaves the list of names empty, which hides the whole
    // re-typing group at the end.
    if (const CZxCoreFieldTypeMapping* pTable = m_typeTable.Follow(GetDestinationKind(), GetDestinationStructure()))
        names = pTable->GetCompleteMap();
    // Code-unit order, whatever the locale, so that every machine lists the same.
    std::ranges::sort(names, [](const CString& strLeft, const CString& strRight) {
        return strLeft.Compare(strRight) < 0;
    });
    // A type listed twice in the map is one choice.
    const auto duplicates = std::ranges::unique(names, [](const CString& strLeft, const CString& strRight) {
        // Only neighbours are compared, so this depends on the sort above using the same
        // comparison: "int", "char", "int" sorts to "char", "int", "int" and leaves "char", "int".
        // Names that differ in case stay separate choices.
        return strLeft.Compare(strRight) == 0;
    });
    // The step before only moves the surplus names to the end; they have to be erased or they
    // would be listed.
    names.erase(duplicates.begin(), duplicates.end());
    ResetContent(IDC_FROM_TYPE);
    for (const CString& strName : names)
        AddItem(IDC_FROM_TYPE, strName);
    // The target list stays empty and disabled until OnFromType fills it for a chosen type.
    ResetContent(IDC_TO_TYPE);
    EnableControl(IDC_TO_TYPE, FALSE);
    for (const UINT nId : s_retypeControls)
        ShowControl(nId, !names.empty());
}

void CPmxConfigDialogDatabase::LoadLetterCase()
{
    const CZxDatabaseInfo& database = GetDatabase();
    // The edited database's own kind is asked here, not GetDestinationKind.
    const BOOL bShow = !IsKindIn(s_caseFixedKinds, database.GetDBType());
    for (const UINT nId : {IDC_UPPER_CASE, IDC_LOWER_CASE, IDC_SNAKE_CASE, IDC_CASE_LABEL})
        ShowControl(nId, bShow);
    // The numbers match those OnLetterCase hands on: 1 upper, 2 lower, 3 snake. Any other value,
    // such as 0, leaves all three boxes unchecked.
    const short nCase = database.GetCaseState();
    SetCheck(IDC_UPPER_CASE, nCase == 1);
    SetCheck(IDC_LOWER_CASE, nCase == 2);
    SetCheck(IDC_SNAKE_CASE, nCase == 3);
}

// Each option asks a different side: closing connections depends on the edited database's kind,
// bulk insert on the destination's, and portions on the source's.
void CPmxConfigDialogDatabase::LoadKindControls()
{
    const CZxDatabaseInfo& database = GetDatabase();
    ShowControl(IDC_CLOSE_CONNECTIONS, IsKindIn(s_closeConnectionsKinds, database.GetDBType()));
    EnableControl(IDC_CLOSE_CONNECTIONS, database.GetOverwriteDatabase());
    SetCheck(IDC_CLOSE_CONNECTIONS, database.GetCloseExistingConnections());
    ShowControl(IDC_BULK_INSERT, IsKindIn(s_bulkDestinations, GetDestinationKind()));
    // Kept as a member because EnableQuant needs the answer again whenever the thread count or the
    // box changes.
    m_bQuantCapable = IsKindIn(s_quantSources, GetSourceKind());
    ShowControl(IDC_QUANT, m_bQuantCapable);
}

BOOL CPmxConfigDialogDatabase::IsThreadingPossible() const
{
    return CZxDatabaseInfo::IsThreadingSupported(GetSourceKind(), GetDestinationKind());
}

BOOL CPmxConfigDialogDatabase::IsTriggerSyncOn() const
{
    return GetDatabase().GetWithTriggers() && GetDatabase().GetCleanHistoryAfterUse() ? TRUE : FALSE;
}

// The result is for display and is not written back, so a stored -1 stays -1 until the user
// applies the slider.
int CPmxConfigDialogDatabase::GetShownThreads() const
{
    return CPmxCopyThreads::Count(GetDatabase(), GetDatabase().GetThreadsCount(), GetSourceKind(), GetDestinationKind(),
                                  m_processors.GetProcessorCount());
}

void CPmxConfigDialogDatabase::ShowThreads()
{
    const int nThreads = GetShownThreads();
    // Synchronization locks the slider even for a pair of kinds that could copy with several
    // threads.
    const BOOL bMovable = IsThreadingPossible() && !IsTriggerSyncOn();
    for (const UINT nId : s_threadControls)
        EnableControl(nId, bMovable);
    SetPos(IDC_THREADS_SLIDER, nThreads);
    SetNumberText(IDC_THREADS_TEXT, nThreads);
    // Takes the shown count, not the stored one. With 4 stored and synchronization on, 1 is shown,
    // so a capable source may still be read in portions.
    EnableQuant(nThreads);
}

// For a capable source with 4 threads, the box is disabled while Quant is 0 and enabled while it
// is 1. Clearing it there runs OnQuant, which calls this again, and the box is then disabled.
void CPmxConfigDialogDatabase::EnableQuant(int nThreads)
{
    // A stored Quant beside several threads can still be cleared.
    EnableControl(IDC_QUANT, m_bQuantCapable && (nThreads <= 1 || GetDatabase().GetQuant()));
}

void CPmxConfigDialogDatabase::ShowPortionSlider(BOOL bShow)
{
    ShowControl(IDC_QUANT_SLIDER, bShow);
    ShowControl(IDC_QUANT_TEXT, bShow);
}

void CPmxConfigDialogDatabase::SetNumberText(UINT nId, int nValue)
{
    CString strText;
    strText.Format(u"%d", nValue);
    SetDlgItemText(nId, strText);
}

// Nothing here can be refused, so leaving is always allowed. The test of the modified flag spares
// a tree refresh each time the focus merely passes through a text.
BOOL CPmxConfigDialogDatabase::OnSaveChanges(BOOL)
{
    if (GetModified())
        ApplyChanges();
    return TRUE;
}

void CPmxConfigDialogDatabase::OnApplyChanges()
{
    CZxDatabaseInfo& database = GetDatabase();
    database.SetGarbageSymbols(GetDlgItemText(IDC_GARBAGE_SYMBOLS));
    database.SetGarbageReplace(GetDlgItemText(IDC_GARBAGE_REPLACE));
    // Cleared before the refresh, so anything the refresh sets off finds no pending edits.
    SetModified(0);
    RefreshTree();
}

// Typing only sets the flag; the texts themselves are read from the controls in OnApplyChanges.
void CPmxConfigDialogDatabase::OnElementEditChange(UINT nId)
{
    if (nId == IDC_GARBAGE_SYMBOLS || nId == IDC_GARBAGE_REPLACE)
        SetModified(1);
}

void CPmxConfigDialogDatabase::OnElementKillFocus(UINT nId)
{
    if (nId == IDC_GARBAGE_SYMBOLS || nId == IDC_GARBAGE_REPLACE)
        SaveChanges(TRUE);
}

BOOL CPmxConfigDialogDatabase::PreTranslateElementKey(int nKey)
{
    // Enter keeps the clean-up texts and goes on to the view, which closes nothing embedded.
    if (nKey == VK_RETURN)
        SaveChanges(TRUE);
    return FALSE;
}

void CPmxConfigDialogDatabase::OnElementCommand(UINT nId)
{
    CZxDatabaseInfo& database = GetDatabase();
    switch (nId)
    {
    case IDC_OVERWRITE_DATABASE:
        OnOverwriteDatabase();
        break;
    case IDC_CLOSE_CONNECTIONS:
        // Comparing with 1 turns the third, indeterminate check state (2) into off. The log boxes
        // differ: they ignore that state and store nothing.
        database.SetCloseExistingConnections(GetCheck(IDC_CLOSE_CONNECTIONS) == 1);
        break;
    case IDC_CREATE_LOGS:
        OnCreateLogs();
        break;
    case IDC_CREATE_DIFF:
        OnLogBox(IDC_CREATE_DIFF, &CZxDatabaseInfo::SetCreateDiff);
        break;
    case IDC_CREATE_UNDIFF:
        OnLogBox(IDC_CREATE_UNDIFF, &CZxDatabaseInfo::SetCreateUndiff);
        break;
    case IDC_BULK_INSERT:
        database.SetBulkInsert(GetCheck(IDC_BULK_INSERT) == 1);
        RefreshTree();
        break;
    case IDC_QUANT:
        OnQuant();
        break;
    case IDC_QUANT_SLIDER:
        OnQuantApplied();
        break;
    case IDC_THREADS_SLIDER:
        OnThreadsApplied();
        break;
    case IDC_TRIGGER_SYNC:
        OnTriggerSync();
        break;
    case IDC_BIDIRECTIONAL:
        OnBidirectional();
        break;
    case IDC_CLEAN_NAMES:
        // OnCleanNames dereferences the prompt without a test, so this check is needed even though
        // the button is disabled without one.
        if (m_pRenamePrompt != nullptr)
            OnCleanNames();
        break;
    case IDC_UPPER_CASE:
    case IDC_LOWER_CASE:
    case IDC_SNAKE_CASE:
        OnLetterCase(nId);
        break;
    case IDC_TRIGGERS_ONLY_MASTER:
        database.SetUseTriggersOnlyMaster(GetCheck(IDC_TRIGGERS_ONLY_MASTER) == 1);
        break;
    default:
        break;
    }
}

void CPmxConfigDialogDatabase::OnOverwriteDatabase()
{
    CZxDatabaseInfo& database = GetDatabase();
    const int bOverwrite = GetCheck(IDC_OVERWRITE_DATABASE) == 1;
    database.SetOverwriteDatabase(bOverwrite);
    // Closing connections only makes sense before an overwrite, so it is cleared in both the
    // control and the object. Switching overwrite on again enables the box but does not bring the
    // old choice back.
    if (!bOverwrite)
    {
        SetCheck(IDC_CLOSE_CONNECTIONS, 0);
        database.SetCloseExistingConnections(0);
    }
    EnableControl(IDC_CLOSE_CONNECTIONS, bOverwrite);
    RefreshTree();
}

void CPmxConfigDialogDatabase::OnCreateLogs()
{
    const int nCheck = GetCheck(IDC_CREATE_LOGS);
    // An indeterminate box is no decision: neither the object nor the dependent boxes change.
    if (nCheck == 2)
        return;
    CZxDatabaseInfo& database = GetDatabase();
    database.SetCreateLogsEnabled(nCheck);
    EnableControl(IDC_LOGS_GROUP, TRUE);
    EnableControl(IDC_CREATE_DIFF, nCheck);
    EnableControl(IDC_CREATE_UNDIFF, nCheck);
    // If both dependent boxes were on, switching logs off stores 0 for each; switching logs on
    // again enables them unchecked.
    if (nCheck == 0)
    {
        SetCheck(IDC_CREATE_DIFF, 0);
        SetCheck(IDC_CREATE_UNDIFF, 0);
        database.SetCreateDiff(0);
        database.SetCreateUndiff(0);
    }
}

// Serves both dependent log boxes; the caller pairs the control with the setter of the same
// option.
void CPmxConfigDialogDatabase::OnLogBox(UINT nId, void (CZxDatabaseInfo::*pfnSet)(int))
{
    const int nCheck = GetCheck(nId);
    if (nCheck != 2)
        (GetDatabase().*pfnSet)(nCheck);
}

void CPmxConfigDialogDatabase::OnQuant()
{
    const int bQuant = GetCheck(IDC_QUANT) == 1;
    GetDatabase().SetQuant(bQuant);
    ShowPortionSlider(bQuant);
    // EnableQuant reads the stored flag, so SetQuant has to come first. The count is taken from
    // the slider because the stored one may be -1, which would pass as "one thread or fewer".
    EnableQuant(GetSliderPos(IDC_THREADS_SLIDER, CZxCoreSlotCache::MAX_SLOTS));
    RefreshTree();
}

// A missing slider counts as position 1. With nMax 10000, a position of 0 gives 1 and 12000 gives
// 10000; nMax must be at least 1.
int CPmxConfigDialogDatabase::GetSliderPos(UINT nId, int nMax) const
{
    const CPmxControlState* pSlider = FindControl(nId);
    return std::clamp(pSlider != nullptr ? pSlider->m_nPos : 1, 1, nMax);
}

void CPmxConfigDialogDatabase::OnQuantApplied()
{
    const int nQuant = GetSliderPos(IDC_QUANT_SLIDER, MAX_QUANT);
    // The limited value goes back to the slider, so that slider, number and stored value agree.
    SetPos(IDC_QUANT_SLIDER, nQuant);
    SetNumberText(IDC_QUANT_TEXT, nQuant);
    GetDatabase().SetMaxQuant(nQuant);
}

// Applying the slider stores an explicit count, replacing a stored -1.
void CPmxConfigDialogDatabase::OnThreadsApplied()
{
    CZxDatabaseInfo& database = GetDatabase();
    const int nThreads = GetSliderPos(IDC_THREADS_SLIDER, CZxCoreSlotCache::MAX_SLOTS);
    SetPos(IDC_THREADS_SLIDER, nThreads);
    // Several threads win over portions. Moving to 4 with Quant on clears Quant, hides its slider
    // and disables its box; moving back to 1 enables the box for a capable source but leaves it
    // unchecked. The flag must be cleared before EnableQuant, which would otherwise keep the box
    // enabled.
    if (nThreads > 1)
    {
        SetCheck(IDC_QUANT, 0);
        database.SetQuant(0);
        ShowPortionSlider(FALSE);
    }
    EnableQuant(nThreads);
    SetNumberText(IDC_THREADS_TEXT, nThreads);
    database.SetThreadsCount(nThreads);
}

void CPmxConfigDialogDatabase::OnTriggerSync()
{
    CZxDatabaseInfo& database = GetDatabase();
    const int bSync = GetCheck(IDC_TRIGGER_SYNC) == 1;
    // Both options exist only within synchronization, so switching it off clears them in the
    // controls and in the object.
    if (!bSync)
    {
        SetCheck(IDC_BIDIRECTIONAL, 0);
        SetCheck(IDC_TRIGGERS_ONLY_MASTER, 0);
        database.SetBidirectionalSync(0);
        database.SetUseTriggersOnlyMaster(0);
    }
    EnableControl(IDC_BIDIRECTIONAL, bSync);
    EnableControl(IDC_TRIGGERS_ONLY_MASTER, bSync);
    EnableControl(IDC_TRIGGERS_LABEL, bSync);
    // Has to be stored before ShowThreads, which reads it back to decide the count and whether the
    // slider can move.
    database.SetCleanHistoryAfterUse(bSync);
    // Only the shown count follows: the stored one comes back when the switch is cleared.
    ShowThreads();
}

void CPmxConfigDialogDatabase::OnBidirectional()
{
    CZxDatabaseInfo& database = GetDatabase();
    const int bBidirectional = GetCheck(IDC_BIDIRECTIONAL) == 1;
    database.SetBidirectionalSync(bBidirectional);
    // Switching bidirectional on clears the master-only option; switching it off only makes that
    // option available again.
    if (bBidirectional)
    {
        SetCheck(IDC_TRIGGERS_ONLY_MASTER, 0);
        database.SetUseTriggersOnlyMaster(0);
    }
    EnableControl(IDC_TRIGGERS_ONLY_MASTER, !bBidirectional);
}

void CPmxConfigDialogDatabase::OnElementSelChange(UINT nId)
{
    if (nId == IDC_FROM_TYPE)
        OnFromType();
    else if (nId == IDC_TO_TYPE)
        OnToType();
}

CString CPmxConfigDialogDatabase::GetSelectedText(UINT nId) const
{
    const CPmxControlState* pList = FindControl(nId);
    // A negative index means no selection. The upper bound is checked too, so an index beyond the
    // current items also gives the empty text, which callers take as nothing chosen.
    if (pList == nullptr || pList->m_nIndex < 0 || pList->m_nIndex >= static_cast<int>(pList->m_items.size()))
        return CString();
    return pList->m_items[static_cast<size_t>(pList->m_nIndex)].strText;
}

void CPmxConfigDialogDatabase::OnFromType()
{
    // Emptied before any early return, so targets of the previously chosen type can't be picked
    // for the new one.
    ResetContent(IDC_TO_TYPE);
    EnableControl(IDC_TO_TYPE, FALSE);
    const CString strFrom = GetSelectedText(IDC_FROM_TYPE);
    if (m_typeTable.Get() == nullptr || strFrom.IsEmpty())
        return;
    const CZxCoreFieldTypeMapping::CTypeNames targets = m_typeTable.Get()->LoadSafeMap(strFrom);
    if (targets.empty())
    {
        MessageBox(CString(NO_MAPPING_TEXT), MB_OK);
        return;
    }
    for (const char16_t* pszName : targets)
        AddItem(IDC_TO_TYPE, CString(pszName));
    EnableControl(IDC_TO_TYPE, TRUE);
}

// Needs both a from-type and a to-type; the change applies to the fields of every table in the
// edited database, not just one.
void CPmxConfigDialogDatabase::OnToType()
{
    const CString strFrom = GetSelectedText(IDC_FROM_TYPE);
    const CString strTo = GetSelectedText(IDC_TO_TYPE);
    if (m_typeTable.Get() == nullptr || strFrom.IsEmpty() || strTo.IsEmpty())
        return;
    for (CZxTableInfo* pTable : GetDatabase().GetTableInfos())
    {
        if (pTable == nullptr)
            continue;
        for (CZxFieldInfo* pField : pTable->GetFieldInfos())
        {
            // The list tells cases apart, but this comparison does not: choosing "int" also
            // re-types fields written "INT".
            if (pField != nullptr && pField->GetSQLType().CompareNoCase(strFrom) == 0)
                Retype(*pField, strTo);
        }
    }
    // One refresh after the whole walk, rather than one per field.
    RefreshTree();
}

// The table must exist; OnToType has checked it before calling.
void CPmxConfigDialogDatabase::Retype(CZxFieldInfo& field, const CString& strTo)
{
    // CreateType receives only the field's id and the type name, so the field itself has to be
    // handed to the table first.
    m_typeTable.Get()->SetOriginalFieldInfo(&field);
    CZxFieldInfo* pTyped = m_typeTable.Get()->CreateType(field.GetID(), strTo);
    // Without a created type this field is passed over and the walk in OnToType goes on with the
    // next.
    if (pTyped == nullptr)
        return;
    CPmxMappedType::Apply(*pTyped);
    m_typeTable.Get()->GetErrors();
}

void CPmxConfigDialogDatabase::OnLetterCase(UINT nId)
{
    static constexpr std::array<std::pair<UINT, short>, 3> s_caseBoxes = {
        {{IDC_UPPER_CASE, 1}, {IDC_LOWER_CASE, 2}, {IDC_SNAKE_CASE, 3}}};
    const int bChecked = GetCheck(nId) == 1;
    // Stays 0 when the clicked box was switched off. Clicking lower while upper is on gives 2 and
    // unchecks upper; clicking lower again gives 0 with all three boxes off.
    short nCase = 0;
    for (const auto& [nBox, nBoxCase] : s_caseBoxes)
    {
        if (nBox == nId && bChecked)
            nCase = nBoxCase;
        else if (nBox != nId)
            SetCheck(nBox, 0);
    }
    // Also turns an indeterminate state of the clicked box into a plain unchecked one.
    SetCheck(nId, bChecked);
    const std::vector<CPmxLetterCase::CNamePair> kept = CPmxLetterCase::Apply(GetDatabase(), nCase);
    // Refreshed before the message, so the tree already shows the new names while the user reads
    // which were kept.
    RefreshTree();
    if (kept.empty())
        return;
    CString strText = OrvaneMessages::LoadString(OrvaneMessages::IDS_LETTER_CASE_KEPT);
    for (const auto& [strFirst, strSecond] : kept)
    {
        CString strPair;
        // The loaded text serves as the format, so it must take exactly two strings, in this
        // order.
        strPair.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_LETTER_CASE_KEPT_PAIR), strFirst, strSecond);
        strText += u"\n";
        strText += strPair;
    }
    MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

void CPmxConfigDialogDatabase::OnCleanNames()
{
    // The texts typed last are the ones the user means.
    SaveChanges(TRUE);
    CZxDatabaseInfo& database = GetDatabase();
    // The texts are taken from the object, not the controls, which is why the save above has to
    // come first.
    CPmxNameCleanUp(*this, *m_pRenamePrompt, database.GetGarbageSymbols(), database.GetGarbageReplace())
        .Run(database);
    RefreshTree();
}
