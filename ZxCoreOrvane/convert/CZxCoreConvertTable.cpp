#include "CZxCoreConvertTable.h"

#include <memory>

#include "CZxCoreConvertField.h"
#include "CZxCoreConvertForeignKey.h"
#include "CZxCoreConvertIndex.h"
#include "CZxCoreConvertRoute.h"
#include "CZxDB2DumpIndexFieldInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpTableInfo.h"
#include "CZxDB2TableInfo.h"
#include "CZxMSSQLAzureTableInfo.h"
#include "CZxMSSQLDumpIndexFieldInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpTableInfo.h"
#include "CZxMSSQLTableInfo.h"

namespace
{
// Converts every part of one list of the source with fnConvert and hands each result to fnAdd,
// which takes it over and links it to the target.
template <class T, class FnConvert, class FnAdd>
void ConvertParts(const CList<T*>& parts, FnConvert fnConvert, FnAdd fnAdd)
{
    POSITION pos = parts.GetHeadPosition();
    while (pos != nullptr)
    {
        std::unique_ptr<T> pPart(fnConvert(parts.GetNext(pos)));
        fnAdd(pPart.get());
        pPart.release();
    }
}

// The table's identity and its fields, indexes and keys converted for nTarget. Nothing else is
// carried: options, filter and selection are the new table's own defaults.
template <class TTable>
std::unique_ptr<CZxTableInfo> RebuildTable(CZxTableInfo* pTable, DBTypes nTarget)
{
    CZxTableInfo& source = CZxCoreConvertRoute::Require(pTable);
    auto pTarget = std::make_unique<TTable>();
    pTarget->SetID(source.GetID());
    pTarget->SetName(source.GetName());
    pTarget->SetSrcName(source.GetSrcName());
    // A field or key that cannot be converted is an error (the table refuses null), never a lost
    // part; an index without a table gives nothing and is left out.
    CZxTableInfo& target = *pTarget;
    ConvertParts(
        source.GetFieldInfos(), [nTarget](CZxFieldInfo* p) { return CZxCoreConvertField::Convert(p, nTarget); },
        [&target](CZxFieldInfo* p) { target.AddField(p); });
    ConvertParts(
        source.GetIndexInfos(), [nTarget](CZxIndexInfo* p) { return CZxCoreConvertIndex::Convert(p, nTarget); },
        [&target](CZxIndexInfo* p) {
            if (p != nullptr)
                target.AddIndex(p);
        });
    ConvertParts(
        source.GetForeignKeyInfos(),
        [nTarget](CZxForeignKeyInfo* p) { return CZxCoreConvertForeignKey::Convert(p, nTarget); },
        [&target](CZxForeignKeyInfo* p) { target.AddForeignKey(p); });
    return pTarget;
}

bool IsIndexed(const CZxTableInfo& table, const CString& strFieldID)
{
    POSITION pos = table.GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        if (table.GetIndexInfos().GetNext(pos)->GetIndexFieldInfoByID(strFieldID) != nullptr)
            return true;
    }
    return false;
}

// A script identity column must be indexed: each auto-increment column that no index covers
// gets an index of its own (neither primary key nor unique).
template <class TIndex, class TColumn>
void AddAutoIncrementIndexes(CZxTableInfo& table)
{
    POSITION pos = table.GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = table.GetFieldInfos().GetNext(pos);
        if (!pField->GetAutoIncrement() || IsIndexed(table, pField->GetID()))
            continue;
        auto pIndex = std::make_unique<TIndex>();
        pIndex->AddIndexFieldInfo(new TColumn(pField->GetID(), 1, 1, 0));
        pIndex->SetName(CZxCoreConvertTable::AUTO_INCREMENT_INDEX);
        table.AddIndex(pIndex.get());
        pIndex.release();
    }
}

template <class TTable>
CZxTableInfo* ConvertTable(CZxTableInfo* pTable, DBTypes nTarget)
{
    return RebuildTable<TTable>(pTable, nTarget).release();
}

template <class TTable, class TIndex, class TColumn>
CZxTableInfo* ConvertScriptTable(CZxTableInfo* pTable, DBTypes nTarget)
{
    std::unique_ptr<CZxTableInfo> pTarget = RebuildTable<TTable>(pTable, nTarget);
    AddAutoIncrementIndexes<TIndex, TColumn>(*pTarget);
    return pTarget.release();
}

constexpr CZxCoreConvertRoute::CConverters<CZxTableInfo> s_TableConverters = {
    &CZxCoreConvertTable::ConvertMSSQLToMSSQLDump, &CZxCoreConvertTable::ConvertMSSQLAzureToMSSQL,
    &CZxCoreConvertTable::ConvertMSSQLToMSSQLAzure, &CZxCoreConvertTable::ConvertDB2ToMSSQL,
    &CZxCoreConvertTable::ConvertMSSQLToDB2, &CZxCoreConvertTable::ConvertDB2ToMSSQLDump,
    &CZxCoreConvertTable::ConvertMSSQLToDB2Dump, &CZxCoreConvertTable::ConvertDB2ToDB2Dump,
};
} // namespace

CZxTableInfo* CZxCoreConvertTable::Convert(CZxTableInfo* pTable, DBTypes nTarget)
{
    return CZxCoreConvertRoute::Dispatch(pTable, nTarget, s_TableConverters);
}

CZxTableInfo* CZxCoreConvertTable::ConvertMSSQLToMSSQLDump(CZxTableInfo* pTable)
{
    return ConvertTable<CZxMSSQLDumpTableInfo>(pTable, DB_MSSQL_DUMP);
}

CZxTableInfo* CZxCoreConvertTable::ConvertMSSQLAzureToMSSQL(CZxTableInfo* pTable)
{
    return ConvertTable<CZxMSSQLTableInfo>(pTable, DB_MSSQL);
}

CZxTableInfo* CZxCoreConvertTable::ConvertMSSQLToMSSQLAzure(CZxTableInfo* pTable)
{
    return ConvertTable<CZxMSSQLAzureTableInfo>(pTable, DB_MSSQL_AZURE);
}

CZxTableInfo* CZxCoreConvertTable::ConvertDB2ToMSSQL(CZxTableInfo* pTable)
{
    return ConvertTable<CZxMSSQLTableInfo>(pTable, DB_MSSQL);
}

CZxTableInfo* CZxCoreConvertTable::ConvertMSSQLToDB2(CZxTableInfo* pTable)
{
    return ConvertTable<CZxDB2TableInfo>(pTable, DB_DB2);
}

CZxTableInfo* CZxCoreConvertTable::ConvertDB2ToMSSQLDump(CZxTableInfo* pTable)
{
    return ConvertScriptTable<CZxMSSQLDumpTableInfo, CZxMSSQLDumpIndexInfo, CZxMSSQLDumpIndexFieldInfo>(
        pTable, DB_MSSQL_DUMP);
}

CZxTableInfo* CZxCoreConvertTable::ConvertMSSQLToDB2Dump(CZxTableInfo* pTable)
{
    return ConvertScriptTable<CZxDB2DumpTableInfo, CZxDB2DumpIndexInfo, CZxDB2DumpIndexFieldInfo>(pTable,
                                                                                                  DB_DB2_DUMP);
}

CZxTableInfo* CZxCoreConvertTable::ConvertDB2ToDB2Dump(CZxTableInfo* pTable)
{
    return ConvertScriptTable<CZxDB2DumpTableInfo, CZxDB2DumpIndexInfo, CZxDB2DumpIndexFieldInfo>(pTable,
                                                                                                  DB_DB2_DUMP);
}
