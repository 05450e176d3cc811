/*
 * Turns the structure model of one database into a new model of another kind. Convert directs the
 * work: it takes the history table out of both inputs, then clones the source if the kinds are
 * equal or calls the converter found for the route. The converters differ only in the database
 * class they create and in whether tables are converted or cloned; RebuildDatabase does the
 * copying for each of them. The clean-up and the settling of keys and views come last and work on
 * the result, so clones and conversions both pass through them.
 */
#include "CZxCoreConvertDatabase.h"

#include <array>
#include <memory>

#include "CZxCoreConvertKeys.h"
#include "CZxCoreConvertRoute.h"
#include "CZxCoreConvertTable.h"
#include "CZxCoreConvertViews.h"
#include "CollectionTools.h"
#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxMSSQLAzureDatabaseInfo.h"
#include "CZxMSSQLDatabaseInfo.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "query/CZxQueryInfo.h"
#include "CZxTableInfo.h"

namespace
{
// The table of the synchronization's history store.
constexpr const char16_t* HISTORY_STORE = u"history_store";

// A new database of class TDatabase holding fnTable's copy of every source table, in order,
// and a copy of every source view: a view's model is the same for every kind, and each
// destination's view writer renders it in its own dialect.
template <class TDatabase, class FnTable>
CZxDatabaseInfo* RebuildDatabase(CZxDatabaseInfo* pSource, FnTable fnTable)
{
    const CZxDatabaseInfo& source = CZxCoreConvertRoute::Require(pSource);
    // Owned here until the end, so that a throw from a table conversion or a view clone frees the
    // half-built database.
    auto pTarget = std::make_unique<TDatabase>();
    POSITION pos = source.GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        std::unique_ptr<CZxTableInfo> pTable(fnTable(*source.GetTableInfos().GetNext(pos)));
        // The table is let go only after AddTable has returned: a throw inside AddTable still
        // frees it, and afterwards the database has it. Releasing first would leak it on a throw.
        // The views below follow the same order.
        pTarget->AddTable(pTable.get());
        pTable.release();
    }
    for (const CZxQueryInfo* pView : NonNull(source.GetQueryInfos()))
    {
        std::unique_ptr<CZxQueryInfo> pCopy(static_cast<CZxQueryInfo*>(pView->Clone(0)));
        pTarget->AddQuery(pCopy.get());
        pCopy.release();
    }
    return pTarget.release();
}

// Every table converted to the database's kind.
template <class TDatabase>
CZxDatabaseInfo* ConvertTables(CZxDatabaseInfo* pSource, DBTypes nTarget)
{
    return RebuildDatabase<TDatabase>(
        pSource, [nTarget](CZxTableInfo& table) { return CZxCoreConvertTable::Convert(&table, nTarget); });
}

// Every table cloned with its own kind: within the SQL Server family a table needs no change.
template <class TDatabase>
CZxDatabaseInfo* CloneTables(CZxDatabaseInfo* pSource)
{
    return RebuildDatabase<TDatabase>(pSource,
                                      [](const CZxTableInfo& table) { return CZxCoreConvertRoute::CloneOf(table); });
}

using CDatabaseConverter = CZxDatabaseInfo* (*)(CZxDatabaseInfo*, CZxDatabaseInfo*);

// Convert indexes this array with the route itself, so the entries must stand in the order of the
// ZxConvertRoute values. A swapped pair compiles and converts to the wrong class, and a missing
// last entry becomes a null pointer, since a short initializer list is filled up with nulls.
constexpr std::array<CDatabaseConverter, ZXCR_COUNT> s_DatabaseConverters = {
    &CZxCoreConvertDatabase::ConvertMSSQLToMSSQLDump, &CZxCoreConvertDatabase::ConvertMSSQLAzureToMSSQL,
    &CZxCoreConvertDatabase::ConvertMSSQLToMSSQLAzure, &CZxCoreConvertDatabase::ConvertDB2ToMSSQL,
    &CZxCoreConvertDatabase::ConvertMSSQLToDB2, &CZxCoreConvertDatabase::ConvertDB2ToMSSQLDump,
    &CZxCoreConvertDatabase::ConvertMSSQLToDB2Dump, &CZxCoreConvertDatabase::ConvertDB2ToDB2Dump,
};

// The route of a whole database: as for its tables, except that DB2 reaches SQL Azure as a SQL
// Server model.
ZxConvertRoute FindRoute(DBTypes nSource, DBTypes nDestination)
{
    // For DB_DB2 to DB_MSSQL_AZURE the lookup is made with DB_MSSQL, so the result is a
    // CZxMSSQLDatabaseInfo whose tables are converted for DB_MSSQL.
    if (nSource == DB_DB2 && nDestination == DB_MSSQL_AZURE)
        nDestination = DB_MSSQL;
    return CZxCoreConvertRoute::Find(nSource, nDestination);
}

// Deletes the entries of the list for which fnDelete is true; answers how many went.
template <class T, class FnDelete>
int DeleteWhere(CList<T*>& entries, FnDelete fnDelete)
{
    int nDeleted = 0;
    POSITION pos = entries.GetHeadPosition();
    while (pos != nullptr)
    {
        // The position is kept because GetNext moves pos on to the following entry; removing the
        // kept one then leaves the walk intact.
        const POSITION posEntry = pos;
        T* pEntry = entries.GetNext(pos);
        // fnDelete sees each entry once and may change it before answering, as the foreign key
        // test in CheckDataBaseStructure does.
        if (!fnDelete(pEntry))
            continue;
        // Unlinked before it is deleted, so the list never holds a pointer to a freed entry.
        entries.RemoveAt(posEntry);
        delete pEntry;
        ++nDeleted;
    }
    return nDeleted;
}
} // namespace

CZxDatabaseInfo* CZxCoreConvertDatabase::Convert(CZxDatabaseInfo* pSource, CZxDatabaseInfo* pDestination)
{
    // Both arguments are checked before anything is removed, so a null destination leaves the
    // source unchanged.
    CZxDatabaseInfo& source = CZxCoreConvertRoute::Require(pSource);
    CZxDatabaseInfo& destination = CZxCoreConvertRoute::Require(pDestination);
    // Done before the kinds are compared, so that a plain clone lacks the history table too. The
    // inputs stay changed even when the answer is null for want of a route.
    RemoveHistoryStore(source);
    RemoveHistoryStore(destination);

    std::unique_ptr<CZxDatabaseInfo> pResult;
    if (source.GetDBType() == destination.GetDBType())
        pResult.reset(CZxCoreConvertRoute::CloneOf(source));
    else
    {
        const ZxConvertRoute nRoute = FindRoute(source.GetDBType(), destination.GetDBType());
        // This must be tested before the array is indexed, as ZXCR_NONE stands for no converter.
        if (nRoute == ZXCR_NONE)
            return nullptr;
        pResult.reset(s_DatabaseConverters[nRoute](pSource, pDestination));
        // RebuildDatabase copies only tables and views, so these three settings would otherwise
        // keep the defaults of the new class. A clone does not come this way and keeps those of
        // the source.
        pResult->SetGarbageSymbols(destination.GetGarbageSymbols());
        pResult->SetGarbageReplace(destination.GetGarbageReplace());
        pResult->SetSchemaName(destination.GetSchemaName());
    }
    // Incomplete index columns and key pairs go first, so that the two Settle steps work on what
    // remains. The result is still owned here, and a throw from any of these steps frees it.
    CheckDataBaseStructure(pResult.get());
    CZxCoreConvertKeys::Settle(*pResult);
    CZxCoreConvertViews::Settle(*pResult);
    return pResult.release();
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertMSSQLToMSSQLDump(CZxDatabaseInfo* pSource,
                                                                 CZxDatabaseInfo* /*pDestination*/)
{
    return ConvertTables<CZxMSSQLDumpDatabaseInfo>(pSource, DB_MSSQL_DUMP);
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertMSSQLAzureToMSSQL(CZxDatabaseInfo* pSource,
                                                                  CZxDatabaseInfo* /*pDestination*/)
{
    // Only the class of the database changes on this route; the tables do not pass through
    // CZxCoreConvertTable.
    return CloneTables<CZxMSSQLDatabaseInfo>(pSource);
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertMSSQLToMSSQLAzure(CZxDatabaseInfo* pSource,
                                                                  CZxDatabaseInfo* /*pDestination*/)
{
    return CloneTables<CZxMSSQLAzureDatabaseInfo>(pSource);
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertDB2ToMSSQL(CZxDatabaseInfo* pSource, CZxDatabaseInfo* /*pDestination*/)
{
    return ConvertTables<CZxMSSQLDatabaseInfo>(pSource, DB_MSSQL);
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertMSSQLToDB2(CZxDatabaseInfo* pSource, CZxDatabaseInfo* /*pDestination*/)
{
    return ConvertTables<CZxDB2DatabaseInfo>(pSource, DB_DB2);
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertDB2ToMSSQLDump(CZxDatabaseInfo* pSource,
                                                               CZxDatabaseInfo* /*pDestination*/)
{
    return ConvertTables<CZxMSSQLDumpDatabaseInfo>(pSource, DB_MSSQL_DUMP);
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertMSSQLToDB2Dump(CZxDatabaseInfo* pSource,
                                                               CZxDatabaseInfo* /*pDestination*/)
{
    return ConvertTables<CZxDB2DumpDatabaseInfo>(pSource, DB_DB2_DUMP);
}

CZxDatabaseInfo* CZxCoreConvertDatabase::ConvertDB2ToDB2Dump(CZxDatabaseInfo* pSource,
                                                             CZxDatabaseInfo* /*pDestination*/)
{
    // The same call as in ConvertMSSQLToDB2Dump. The source kind is not handed on by either;
    // CZxCoreConvertTable gets only the table and the target kind.
    return ConvertTables<CZxDB2DumpDatabaseInfo>(pSource, DB_DB2_DUMP);
}

void CZxCoreConvertDatabase::RemoveHistoryStore(CZxDatabaseInfo& info)
{
    CList<CZxTableInfo*>& tables = info.GetTableInfos();
    POSITION pos = tables.GetHeadPosition();
    while (pos != nullptr)
    {
        const POSITION posTable = pos;
        CZxTableInfo* pTable = tables.GetNext(pos);
        // The whole name must match: "History_Store" goes, "history_store_old" stays.
        if (pTable->GetName().CompareNoCase(HISTORY_STORE) == 0)
        {
            tables.RemoveAt(posTable);
            delete pTable;
            return;
        }
    }
}

void CZxCoreConvertDatabase::CheckDataBaseStructure(CZxDatabaseInfo* pInfo)
{
    POSITION pos = pInfo->GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxTableInfo* pTable = pInfo->GetTableInfos().GetNext(pos);
        POSITION posIndex = pTable->GetIndexInfos().GetHeadPosition();
        while (posIndex != nullptr)
        {
            DeleteWhere(pTable->GetIndexInfos().GetNext(posIndex)->GetIndexFieldInfos(),
                        [](const CZxIndexFieldInfo* pColumn) { return pColumn->GetFieldID().IsEmpty(); });
        }
        // A key loses its pairs without a referenced field; one that loses them all goes whole.
        DeleteWhere(pTable->GetForeignKeyInfos(), [](CZxForeignKeyInfo* pKey) {
            // The pairs are deleted inside the test itself, so the count read below is that of the
            // pairs left.
            const int nDeleted = DeleteWhere(pKey->GetForeignKeyFieldInfos(), [](const CZxForeignKeyFieldInfo* pPair) {
                return pPair->GetRefFieldID().IsEmpty();
            });
            // A key with two pairs that loses both goes, and one that loses a single pair stays
            // with the other. A key that had no pairs from the start also stays, since nothing was
            // deleted from it.
            return nDeleted > 0 && pKey->GetForeignKeyFieldCount() == 0;
        });
    }
}
