/*
 * Builds an index of the destination's classes from a source index, by one of two ways. Convert
 * gives the route the index, the wanted kind and the converter table, and the chosen converter
 * picks the way. CopyMSSQLIndex serves the SQL Server family and takes each column's settings as
 * they are. RebuildIndex serves the other pairs, checks columns against the source table and
 * resets most of their settings. Both share CopyIdentity for the index itself and RebuildColumns
 * for its columns.
 */
#include "CZxCoreConvertIndex.h"

#include <memory>

#include "CZxCoreConvertRoute.h"
#include "CZxDB2DumpIndexFieldInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2IndexFieldInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxMSSQLAzureIndexFieldInfo.h"
#include "CZxMSSQLAzureIndexInfo.h"
#include "CZxMSSQLDumpIndexFieldInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLIndexFieldInfo.h"
#include "CZxMSSQLIndexInfo.h"
#include "CZxTableInfo.h"

namespace
{
// Adds the two key flags to the shared identity; CZxCoreConvertKeys later tells a key from a plain
// index by them. The qualified call inside reaches the route's function, not this one.
void CopyIdentity(const CZxIndexInfo& source, CZxIndexInfo& target)
{
    CZxCoreConvertRoute::CopyIdentity(source, target);
    target.SetPrimaryKey(source.GetPrimaryKey());
    target.SetUnique(source.GetUnique());
}

// The target's columns made from the source's, each filled by fnFill (false leaves one out).
template <class TColumn, class TFill>
void RebuildColumns(const CZxIndexInfo& source, CZxIndexInfo& target, TFill fnFill)
{
    CZxCoreConvertRoute::RebuildChildren<TColumn>(source.GetIndexFieldInfos(), fnFill,
                                                  [&](TColumn* pColumn) { target.AddIndexFieldInfo(pColumn); });
}

// A copy within the SQL Server family: the clustered flag and every column as it is.
template <class TIndex, class TColumn>
CZxIndexInfo* CopyMSSQLIndex(CZxIndexInfo* pIndex)
{
    const CZxIndexInfo& source = CZxCoreConvertRoute::Require(pIndex);
    auto pTarget = std::make_unique<TIndex>();
    CopyIdentity(source, *pTarget);
    // A source of another class has no clustered flag to give, and the target then keeps the value
    // it was constructed with.
    if (const auto* pSource = dynamic_cast<const CZxMSSQLIndexInfo*>(&source))
        pTarget->SetClustered(pSource->GetClustered());
    RebuildColumns<TColumn>(source, *pTarget, [](const CZxIndexFieldInfo& sourceColumn, TColumn& column) {
        column.SetFieldID(sourceColumn.GetFieldID());
        column.SetOrder(sourceColumn.GetOrder());
        column.SetNULLable(sourceColumn.GetNULLable());
        column.SetSubPart(sourceColumn.GetSubPart());
        return true;
    });
    return pTarget.release();
}

// A rebuild for another family or the DB2 script: only columns whose field is in the source
// table, ascending unless bKeepOrder, nullable and whole. Null for an index without a table.
template <class TIndex, class TColumn>
CZxIndexInfo* RebuildIndex(CZxIndexInfo* pIndex, bool bKeepOrder)
{
    const CZxIndexInfo& source = CZxCoreConvertRoute::Require(pIndex);
    CZxTableInfo* pTable = source.GetTable();
    // The table is needed to look up the columns' fields. The caller gets the same null as for a
    // pair without a converter.
    if (pTable == nullptr)
        return nullptr;
    auto pTarget = std::make_unique<TIndex>();
    CopyIdentity(source, *pTarget);
    RebuildColumns<TColumn>(source, *pTarget, [&](const CZxIndexFieldInfo& sourceColumn, TColumn& column) {
        // A column whose field is gone is dropped and the rest stay: of three columns with one
        // missing field, two remain. If none is found, the index is still returned, without
        // columns.
        if (pTable->GetFieldInfoByID(sourceColumn.GetFieldID()) == nullptr)
            return false;
        column.SetFieldID(sourceColumn.GetFieldID());
        // 1 stands for ascending, so a descending source column turns ascending unless the order
        // is kept.
        column.SetOrder(bKeepOrder ? sourceColumn.GetOrder() : 1);
        column.SetNULLable(1);
        // 0 means the whole column, so an index on a prefix becomes one on the full value.
        column.SetSubPart(0);
        return true;
    });
    return pTarget.release();
}

// Filled by position, in the same order as the field and foreign key tables.
constexpr CZxCoreConvertRoute::CConverters<CZxIndexInfo> s_IndexConverters = {
    &CZxCoreConvertIndex::ConvertMSSQLToMSSQLDump, &CZxCoreConvertIndex::ConvertMSSQLAzureToMSSQL,
    &CZxCoreConvertIndex::ConvertMSSQLToMSSQLAzure, &CZxCoreConvertIndex::ConvertDB2ToMSSQL,
    &CZxCoreConvertIndex::ConvertMSSQLToDB2, &CZxCoreConvertIndex::ConvertDB2ToMSSQLDump,
    &CZxCoreConvertIndex::ConvertMSSQLToDB2Dump, &CZxCoreConvertIndex::ConvertDB2ToDB2Dump,
};
} // namespace

CZxIndexInfo* CZxCoreConvertIndex::Convert(CZxIndexInfo* pIndex, DBTypes nTarget)
{
    return CZxCoreConvertRoute::Dispatch(pIndex, nTarget, s_IndexConverters);
}

CZxIndexInfo* CZxCoreConvertIndex::ConvertMSSQLToMSSQLDump(CZxIndexInfo* pIndex)
{
    return CopyMSSQLIndex<CZxMSSQLDumpIndexInfo, CZxMSSQLDumpIndexFieldInfo>(pIndex);
}

CZxIndexInfo* CZxCoreConvertIndex::ConvertMSSQLAzureToMSSQL(CZxIndexInfo* pIndex)
{
    return CopyMSSQLIndex<CZxMSSQLIndexInfo, CZxMSSQLIndexFieldInfo>(pIndex);
}

CZxIndexInfo* CZxCoreConvertIndex::ConvertMSSQLToMSSQLAzure(CZxIndexInfo* pIndex)
{
    return CopyMSSQLIndex<CZxMSSQLAzureIndexInfo, CZxMSSQLAzureIndexFieldInfo>(pIndex);
}

// The one converter that passes true and so keeps each column's order.
CZxIndexInfo* CZxCoreConvertIndex::ConvertDB2ToMSSQL(CZxIndexInfo* pIndex)
{
    return RebuildIndex<CZxMSSQLIndexInfo, CZxMSSQLIndexFieldInfo>(pIndex, true);
}

CZxIndexInfo* CZxCoreConvertIndex::ConvertMSSQLToDB2(CZxIndexInfo* pIndex)
{
    return RebuildIndex<CZxDB2IndexInfo, CZxDB2IndexFieldInfo>(pIndex, false);
}

CZxIndexInfo* CZxCoreConvertIndex::ConvertDB2ToMSSQLDump(CZxIndexInfo* pIndex)
{
    return RebuildIndex<CZxMSSQLDumpIndexInfo, CZxMSSQLDumpIndexFieldInfo>(pIndex, false);
}

CZxIndexInfo* CZxCoreConvertIndex::ConvertMSSQLToDB2Dump(CZxIndexInfo* pIndex)
{
    return RebuildIndex<CZxDB2DumpIndexInfo, CZxDB2DumpIndexFieldInfo>(pIndex, false);
}

// Although both sides are DB2, this goes through RebuildIndex, so it needs a table and does not
// keep the columns' order.
CZxIndexInfo* CZxCoreConvertIndex::ConvertDB2ToDB2Dump(CZxIndexInfo* pIndex)
{
    return RebuildIndex<CZxDB2DumpIndexInfo, CZxDB2DumpIndexFieldInfo>(pIndex, false);
}
