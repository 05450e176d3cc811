#pragma once
#include <functional>
#include <vector>

#include "CString.h"
#include "run/CZxCoreRowWriter.h"
#include "DBTypes.h"

class CZxCoreColumnMap;
class CZxException;
class CZxRecordset;
class IZxCoreSourceRow;

// The rows of one bulk insert waiting to be sent. Rows are buffered as they are read and sent
// when a batch is full and once more at the end. A batch the destination refuses is sent again
// row by row, so its good rows still land and each bad row is reported on its own. A failure
// after which nothing sent can land (the connection is gone, the output cannot be written)
// passes on at once instead: resending would only report every row of the batch as bad. Rows
// are told as accepted the moment the destination took them, so the count stays true whatever
// ends the copy.
class CZxCoreBulkBuffer
{
public:
    // Told about each row the destination refused: the exception and the row's key.
    using CRowFailure = std::function<void(const CZxException& e, const CString& strKey)>;
    // Told how many rows the destination has just accepted.
    using CRowsAccepted = std::function<void(int nRows)>;

    // Rows per bulk statement: SQL Server takes at most 2100 parameters per statement, so a wide
    // table gets fewer rows; everything else takes 100.
    static int GetBatchSize(DBTypes nDstType, int nDstColumns);

    CZxCoreBulkBuffer(CZxRecordset& dst, const CZxCoreColumnMap& map, int nBatchSize, CRowFailure onRowFailure,
                      CRowsAccepted onAccepted);
    CZxCoreBulkBuffer(const CZxCoreBulkBuffer&) = delete;
    CZxCoreBulkBuffer& operator=(const CZxCoreBulkBuffer&) = delete;
    // Rows not sent are dropped; the caller flushes before.
    ~CZxCoreBulkBuffer();

    // Buffers the source row and sends the batch once it is full. A failure while the
    // row itself is built passes on; the rows buffered before stay.
    void AddRow(IZxCoreSourceRow& src);
    // Sends what is buffered.
    void Flush();
    int GetBufferedCount() const { return m_nRows; }
    // Whether a failure leaves anything worth sending on the same destination: not after the
    // connection was lost or the output failed.
    static bool CanSendAfter(const CZxException& e);

private:
    void Send();
    void ResendRowByRow();
    CString DescribeKey(CZxVariant* pRow) const;

    CZxRecordset& m_dst;
    const CZxCoreColumnMap& m_map;
    int m_nBatchSize;
    int m_nDstColumns;
    CRowFailure m_onRowFailure;
    CRowsAccepted m_onAccepted;
    // The batch's rows are the first m_nRows; the rest are kept from earlier batches, so that
    // their memory serves the next ones.
    std::vector<CZxCoreRowWriter::CRowValues> m_rows;
    int m_nRows = 0;
    // Rows read into this batch, those that failed while built included.
    int m_nTaken = 0;
};
