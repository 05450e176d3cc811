/*
 * Sets up the history tables and change triggers on both sides of a run and deletes history rows
 * that are no longer needed. CreateHistoryStoreEx has to come first: it fills the per-side table
 * set, table object and key length that the filter, delete and lookup methods rely on, and a side
 * without a table object counts as having no history. Side bundles the members of one role so that
 * the same code serves source and destination. Triggers go through the run's slot cache instead
 * and do not need the store's table object.
 */
#include "CZxCoreHistoryStore.h"

#include <algorithm>

#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreCopyReport.h"
#include "run/CZxCoreKeyFilter.h"
#include "kinds/CZxCoreMessages.h"
#include "run/CZxCoreSlotCache.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxException.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "history/CZxHistoryTable.h"
#include "backend/CZxRecordset.h"
#include "values/CZxVariant.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"
#include "run/IZxCoreRun.h"

namespace
{
const char16_t* const kHistoryStore = u"history_store";

struct CKindName
{
    DBTypes nDBType;
    const char16_t* pszName;
};

// Kinds that are missing here are still reported by NotAvailableText, with their number in place
// of a name.
const CKindName kKindNames[] = {
    {DB_MSSQL, u"SQL Server"},         {DB_MSSQL_DUMP, u"SQL Server script"},
    {DB_MSSQL_AZURE, u"SQL Azure"},
    {DB_DB2, u"DB2"},                  {DB_DB2_DUMP, u"DB2 script"},
};

// One trigger of a table with the method that writes it, so that one loop can serve all three. The
// second argument of fnCreate is the bExists value: nonzero when an existing trigger is rewritten,
// 0 when a new one is made.
struct CTrigger
{
    CString strName;
    int bExists;
    void (CZxTable::*fnCreate)(const CString&, int);
};
}

CZxCoreHistoryStore::CZxCoreHistoryStore(IZxCoreRun& run) : m_run(run)
{
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them. Members die in reverse order of declaration, so the table objects go before their
// table sets.
CZxCoreHistoryStore::~CZxCoreHistoryStore() = default;

void CZxCoreHistoryStore::Release()
{
    // The table objects refer to their sets and have to go first.
    m_pHistoryTableSrc.reset();
    m_pHistoryTableDst.reset();
    m_pTableSetSrc.reset();
    m_pTableSetDst.reset();
}

BOOL CZxCoreHistoryStore::SuppliesHistory(CZxDatabaseConnection* pConnection)
{
    if (!pConnection)
        return FALSE;
    // The backend is asked for a description of the store as a probe; the object is freed again
    // and only its presence counts.
    std::unique_ptr<CZxTableInfo> pProbe(pConnection->CreateHistoryStoreTableInfo());
    return pProbe ? TRUE : FALSE;
}

CString CZxCoreHistoryStore::NotAvailableText(DBTypes nDBType)
{
    CString strKind;
    for (const CKindName& kind : kKindNames)
        if (kind.nDBType == nDBType)
            strKind = kind.pszName;
    if (strKind.IsEmpty())
        strKind.Format(u"database kind %d", static_cast<int>(nDBType));
    return u"trigger synchronization is not available for " + strKind;
}

// The returned struct is a temporary, but its last four members are references, so what callers
// assign through it lands in the store's own fields.
CZxCoreHistoryStore::CSide CZxCoreHistoryStore::Side(DBRoles nRole)
{
    if (nRole == DBR_SOURCE)
        return {m_run.GetSourceConnection(0), m_run.GetSourceInfo(), m_pTableSetSrc, m_pHistoryTableSrc,
                m_bToldSrc, m_nKeyTextLengthSrc};
    return {m_run.GetDestinationConnection(0), m_run.GetDestinationInfo(), m_pTableSetDst, m_pHistoryTableDst,
            m_bToldDst, m_nKeyTextLengthDst};
}

BOOL CZxCoreHistoryStore::Supported(CSide& side)
{
    if (SuppliesHistory(side.pConnection))
        return TRUE;
    if (!side.bTold)
        m_run.WriteMessage(NotAvailableText(side.pInfo ? side.pInfo->GetDBType() : DB_UNKNOWN));
    // The flag lives in the store object, so later calls for further tables stay silent about this
    // side.
    side.bTold = TRUE;
    return FALSE;
}

// With bCreate 0 a missing store is not an error: the side is left with a null table object and
// key length 0, and the other methods then treat it as having no history.
void CZxCoreHistoryStore::PrepareSide(CSide& side, int bCreate)
{
    std::unique_ptr<CZxTableInfo> pInfo = CZxHistoryTable::Assemble(*side.pConnection);
    BOOL bExists = side.pTableSet->MoveTo(kHistoryStore) ? TRUE : FALSE;
    if (bCreate && !bExists)
    {
        CString strMessage;
        strMessage.Format(u"Creating history store for %s", side.pInfo->GetDatabaseNameShort());
        m_run.WriteMessage(strMessage);
        side.pTableSet->AddTableEx(pInfo.get(), 1);
        bExists = TRUE;
    }
    // Cleared before the existence test, so a side whose store has vanished does not keep the
    // values of an earlier call.
    side.pHistoryTable.reset();
    side.nKeyTextLength = 0;
    if (!bExists)
        return;
    side.pHistoryTable.reset(g_ClassFactory.CreateTable(kHistoryStore, side.pTableSet.get(), side.pInfo->GetDBType()));
    // The limit comes from the backend's description, not from the table found in the database. A
    // negative length becomes 0, which stands for any length.
    if (const CZxFieldInfo* pKey = pInfo ? pInfo->GetFieldInfoByName(u"pk_date_dest") : nullptr)
        side.nKeyTextLength = std::max(0, pKey->GetSQLLength());
}

OperationResult CZxCoreHistoryStore::CreateHistoryStoreEx()
{
    CZxCoreCopyReport& report = m_run.GetReport();
    report.SetProgressOperationRange(0, 100);
    report.SetProgressOperation(0);
    const int bCreate = m_run.GetTarget()->GetCleanHistoryAfterUse();
    try
    {
        for (DBRoles nRole : {DBR_SOURCE, DBR_DESTINATION})
        {
            CSide side = Side(nRole);
            if (!Supported(side))
                continue;
            // The old table object refers to the old set, so it is dropped before the set is
            // replaced.
            side.pHistoryTable.reset();
            side.pTableSet.reset(g_ClassFactory.CreateTableSet(side.pConnection, side.pInfo->GetDBType()));
            if (!side.pTableSet)
                return OR_FAILURE;
            PrepareSide(side, bCreate);
            report.SetProgressOperation(nRole == DBR_SOURCE ? 50 : 100);
        }
    }
    catch (CZxException& e)
    {
        report.SetProgressOperation(100);
        m_run.WriteError(e.GetErrMessage());
        return OR_FAILURE;
    }
    report.SetProgressOperation(100);
    return OR_SUCCESS;
}

// The answer OR_SUCCESS does not mean that triggers exist: a side without history support also
// gives it, with *pCreated untouched. Callers should therefore set *pCreated before the call.
OperationResult CZxCoreHistoryStore::CreateTableTriggers(CZxTableInfo* pTable, int* pCreated, DBRoles nRole)
{
    CZxCoreCopyReport& report = m_run.GetReport();
    report.SetProgressOperationRange(0, 100);
    report.SetProgressOperation(0);
    CSide side = Side(nRole);
    if (!Supported(side))
        return OR_SUCCESS;
    CZxDatabaseInfo* pTarget = m_run.GetTarget();
    // With triggers only on the master side the destination's are removed.
    const int bCreate =
        pTarget->GetCleanHistoryAfterUse() && !(nRole == DBR_DESTINATION && pTarget->GetUseTriggersOnlyMaster());
    try
    {
        CZxCoreSlotCache& cache = m_run.GetCache();
        CZxTableSet* pTableSet = nRole == DBR_SOURCE ? cache.GetTableSetSrc(pTable, 0) : cache.GetTableSetDst(pTable, 0);
        CZxTable* pSideTable = nullptr;
        if (pTableSet)
            pSideTable = nRole == DBR_SOURCE ? cache.GetTableSrc(pTable, pTableSet, 0)
                                             : cache.GetTableDst(pTable, pTableSet, 0);
        if (!pSideTable)
            return OR_FINISHED_WITH_ERRORS;   // the cache has reported why
        *pCreated = CreateTriggers(report, side.pInfo->GetDatabaseNameShort(), *pSideTable, bCreate, *side.pInfo);
    }
    catch (CZxException& e)
    {
        m_run.WriteError(e.GetErrMessage());
        return OR_FINISHED_WITH_ERRORS;
    }
    report.SetProgressOperation(100);
    return OR_SUCCESS;
}

// The return value is 1 only when a trigger that did not exist was made; dropping and rewriting
// both give 0.
int CZxCoreHistoryStore::CreateTriggers(CZxCoreCopyReport& report, const CString& strDatabase, CZxTable& table,
                                        int bCreate, const CZxDatabaseConnectionInfo& info)
{
    const CString strTable = table.GetTableName();
    // The fixed order is update, insert, delete; the index loop and the bAll test below rely on
    // there being exactly these three.
    CTrigger triggers[] = {
        {u"a_u_" + strTable, 0, &CZxTable::CreateUpdateTrigger},
        {u"a_i_" + strTable, 0, &CZxTable::CreateInsertTrigger},
        {u"a_d_" + strTable, 0, &CZxTable::CreateDeleteTrigger},
    };
    for (int n : {1, 2, 0})
        triggers[n].bExists = table.IsExistTrigger(triggers[n].strName);
    const auto report3 = [&](UINT nId, const CTrigger& trigger) {
        report.WriteMessage(FormatCoreString(nId, trigger.strName, strDatabase, strTable));
    };
    if (!bCreate)
    {
        for (const CTrigger& trigger : triggers)
        {
            if (!trigger.bExists)
                continue;
            report3(CZxCoreMessages::IDS_DROP_TRIGGER, trigger);
            table.DropTrigger(trigger.strName);
        }
        return 0;
    }
    const bool bAll = triggers[0].bExists && triggers[1].bExists && triggers[2].bExists;
    // Rewriting needs the full set. If only the insert trigger exists, the code falls through and
    // creates the other two, leaving the existing one as it is even when the flag is set.
    if (info.GetConnectionFlag() && bAll)
    {
        for (const CTrigger& trigger : triggers)
        {
            report3(CZxCoreMessages::IDS_MODIFY_TRIGGER, trigger);
            (table.*trigger.fnCreate)(trigger.strName, trigger.bExists);
        }
        return 0;
    }
    int bCreated = 0;
    for (const CTrigger& trigger : triggers)
    {
        if (trigger.bExists)
            continue;
        report3(CZxCoreMessages::IDS_CREATE_TRIGGER, trigger);
        (table.*trigger.fnCreate)(trigger.strName, 0);
        bCreated = 1;
    }
    return bCreated;
}

CZxTable* CZxCoreHistoryStore::GetHistoryTable(DBRoles nRole) const
{
    return nRole == DBR_SOURCE ? m_pHistoryTableSrc.get() : m_pHistoryTableDst.get();
}

DBTypes CZxCoreHistoryStore::GetKind(DBRoles nRole) const
{
    return nRole == DBR_SOURCE ? m_run.GetSourceDBType() : m_run.GetDestinationDBType();
}

int CZxCoreHistoryStore::GetKeyTextLength(DBRoles nRole) const
{
    // Release frees the table object but leaves the stored length as it was, so the object decides
    // whether the length still counts.
    if (GetHistoryTable(nRole) == nullptr)
        return 0;
    return nRole == DBR_SOURCE ? m_nKeyTextLengthSrc : m_nKeyTextLengthDst;
}

CString CZxCoreHistoryStore::TableNameOn(const CZxTableInfo& table, DBRoles nRole)
{
    return nRole == DBR_SOURCE ? table.GetSrcName() : table.GetName();
}

std::unique_ptr<CZxFilterInfo> CZxCoreHistoryStore::TableNameFilter(DBRoles nRole, const CString& strTable) const
{
    const CZxVariant name(strTable, DT_TEXT);
    return CZxCoreKeyFilter::Build(GetKind(nRole), {{u"table_name", &name}});
}

OperationResult CZxCoreHistoryStore::ClearRecordsFromHistoryForTable(CZxTableInfo* pTable, DBRoles nRole)
{
    // Having nothing to clear is a success, so callers need not check first whether the side keeps
    // history.
    if (pTable == nullptr || GetHistoryTable(nRole) == nullptr)
        return OR_SUCCESS;
    try
    {
        std::unique_ptr<CZxFilterInfo> pFilter = TableNameFilter(nRole, TableNameOn(*pTable, nRole));
        if (pFilter)
            DeleteRecordsFromHistoryTable(nRole, *pFilter, 1);
    }
    catch (CZxException& e)
    {
        m_run.WriteError(e.GetErrMessage());
        return OR_FINISHED_WITH_ERRORS;
    }
    return OR_SUCCESS;
}

// The store is counted once up front, and that count is both the upper limit of the loop and the
// base of the percentages.
long CZxCoreHistoryStore::DeleteRecordsFromHistoryTable(DBRoles nRole, CZxFilterInfo& filter, int bReport)
{
    CZxTable* pHistory = GetHistoryTable(nRole);
    if (pHistory == nullptr)
        return 0;
    CZxCoreCopyReport& report = m_run.GetReport();
    if (bReport)
    {
        report.SetProgressOperationRange(0, 100);
        report.SetProgressOperation(0);
    }
    std::unique_ptr<CZxRecordset> pRows(
        g_ClassFactory.CreateRecordset(pHistory, GetKind(nRole), &filter, 0, 0, 0, CString()));
    const long nCount = pRows ? pRows->GetRecordCount() : 0;
    long nDeleted = 0;
    if (nCount > 0)
    {
        if (bReport)
            m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_REMOVING_HISTORY,
                                                nRole == DBR_SOURCE ? u"source" : u"destination"));
        int nLast = 0;
        // A recordset holds one page at a time: every page is read until one comes empty, and
        // never more rows than were counted, so rows the deletes leave behind cannot loop.
        while (nDeleted < nCount)
        {
            pRows->GetNextRecordset(pHistory, &filter, 0);
            if (pRows->GetEOF())
                break;
            for (; !pRows->GetEOF() && nDeleted < nCount; pRows->MoveNext())
            {
                pRows->DeleteRecord();
                ++nDeleted;
                // Multiplied before dividing, and as long long so that large counts do not
                // overflow: 3 of 8 rows give 37. The bar is moved only when the whole percentage
                // grows, so 1000 rows cause at most 100 updates.
                const int nPercent = static_cast<int>(nDeleted * 100LL / nCount);
                if (bReport && nPercent > nLast)
                {
                    nLast = nPercent;
                    report.SetProgressOperation(nPercent);
                }
            }
        }
    }
    if (bReport)
        report.SetProgressOperation(100);
    return nDeleted;
}
