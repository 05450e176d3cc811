#include "CZxCoreBulkBuffer.h"

#include <algorithm>

#include "CZxCoreColumnMap.h"
#include "CZxException.h"
#include "CZxRecordset.h"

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
                                     CRowFailure onRowFailure)
    : m_dst(dst), m_map(map), m_nBatchSize(std::max(nBatchSize, 1)), m_nDstColumns(dst.GetFieldCount()),
      m_onRowFailure(std::move(onRowFailure))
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

int CZxCoreBulkBuffer::AddRow(CZxRecordset& src)
{
    m_rows.push_back(CZxCoreRowWriter::BufferRow(src, m_dst, m_map, m_nDstColumns));
    return static_cast<int>(m_rows.size()) >= m_nBatchSize ? Flush() : 0;
}

int CZxCoreBulkBuffer::Flush()
{
    if (m_rows.empty())
        return 0;
    CZxBulkRows arrRows;
    arrRows.reserve(m_rows.size());
    for (const auto& pRow : m_rows)
        arrRows.push_back(pRow.get());
    int nAccepted = 0;
    try
    {
        m_dst.SetBulkRows(std::move(arrRows));
        m_dst.Update(1);
        nAccepted = static_cast<int>(m_rows.size());
    }
    catch (const CZxException&)
    {
        nAccepted = ResendRowByRow();
    }
    m_dst.SetBulkRows({});
    m_rows.clear();
    return nAccepted;
}

int CZxCoreBulkBuffer::ResendRowByRow()
{
    m_dst.SetBulkRows({});
    int nAccepted = 0;
    for (const auto& pRow : m_rows)
    {
        try
        {
            CZxCoreRowWriter::InsertBufferedRow(m_dst, pRow.get(), m_nDstColumns);
            ++nAccepted;
        }
        catch (const CZxException& e)
        {
            m_onRowFailure(e, DescribeKey(pRow.get()));
        }
    }
    return nAccepted;
}

CString CZxCoreBulkBuffer::DescribeKey(CZxVariant* pRow) const
{
    return m_map.DescribeKey([&](int nDst) { return nDst < m_nDstColumns ? &pRow[nDst] : nullptr; }, true);
}
