/*
 * Deletes destination rows whose key is missing from the source, in two phases. The first walks
 * the destination page by page, looks up each row's key in the source and collects the keys that
 * found nothing. The second opens a recordset for each collected key and deletes what it finds.
 * Where a lookup cannot be made, the row stays. The tables, the settings, the stop request, the
 * counters and the output come from the host, through the slot the caller passes.
 */
#include "CZxCoreSyncDrop.h"

#include <chrono>
#include <memory>
#include <vector>

#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreColumnMap.h"
#include "run/CZxCoreCopyReport.h"
#include "run/CZxCoreKeyFilter.h"
#include "CZxDatabaseInfo.h"
#include "CZxException.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "backend/CZxRecordset.h"
#include "CZxTableInfo.h"
#include "values/CZxVariant.h"
#include "run/IZxCoreRowCopyHost.h"

namespace
{
using CKeyValues = std::vector<CZxVariant>;

// A filter of that kind naming each key column on one side with the row's values.
std::unique_ptr<CZxFilterInfo> KeyFilter(const CZxCoreColumnMap& map, const CKeyValues& values, DBTypes nDBType,
                                         bool bSourceNames)
{
    // The conditions point into values, which must therefore outlive the Build call. Entry n of
    // values belongs to key column n of the map, the order in which the caller collects them.
    std::vector<CZxCoreKeyFilter::CCondition> conditions;
    for (std::size_t n = 0; n < map.GetKey().size(); ++n)
    {
        const CZxFieldInfo* pField = map.GetKey()[n].pField;
        conditions.push_back({bSourceNames ? pField->GetSrcName() : pField->GetName(), &values[n]});
    }
    return CZxCoreKeyFilter::Build(nDBType, conditions);
}

// Whether a recordset of that filter over the table holds a row.
bool HasRow(CZxTable& table, DBTypes nDBType, CZxFilterInfo* pFilter)
{
    std::unique_ptr<CZxRecordset> pRecordset(g_ClassFactory.CreateRecordset(&table, nDBType, pFilter, 0, 0, 0, CString()));
    if (!pRecordset)
        return true;   // unknown: keep the row
    // One fetch is enough: being at the end straight after it means that no row has this key.
    pRecordset->GetNextRecordset(&table, pFilter, 0);
    return !pRecordset->GetEOF();
}
} // namespace

OperationResult CZxCoreSyncDrop::CopyTableDataDrop(CZxTableInfo* pTable, int nSlot)
{
    const auto start = std::chrono::steady_clock::now();
    if (pTable == nullptr || !pTable->GetSyncDrop())
        return OR_SUCCESS;
    CZxTable* pSrcTable = m_host.GetTableSrc(pTable, nSlot);
    CZxTable* pDstTable = m_host.GetTableDst(pTable, nSlot);
    if (pSrcTable == nullptr || pDstTable == nullptr)
        return OR_FINISHED_WITH_ERRORS;
    const CZxCoreColumnMap map(*pTable, *pSrcTable, *pDstTable);
    // Without a key a destination row cannot be matched to a source row, so nothing may be judged
    // missing.
    if (!map.HasKey())
        return OR_SUCCESS;
    const DBTypes nSrcType = m_host.GetDBTypeSrc();
    const DBTypes nDstType = m_host.GetDBTypeDst();
    const CZxDatabaseInfo* pTarget = m_host.GetTargetStructure();
    OperationResult nResult = OR_SUCCESS;
    long nTotal = 0;
    long nDeleted = 0;
    std::vector<CKeyValues> gone;
    try
    {
        std::unique_ptr<CZxFilterInfo> pRowFilter = CZxCoreKeyFilter::BuildDestinationFilter(*pTable, nDstType);
        std::unique_ptr<CZxRecordset> pDst(g_ClassFactory.CreateRecordset(pDstTable, nDstType, pRowFilter.get(),
                                                                         pTarget->GetQuant(), 0, 0, CString()));
        if (!pDst)
            return OR_FINISHED_WITH_ERRORS;
        pDst->SetQuantizationParameters(static_cast<unsigned int>(pTarget->GetMaxQuant()));
        nTotal = pDst->GetRecordCount();
        // nTotal is counted once, before the reading, and nRead grows over all pages. With 250
        // rows arriving as 100, 100 and 50, the loop ends after the third fetch because nRead has
        // reached 250.
        for (long nRead = 0; nRead < nTotal && nResult != OR_STOPPED;)
        {
            pDst->GetNextRecordset(pDstTable, pRowFilter.get(), pTarget->GetQuant());
            // If rows vanish after the count, nRead would never reach nTotal; an empty page ends
            // the loop instead.
            if (pDst->GetEOF())
                break;
            for (; !pDst->GetEOF(); pDst->MoveNext(), ++nRead)
            {
                if (m_host.GetStopRequest())
                {
                    // The break leaves just the inner loop; the outer one ends on the OR_STOPPED
                    // result.
                    nResult = OR_STOPPED;
                    break;
                }
                CKeyValues key;
                for (const CZxCoreColumnMap::CColumn& column : map.GetKey())
                {
                    // Key values are copied, because they are used again after pDst is destroyed.
                    // A column the destination lacks, or one without a value, enters the key as a
                    // default variant.
                    const CZxVariant* pValue = column.nDst < 0 ? nullptr : pDst->GetFieldValue(column.nDst);
                    key.push_back(pValue != nullptr ? *pValue : CZxVariant());
                }
                std::unique_ptr<CZxFilterInfo> pSrcFilter = KeyFilter(map, key, nSrcType, true);
                // A filter that could not be built keeps the row, as does a failed recordset in
                // HasRow. Just a source query that ran and came back empty marks the row for
                // deletion.
                if (pSrcFilter && !HasRow(*pSrcTable, nSrcType, pSrcFilter.get()))
                    gone.push_back(std::move(key));
            }
        }
    }
    catch (const CZxException& e)
    {
        // Returning here discards the keys collected so far, so a reading that failed halfway
        // deletes nothing.
        m_host.WriteError(e.GetErrMessage());
        return OR_FAILURE;
    }
    // This loop also runs after a stop: the keys found until then are still deleted.
    for (const CKeyValues& key : gone)
    {
        // Caught per key, so one row that cannot be deleted does not keep the others from being
        // tried.
        try
        {
            std::unique_ptr<CZxFilterInfo> pFilter = KeyFilter(map, key, nDstType, false);
            std::unique_ptr<CZxRecordset> pRow(
                g_ClassFactory.CreateRecordset(pDstTable, nDstType, pFilter.get(), 0, 0, 0, CString()));
            if (!pRow)
                continue;
            // Loops because the filter may find several rows with the same key values; each is
            // deleted and counted.
            for (pRow->GetNextRecordset(pDstTable, pFilter.get(), 0); !pRow->GetEOF(); pRow->MoveNext())
            {
                pRow->DeleteRecord();
                ++nDeleted;
                m_host.AddCountDeletedDst(1);
            }
        }
        catch (const CZxException& e)
        {
            m_host.WriteError(e.GetErrMessage());
            // A stop outranks delete errors in the result, so the caller still learns that the
            // reading was cut short.
            nResult = nResult == OR_STOPPED ? nResult : OR_FINISHED_WITH_ERRORS;
        }
    }
    const auto nSeconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    CString strText = CZxCoreCopyReport::FormatTableElapsed(nSeconds.count());
    // The total is the count from before the deletions, and after a stop it is still the full
    // count, not the rows read.
    strText.AppendFormat(u" Total destination records: %d.", static_cast<int>(nTotal));
    m_host.WriteMessage(strText);
    strText.Format(u" Deleted: %d.", static_cast<int>(nDeleted));
    m_host.WriteMessage(strText);
    return nResult;
}
