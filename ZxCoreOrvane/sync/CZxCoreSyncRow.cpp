/*
 * Brings one source row at a time into the destination: it inserts the row, updates its match or
 * leaves it alone. SyncRow looks the row up by key through FindMatch, compares it column by column
 * in IsEqualRow and hands the writing to the row writer. Inserts go through the shared destination
 * recordset, updates through the match recordset, which is kept from row to row for some database
 * kinds.
 */
#include "CZxCoreSyncRow.h"

#include <algorithm>
#include <vector>

#include "CPlatformException.h"
#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreColumnMap.h"
#include "CZxCoreDiffScript.h"
#include "run/CZxCoreKeyFilter.h"
#include "run/CZxCoreRowWriter.h"
#include "CZxCoreSyncCompare.h"
#include "CZxDatabaseInfo.h"
#include "CZxException.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "values/CZxVariant.h"
#include "run/IZxCoreRowCopyHost.h"

CZxCoreSyncRow::CZxCoreSyncRow(IZxCoreRowCopyHost& host, CZxTableInfo& table, CZxTable& dstTable, CZxRecordset& dst,
                               const CZxCoreColumnMap& map, CZxCoreDiffScript* pDiffScript)
    : m_host(host), m_table(table), m_dstTable(dstTable), m_dst(dst), m_map(map), m_pDiffScript(pDiffScript),
      m_nDstCount(dst.GetRecordCount())
{
}

CZxCoreSyncRow::~CZxCoreSyncRow() = default;

// For these kinds one match recordset serves row after row, refilled with a new filter. For others
// SyncRow drops it after each row and FindMatch makes a new one.
bool CZxCoreSyncRow::ReusesMatch(DBTypes nDBType)
{
    static constexpr int s_kinds[] = {DB_MYSQL, DB_POSTGRESQL, DB_MSSQL, DB_SQLITE, DB_FIREBIRD};
    return std::ranges::find(s_kinds, static_cast<int>(nDBType)) != std::end(s_kinds);
}

CZxCoreSyncRow::Result CZxCoreSyncRow::SyncRow(CZxRecordset& src)
{
    const bool bInsert = m_table.GetSyncInsert() != 0;
    const bool bUpdate = m_table.GetSyncUpdate() != 0;
    // A destination that started out empty needs no lookup, which saves a query per row.
    if (m_nDstCount == 0)
        return bInsert ? InsertRow(src) : SR_UNCHANGED;
    if (!bInsert && !bUpdate)
        return SR_UNCHANGED;
    // Null means that the lookup could not be made, which differs from a recordset without rows.
    // With null the row is neither inserted nor updated, since an insert might duplicate an
    // existing key.
    CZxRecordset* pMatch = FindMatch(src);
    Result nResult = SR_UNCHANGED;
    if (pMatch != nullptr && pMatch->GetRecordCount() != 0 && !pMatch->GetEOF())
    {
        if (bUpdate && !IsEqualRow(src, *pMatch))
        {
            CZxCoreRowWriter::UpdateRow(src, *pMatch, m_map);
            nResult = SR_UPDATED;
        }
    }
    else if (pMatch != nullptr && bInsert)
        nResult = InsertRow(src);
    // Must come last, as pMatch points to the object that m_pMatch owns.
    if (!ReusesMatch(m_table.GetDBType()))
        m_pMatch.reset();
    return nResult;
}

CZxRecordset* CZxCoreSyncRow::FindMatch(CZxRecordset& src)
{
    if (!m_map.HasKey())
        return nullptr;
    const DBTypes nDBType = m_table.GetDBType();
    std::vector<CZxCoreKeyFilter::CCondition> conditions;
    for (const CZxCoreColumnMap::CColumn& column : m_map.GetKey())
    {
        // A key column the source lacks, or one without a value, becomes a null condition. Other
        // values pass through the destination table's TranslateValue, because the filter queries
        // the destination.
        CZxVariant* pValue = column.nSrc < 0 ? nullptr : src.GetFieldValue(column.nSrc);
        conditions.push_back({column.pField->GetName(), pValue == nullptr ? nullptr : m_dstTable.TranslateValue(pValue)});
    }
    std::unique_ptr<CZxFilterInfo> pFilter = CZxCoreKeyFilter::Build(nDBType, conditions);
    if (!pFilter)
        return nullptr;
    if (!m_pMatch || !ReusesMatch(nDBType))
    {
        m_pMatch.reset(g_ClassFactory.CreateRecordset(&m_dstTable, nDBType, pFilter.get(), 0, 0, 0, CString()));
        if (!m_pMatch)
            return nullptr;
    }
    // Needed for a reused recordset too, which otherwise would still hold the previous row's
    // match.
    m_pMatch->GetNextRecordset(&m_dstTable, pFilter.get(), 0);
    return m_pMatch.get();
}

bool CZxCoreSyncRow::IsEqualRow(CZxRecordset& src, CZxRecordset& match)
{
    try
    {
        for (const CZxCoreColumnMap::CColumn& column : m_map.GetColumns())
        {
            // A column missing on either side cannot be compared and does not count as a
            // difference.
            if (column.nSrc < 0 || column.nDst < 0)
                continue;
            const CZxVariant* pSrc = src.GetFieldValue(column.nSrc);
            const CZxVariant* pDst = match.GetFieldValue(column.nDst);
            // Stands in for a value the recordset does not give, so a missing value equals a null.
            const CZxVariant null;
            if (!CZxCoreSyncCompare::IsEqual(pSrc ? *pSrc : null, pDst ? *pDst : null, m_host.GetDBTypeSrc(),
                                             m_host.GetDBTypeDst()))
                return false;
        }
        return true;
    }
    catch (const CZxException& e)
    {
        // A row that cannot be compared is rewritten rather than left stale.
        m_host.WriteError(e.GetErrMessage());
        return false;
    }
}

// The insert comes first because the script asks m_dst for the statement of the row just written.
// A failing insert is not caught here and reaches the caller. A failing script leaves the row
// inserted, so it gets a result of its own instead of an error.
CZxCoreSyncRow::Result CZxCoreSyncRow::InsertRow(CZxRecordset& src)
{
    CZxCoreRowWriter::InsertRow(src, m_dst, m_map);
    if (m_pDiffScript == nullptr)
        return SR_INSERTED;
    try
    {
        m_pDiffScript->WriteRow(m_dst);
    }
    catch (const CPlatformException& e)
    {
        m_host.WriteError(e.GetErrMessage());
        return SR_INSERTED_UNSCRIPTED;
    }
    return SR_INSERTED;
}
