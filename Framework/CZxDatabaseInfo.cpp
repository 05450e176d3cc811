/*
 * Keeps a database description: its options, tables, views and name map, with copying, saving,
 * restoring and ordering. Tables and views are owned through two lists; AddTable and AddQuery put
 * them in and point them back at this database, RemoveAll deletes them. One list of options in
 * ForEachOption drives copying, writing and reading alike. BuildNameMap applies a saved
 * description to this one: options first, then the settings of matching views and tables. While
 * Cascade hands a setting down to the tables, RefreshSelected does nothing, so the database's own
 * flag is not recomputed halfway.
 */
#include "CZxDatabaseInfo.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>

#include "backend/CZxClassFactory.h"
#include "CZxFrameworkException.h"
#include "query/CZxQueryInfo.h"
#include "CZxSerializer.h"
#include "CZxTableInfo.h"
#include "query/CZxUnionEntry.h"
#include "CollectionTools.h"
#include "query/SelectItemSubQuery.h"

namespace
{
// The first non-null entry whose text (by pGetter) equals strValue without regard to case.
template <class TYPE>
TYPE* FindNoCase(const CList<TYPE*>& lst, CString (CZxObjectInfo::*pGetter)() const, const CString& strValue)
{
    for (TYPE* pEntry : NonNull(lst))
    {
        if ((pEntry->*pGetter)().CompareNoCase(strValue) == 0)
            return pEntry;
    }
    return nullptr;
}

CString FormatNumber(const char16_t* pszFormat, int nNumber)
{
    CString strText;
    strText.Format(pszFormat, nNumber);
    return strText;
}

// Writes the list as the section pszSection (replaced) with one child per non-null entry,
// named by pszFormat with a running number from 1, filled by fnWrite.
template <class TYPE, class F>
void SerializeList(CZxSerializer* pSerializer, const char16_t* pszSection, const char16_t* pszFormat,
                   const CList<TYPE*>& lst, F&& fnWrite)
{
    // Replacing matters when the list has shrunk: with 5 tables saved before and 3 now, Table4 and
    // Table5 would otherwise remain, and ForEachChildSection would restore them.
    pSerializer->EnterSection(pszSection, TRUE);
    int nNumber = 0;
    for (TYPE* pEntry : NonNull(lst))
    {
        // Null entries take no number: a list of A, null, B is stored as Table1 and Table2.
        pSerializer->EnterSection(FormatNumber(pszFormat, ++nNumber), TRUE);
        fnWrite(pEntry);
        pSerializer->LeaveSection();
    }
    pSerializer->LeaveSection();
}

// Calls fnRead inside every child section of the current section, in stored order, whatever
// the children's names.
template <class F>
void ForEachChildSection(CZxSerializer* pSerializer, F&& fnRead)
{
    // A copy: the serializer rebuilds its list on every call, and fnRead reads nested lists.
    CStringList lstNames;
    lstNames.AddTail(&pSerializer->GetSectionNames());
    POSITION pos = lstNames.GetHeadPosition();
    while (pos != nullptr)
    {
        const CString& strName = lstNames.GetNext(pos);
        pSerializer->EnterSection(strName, FALSE);
        fnRead();
        pSerializer->LeaveSection();
    }
}

// Adds every entry of source to target, replacing entries of the same key.
void MergeMap(CMapStringToString& target, const CMapStringToString& source)
{
    for (const auto& [strKey, strValue] : source)
        target.SetAt(strKey, strValue);
}
} // namespace

CZxDatabaseInfo::CZxDatabaseInfo() = default;

CZxDatabaseInfo::CZxDatabaseInfo(const CZxDatabaseInfo& other, int bOnlySelected)
    : CZxObjectInfo(other)
{
    CopyOptionsFrom(other);
    // Copied here and not in CopyOptionsFrom, so BuildNameMap leaves this database's own logs
    // folder alone.
    m_strLogsFolder = other.m_strLogsFolder;
    try
    {
        CloneTablesFrom(other, bOnlySelected);
        CloneQueriesFrom(other, bOnlySelected);
        MergeMap(m_mapNames, other.m_mapNames);
        m_missingTables = other.m_missingTables;
    }
    catch (...)
    {
        RemoveAll(); // the destructor does not run for a half-built database
        throw;
    }
}

CZxDatabaseInfo::~CZxDatabaseInfo()
{
    RemoveAll();
}

// The single list of options: the stored key, the member and the default used when the key is
// absent. A new option added here is copied, saved and restored without further code. Changing a
// key makes values saved under the old one unreachable, so they come back as the default. The
// callers take the member pointer as auto, so members of different types can stand side by side.
template <class F>
void CZxDatabaseInfo::ForEachOption(F&& f)
{
    f(u"OverwriteDatabase", &CZxDatabaseInfo::m_bOverwriteDatabase, 1);
    f(u"CloseExistingConnections", &CZxDatabaseInfo::m_bCloseExistingConnections, 0);
    f(u"OverwriteTables", &CZxDatabaseInfo::m_bOverwriteTables, 0);
    f(u"AutoStructureUpdate", &CZxDatabaseInfo::m_bAutoStructureUpdate, 1);
    f(u"CreateLogsEnabled", &CZxDatabaseInfo::m_bCreateLogsEnabled, 0);
    f(u"CreateDiff", &CZxDatabaseInfo::m_bCreateDiff, 0);
    f(u"CreateUndiff", &CZxDatabaseInfo::m_bCreateUndiff, 0);
    f(u"BulkInsert", &CZxDatabaseInfo::m_bBulkInsert, 0);
    f(u"Quant", &CZxDatabaseInfo::m_bQuant, 0);
    f(u"CaseState", &CZxDatabaseInfo::m_nCaseState, 0);
    f(u"MaxThreads", &CZxDatabaseInfo::m_nMaxThreads, 1);
    f(u"MaxQuant", &CZxDatabaseInfo::m_nMaxQuant, 1);
    f(u"MaxBulk", &CZxDatabaseInfo::m_nMaxBulk, 1);
    f(u"UseHistoryCopyData", &CZxDatabaseInfo::m_bUseHistoryCopyData, 0);
    f(u"UseTriggersOnlyMaster", &CZxDatabaseInfo::m_bUseTriggersOnlyMaster, 0);
    f(u"BidirectionalSync", &CZxDatabaseInfo::m_bBidirectionalSync, 0);
    f(u"CleanHistoryAfterUse", &CZxDatabaseInfo::m_bCleanHistoryAfterUse, 0);
    f(u"WithTriggers", &CZxDatabaseInfo::m_bWithTriggers, 0);
    f(u"WithBidirectional", &CZxDatabaseInfo::m_bWithBidirectional, 0);
    f(u"HandleSelectedObjects", &CZxDatabaseInfo::m_bHandleSelectedObjects, 0);
    f(u"ThreadsCount", &CZxDatabaseInfo::m_nThreadsCount, 1);
    f(u"ChunkTable", &CZxDatabaseInfo::m_bChunkTable, 1);
    f(u"ChunkSizeMax", &CZxDatabaseInfo::m_nChunkSizeMax, 200000);
}

void CZxDatabaseInfo::CopyOptionsFrom(const CZxDatabaseInfo& other)
{
    ForEachOption([&](const char16_t*, auto pMember, int) { this->*pMember = other.*pMember; });
    m_strGarbageSymbols = other.m_strGarbageSymbols;
    m_strGarbageReplace = other.m_strGarbageReplace;
    m_strVersion = other.m_strVersion;
}

// Runs fnStep with m_bCascading set. The former value is put back, not 0, so a cascade inside
// another leaves the flag set until the outer one ends.
template <class F>
void CZxDatabaseInfo::Cascade(F&& fnStep)
{
    // Restores the flag on every way out, so an exception does not leave the database deaf to
    // its tables.
    struct CRestore
    {
        int& rFlag;
        int bOld;
        ~CRestore() { rFlag = bOld; }
    } restore{m_bCascading, m_bCascading};
    m_bCascading = 1;
    fnStep();
}

void CZxDatabaseInfo::SetSelected(int bSelected)
{
    // Tables are not touched when the database already reports the wanted value, even if some of
    // them differ from it.
    if (bSelected == GetSelected())
        return;
    Cascade([&] {
        for (CZxTableInfo* pTable : NonNull(m_lstTables))
            pTable->SetSelected(bSelected);
        CZxObjectInfo::SetSelected(bSelected);
    });
}

void CZxDatabaseInfo::SetOverwriteDatabase(int bOverwrite)
{
    // Only switching on reaches the tables; switching off, or setting it again, leaves each
    // table's own overwrite flag as it is.
    if (bOverwrite && !m_bOverwriteDatabase)
    {
        Cascade([&] {
            for (CZxTableInfo* pTable : NonNull(m_lstTables))
                pTable->SetOverwriteTable(bOverwrite);
        });
    }
    m_bOverwriteDatabase = bOverwrite;
}

void CZxDatabaseInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxObjectInfo::Serialize(pSerializer);

    pSerializer->EnterSection(u"Options", FALSE);
    ForEachOption([&](const char16_t* pszName, auto pMember, int) { pSerializer->WriteInt(pszName, this->*pMember); });
    pSerializer->LeaveSection();

    pSerializer->EnterSection(u"Common", FALSE);
    pSerializer->WriteString(u"GarbageSymbols", m_strGarbageSymbols, FALSE);
    pSerializer->WriteString(u"GarbageReplace", m_strGarbageReplace, FALSE);
    pSerializer->WriteString(u"Version", m_strVersion, FALSE);
    pSerializer->WriteString(u"SchemaName", m_strSchemaName, FALSE);
    pSerializer->LeaveSection();

    SerializeQueries(pSerializer);
    SerializeTables(pSerializer);
}

void CZxDatabaseInfo::SerializeQueries(CZxSerializer* pSerializer)
{
    // Only the views' object-info part: their definitions come from the structure reader.
    SerializeList(pSerializer, u"Queries", u"Query%d", m_lstQueries,
                  [&](CZxQueryInfo* pQuery) { pQuery->SerializeBase(pSerializer); });
}

void CZxDatabaseInfo::SerializeTables(CZxSerializer* pSerializer)
{
    SerializeList(pSerializer, u"Tables", u"Table%d", m_lstTables,
                  [&](CZxTableInfo* pTable) { pTable->Serialize(pSerializer); });
}

// Takes the parts in the order Serialize writes them. Stored tables replace the present ones, but
// stored views do so only if the session has a "Queries" section; without it the present views
// stay.
void CZxDatabaseInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    CZxObjectInfo::UnSerialize(pSerializer, pFactory);

    pSerializer->EnterSection(u"Options", FALSE);
    ForEachOption([&](const char16_t* pszName, auto pMember, int nDefault) {
        using MEMBER = std::remove_reference_t<decltype(this->*pMember)>;
        this->*pMember = static_cast<MEMBER>(pSerializer->ReadInt(pszName, nDefault));
    });
    pSerializer->LeaveSection();

    pSerializer->EnterSection(u"Common", FALSE);
    m_strGarbageSymbols = pSerializer->ReadString(u"GarbageSymbols", CString(), FALSE);
    m_strGarbageReplace = pSerializer->ReadString(u"GarbageReplace", CString(), FALSE);
    m_strVersion = pSerializer->ReadString(u"Version", CString(), FALSE);
    m_strSchemaName = pSerializer->ReadString(u"SchemaName", CString(), FALSE);
    pSerializer->LeaveSection();

    UnSerializeQueries(pSerializer, pFactory);
    UnSerializeTables(pSerializer, pFactory);
}

void CZxDatabaseInfo::UnSerializeQueries(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    // Older sessions may lack the views; they then come from the structure reader alone.
    if (!pSerializer->HasSection(u"Queries"))
        return;
    pSerializer->EnterSection(u"Queries", FALSE);
    DeleteAll(m_lstQueries);
    ForEachChildSection(pSerializer, [&] {
        // A null result leaves only this lambda: ForEachChildSection still closes the child
        // section and goes on to the next, whereas a missing table class ends the restoring with
        // an exception.
        CZxQueryInfo* pQuery = pFactory->CreateQueryInfo(GetDBType());
        // A kind without a view class keeps no views.
        if (pQuery == nullptr)
            return;
        AddQuery(pQuery);
        pQuery->UnSerialize(pSerializer, pFactory);
    });
    pSerializer->LeaveSection();
}

void CZxDatabaseInfo::UnSerializeTables(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    pSerializer->EnterSection(u"Tables", FALSE);
    DeleteAll(m_lstTables);
    ForEachChildSection(pSerializer, [&] {
        CZxTableInfo* pTable = pFactory->CreateTableInfo(GetDBType());
        if (pTable == nullptr)
            throw CZxFrameworkException(CZxFrameworkException::ZXFE_NO_CLASS_FOR_KIND,
                                        FormatNumber(u"No table class for the database kind %d.", GetDBType()));
        // Linked first, so that the table is owned even when its restoring throws.
        AddTable(pTable);
        pTable->UnSerialize(pSerializer, pFactory);
    });
    pSerializer->LeaveSection();
}

bool CZxDatabaseInfo::operator==(const CZxObjectInfo& /*other*/) const
{
    return true;
}

bool CZxDatabaseInfo::operator!=(const CZxObjectInfo& other) const
{
    // The qualified call bypasses an override of == in a derived class, so this gives false
    // whatever the argument.
    return !CZxDatabaseInfo::operator==(other);
}

// Derives the database's flag from its tables: set when at least one is selected, cleared when
// none is or the list is empty. During a cascade it returns at once; otherwise deselecting the
// first of three tables could be judged while the other two are still selected.
void CZxDatabaseInfo::RefreshSelected()
{
    if (m_bCascading)
        return;
    m_bSelected =
        std::ranges::any_of(NonNull(m_lstTables), [](const CZxTableInfo* pTable) { return pTable->GetSelected() != 0; });
}

bool CZxDatabaseInfo::GetIsEngineThreadSafe() const
{
    return false;
}

int CZxDatabaseInfo::GetHaveBidirectional() const
{
    return 0;
}

int CZxDatabaseInfo::GetHaveTriggers() const
{
    return 0;
}

void CZxDatabaseInfo::RetrieveIDs()
{
    for (CZxTableInfo* pTable : NonNull(m_lstTables))
        pTable->RetrieveIDs();
}

// Applies the saved description pOther to this one. The options come first because ConfigureTables
// reads m_bAutoStructureUpdate and m_bOverwriteTables, which must by then hold the saved values.
// pOther must not be null, and its entries win over names already mapped here.
void CZxDatabaseInfo::BuildNameMap(CZxDatabaseInfo* pOther, DBTypes nSrcDBType)
{
    CopyOptionsFrom(*pOther);
    ConfigureQueries(*pOther);
    ConfigureTables(*pOther, nSrcDBType);
    MergeMap(m_mapNames, pOther->m_mapNames);
}

void CZxDatabaseInfo::ConfigureQueries(CZxDatabaseInfo& other)
{
    for (CZxQueryInfo* pQuery : NonNull(m_lstQueries))
    {
        // Compares this view's name with the saved source names, without regard to case. A view
        // with no match is deselected whatever m_bAutoStructureUpdate says, unlike a new table.
        CZxQueryInfo* pSaved = other.FindQueryBySrcName(pQuery->GetName());
        if (pSaved != nullptr)
            pQuery->CopyBaseFrom(*pSaved);
        else
            pQuery->SetSelected(0);
    }
}

void CZxDatabaseInfo::ConfigureTables(CZxDatabaseInfo& other, DBTypes nSrcDBType)
{
    auto saved = NonNull(other.m_lstTables);
    // Taken over the selected saved tables only, as a model for new ones: if A copies data only
    // and B structure only, a new table gets both.
    const bool bAnyCopiesData = std::ranges::any_of(saved, [](const CZxTableInfo* pTable) {
        return pTable->GetSelected() && pTable->GetCopyData();
    });
    const bool bAnyCopiesStructure = std::ranges::any_of(saved, [](const CZxTableInfo* pTable) {
        return pTable->GetSelected() && pTable->GetCopyStructure();
    });
    // Emptied first so that a second call does not report tables from the one before.
    m_missingTables.clear();
    for (const CZxTableInfo* pSaved : saved)
    {
        if (pSaved->GetSelected() && FindTableBySrcName(pSaved->GetSrcName()) == nullptr)
            m_missingTables.push_back(pSaved->GetSrcName());
    }
    for (CZxTableInfo* pTable : NonNull(m_lstTables))
    {
        CZxTableInfo* pSaved = other.FindTableBySrcName(pTable->GetSrcName());
        if (pSaved != nullptr)
        {
            pTable->Configure(pSaved, nSrcDBType);
            continue;
        }
        // A table that is new since the description was saved.
        pTable->SetSelected(m_bAutoStructureUpdate);
        if (!m_bAutoStructureUpdate)
            continue;
        pTable->SetCopyData(bAnyCopiesData);
        pTable->SetCopyStructure(bAnyCopiesStructure);
        if (m_bOverwriteTables && !pTable->GetOverwriteTable())
            pTable->SetOverwriteTable(1);
    }
}

// From here on the list owns the table and RemoveAll deletes it, so the caller must not.
void CZxDatabaseInfo::AddTable(CZxTableInfo* pTable)
{
    pTable->SetDatabaseInfo(this);
    m_lstTables.AddTail(pTable);
}

void CZxDatabaseInfo::AddQuery(CZxQueryInfo* pQuery)
{
    LinkQuery(pQuery);
    m_lstQueries.AddTail(pQuery);
}

// Called by the destructor and by the copy constructor's failure path. m_mapNames and
// m_missingTables stay as they are.
void CZxDatabaseInfo::RemoveAll()
{
    DeleteAll(m_lstTables);
    DeleteAll(m_lstQueries);
}

void CZxDatabaseInfo::CloneTablesFrom(const CZxDatabaseInfo& other, int bOnlySelected)
{
    for (const CZxTableInfo* pTable : NonNull(other.m_lstTables))
    {
        if (!bOnlySelected || pTable->GetSelected())
        {
            // The clone belongs to pCopy until AddTable has returned, so it is not leaked if
            // linking throws; release then leaves it to the list alone. Releasing earlier could
            // lose it, and not releasing would leave a deleted table in the list.
            std::unique_ptr<CZxTableInfo> pCopy(static_cast<CZxTableInfo*>(pTable->Clone(bOnlySelected)));
            AddTable(pCopy.get());
            pCopy.release();
        }
    }
}

void CZxDatabaseInfo::CloneQueriesFrom(const CZxDatabaseInfo& other, int bOnlySelected)
{
    for (const CZxQueryInfo* pQuery : NonNull(other.m_lstQueries))
    {
        if (!bOnlySelected || pQuery->GetSelected())
        {
            std::unique_ptr<CZxQueryInfo> pCopy(static_cast<CZxQueryInfo*>(pQuery->Clone(bOnlySelected)));
            AddQuery(pCopy.get());
            pCopy.release();
        }
    }
}

void CZxDatabaseInfo::LinkQuery(CZxQueryInfo* pQuery)
{
    // Handed on to the nested queries too: a cloned view's nested queries still point at the
    // database it was cloned from.
    const auto adopt = [this](CZxQueryInfo* pView) {
        pView->SetDatabaseInfo(this);
        pView->PropagateDatabaseInfo();
    };
    adopt(pQuery);
    // A union's query has nested queries of its own, so it gets the same treatment as the view
    // itself; entries without a query are skipped.
    for (CZxUnionEntry* pUnion : NonNull(pQuery->GetUnions()))
    {
        if (pUnion->GetQueryInfo() != nullptr)
            adopt(pUnion->GetQueryInfo());
    }
}

CZxTableInfo* CZxDatabaseInfo::FindTable(const CString& strName) const
{
    return FindNoCase(m_lstTables, &CZxObjectInfo::GetName, strName);
}

CZxTableInfo* CZxDatabaseInfo::FindTableByID(const CString& strID) const
{
    return FindNoCase(m_lstTables, &CZxObjectInfo::GetID, strID);
}

CZxTableInfo* CZxDatabaseInfo::FindTableBySrcName(const CString& strSrcName) const
{
    return FindNoCase(m_lstTables, &CZxObjectInfo::GetSrcName, strSrcName);
}

CZxQueryInfo* CZxDatabaseInfo::FindQueryByID(const CString& strID) const
{
    return FindNoCase(m_lstQueries, &CZxObjectInfo::GetID, strID);
}

CZxQueryInfo* CZxDatabaseInfo::FindQueryBySrcName(const CString& strSrcName) const
{
    return FindNoCase(m_lstQueries, &CZxObjectInfo::GetSrcName, strSrcName);
}

void CZxDatabaseInfo::SetTablesProcessed(int bProcessed)
{
    for (CZxTableInfo* pTable : NonNull(m_lstTables))
        pTable->SetProcessed(bProcessed);
}

// Orders the views so that each comes after those it uses, as far as no circle prevents it. For
// every place it swaps in a view used by the one standing there, until nothing further down is
// used by it. With A using B and B using C, the list A, B, C becomes B, A, C, then C, A, B; at the
// second place A is swapped with B, giving C, B, A.
void CZxDatabaseInfo::SortQueries()
{
    for (POSITION posAt = m_lstQueries.GetHeadPosition(); posAt != nullptr; m_lstQueries.GetNext(posAt))
    {
        // The views brought to this place so far: one coming back means a circle of views that
        // use each other, which no order satisfies.
        CList<CZxQueryInfo*> lstSeen;
        // With A and B using each other, B is swapped in for A, then A is found again in lstSeen
        // and the loop stops, leaving B, A.
        lstSeen.AddTail(m_lstQueries.GetAt(posAt));
        POSITION posUsed = FindUsedAfter(posAt);
        while (posUsed != nullptr && lstSeen.Find(m_lstQueries.GetAt(posUsed)) == nullptr)
        {
            CZxQueryInfo* pUsed = m_lstQueries.GetAt(posUsed);
            m_lstQueries.SetAt(posUsed, m_lstQueries.GetAt(posAt));
            m_lstQueries.SetAt(posAt, pUsed);
            lstSeen.AddTail(pUsed);
            posUsed = FindUsedAfter(posAt);
        }
    }
}

POSITION CZxDatabaseInfo::FindUsedAfter(POSITION posAt) const
{
    CZxQueryInfo* pQuery = m_lstQueries.GetAt(posAt);
    POSITION pos = posAt;
    // Starts behind posAt, so a view that uses itself is not found.
    m_lstQueries.GetNext(pos);
    while (pos != nullptr)
    {
        const POSITION posCandidate = pos;
        CZxQueryInfo* pCandidate = m_lstQueries.GetNext(pos);
        if (QueryDependsOn(pQuery, pCandidate))
            return posCandidate;
    }
    return nullptr;
}

BOOL CZxDatabaseInfo::QueryDependsOn(CZxQueryInfo* pQuery, CZxQueryInfo* pOther) const
{
    if (pQuery == nullptr || pOther == nullptr)
        return FALSE;
    const CMapStringToString& mapSources = pQuery->GetSources();
    // A view without sources is done here; its nested items are not looked at.
    if (mapSources.IsEmpty())
        return FALSE;
    // The map's values are compared, not its keys: an entry holding pOther's ID is a use of it.
    const CString strOtherID = pOther->GetID();
    for (const auto& [strSource, strID] : mapSources)
    {
        if (strID.CompareNoCase(strOtherID) == 0)
            return TRUE;
    }
    // For Oracle only the view's own sources count.
    if (GetDBType() == DB_ORACLE)
        return FALSE;
    return std::ranges::any_of(NonNull(pQuery->GetNestedItems()), [&](SelectItem* pItem) {
        // Items of other kinds give null and are passed over. The call recurses into the nested
        // query, which may nest further; a null query gives FALSE by the check at the top.
        const auto* pNested = dynamic_cast<const SelectItemSubQuery*>(pItem);
        return pNested != nullptr && QueryDependsOn(pNested->GetQueryInfo(), pOther);
    });
}

// Both conditions must hold. Source 1 with destination 9 gives TRUE, with destination 2 FALSE, and
// source 2 gives FALSE for any destination. Code 13 is in both lists: it can be read by several
// threads but not written by them.
BOOL CZxDatabaseInfo::IsThreadingSupported(DBTypes nSrcDBType, DBTypes nDestDBType)
{
    // Source kinds that may be read by several threads.
    static constexpr int s_threadedSources[] = {1, 5, 8, 13, 14, 16, 20, 21};
    // The script-file kinds: one writer, one file. The SQL Server and DB2 scripts (9, 19) are
    // not among them: their writers take a table's chunks from several workers and put them in
    // chunk order (CZxChunkedRows), so the file is the one that one worker writes.
    static constexpr int s_fileDestinations[] = {2, 3, 4, 6, 7, 10, 11, 13, 15, 17, 22};
    const auto contains = [](const auto& codes, int nCode) {
        return std::ranges::find(codes, nCode) != std::end(codes);
    };
    return contains(s_threadedSources, nSrcDBType) && !contains(s_fileDestinations, nDestDBType);
}
