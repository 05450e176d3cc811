#include "CZxCoreBulkBuffer.h"

#include <algorithm>

#include "run/CZxCoreColumnMap.h"
#include "CZxException.h"
#include "backend/CZxRecordset.h"

namespace
{
constexpr int DEFAULT_BATCH_ROWS = 100;
// Parameters one SQL Server statement may carry, less one.
constexpr int MSSQL_MAX_PARAMETERS = 2099;
constexpr int MSSQL_FULL_BATCH_COLUMNS = 20;
} // namespace

int CZxCoreBulkBuffer::GetBatchSize(DBTypes nDstType, int nDstColumns)
{
    const bool bMSSQL = nDstType == DB_MSSQL || nDstType == DB_MSSQL_AZURE;
    if (bMSSQL && nDstColumns > MSSQL_FULL_BATCH_COLUMNS)
        return std::max(MSSQL_MAX_PARAMETERS / nDstColumns, 1);
    return DEFAULT_BATCH_ROWS;
}

CZxCoreBulkBuffer::CZxCoreBulkBuffer(CZxRecordset& dst, const CZxCoreColumnMap& map, int nBatchSize,
                                     CRowFailure onRowFailure, CRowsAccepted onAccepted)
    : m_dst(dst), m_map(map), m_nBatchSize(std::max(nBatchSize, 1)), m_nDstColumns(dst.GetFieldCount()),
      m_onRowFailure(std::move(onRowFailure)), m_onAccepted(std::move(onAccepted))
{
    m_rows.reserve(static_cast<std::size_t>(m_nBatchSize));
}

CZxCoreBulkBuffer::~CZxCoreBulkBuffer()
{
    // The recordset must not keep pointers to rows that are about to go.
    try
    {
        m_dst.SetBulkRows({});
    }
    catch (...)
    {
    }
}

bool CZxCoreBulkBuffer::CanSendAfter(const CZxException& e)
{
    const CZxException::ErrorClass nClass = e.GetErrorClass();
    return nClass != CZxException::ErrorClass::ConnectionLost && nClass != CZxException::ErrorClass::OutputFailed;
}

void CZxCoreBulkBuffer::AddRow(IZxCoreSourceRow& src)
{
    if (m_nRows == static_cast<int>(m_rows.size()))
        m_rows.push_back(CZxCoreRowWriter::NewRow(m_nDstColumns));
    // Every row read takes its place in the batch, one that fails while built too: a batch is
    // then the same run of source rows however the table is read, so chunks that start on a
    // batch's first row cut the statements that one reader of the whole table cuts.
    ++m_nTaken;
    try
    {
        CZxCoreRowWriter::BufferRow(src, m_dst, m_map, m_rows[static_cast<std::size_t>(m_nRows)].get(),
                                    m_nDstColumns);
    }
    catch (...)
    {
        if (m_nTaken >= m_nBatchSize)
            Flush();
        throw;
    }
    // Counted only once whole: a row that failed while built is no part of the batch.
    ++m_nRows;
    if (m_nTaken >= m_nBatchSize)
        Flush();
}

void CZxCoreBulkBuffer::Flush()
{
    m_nTaken = 0;
    if (m_nRows == 0)
        return;
    // The batch is gone from the buffer however the send ends: rows are never sent twice.
    struct CClear
    {
        CZxCoreBulkBuffer& self;
        ~CClear()
        {
            try
            {
                self.m_dst.SetBulkRows({});
            }
            catch (...)
            {
            }
            self.m_nRows = 0;
        }
    } clear{*this};
    Send();
}

void CZxCoreBulkBuffer::Send()
{
    CZxBulkRows arrRows;
    arrRows.reserve(static_cast<std::size_t>(m_nRows));
    for (int nRow = 0; nRow < m_nRows; ++nRow)
        arrRows.push_back(m_rows[static_cast<std::size_t>(nRow)].get());
    try
    {
        m_dst.SetBulkRows(std::move(arrRows));
        m_dst.Update(1);
    }
    catch (const CZxException& e)
    {
        if (!CanSendAfter(e))
            throw;
        ResendRowByRow();
        return;
    }
    m_onAccepted(m_nRows);
}

void CZxCoreBulkBuffer::ResendRowByRow()
{
    m_dst.SetBulkRows({});
    for (int nRow = 0; nRow < m_nRows; ++nRow)
    {
        CZxVariant* pRow = m_rows[static_cast<std::size_t>(nRow)].get();
        try
        {
            CZxCoreRowWriter::InsertBufferedRow(m_dst, pRow, m_nDstColumns);
        }
        catch (const CZxException& e)
        {
            if (!CanSendAfter(e))
                throw;
            m_onRowFailure(e, DescribeKey(pRow));
            continue;
        }
        m_onAccepted(1);
    }
}

CString CZxCoreBulkBuffer::DescribeKey(CZxVariant* pRow) const
{
    return m_map.DescribeKey([&](int nDst) { return nDst < m_nDstColumns ? &pRow[nDst] : nullptr; }, true);
}
