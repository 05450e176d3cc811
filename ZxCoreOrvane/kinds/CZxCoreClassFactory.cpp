/*
 * Turns a database type number into newly made metadata and backend objects. A map from type
 * number to a shared kind object drives it: a call looks the kind up, then forwards its arguments
 * to the matching method of that kind. Lookups take the map's lock shared and changes take it
 * exclusively, but the kind does its work after the lock is released. Objects come back as raw
 * pointers that the caller owns, and null means that the type has no kind or that a required
 * argument was null.
 */
#include "CZxCoreClassFactory.h"

#include <mutex>
#include <utility>

#include "CZxCoreDumpFamilies.h"
#include "CZxCoreKind.h"
#include "CZxCoreKindDB2.h"
#include "CZxCoreKindDump.h"
#include "CZxCoreKindMSSQL.h"
#include "CZxCoreMSSQLAzureFamily.h"
#include "CZxCoreMSSQLFamily.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "backend/CZxField.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "CZxForeignKeyInfo.h"
#include "backend/CZxFunction.h"
#include "CZxIndexInfo.h"
#include "backend/CZxQuery.h"
#include "query/CZxQueryInfo.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"

// Built during static initialization, so the constructors and GetDBType of the default kinds run
// before main and must not rely on globals of other source files being ready.
CZxCoreClassFactory g_ClassFactory;

CZxCoreClassFactory::CZxCoreClassFactory() : m_kinds(MakeDefaultKinds())
{
}

// The map is filled in the body, not in the initializer list, because the other factory's lock
// must be held while its map is read. Only the pointers are copied, so both factories then share
// the same kind objects.
CZxCoreClassFactory::CZxCoreClassFactory(const CZxCoreClassFactory& other) : CZxClassFactory(other)
{
    std::shared_lock lock(other.m_lock);
    m_kinds = other.m_kinds;
}

CZxCoreClassFactory& CZxCoreClassFactory::operator=(const CZxCoreClassFactory& other)
{
    if (this != &other)
    {
        // Copying into a local first means the two locks are never held together, so two threads
        // assigning a to b and b to a cannot deadlock.
        CKindMap kinds;
        {
            std::shared_lock lock(other.m_lock);
            kinds = other.m_kinds;
        }
        std::unique_lock lock(m_lock);
        // After the swap the local map holds the old kinds. It was declared before the lock and so
        // is destroyed after it, which lets the old kinds be released with the lock free.
        m_kinds.swap(kinds);
    }
    return *this;
}

CZxCoreClassFactory::~CZxCoreClassFactory() = default;

CZxCoreClassFactory::CKindMap CZxCoreClassFactory::MakeDefaultKinds()
{
    CKindMap kinds;
    const auto add = [&kinds](std::shared_ptr<CZxCoreKind> pKind) {
        const int nDBType = pKind->GetDBType();
        // On a duplicate type number emplace keeps the first kind and drops the later one, unlike
        // RegisterKind, which replaces.
        kinds.emplace(nDBType, std::move(pKind));
    };
    // The two template classes serve several types through their family argument, so each family
    // must yield its own type number or its entry is lost.
    add(std::make_shared<CZxCoreKindMSSQL<CZxCoreMSSQLFamily>>());
    add(std::make_shared<CZxCoreKindDump<CZxCoreMSSQLDumpFamily>>());
    add(std::make_shared<CZxCoreKindDB2>());
    add(std::make_shared<CZxCoreKindDump<CZxCoreDB2DumpFamily>>());
    add(std::make_shared<CZxCoreKindMSSQL<CZxCoreMSSQLAzureFamily>>());
    return kinds;
}

// Returns a shared pointer by value, so a kind that another thread unregisters or replaces stays
// alive until the caller has finished with it. Null when the type has no entry.
std::shared_ptr<CZxCoreKind> CZxCoreClassFactory::FindKind(DBTypes nDBType) const
{
    std::shared_lock lock(m_lock);
    const auto found = m_kinds.find(nDBType);
    return found != m_kinds.end() ? found->second : nullptr;
}

// Adds a kind or replaces the one with the same type number; null is ignored.
void CZxCoreClassFactory::RegisterKind(std::shared_ptr<CZxCoreKind> pKind)
{
    if (!pKind)
        return;
    const int nDBType = pKind->GetDBType();
    std::unique_lock lock(m_lock);
    // A replaced kind may be destroyed here under the exclusive lock, so its destructor must not
    // call back into this factory.
    m_kinds[nDBType] = std::move(pKind);
}

void CZxCoreClassFactory::UnregisterKind(DBTypes nDBType)
{
    std::unique_lock lock(m_lock);
    m_kinds.erase(nDBType);
}

// Also drops kinds registered since construction. The new map is built before locking, so lookups
// wait only for the swap.
void CZxCoreClassFactory::RestoreDefaultKinds()
{
    CKindMap kinds = MakeDefaultKinds();
    std::unique_lock lock(m_lock);
    m_kinds.swap(kinds);
}

BOOL CZxCoreClassFactory::IsServed(DBTypes nDBType) const
{
    return FindKind(nDBType) ? TRUE : FALSE;
}

namespace
{
// The kind's object made from the arguments, handed to the caller; null for a kind not served.
template <class T, class... TParams, class... TArgs>
T* Release(const std::shared_ptr<CZxCoreKind>& pKind, std::unique_ptr<T> (CZxCoreKind::*pCreate)(TParams...),
           TArgs&&... args)
{
    // The temporary pointer from FindKind lives until the caller's full expression ends, which
    // covers the whole creation. release() then passes ownership to the caller.
    return pKind ? ((*pKind).*pCreate)(std::forward<TArgs>(args)...).release() : nullptr;
}
} // namespace

// --- metadata objects

CZxDatabaseConnectionInfo* CZxCoreClassFactory::CreateDatabaseConnectionInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateDatabaseConnectionInfo);
}

CZxDatabaseInfo* CZxCoreClassFactory::CreateDatabaseInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateDatabaseInfo);
}

CZxTableInfo* CZxCoreClassFactory::CreateTableInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateTableInfo);
}

CZxQueryInfo* CZxCoreClassFactory::CreateQueryInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateQueryInfo);
}

CZxFieldInfo* CZxCoreClassFactory::CreateFieldInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateFieldInfo);
}

CZxIndexInfo* CZxCoreClassFactory::CreateIndexInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateIndexInfo);
}

CZxForeignKeyInfo* CZxCoreClassFactory::CreateForeignKeyInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateForeignKeyInfo);
}

CZxFilterInfo* CZxCoreClassFactory::CreateFilterInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateFilterInfo);
}

CZxFilterItemInfo* CZxCoreClassFactory::CreateFilterItemInfo(DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateFilterItemInfo);
}

// --- backend objects

CZxDatabaseConnection* CZxCoreClassFactory::CreateDatabaseConnection(CZxDatabaseConnectionInfo* pInfo)
{
    return pInfo ? Release(FindKind(pInfo->GetDBType()), &CZxCoreKind::CreateDatabaseConnection, *pInfo) : nullptr;
}

// Always null, whatever the arguments, so callers must be ready to do without a query set.
CZxQuerySet* CZxCoreClassFactory::CreateQuerySet(CZxDatabaseConnection* /*pConnection*/, DBTypes /*nDBType*/)
{
    return nullptr;
}

CZxTableSet* CZxCoreClassFactory::CreateTableSet(CZxDatabaseConnection* pConnection, DBTypes nDBType)
{
    return pConnection ? Release(FindKind(nDBType), &CZxCoreKind::CreateTableSet, *pConnection) : nullptr;
}

CZxTable* CZxCoreClassFactory::CreateTable(const CString& strTableName, CZxTableSet* pTableSet, DBTypes nDBType)
{
    return pTableSet ? Release(FindKind(nDBType), &CZxCoreKind::CreateTable, strTableName, *pTableSet) : nullptr;
}

CZxField* CZxCoreClassFactory::CreateField(const CString& strFieldName, CZxTable* pTable, DBTypes nDBType)
{
    return pTable ? Release(FindKind(nDBType), &CZxCoreKind::CreateField, strFieldName, *pTable) : nullptr;
}

CZxRecordset* CZxCoreClassFactory::CreateRecordset(CZxTable* pTable, DBTypes nDBType, CZxFilterInfo* pFilter,
                                                   int nFlag, long nChunkStart, int nChunkSize,
                                                   const CString& strExtra)
{
    // Only the table is required; a null filter is passed on as it is for the kind to handle.
    return pTable ? Release(FindKind(nDBType), &CZxCoreKind::CreateRecordset, *pTable, pFilter, nFlag, nChunkStart,
                            nChunkSize, strExtra)
                  : nullptr;
}

CZxFunction* CZxCoreClassFactory::CreateFunction(const CString& strText, DBTypes nDBType)
{
    return Release(FindKind(nDBType), &CZxCoreKind::CreateFunction, strText);
}

CZxQuery* CZxCoreClassFactory::CreateQuery(CZxQueryInfo* pQueryInfo, DBTypes nDBType)
{
    return pQueryInfo ? Release(FindKind(nDBType), &CZxCoreKind::CreateQuery, *pQueryInfo) : nullptr;
}

void CZxCoreClassFactory::GetDatabaseList(CZxDatabaseConnectionInfo* pInfo, CStringList& lstNames)
{
    if (pInfo == nullptr)
        return;
    // For a type without a kind the list is left as the caller passed it, not emptied.
    if (const auto pKind = FindKind(pInfo->GetDBType()))
        pKind->GetDatabaseList(*pInfo, lstNames);
}

void CZxCoreClassFactory::GetSchemaList(CZxDatabaseConnectionInfo* pInfo, CStringList& lstNames)
{
    if (pInfo == nullptr)
        return;
    if (const auto pKind = FindKind(pInfo->GetDBType()))
        pKind->GetSchemaList(*pInfo, lstNames);
}

BOOL CZxCoreClassFactory::ReadsKeyRanges(DBTypes nDBType) const
{
    const auto pKind = FindKind(nDBType);
    // A type without a kind answers FALSE, the same as a kind that says no; IsServed tells the two
    // apart.
    return pKind && pKind->ReadsKeyRanges() ? TRUE : FALSE;
}

BOOL CZxCoreClassFactory::CanCreateDatabase(DBTypes nDBType) const
{
    const auto pKind = FindKind(nDBType);
    return pKind && pKind->CanCreateDatabase() ? TRUE : FALSE;
}

BOOL CZxCoreClassFactory::ScriptCreatesDatabase(DBTypes nDBType) const
{
    const auto pKind = FindKind(nDBType);
    return pKind && pKind->ScriptCreatesDatabase() ? TRUE : FALSE;
}

void CZxCoreClassFactory::PrepareTableForCreate(CZxTableInfo* pTable, const CZxDatabaseConnectionInfo* pDestination) const
{
    if (pTable == nullptr || pDestination == nullptr)
        return;
    // The destination's type picks the kind, not the table's own: a table read from SQL Server and
    // headed for DB2 is prepared by the DB2 kind. Without a kind the table stays unchanged.
    if (const auto pKind = FindKind(pDestination->GetDBType()))
        pKind->PrepareTableForCreate(*pTable, *pDestination);
}
