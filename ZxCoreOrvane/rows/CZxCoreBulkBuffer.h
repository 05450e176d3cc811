#pragma once
#include <functional>
#include <vector>

#include "CString.h"
#include "CZxCoreRowWriter.h"
#include "DBTypes.h"

class CZxCoreColumnMap;
class CZxException;
class CZxRecordset;

// The rows of one bulk insert waiting to be sent. Rows are buffered as they are read and sent
// when a batch is full and once more at the end, whatever ended the row loop. A batch the
// destination refuses is sent again row by row, so its good rows still land and each bad row is
// reported on its own.
class CZxCoreBulkBuffer
{
public:
    // Told about each row the destination refused: the exception and the row's key.
    using CRowFailure = std::function<void(const CZxException& e, const CString& strKey)>;

    // Rows per bulk statement: SQL Server takes at most 2100 parameters per statement, so a wide
    // table gets fewer rows; everything else takes 100.
    static int GetBatchSize(DBTypes nDstType, int nDstColumns);

    CZxCoreBulkBuffer(CZxRecordset& dst, const CZxCoreColumnMap& map, int nBatchSize, CRowFailure onRowFailure);
    CZxCoreBulkBuffer(const CZxCoreBulkBuffer&) = delete;
    CZxCoreBulkBuffer& operator=(const CZxCoreBulkBuffer&) = delete;
    // Rows not sent are dropped; the caller flushes before.
    ~CZxCoreBulkBuffer();

    // Buffers the source's current row and sends the batch once it is full. Returns the rows the
    // destination accepted by that send (0 while buffering). A failure while the row itself is
    // built passes on; the rows buffered before stay.
    int AddRow(CZxRecordset& src);
    // Sends what is buffered; the rows the destination accepted.
    int Flush();
    int GetBufferedCount() const { return static_cast<int>(m_rows.size()); }

private:
    int ResendRowByRow();
    CString DescribeKey(CZxVariant* pRow) const;

    CZxRecordset& m_dst;
    const CZxCoreColumnMap& m_map;
    int m_nBatchSize;
    int m_nDstColumns;
    CRowFailure m_onRowFailure;
    std::vector<CZxCoreRowWriter::CRowValues> m_rows;
};
