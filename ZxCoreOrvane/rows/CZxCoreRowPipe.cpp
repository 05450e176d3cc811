/*
 * Rows cross from the reader's thread to the writer's a batch at a time, so the lock is taken when
 * a batch changes hands, not for each row. The reader repeats BeginRow, fill, EndRow; the writer
 * calls NextRow until it gives null. m_lock guards the counters, the done flags and the failure;
 * m_pFilling belongs to the reader's thread, m_pEmptying and m_nEmptyingRow to the writer's.
 */
#include "CZxCoreRowPipe.h"

#include <algorithm>
#include <system_error>
#include <utility>

CZxVariant* CZxCoreRowPipe::CRow::GetValue(int nSrc)
{
    return nSrc >= 0 && static_cast<std::size_t>(nSrc) < m_values.size() ? &m_values[static_cast<std::size_t>(nSrc)]
                                                                          : nullptr;
}

CZxCoreRowPipe::CZxCoreRowPipe(int nColumns)
{
    const int nWidth = std::max(nColumns, 1);
    // 10 columns give 512 / 10 = 51 rows; 100 columns give 5, raised to 16; 4 columns give 128,
    // cut to 64.
    const int nRows = std::clamp(BATCH_VALUES / nWidth, MIN_BATCH_ROWS, MAX_BATCH_ROWS);
    for (CBatch& batch : m_batches)
    {
        batch.rows.resize(static_cast<std::size_t>(nRows));
        for (CRow& row : batch.rows)
            row.GetValues().resize(static_cast<std::size_t>(nColumns > 0 ? nColumns : 0));
    }
}

CZxCoreRowPipe::~CZxCoreRowPipe()
{
    {
        // Set under the lock so that a reader about to sleep in BeginRow cannot miss it. The join
        // must come before the members go, as the reader still uses them.
        std::lock_guard lock(m_lock);
        m_bWriterDone = true;
    }
    m_changed.notify_all();
    if (m_reader.joinable())
        m_reader.join();
}

bool CZxCoreRowPipe::Start(CReader fnRead)
{
    try
    {
        m_reader = std::thread([this, fnRead = std::move(fnRead)] { Read(fnRead); });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    return true;
}

void CZxCoreRowPipe::Read(const CReader& fnRead)
{
    std::exception_ptr pFailure;
    try
    {
        fnRead(*this);
    }
    catch (...)
    {
        pFailure = std::current_exception();
    }
    {
        std::lock_guard lock(m_lock);
        // A last, short batch goes out in the same locked step as the done flag. A row begun but
        // not ended is not in nRows and is dropped.
        if (m_pFilling != nullptr && m_pFilling->nRows > 0)
            Publish();
        m_pFailure = pFailure;
        m_bReaderDone = true;
    }
    m_changed.notify_all();
}

CZxCoreRowPipe::CRow* CZxCoreRowPipe::BeginRow()
{
    if (m_pFilling == nullptr)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_bWriterDone || m_nPublished - m_nReturned < BATCH_COUNT; });
        if (m_bWriterDone)
            return nullptr;
        m_pFilling = &At(m_nPublished);
        m_pFilling->nRows = 0;
        m_pFilling->nBytes = 0;
    }
    return &m_pFilling->rows[static_cast<std::size_t>(m_pFilling->nRows)];
}

void CZxCoreRowPipe::EndRow()
{
    // Summed no further once the batch is full, as it is handed on then whatever the rest holds.
    // The exit also keeps the loop plain: the compiler's vector steps for it went through the
    // stack and were slower.
    for (const CZxVariant& value : m_pFilling->rows[static_cast<std::size_t>(m_pFilling->nRows)].GetValues())
    {
        m_pFilling->nBytes += static_cast<std::size_t>(value.GetLength());
        if (m_pFilling->nBytes >= BATCH_BYTES)
            break;
    }
    if (++m_pFilling->nRows < static_cast<int>(m_pFilling->rows.size()) && m_pFilling->nBytes < BATCH_BYTES)
        return;
    bool bWake = false;
    {
        std::lock_guard lock(m_lock);
        Publish();
        // With both counters at 5, publishing to 6 and 7 wakes nobody, and 8 does.
        bWake = m_nPublished - m_nReturned >= WAKE_BATCHES;
    }
    if (bWake)
        m_changed.notify_all();
}

void CZxCoreRowPipe::Publish()
{
    ++m_nPublished;
    m_pFilling = nullptr;
}

CZxCoreRowPipe::CRow* CZxCoreRowPipe::NextRow()
{
    if (m_pEmptying != nullptr && m_nEmptyingRow < m_pEmptying->nRows)
        return &m_pEmptying->rows[static_cast<std::size_t>(m_nEmptyingRow++)];
    std::unique_lock lock(m_lock);
    // The batch goes back on the call after its last row, so that row stays valid until then.
    if (m_pEmptying != nullptr)
    {
        ++m_nReturned;
        m_pEmptying = nullptr;
        m_changed.notify_all();
    }
    // An empty ring waits for WAKE_BATCHES; a batch already there is taken at once.
    if (m_nReturned == m_nPublished)
        m_changed.wait(lock, [this] { return m_bReaderDone || m_nPublished - m_nReturned >= WAKE_BATCHES; });
    if (m_nReturned < m_nPublished)
    {
        m_pEmptying = &At(m_nReturned);
        // Row 0 is given out here unchecked, as a batch is published with at least one row.
        m_nEmptyingRow = 1;
        return &m_pEmptying->rows[0];
    }
    // Thrown once: the pipe has nothing more after it.
    if (std::exception_ptr pFailure = std::exchange(m_pFailure, nullptr))
        std::rethrow_exception(pFailure);
    return nullptr;
}
