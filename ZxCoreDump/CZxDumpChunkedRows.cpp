/*
 * Lets several workers write one table's rows at once while the script still receives them in
 * chunk order. OpenChunk gives a worker a recordset over its own stage file, EndChunk closes that
 * stage and publishes the outcome under m_mutex, and WriteReady copies ended chunks into the
 * script one after another. A chunk's other fields need no lock: they belong to its worker until
 * EndChunk and to WriteReady afterwards. Copying runs outside the lock, so calls of WriteReady
 * must not overlap.
 */
#include "CZxDumpChunkedRows.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpRecordset.h"
#include "CZxDumpStageFile.h"
#include "CZxDumpTable.h"

CZxDumpChunkedRows::CZxDumpChunkedRows(CZxDumpRecordset& tableRows, const std::vector<long>& firstRows)
    : m_tableRows(tableRows), m_script(*tableRows.GetDumpTable()->GetDumpConnection())
{
    // Sized once and never again, so the pointers FindChunk hands to workers stay valid.
    m_chunks.resize(firstRows.size());
    for (std::size_t n = 0; n < firstRows.size(); ++n)
        m_chunks[n].nFirstRow = firstRows[n];
}

CZxDumpChunkedRows::~CZxDumpChunkedRows()
{
    for (CChunk& chunk : m_chunks)
        Remove(chunk);
}

CZxDumpChunkedRows::CChunk* CZxDumpChunkedRows::FindChunk(long nFirstRow)
{
    // The binary search relies on firstRows being ascending. With chunks at 0, 1000 and 2000, row
    // 1000 finds the second, while 1500 lands on 2000 and gives null.
    const auto found = std::ranges::lower_bound(m_chunks, nFirstRow, {}, &CChunk::nFirstRow);
    return found != m_chunks.end() && found->nFirstRow == nFirstRow ? &*found : nullptr;
}

std::string CZxDumpChunkedRows::MakeStagePath() const
{
    const std::string strScript = m_script.GetOutputFileName().ToUtf8();
    const std::string::size_type nSlash = strScript.rfind('/');
    const std::string strFolder = nSlash == std::string::npos ? std::string(".") : strScript.substr(0, nSlash);
    const std::string strName = nSlash == std::string::npos ? strScript : strScript.substr(nSlash + 1);
    // For "out/a.sql" the template is "out/.a.sql.rows-XXXXXX". mkstemp replaces the X's in place
    // and creates the file, which reserves the name until the stage connection opens it by path.
    std::string strPath = strFolder + "/." + strName + ".rows-XXXXXX";
    const int hFile = ::mkstemp(strPath.data());
    if (hFile < 0)
        m_tableRows.GetDialect().ThrowFileError(errno, CString::FromUtf8(strPath));
    ::close(hFile);
    return strPath;
}

CZxTable* CZxDumpChunkedRows::GetTable()
{
    return m_tableRows.GetDumpTable();
}

CZxRecordset* CZxDumpChunkedRows::OpenChunk(long nFirstRow)
{
    CChunk* pChunk = FindChunk(nFirstRow);
    if (pChunk == nullptr)
        m_tableRows.GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    // Only this chunk's worker touches it until it ends.
    pChunk->strPath = MakeStagePath();
    pChunk->pStage = std::make_unique<CZxDumpDatabaseConnection>(m_tableRows.GetDialect());
    // The stage takes the script's own line feed, quoting and schema, because its bytes are later
    // copied into the script without being formatted again.
    pChunk->pStage->Create(CZxDumpDatabaseConnection::EStart::Stage, m_script.GetSchemaName(),
                           CString::FromUtf8(pChunk->strPath), m_script.GetLineFeedChars(), m_script.GetQuoteNames(),
                           m_script.GetInsertComments());
    pChunk->pRecordset = std::make_unique<CZxDumpRecordset>(m_tableRows.GetDialect());
    pChunk->pRecordset->CreateChunk(m_tableRows.GetDumpTable(), pChunk->pStage.get());
    return pChunk->pRecordset.get();
}

void CZxDumpChunkedRows::EndChunk(long nFirstRow, bool bWhole)
{
    CChunk* pChunk = FindChunk(nFirstRow);
    if (pChunk == nullptr)
        return;
    bool bStaged = true;
    if (pChunk->pStage)
    {
        // The row loop wrote the stage at its end already; a failure there was its table's error,
        // and the statements it kept are whole ones.
        try
        {
            pChunk->pStage->EndRows();
        }
        catch (...)
        {
            bStaged = false;
        }
        // Close stands first in the chain so that it runs even when EndRows has thrown; any of the
        // three failures makes the chunk count as short.
        bStaged = pChunk->pStage->GetFile().Close() == 0 && pChunk->pStage->GetFile().GetError() == 0 && bStaged;
    }
    const std::lock_guard<std::mutex> guard(m_mutex);
    pChunk->bEnded = true;
    pChunk->bWhole = bWhole && bStaged;
}

long CZxDumpChunkedRows::WriteReady()
{
    const int64_t nBefore = m_script.GetRowsWritten();
    for (;;)
    {
        CChunk* pChunk = nullptr;
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            // A chunk still running holds back those after it: if chunk 2 ends before chunk 1,
            // nothing is written until 1 ends, then both go.
            if (m_bShort || m_nNext >= m_chunks.size() || !m_chunks[m_nNext].bEnded)
                break;
            pChunk = &m_chunks[m_nNext++];
            // The short chunk itself is still written below; the flag stops the loop at the next
            // pass, and later stages are left for the destructor.
            m_bShort = !pChunk->bWhole;
        }
        WriteChunk(*pChunk);
        Remove(*pChunk);
    }
    // Rows count as written only once flushed, so this must come before the difference is taken.
    m_script.WriteGathered();
    return static_cast<long>(m_script.GetRowsWritten() - nBefore);
}

void CZxDumpChunkedRows::WriteChunk(CChunk& chunk)
{
    // A chunk never opened wrote no rows.
    if (!chunk.pRecordset)
        return;
    CZxDumpStageFile stage(chunk.strPath);
    if (!stage.IsOpen())
        m_tableRows.GetDialect().ThrowFileError(errno, CString::FromUtf8(chunk.strPath));
    CZxDumpStageFile::CRecord record;
    while (stage.Next(record))
        m_tableRows.WriteStaged(record.bytes, static_cast<int>(record.nRows));
    LONGLONG nIdentity = 0;
    if (chunk.pRecordset->GetFurthestIdentity(nIdentity))
        m_tableRows.TakeIdentity(nIdentity);
}

void CZxDumpChunkedRows::Remove(CChunk& chunk)
{
    // The recordset was created on the stage connection, so it goes first. Clearing the path at
    // the end lets the destructor call this again for chunks already removed.
    chunk.pRecordset.reset();
    chunk.pStage.reset();
    if (!chunk.strPath.empty())
        ::unlink(chunk.strPath.c_str());
    chunk.strPath.clear();
}
