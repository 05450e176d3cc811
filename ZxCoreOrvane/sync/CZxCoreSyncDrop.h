#pragma once
#include "DBTypes.h"

class CZxTableInfo;
class IZxCoreRowCopyHost;

// Removes from a synchronised table's destination the rows whose key the source no longer has.
// The destination is read to the end first and the rows to remove are deleted afterwards by
// their key, so that no page of the reading shifts under it.
class CZxCoreSyncDrop
{
public:
    explicit CZxCoreSyncDrop(IZxCoreRowCopyHost& host) : m_host(host) {}

    // 0, 1 (nothing could be read), 2 (rows could not be deleted) or 3 (stopped). Does nothing
    // for a table without SyncDrop or without a key. Reports "Elapsed …. Total destination
    // records: n." and " Deleted: n.".
    OperationResult CopyTableDataDrop(CZxTableInfo* pTable, int nSlot);

private:
    IZxCoreRowCopyHost& m_host;
};
