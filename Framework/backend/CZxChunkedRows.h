#pragma once

class CZxRecordset;
class CZxTable;

// The rows of one table that several workers write at once into a destination that is one
// ordered stream (a script file): each chunk of the table's key order, named by its first row,
// is written to a stage of its own while the workers run, and the stages go into the stream in
// the order of their first rows, so that the stream holds exactly what one writer of the whole
// table would have written. Whatever stage is not in the stream when the object goes is thrown
// away, so neither a stop nor a failure leaves a stage behind. Workers call OpenChunk and
// EndChunk at once, each for its own chunk; WriteReady runs on one thread, the run's own.
class CZxChunkedRows
{
public:
    CZxChunkedRows() = default;
    CZxChunkedRows(const CZxChunkedRows&) = delete;
    CZxChunkedRows& operator=(const CZxChunkedRows&) = delete;
    virtual ~CZxChunkedRows() = default;

    // The destination table every chunk's rows go to, for the workers' column maps.
    virtual CZxTable* GetTable() = 0;
    // The recordset the chunk from row nFirstRow writes its rows to, until EndChunk; the
    // backend's exception when its stage cannot be made.
    virtual CZxRecordset* OpenChunk(long nFirstRow) = 0;
    // The chunk's worker is done with it (a chunk never opened wrote no rows). bWhole: it read
    // its range to the end, so the chunks after it follow on in the stream; rows of a chunk that
    // ended short (stopped, or its reading failed) are the last the stream takes of the table.
    virtual void EndChunk(long nFirstRow, bool bWhole) = 0;
    // Writes into the stream, in order, every ended chunk that follows those written before,
    // and answers the rows that went out (they count as written from now on). The backend's
    // exception when the stream takes them not.
    virtual long WriteReady() = 0;
};
