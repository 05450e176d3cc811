#pragma once
#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "run/IZxCoreSourceRow.h"
#include "values/CZxVariant.h"

// The rows of one copy read on a thread of their own while the caller writes the rows read
// before them, so that the source's driver and the destination's writer work at once instead of
// in turn. Rows pass in batches through a bounded ring of batches that serve again and again:
// their values keep their memory from row to row (a long one is freed by the writer, as a
// recordset's is), so memory stays flat however many rows pass, and the reader is never more
// than the ring ahead of the writer. A batch is handed on when it holds its rows (BATCH_VALUES
// values' worth, between MIN_BATCH_ROWS and MAX_BATCH_ROWS rows) or BATCH_BYTES of values,
// whichever comes first: long batches keep the two threads from waking each other for every few
// rows, the bounds keep a wide table's ring and rows of long values small. A writer that has
// emptied the ring sleeps until WAKE_BATCHES are ready, not only the next one: the writer is the
// faster side, and waking a sleeping thread is a system call that the reader pays for (on a
// virtual machine, a signal between cores), so it is paid once for several batches. A failure of
// the reader reaches the writer after the rows read before it, as if rows had been read and
// written in turn; the end of the writer (done, stopped or failed) ends the reader, whose failure
// after that is nobody's to report.
class CZxCoreRowPipe
{
public:
    static constexpr int BATCH_VALUES = 512;
    static constexpr int MIN_BATCH_ROWS = 16;
    static constexpr int MAX_BATCH_ROWS = 64;
    static constexpr std::size_t BATCH_BYTES = 1024 * 1024;
    static constexpr std::size_t BATCH_COUNT = 4;
    static constexpr std::size_t WAKE_BATCHES = BATCH_COUNT - 1;

    // One row read ahead: a value at each source position; a position the reader gave nothing
    // for is NULL.
    class CRow final : public IZxCoreSourceRow
    {
    public:
        CZxVariant* GetValue(int nSrc) override;
        std::vector<CZxVariant>& GetValues() { return m_values; }

    private:
        std::vector<CZxVariant> m_values;
    };
    // Reads every row into the pipe (BeginRow, fill, EndRow), on the pipe's thread, and returns
    // once the rows end or BeginRow gives null.
    using CReader = std::function<void(CZxCoreRowPipe& pipe)>;

    // Rows of nColumns values each.
    explicit CZxCoreRowPipe(int nColumns);
    // Ends the reader and waits for it.
    ~CZxCoreRowPipe();
    CZxCoreRowPipe(const CZxCoreRowPipe&) = delete;
    CZxCoreRowPipe& operator=(const CZxCoreRowPipe&) = delete;

    // Starts the reader on its thread; false when no thread could be made (nothing was read).
    bool Start(CReader fnRead);

    // The reader's side: the row to fill next, or null once the writer ended the pipe; the row
    // counts once EndRow is called.
    CRow* BeginRow();
    void EndRow();

    // The writer's side: the next row read, valid until the next call, or null after the last
    // one. A failure of the reader is thrown here, in its place after the rows read before it.
    CRow* NextRow();

private:
    struct CBatch
    {
        std::vector<CRow> rows;
        int nRows = 0;
        std::size_t nBytes = 0;
    };

    void Read(const CReader& fnRead);
    // Hands the batch being filled to the writer; under the lock.
    void Publish();
    CBatch& At(std::size_t nBatch) { return m_batches[nBatch % BATCH_COUNT]; }

    std::array<CBatch, BATCH_COUNT> m_batches;
    std::mutex m_lock;
    std::condition_variable m_changed;
    // Batches handed to the writer and batches it gave back, counted from the start: the
    // reader fills batch m_nPublished while fewer than BATCH_COUNT are out, the writer empties
    // batch m_nReturned while it lies behind m_nPublished.
    std::size_t m_nPublished = 0;
    std::size_t m_nReturned = 0;
    bool m_bReaderDone = false;
    bool m_bWriterDone = false;
    std::exception_ptr m_pFailure;
    // The reader's batch being filled (null: none taken yet) and the writer's being emptied.
    CBatch* m_pFilling = nullptr;
    CBatch* m_pEmptying = nullptr;
    int m_nEmptyingRow = 0;
    std::thread m_reader;
};
