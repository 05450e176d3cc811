/*
 * Keeps one table's copy options in step with the selection of its fields, indexes and foreign
 * keys, and clones, saves, loads and configures the whole. A setter pushes its change down to the
 * parts while a counter is raised; RefreshSelected pulls the parts' selection back up, but only
 * while that counter is zero. Read and cloned parts enter through the Add methods, which link them
 * to the table and make it their owner. A cloned or configured filter is set after the fields,
 * because its conditions are checked against them. The lock guards the processed flag alone, not
 * the options or the lists.
 */
#include "CZxTableInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "CSingleLock.h"
#include "backend/CZxClassFactory.h"
#include "CZxDatabaseInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "CZxFrameworkException.h"
#include "CZxSerializer.h"
#include "CollectionTools.h"

namespace
{
// Serialize and UnSerialize share these section names, so changing one makes the data of sessions
// saved under the old name unreachable.
constexpr const char16_t* OPTIONS_SECTION = u"Options";
constexpr const char16_t* FIELDS_SECTION = u"Fields";
constexpr const char16_t* INDEXES_SECTION = u"Indexes";
constexpr const char16_t* FOREIGN_KEYS_SECTION = u"ForeignKeys";
constexpr const char16_t* FILTER_SECTION = u"Filter";
constexpr const char16_t* FILTER_KIND_KEY = u"DBType";

// The Add methods call this before they touch the part or the list, so a null argument leaves the
// table as it was.
void CheckNotNull(const void* pObject, const char16_t* pszWhat)
{
    if (pObject == nullptr)
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, CString(u"CZxTableInfo: null ") + pszWhat);
}

// The first non-null entry whose text (through pGetter) matches, or null.
template <class T>
T* FindIn(const CList<T*>& list, CString (CZxObjectInfo::*pGetter)() const, const CString& strValue, bool bNoCase)
{
    for (T* pItem : NonNull(list))
    {
        const CString strItem = (pItem->*pGetter)();
        if (bNoCase ? strItem.CompareNoCase(strValue) == 0 : strItem == strValue)
            return pItem;
    }
    return nullptr;
}

template <class T>
void SelectAll(const CList<T*>& list, int bSelected)
{
    for (T* pItem : NonNull(list))
        pItem->SetSelected(bSelected);
}

// Clones of the entries of source (only the selected ones when asked), handed to fnAdd.
template <class T, class F>
void CloneParts(const CList<T*>& source, int bOnlySelected, F&& fnAdd)
{
    // fnAdd receives a clone that nobody owns yet and has to take it over at once. The constructor
    // passes the Add methods, which also set the clone's table link to the copy instead of the
    // source.
    for (const T* pItem : NonNull(source))
    {
        if (!bOnlySelected || pItem->GetSelected())
            fnAdd(static_cast<T*>(pItem->Clone(0)));
    }
}

// The first error of a selected entry; unselected ones are not checked.
template <class T>
ZxTypeErrors FirstErrorOfSelected(const CList<T*>& list)
{
    for (T* pItem : NonNull(list))
    {
        if (!pItem->GetSelected())
            continue;
        const ZxTypeErrors nError = pItem->GetCorrect();
        if (nError != ZX_CORRECT)
            return nError;
    }
    return ZX_CORRECT;
}

// Every part takes over its counterpart of the configuration (found by source name), or, when
// there is none, is selected as bSelectNew says.
template <class T, class FFind, class FTakeOver>
void ConfigureParts(const CList<T*>& list, int bSelectNew, FFind&& fnFind, FTakeOver&& fnTakeOver)
{
    for (T* pItem : NonNull(list))
    {
        T* pConfigured = fnFind(pItem->GetSrcName());
        if (pConfigured != nullptr)
            fnTakeOver(*pItem, *pConfigured);
        else
            pItem->SetSelected(bSelectNew);
    }
}

// Writes every entry into its own numbered subsection of a cleared section.
template <class T>
void SerializeParts(CZxSerializer* pSerializer, const CList<T*>& list, const char16_t* pszSection, const char16_t* pszItemFormat)
{
    // Clearing the section matters when the list has shrunk: with five fields saved before and
    // three now, Field4 and Field5 would otherwise stay behind and be read back as fields.
    pSerializer->EnterSection(pszSection, TRUE);
    int nNumber = 0;
    // Null entries take no number, so a list of A, null, B is written as items 1 and 2. The
    // numbers serve only as distinct section names.
    for (T* pItem : NonNull(list))
    {
        CString strItem;
        strItem.Format(pszItemFormat, ++nNumber);
        pSerializer->EnterSection(strItem, TRUE);
        pItem->Serialize(pSerializer);
        pSerializer->LeaveSection();
    }
    pSerializer->LeaveSection();
}

// The names of the current section's subsections; the serializer rebuilds its list on every
// call, so they are copied before any is entered.
std::vector<CString> SectionNames(CZxSerializer* pSerializer)
{
    const CStringList& lstNames = pSerializer->GetSectionNames();
    return std::vector<CString>(lstNames.begin(), lstNames.end());
}
}

CZxTableInfo::CZxTableInfo() = default;

// One table drives both writing and reading, so a new option needs a single entry here to be saved
// and loaded. It must also be added to the copy constructor and to Configure, which list the
// members by hand. The defaults repeat the member initializers of the class, so a session without
// a key gives the same value as a new table.
std::span<const CZxTableInfo::COptionKey> CZxTableInfo::OptionKeys()
{
    // Static storage keeps the returned span valid after the function ends.
    static const COptionKey keys[] = {
        {u"CopyStructure", &CZxTableInfo::m_bCopyStructure, 1},
        {u"CopyIndexes", &CZxTableInfo::m_bCopyIndexes, 1},
        {u"CopyForeignKeys", &CZxTableInfo::m_bCopyForeignKeys, 1},
        {u"CopyData", &CZxTableInfo::m_bCopyData, 1},
        {u"OverwriteTable", &CZxTableInfo::m_bOverwriteTable, 0},
        {u"TruncateTable", &CZxTableInfo::m_bTruncateTable, 0},
        {u"ModifyFields", &CZxTableInfo::m_bModifyFields, 0},
        {u"ModifyIndexes", &CZxTableInfo::m_bModifyIndexes, 0},
        {u"ModifyForeignKeys", &CZxTableInfo::m_bModifyForeignKeys, 0},
        {u"SyncInsert", &CZxTableInfo::m_bSyncInsert, 1},
        {u"SyncUpdate", &CZxTableInfo::m_bSyncUpdate, 1},
        {u"SyncDrop", &CZxTableInfo::m_bSyncDrop, 1},
        {u"ChunkSize", &CZxTableInfo::m_nChunkSize, 200000},
    };
    return keys;
}

// The flags are copied as they stand, without the setters, so nothing is pushed onto the parts.
// With bOnlySelected the index list may end up empty while m_bCopyIndexes is still 1;
// GetCopyIndexes answers 0 in that case. The suspend counter, database link, lock and processed
// flag are not copied and start from their initializers.
CZxTableInfo::CZxTableInfo(const CZxTableInfo& other, int bOnlySelected)
    : CZxSourceInfo(other),
      m_bCopyStructure(other.m_bCopyStructure),
      m_bCopyIndexes(other.m_bCopyIndexes),
      m_bCopyForeignKeys(other.m_bCopyForeignKeys),
      m_bCopyData(other.m_bCopyData),
      m_bOverwriteTable(other.m_bOverwriteTable),
      m_bTruncateTable(other.m_bTruncateTable),
      m_bModifyFields(other.m_bModifyFields),
      m_bModifyIndexes(other.m_bModifyIndexes),
      m_bModifyForeignKeys(other.m_bModifyForeignKeys),
      m_bSyncInsert(other.m_bSyncInsert),
      m_bSyncUpdate(other.m_bSyncUpdate),
      m_bSyncDrop(other.m_bSyncDrop),
      m_nChunkSize(other.m_nChunkSize)
{
    try
    {
        CloneParts(other.m_lstFields, bOnlySelected, [this](CZxFieldInfo* p) { AddField(p); });
        CloneParts(other.m_lstIndexes, bOnlySelected, [this](CZxIndexInfo* p) { AddIndex(p); });
        CloneParts(other.m_lstForeignKeys, bOnlySelected, [this](CZxForeignKeyInfo* p) { AddForeignKey(p); });
        // Last, so that the filter is checked against the fields the copy has.
        SetFilter(other.m_pFilter);
    }
    catch (...)
    {
        // The destructor does not run for an object whose constructor throws, so the clones added
        // so far have to be deleted here.
        RemoveAll();
        throw;
    }
}

CZxTableInfo::~CZxTableInfo()
{
    RemoveAll();
}

void CZxTableInfo::SetSelected(int bSelected)
{
    if (bSelected == m_bSelected)
        return;
    {
        // The counter has to cover both setters, since the state between them is incomplete. When
        // a table with structure and data both on is deselected, SetCopyStructure(0) leaves the
        // fields selected because data still needs them, and SetCopyData(0) then deselects them.
        CSuspendRefresh suspend(*this);
        CZxSourceInfo::SetSelected(bSelected);
        SetCopyStructure(bSelected);
        SetCopyData(bSelected);
    }
    RefreshDatabase();
}

void CZxTableInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxSourceInfo::Serialize(pSerializer);
    pSerializer->EnterSection(OPTIONS_SECTION, FALSE);
    for (const COptionKey& key : OptionKeys())
        pSerializer->WriteInt(key.pszName, this->*key.pMember);
    pSerializer->LeaveSection();

    SerializeParts(pSerializer, m_lstFields, FIELDS_SECTION, u"Field%d");
    SerializeParts(pSerializer, m_lstIndexes, INDEXES_SECTION, u"Index%d");
    SerializeParts(pSerializer, m_lstForeignKeys, FOREIGN_KEYS_SECTION, u"ForeignKey%d");

    if (m_pFilter != nullptr)
    {
        pSerializer->EnterSection(FILTER_SECTION, TRUE);
        // The kind is stored ahead of the filter's own values because the reader needs it to
        // choose the class of the object that will read the rest.
        pSerializer->WriteInt(FILTER_KIND_KEY, m_pFilter->GetDBType());
        m_pFilter->Serialize(pSerializer);
        pSerializer->LeaveSection();
    }
    else if (pSerializer->HasSection(FILTER_SECTION))
    {
        // UnSerialize takes the mere presence of this section as a filter, so one left from an
        // earlier save would bring a removed filter back.
        pSerializer->DeleteSection(FILTER_SECTION);
    }
}

void CZxTableInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    CZxSourceInfo::UnSerialize(pSerializer, pFactory);
    RemoveAll();

    pSerializer->EnterSection(OPTIONS_SECTION, FALSE);
    // The values go straight into the members. Through the setters the result would depend on the
    // order of the keys, since for example SetModifyIndexes(1) is refused until index copying is
    // on, and the parts' selection would be overwritten.
    for (const COptionKey& key : OptionKeys())
        this->*key.pMember = pSerializer->ReadInt(key.pszName, key.nDefault);
    pSerializer->LeaveSection();

    UnSerializeParts(pSerializer, pFactory, FIELDS_SECTION, &CZxClassFactory::CreateFieldInfo, &CZxTableInfo::AddField);
    UnSerializeParts(pSerializer, pFactory, INDEXES_SECTION, &CZxClassFactory::CreateIndexInfo, &CZxTableInfo::AddIndex);
    // Older sessions have no keys and no filter.
    if (pSerializer->HasSection(FOREIGN_KEYS_SECTION))
        UnSerializeParts(pSerializer, pFactory, FOREIGN_KEYS_SECTION, &CZxClassFactory::CreateForeignKeyInfo, &CZxTableInfo::AddForeignKey);
    if (pSerializer->HasSection(FILTER_SECTION))
        UnSerializeFilter(pSerializer, pFactory);
}

template <class T>
void CZxTableInfo::UnSerializeParts(CZxSerializer* pSerializer, CZxClassFactory* pFactory, const char16_t* pszSection,
                                    T* (CZxClassFactory::*pCreate)(DBTypes), void (CZxTableInfo::*pAdd)(T*))
{
    // The two member pointers choose the factory method and the matching Add method, so one loop
    // serves fields, indexes and foreign keys. The parts are appended in the order the serializer
    // lists the subsections, and for fields that order is the column order.
    pSerializer->EnterSection(pszSection, FALSE);
    for (const CString& strName : SectionNames(pSerializer))
    {
        T* pItem = (pFactory->*pCreate)(GetDBType());
        if (pItem == nullptr)
        {
            CString strMessage;
            strMessage.Format(u"No class for the %s of database kind %d.", pszSection, static_cast<int>(GetDBType()));
            throw CZxFrameworkException(CZxFrameworkException::ZXFE_NO_CLASS_FOR_KIND, strMessage);
        }
        // Owned by the table before it reads, so that nothing leaks when reading throws.
        (this->*pAdd)(pItem);
        pSerializer->EnterSection(strName, FALSE);
        pItem->UnSerialize(pSerializer, pFactory);
        pSerializer->LeaveSection();
    }
    pSerializer->LeaveSection();
}

void CZxTableInfo::UnSerializeFilter(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    pSerializer->EnterSection(FILTER_SECTION, FALSE);
    const auto nKind = static_cast<DBTypes>(pSerializer->ReadInt(FILTER_KIND_KEY, DB_UNKNOWN));
    // A filter of a kind that has no filter class cannot apply to this table; it is left out.
    m_pFilter = pFactory->CreateFilterInfo(nKind);
    if (m_pFilter != nullptr)
        m_pFilter->UnSerialize(pSerializer, pFactory);
    pSerializer->LeaveSection();
}

bool CZxTableInfo::operator==(const CZxObjectInfo& /*other*/) const
{
    return false;
}

bool CZxTableInfo::operator!=(const CZxObjectInfo& /*other*/) const
{
    return true;
}

CZxFieldInfo* CZxTableInfo::GetFieldInfoByID(const CString& strID)
{
    return FindIn(m_lstFields, &CZxObjectInfo::GetID, strID, true);
}

CZxFieldInfo* CZxTableInfo::GetFieldInfoByName(const CString& strName)
{
    return FindIn(m_lstFields, &CZxObjectInfo::GetName, strName, true);
}

CZxFieldInfo* CZxTableInfo::GetFieldInfoBySrcName(const CString& strSrcName)
{
    return FindIn(m_lstFields, &CZxObjectInfo::GetSrcName, strSrcName, true);
}

// Fields are treated more strictly than the other parts: an unselected field is still checked for
// its own error, while unselected indexes and keys are skipped. With bCheckSelected set, a correct
// but unselected field ends the check with 1 before any later field or index is looked at.
ZxTypeErrors CZxTableInfo::GetCorrectAll(int bCheckSelected)
{
    ZxTypeErrors nError = GetCorrect();
    if (nError != ZX_CORRECT)
        return nError;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxFieldInfo* pField = m_lstFields.GetNext(pos);
        if (pField == nullptr)
            continue;
        nError = pField->GetCorrect();
        if (nError != ZX_CORRECT)
            return nError;
        if (bCheckSelected && !pField->GetSelected())
            return 1;
    }
    nError = FirstErrorOfSelected(m_lstIndexes);
    if (nError != ZX_CORRECT)
        return nError;
    return FirstErrorOfSelected(m_lstForeignKeys);
}

// The order of the steps decides the result. Take a table with everything off in which one index
// gets selected: the table becomes selected, structure and data are both turned on, and then data
// goes back to 0 because no field is selected. It ends with structure 1, data 0, indexes 1 and
// foreign keys 0.
void CZxTableInfo::RefreshSelected()
{
    // During a cascade only some parts have their new selection, and recomputing from that mixture
    // would overwrite the option being set.
    if (m_nUpdateSuspend != 0)
        return;
    const auto selected = [](const CZxObjectInfo* pPart) { return pPart->GetSelected() != 0; };
    const bool bAnyField = std::ranges::any_of(NonNull(m_lstFields), selected);
    const bool bAnyIndex = std::ranges::any_of(NonNull(m_lstIndexes), selected);
    const bool bAnyKey = std::ranges::any_of(NonNull(m_lstForeignKeys), selected);
    m_bSelected = bAnyField || bAnyIndex || bAnyKey;
    if (!m_bSelected)
    {
        m_bCopyStructure = 0;
        m_bCopyData = 0;
    }
    else if (!m_bCopyStructure && !m_bCopyData)
    {
        m_bCopyStructure = 1;
        m_bCopyData = 1;
    }
    if (!bAnyField)
    {
        m_bCopyData = 0;
        m_bModifyFields = 0;
    }
    m_bCopyIndexes = bAnyIndex;
    m_bCopyForeignKeys = bAnyKey;
    if (!bAnyIndex)
        m_bModifyIndexes = 0;
    if (!bAnyKey)
        m_bModifyForeignKeys = 0;
    RefreshDatabase();
}

CZxIndexInfo* CZxTableInfo::GetPrimaryKeyIndex() const
{
    POSITION pos = m_lstIndexes.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxIndexInfo* pIndex = m_lstIndexes.GetNext(pos);
        if (pIndex != nullptr && pIndex->GetPrimaryKey())
            return pIndex;
    }
    return nullptr;
}

int CZxTableInfo::GetCopyStructure() const
{
    return m_bCopyStructure;
}

// The setters and RefreshSelected work on the stored m_bCopyIndexes, which may be 1 while this
// returns 0. Compare with the member, not with this getter, when checking whether a setter will
// see a change.
int CZxTableInfo::GetCopyIndexes() const
{
    return m_lstIndexes.IsEmpty() ? 0 : m_bCopyIndexes;
}

int CZxTableInfo::GetCopyForeignKeys() const
{
    return m_lstForeignKeys.IsEmpty() ? 0 : m_bCopyForeignKeys;
}

int CZxTableInfo::GetCopyData() const
{
    return m_bCopyData;
}

int CZxTableInfo::GetSyncInsert() const
{
    return m_bSyncInsert;
}

int CZxTableInfo::GetSyncUpdate() const
{
    return m_bSyncUpdate;
}

int CZxTableInfo::GetSyncDrop() const
{
    return m_bSyncDrop;
}

int CZxTableInfo::GetOverwriteTable() const
{
    return m_bOverwriteTable;
}

int CZxTableInfo::GetTruncateTable() const
{
    return m_bTruncateTable;
}

int CZxTableInfo::GetModifyFields() const
{
    return m_bModifyFields;
}

int CZxTableInfo::GetModifyIndexes() const
{
    return m_bModifyIndexes;
}

int CZxTableInfo::GetModifyForeignKeys() const
{
    return m_bModifyForeignKeys;
}

CZxDatabaseInfo* CZxTableInfo::GetDatabaseInfo() const
{
    return m_pDatabaseInfo;
}

// Calls SetCopyData and may be called by it, and the recursion ends because each stores its own
// flag before calling the other. Example with an overwritten database and both options on:
// SetCopyStructure(0) stores 0, deselects indexes and keys, then calls SetCopyData(0), which finds
// structure already off and deselects the fields. Both options and the table's selection end at 0.
void CZxTableInfo::SetCopyStructure(int bCopyStructure)
{
    if (bCopyStructure == m_bCopyStructure)
        return;
    {
        CSuspendRefresh suspend(*this);
        // Has to be stored before the calls below: SetCopyIndexes(1), SetCopyForeignKeys(1) and
        // SetOverwriteTable(1) are all refused while the structure is not copied.
        m_bCopyStructure = bCopyStructure;
        m_bSelected = (bCopyStructure || m_bCopyData) ? 1 : 0;
        // Without rows to copy the columns exist only for the structure.
        if (!m_bCopyData)
            SelectAll(m_lstFields, bCopyStructure);
        SetCopyIndexes(bCopyStructure);
        SetCopyForeignKeys(bCopyStructure);
        if (!bCopyStructure && m_pDatabaseInfo != nullptr)
        {
            // An overwritten database has no table to take the rows without the structure.
            if (m_bCopyData && IsOverwriteDatabase())
                SetCopyData(0);
            // Written directly because SetOverwriteTable(0) is refused as long as the database
            // itself is overwritten.
            m_bOverwriteTable = 0;
            m_bTruncateTable = 0;
            m_bModifyFields = 0;
        }
        // In an overwritten database every copied table is created anew, so turning the structure
        // on also turns overwriting on, which clears the modify, sync and truncate options.
        if (bCopyStructure && IsOverwriteDatabase())
            SetOverwriteTable(1);
    }
    // Stands outside the block so that this call's own hold on the suspend counter is released
    // before the database recomputes its selection.
    RefreshDatabase();
}

// Turning indexes on is refused without the structure; turning them off is accepted at any time.
void CZxTableInfo::SetCopyIndexes(int bCopyIndexes)
{
    if (bCopyIndexes == m_bCopyIndexes || (bCopyIndexes && !m_bCopyStructure))
        return;
    // Without the raised counter, each part's call back to RefreshSelected would see a
    // half-finished list. With two indexes being turned off, the second is still selected after
    // the first one changes, and m_bCopyIndexes would be set back to 1.
    CSuspendRefresh suspend(*this);
    m_bCopyIndexes = bCopyIndexes;
    SelectAll(m_lstIndexes, bCopyIndexes);
    if (!bCopyIndexes)
        m_bModifyIndexes = 0;
}

// Follows the same rules as SetCopyIndexes and depends on the structure alone, so keys may be
// copied while indexes are off.
void CZxTableInfo::SetCopyForeignKeys(int bCopyForeignKeys)
{
    if (bCopyForeignKeys == m_bCopyForeignKeys || (bCopyForeignKeys && !m_bCopyStructure))
        return;
    CSuspendRefresh suspend(*this);
    m_bCopyForeignKeys = bCopyForeignKeys;
    SelectAll(m_lstForeignKeys, bCopyForeignKeys);
    if (!bCopyForeignKeys)
        m_bModifyForeignKeys = 0;
}

// Example with an overwritten database and all options at 0: SetCopyData(1) selects the fields,
// then calls SetCopyStructure(1), which selects indexes and keys and turns overwriting on. The
// table ends with structure, data and overwrite at 1 and the three sync options at 0.
void CZxTableInfo::SetCopyData(int bCopyData)
{
    if (bCopyData == m_bCopyData)
        return;
    {
        CSuspendRefresh suspend(*this);
        m_bCopyData = bCopyData;
        m_bSelected = (bCopyData || m_bCopyStructure) ? 1 : 0;
        // While the structure is copied the fields keep their individual selection, because the
        // structure needs them whether or not rows are copied.
        if (!m_bCopyStructure)
            SelectAll(m_lstFields, bCopyData);
        if (!bCopyData)
        {
            // Turning data on again does not bring these back; they stay 0 until their own setters
            // are called.
            m_bSyncInsert = 0;
            m_bSyncUpdate = 0;
            m_bSyncDrop = 0;
        }
        else if (!m_bCopyStructure && IsOverwriteDatabase())
        {
            // Rows into an overwritten database need the table created first.
            SetCopyStructure(1);
        }
    }
    RefreshDatabase();
}

void CZxTableInfo::SetSyncInsert(int bSyncInsert)
{
    m_bSyncInsert = bSyncInsert;
}

void CZxTableInfo::SetSyncUpdate(int bSyncUpdate)
{
    m_bSyncUpdate = bSyncUpdate;
}

void CZxTableInfo::SetSyncDrop(int bSyncDrop)
{
    m_bSyncDrop = bSyncDrop;
}

// Three requests are ignored: one that changes nothing, switching off while the whole database is
// overwritten, and switching on without the structure. Switching off changes only this flag, so
// the options cleared when it was switched on stay cleared.
void CZxTableInfo::SetOverwriteTable(int bOverwriteTable)
{
    if (bOverwriteTable == m_bOverwriteTable || (!bOverwriteTable && IsOverwriteDatabase()) ||
        (bOverwriteTable && !m_bCopyStructure))
        return;
    m_bOverwriteTable = bOverwriteTable;
    if (!bOverwriteTable)
        return;
    // A table made anew has nothing to alter, empty or synchronize.
    m_bModifyFields = 0;
    m_bModifyIndexes = 0;
    m_bModifyForeignKeys = 0;
    m_bSyncInsert = 0;
    m_bSyncUpdate = 0;
    m_bSyncDrop = 0;
    m_bTruncateTable = 0;
}

void CZxTableInfo::SetTruncateTable(int bTruncateTable)
{
    m_bTruncateTable = bTruncateTable;
}

// Switching off is accepted in any state. Switching on needs a copied structure and a table that
// is not overwritten; otherwise the old value stays and the caller gets no sign of the refusal.
void CZxTableInfo::SetModifyFields(int bModifyFields)
{
    if (!bModifyFields || (m_bCopyStructure && !m_bOverwriteTable))
        m_bModifyFields = bModifyFields;
}

// Tests the index flag instead of the structure flag, which is the narrower condition, since
// SetCopyIndexes allows 1 only with the structure on.
void CZxTableInfo::SetModifyIndexes(int bModifyIndexes)
{
    if (!bModifyIndexes || (m_bCopyIndexes && !m_bOverwriteTable))
        m_bModifyIndexes = bModifyIndexes;
}

void CZxTableInfo::SetModifyForeignKeys(int bModifyForeignKeys)
{
    if (!bModifyForeignKeys || (m_bCopyForeignKeys && !m_bOverwriteTable))
        m_bModifyForeignKeys = bModifyForeignKeys;
}

void CZxTableInfo::SetDatabaseInfo(CZxDatabaseInfo* pDatabaseInfo)
{
    m_pDatabaseInfo = pDatabaseInfo;
}

// Flags are assigned directly because the setters would push selections onto the parts and could
// refuse a value that depends on one not yet assigned. They are read through the getters, so a
// configured table without indexes gives 0 for index copying even if its stored flag is 1.
void CZxTableInfo::Configure(CZxTableInfo* pConfigured, DBTypes nSrcDBType)
{
    CheckNotNull(pConfigured, u"configured table");
    CopyFrom(*pConfigured);
    m_bCopyStructure = pConfigured->GetCopyStructure();
    m_bCopyIndexes = pConfigured->GetCopyIndexes();
    m_bCopyForeignKeys = pConfigured->GetCopyForeignKeys();
    m_bCopyData = pConfigured->GetCopyData();
    m_bSyncInsert = pConfigured->GetSyncInsert();
    m_bSyncUpdate = pConfigured->GetSyncUpdate();
    m_bSyncDrop = pConfigured->GetSyncDrop();
    m_bOverwriteTable = pConfigured->GetOverwriteTable();
    m_bTruncateTable = pConfigured->GetTruncateTable();
    m_bModifyFields = pConfigured->GetModifyFields();
    m_bModifyIndexes = pConfigured->GetModifyIndexes();
    m_bModifyForeignKeys = pConfigured->GetModifyForeignKeys();
    m_nChunkSize = pConfigured->GetChunkSize();

    const int bSelectNew = IsAutoStructureUpdate();
    // Only this table's own parts are visited, so a configured part whose source name no longer
    // exists here is dropped without notice.
    ConfigureParts(
        m_lstFields, bSelectNew, [pConfigured](const CString& str) { return pConfigured->GetFieldInfoBySrcName(str); },
        [nSrcDBType](CZxFieldInfo& field, CZxFieldInfo& configured) {
            field.CopyFromInfo(configured);
            // The freshly read type gives way to the one the user chose for the field.
            if (field.MappingHoldsFor(nSrcDBType))
                field.ApplyMapping();
        });
    ConfigureParts(
        m_lstIndexes, bSelectNew, [pConfigured](const CString& str) { return pConfigured->FindIndexInfoBySrcName(str); },
        [](CZxIndexInfo& index, CZxIndexInfo& configured) { index.CopyFrom(configured); });
    ConfigureParts(
        m_lstForeignKeys, bSelectNew, [pConfigured](const CString& str) { return pConfigured->FindForeignKeyInfoBySrcName(str); },
        [](CZxForeignKeyInfo& key, CZxForeignKeyInfo& configured) { key.CopyFrom(configured); });

    const CZxFilterInfo* pFilter = pConfigured->GetFilter();
    // A filter of another source kind is passed as null, which also removes any filter this table
    // already had. SetFilter stores a clone, so the configured table keeps its own.
    SetFilter(pFilter != nullptr && pFilter->GetDBType() == nSrcDBType ? pFilter : nullptr);
}

CString CZxTableInfo::GetCharSet() const
{
    return CString();
}

CString CZxTableInfo::GetExtra() const
{
    return CString();
}

// The argument is ignored here, and GetExtra of this class returns an empty string whatever was
// set.
void CZxTableInfo::SetExtra(int /*nExtra*/)
{
}

CZxIndexInfo* CZxTableInfo::FindIndexInfoByID(const CString& strID) const
{
    return FindIn(m_lstIndexes, &CZxObjectInfo::GetID, strID, true);
}

CZxIndexInfo* CZxTableInfo::FindIndexInfo(const CString& strName) const
{
    return FindIn(m_lstIndexes, &CZxObjectInfo::GetName, strName, true);
}

CZxIndexInfo* CZxTableInfo::FindIndexInfoBySrcName(const CString& strSrcName) const
{
    return FindIn(m_lstIndexes, &CZxObjectInfo::GetSrcName, strSrcName, true);
}

CZxForeignKeyInfo* CZxTableInfo::FindForeignKeyInfoByID(const CString& strID) const
{
    return FindIn(m_lstForeignKeys, &CZxObjectInfo::GetID, strID, false);
}

CZxForeignKeyInfo* CZxTableInfo::FindForeignKeyInfo(const CString& strName) const
{
    return FindIn(m_lstForeignKeys, &CZxObjectInfo::GetName, strName, true);
}

CZxForeignKeyInfo* CZxTableInfo::FindForeignKeyInfoBySrcName(const CString& strSrcName) const
{
    return FindIn(m_lstForeignKeys, &CZxObjectInfo::GetSrcName, strSrcName, true);
}

// Does not look at the selection of the index or its columns, unlike GetKeyIndex.
CZxIndexInfo* CZxTableInfo::GetUniqueIndex() const
{
    POSITION pos = m_lstIndexes.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxIndexInfo* pIndex = m_lstIndexes.GetNext(pos);
        if (pIndex != nullptr && pIndex->GetUnique())
            return pIndex;
    }
    return nullptr;
}

// A primary key wins whatever its length, so one of three columns is returned even beside a unique
// index of one. Without a primary key, unique indexes of 3, 2 and 2 columns give the second one,
// because only a strictly smaller count replaces the candidate.
CZxIndexInfo* CZxTableInfo::GetShortestKeyIndex() const
{
    CZxIndexInfo* pShortest = GetPrimaryKeyIndex();
    if (pShortest != nullptr)
        return pShortest;
    POSITION pos = m_lstIndexes.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxIndexInfo* pIndex = m_lstIndexes.GetNext(pos);
        if (pIndex == nullptr || !pIndex->GetUnique())
            continue;
        const int nCount = pIndex->GetIndexFieldCount();
        if (pShortest == nullptr || nCount < pShortest->GetIndexFieldCount())
            pShortest = pIndex;
        if (nCount == 1)
            break;   // nothing shorter can follow a usable key
    }
    return pShortest;
}

// One qualifying column is enough for an index to count, even if its other columns are unselected.
// Example without a primary key: U1 rests on a nullable column and U2 on a non-nullable one, both
// selected. The first pass skips U1 and returns U2; with the column of U2 unselected, the second
// pass returns U1.
CZxIndexInfo* CZxTableInfo::GetKeyIndex()
{
    CZxIndexInfo* pPrimaryKey = GetPrimaryKeyIndex();
    if (pPrimaryKey != nullptr && CollectKeyColumns(pPrimaryKey, false, nullptr))
        return pPrimaryKey;
    for (const bool bNotNullOnly : {true, false})
    {
        POSITION pos = m_lstIndexes.GetHeadPosition();
        while (pos != nullptr)
        {
            CZxIndexInfo* pIndex = m_lstIndexes.GetNext(pos);
            if (pIndex != nullptr && pIndex->GetUnique() && CollectKeyColumns(pIndex, bNotNullOnly, nullptr))
                return pIndex;
        }
    }
    return nullptr;
}

// Adds to mapNames without emptying it first. CollectKeyColumns adds nothing when it returns
// false, so a rejected index leaves no names behind. The last step goes further than GetKeyIndex:
// with U1 on nullable a and U2 on nullable b, both selected, the map receives a and b, while
// GetKeyIndex returns U1 alone.
void CZxTableInfo::GetKeyFieldNames(CMapStringToPtr& mapNames)
{
    const CZxIndexInfo* pPrimaryKey = GetPrimaryKeyIndex();
    if (pPrimaryKey != nullptr && CollectKeyColumns(pPrimaryKey, false, &mapNames))
        return;
    POSITION pos = m_lstIndexes.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexInfo* pIndex = m_lstIndexes.GetNext(pos);
        if (pIndex != nullptr && pIndex->GetUnique() && CollectKeyColumns(pIndex, true, &mapNames))
            return;
    }
    // No unique index rests on non-nullable columns alone: all of them together identify rows.
    pos = m_lstIndexes.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexInfo* pIndex = m_lstIndexes.GetNext(pos);
        if (pIndex != nullptr && pIndex->GetUnique())
            CollectKeyColumns(pIndex, false, &mapNames);
    }
}

void CZxTableInfo::SetFilter(const CZxFilterInfo* pFilter)
{
    // Cloned before the old filter goes, since pFilter may be that filter.
    std::unique_ptr<CZxFilterInfo> pClone(pFilter != nullptr ? pFilter->Clone() : nullptr);
    delete m_pFilter;
    m_pFilter = nullptr;
    if (pClone == nullptr)
        return;
    CList<CZxFilterItemInfo*>& lstConditions = pClone->GetConditions();
    POSITION pos = lstConditions.GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext moves pos to the following entry, so the position of the current one is kept for
        // RemoveAt. The list holds plain pointers, so the removed condition is deleted separately.
        const POSITION posItem = pos;
        CZxFilterItemInfo* pItem = lstConditions.GetNext(pos);
        if (GetFieldInfoBySrcName(pItem->GetFieldID()) == nullptr)
        {
            lstConditions.RemoveAt(posItem);
            delete pItem;
        }
    }
    // A filter with SQL text is kept even if all its conditions were removed. If neither remains,
    // the clone is deleted on return and the table has no filter.
    if (!lstConditions.IsEmpty() || !pClone->GetSQLQuery().IsEmpty())
        m_pFilter = pClone.release();
}

// The lock is released on return, so the result is a snapshot that another thread may already have
// changed.
int CZxTableInfo::IsProcessed() const
{
    CSingleLock lock(&m_lock, TRUE);
    return m_bProcessed;
}

void CZxTableInfo::SetProcessed(int bProcessed)
{
    CSingleLock lock(&m_lock, TRUE);
    m_bProcessed = bProcessed;
}

// Selection plays no part here: unselected keys count too. A referenced table that is not found in
// the database does not hold this one back. Two unprocessed tables whose keys reference each other
// both get FALSE.
BOOL CZxTableInfo::AreReferencedTablesProcessed() const
{
    if (m_pDatabaseInfo == nullptr)
        return TRUE;
    POSITION pos = m_lstForeignKeys.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyInfo* pKey = m_lstForeignKeys.GetNext(pos);
        if (pKey == nullptr)
            continue;
        const CZxTableInfo* pRefTable = m_pDatabaseInfo->FindTableByID(pKey->GetRefTableID());
        // A key that points back to its own table is passed over, since the table would otherwise
        // wait for itself.
        if (pRefTable != nullptr && pRefTable != this && !pRefTable->IsProcessed())
            return FALSE;
    }
    return TRUE;
}

// The keys are stored with the referencing tables, so every other unprocessed table is searched
// for a key to this one. IDs are compared with case here, unlike in the field and index lookups.
BOOL CZxTableInfo::AreReferencingTablesProcessed() const
{
    if (m_pDatabaseInfo == nullptr)
        return TRUE;
    const CString strID = GetID();
    const CList<CZxTableInfo*>& lstTables = m_pDatabaseInfo->GetTableInfos();
    POSITION pos = lstTables.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxTableInfo* pTable = lstTables.GetNext(pos);
        if (pTable == nullptr || pTable == this || pTable->IsProcessed())
            continue;
        POSITION posKey = pTable->m_lstForeignKeys.GetHeadPosition();
        while (posKey != nullptr)
        {
            const CZxForeignKeyInfo* pKey = pTable->m_lstForeignKeys.GetNext(posKey);
            if (pKey != nullptr && pKey->GetRefTableID() == strID)
                return FALSE;
        }
    }
    return TRUE;
}

void CZxTableInfo::RetrieveIDs()
{
    POSITION pos = m_lstIndexes.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxIndexInfo* pIndex = m_lstIndexes.GetNext(pos);
        if (pIndex != nullptr)
            pIndex->RetrieveIDs();
    }
    pos = m_lstForeignKeys.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxForeignKeyInfo* pKey = m_lstForeignKeys.GetNext(pos);
        if (pKey != nullptr)
            pKey->RetrieveIDs();
    }
}

// Nothing checks for duplicates. The same pointer must not be added twice, because RemoveAll
// deletes every entry. Adding a part leaves the table's options and selection as they are.
void CZxTableInfo::AddField(CZxFieldInfo* pField)
{
    CheckNotNull(pField, u"field");
    pField->SetTable(this);
    m_lstFields.AddTail(pField);
}

void CZxTableInfo::AddIndex(CZxIndexInfo* pIndex)
{
    CheckNotNull(pIndex, u"index");
    pIndex->SetTable(this);
    m_lstIndexes.AddTail(pIndex);
}

void CZxTableInfo::AddForeignKey(CZxForeignKeyInfo* pForeignKey)
{
    CheckNotNull(pForeignKey, u"foreign key");
    pForeignKey->SetTable(this);
    m_lstForeignKeys.AddTail(pForeignKey);
}

// Leaves the options unchanged. The filter pointer is cleared because SetFilter and the destructor
// delete whatever it holds.
void CZxTableInfo::RemoveAll()
{
    DeleteAll(m_lstFields);
    DeleteAll(m_lstIndexes);
    DeleteAll(m_lstForeignKeys);
    delete m_pFilter;
    m_pFilter = nullptr;
}

// A table without a database follows the rules of one that is not overwritten, so it may copy data
// without structure.
int CZxTableInfo::IsOverwriteDatabase() const
{
    return m_pDatabaseInfo != nullptr ? m_pDatabaseInfo->GetOverwriteDatabase() : 0;
}

int CZxTableInfo::IsAutoStructureUpdate() const
{
    return m_pDatabaseInfo != nullptr ? m_pDatabaseInfo->GetAutoStructureUpdate() : 0;
}

// Does not look at the suspend counter, so setters nested in a cascade notify the database as
// well.
void CZxTableInfo::RefreshDatabase() const
{
    if (m_pDatabaseInfo != nullptr)
        m_pDatabaseInfo->RefreshSelected();
}

// The column is matched by the field's presented name, not its source name.
CZxFieldInfo* CZxTableInfo::GetQualifyingField(const CZxIndexFieldInfo* pColumn)
{
    CZxFieldInfo* pField = GetFieldInfoByName(pColumn->GetFieldName());
    return pField != nullptr && pField->GetSelected() ? pField : nullptr;
}

// Take an index on a (non-nullable), b (nullable) and c (unselected), with a and b selected. With
// bNotNullOnly the names are a alone, without it a and b; c never counts. The names added are
// spelled as in the index column, which may differ in case from the field.
bool CZxTableInfo::CollectKeyColumns(const CZxIndexInfo* pIndex, bool bNotNullOnly, CMapStringToPtr* pNames)
{
    bool bAny = false;
    POSITION pos = pIndex->GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = pIndex->GetIndexFieldInfos().GetNext(pos);
        const CZxFieldInfo* pField = pColumn != nullptr ? GetQualifyingField(pColumn) : nullptr;
        if (pField == nullptr || (bNotNullOnly && pField->GetNULLable()))
            continue;
        bAny = true;
        // Without a map the caller only asks whether such a column exists, so the first one
        // settles it.
        if (pNames == nullptr)
            break;
        pNames->SetAt(pColumn->GetFieldName(), nullptr);
    }
    return bAny;
}
