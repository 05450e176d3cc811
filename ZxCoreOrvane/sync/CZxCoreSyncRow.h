#pragma once
#include <memory>

#include "DBTypes.h"

class CZxCoreColumnMap;
class CZxCoreDiffScript;
class CZxRecordset;
class CZxTable;
class CZxTableInfo;
class IZxCoreRowCopyHost;

// Synchronises the rows of one table, one source row at a time: the row is looked up in the
// destination by its key, inserted when it is missing, and rewritten when a copied column
// differs. Key columns are never rewritten: the row was found by them. Inserted rows go to the
// run's difference scripts.
class CZxCoreSyncRow
{
public:
    enum Result : int
    {
        SR_UNCHANGED,
        SR_INSERTED,
        SR_UPDATED,
        // Inserted, but its statements could not be added to the difference scripts.
        SR_INSERTED_UNSCRIPTED
    };

    // dst is the destination recordset that takes new rows; its row count is read now, so an
    // empty destination skips all matching.
    CZxCoreSyncRow(IZxCoreRowCopyHost& host, CZxTableInfo& table, CZxTable& dstTable, CZxRecordset& dst,
                   const CZxCoreColumnMap& map, CZxCoreDiffScript* pDiffScript);
    ~CZxCoreSyncRow();
    CZxCoreSyncRow(const CZxCoreSyncRow&) = delete;
    CZxCoreSyncRow& operator=(const CZxCoreSyncRow&) = delete;

    // Handles the source's current row; a backend failure passes on as its exception.
    Result SyncRow(CZxRecordset& src);

private:
    // The destination rows with the source row's key, loaded; null when the table has no key.
    CZxRecordset* FindMatch(CZxRecordset& src);
    bool IsEqualRow(CZxRecordset& src, CZxRecordset& match);
    Result InsertRow(CZxRecordset& src);
    // Kinds whose recordset runs its query again for each row rather than being made anew.
    static bool ReusesMatch(DBTypes nDBType);

    IZxCoreRowCopyHost& m_host;
    CZxTableInfo& m_table;
    CZxTable& m_dstTable;
    CZxRecordset& m_dst;
    const CZxCoreColumnMap& m_map;
    CZxCoreDiffScript* m_pDiffScript;
    long m_nDstCount;
    std::unique_ptr<CZxRecordset> m_pMatch;
};
