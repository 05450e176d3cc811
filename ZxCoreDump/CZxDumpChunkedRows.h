#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/CZxChunkedRows.h"

class CZxDumpDatabaseConnection;
class CZxDumpRecordset;

// A script table's chunks written by several workers at once: each chunk's rows go to a stage
// file beside the script (a hidden file named after it), through a connection and recordset of
// its own, and the stages go into the script through the table's own recordset in chunk order.
// That recordset counts their statements into its batches and takes their furthest identity
// values, so batches, statements and the identity restart come out as one worker writes them.
// A stage is removed once it is in the script, and every stage left is removed with this object.
class CZxDumpChunkedRows : public CZxChunkedRows
{
public:
    // tableRows: the recordset of the table's rows in the script, whose framing is written;
    // firstRows: the first row of each chunk, ascending.
    CZxDumpChunkedRows(CZxDumpRecordset& tableRows, const std::vector<long>& firstRows);
    ~CZxDumpChunkedRows() override;

    CZxTable* GetTable() override;
    CZxRecordset* OpenChunk(long nFirstRow) override;
    void EndChunk(long nFirstRow, bool bWhole) override;
    long WriteReady() override;

private:
    struct CChunk
    {
        long nFirstRow = 0;
        std::string strPath;
        std::unique_ptr<CZxDumpDatabaseConnection> pStage;
        std::unique_ptr<CZxDumpRecordset> pRecordset;
        bool bEnded = false;
        bool bWhole = false;
    };

    // The chunk from row nFirstRow; null for a row no chunk starts at.
    CChunk* FindChunk(long nFirstRow);
    // A new empty stage file beside the script; its path.
    std::string MakeStagePath() const;
    // Puts the chunk's stage into the script through the table's recordset.
    void WriteChunk(CChunk& chunk);
    static void Remove(CChunk& chunk);

    CZxDumpRecordset& m_tableRows;
    CZxDumpDatabaseConnection& m_script;
    std::mutex m_mutex;
    std::vector<CChunk> m_chunks;
    std::size_t m_nNext = 0;
    // After a chunk that ended short, the script takes no more of the table's rows.
    bool m_bShort = false;
};
