#pragma once
#include "CString.h"
#include "DBTypes.h"

class CZxTableInfo;

// The row copy of one table or chunk, as the operation driver offers it to its workers.
class IZxCoreTableCopier
{
public:
    virtual ~IZxCoreTableCopier() = default;

    // Copies the rows of the target table through the backend objects of the slot: the whole
    // table when bChunk is 0, else nChunkSize rows from row nChunkStart.
    virtual OperationResult CopyTableData(CZxTableInfo* pTable, int nSlot, int bChunk, long nChunkStart,
                                          int nChunkSize, const CString& strExtra) = 0;
};
