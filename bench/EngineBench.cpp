// The engine's row throughput over in-memory tables: single against bulk inserts at several
// widths, chunk workers against one worker on a slow destination, and whole-table workers on
// independent tables against a chain of keys. Every run checks the destination's row count and
// checksum against the source's.
// The chunk workers start as a run starts them, CHUNK_START_DELAY apart, on a table of three
// full chunks (the default 200 000 rows) per worker: that pause costs a run a fixed time per
// chunk started, so its share of the time is what a large table sees only when each worker
// takes several chunks, as on a real large table, rather than one short chunk each. One
// worker's pace does not depend on the table's size, so it is measured on a smaller one.
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchResult.h"
#include "CRowCopyTestHost.h"
#include "CTestFieldInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "rows/CZxCoreChunkPlan.h"
#include "rows/CZxCoreDriverRowCopy.h"
#include "rows/CZxCoreRowCopy.h"
#include "rows/CZxCoreTableWorkers.h"
#include "CZxDatabaseInfo.h"

namespace
{
using CClock = std::chrono::steady_clock;

struct CRun
{
    double dSeconds = 0;
    long nRows = 0;
    bool bSame = false;
    double dAllocationsPerRow = -1;
};

// The rows' checksum of each source table, summed as the rows are made: reading the rows back
// to sum them would hold a second copy of a large table.
std::map<std::string, std::uint64_t> g_sourceChecksums;

// A source table of nRows rows and nColumns columns (id, then numbers and texts), an empty
// destination that keeps or only counts what arrives, and the target table between them.
CZxTableInfo& MakeTable(CRowCopyTestHost& host, const CString& strName, long nRows, int nColumns, bool bDiscard)
{
    std::uint64_t nChecksum = 0;
    std::vector<CString> columns;
    for (int n = 0; n < nColumns; ++n)
    {
        CString strColumn;
        strColumn.Format(u"c%d", n);
        columns.push_back(n == 0 ? CString(u"id") : strColumn);
    }
    auto pSource = host.GetSourceDatabase().AddTable(strName, columns);
    for (long nId = 1; nId <= nRows; ++nId)
    {
        CMemoryTable::CValues values(static_cast<std::size_t>(nColumns));
        values[0].SetLong(nId, DT_NUMBER);
        for (int n = 1; n < nColumns; ++n)
        {
            if (n % 2 == 1)
                values[static_cast<std::size_t>(n)].SetLong(nId * n, DT_NUMBER);
            else
            {
                CString strText;
                strText.Format(u"text %ld/%d", nId, n);
                values[static_cast<std::size_t>(n)].SetString(strText.GetString(), DT_TEXT);
            }
        }
        nChecksum += CMemoryTable::RowHash(values.data(), values.size());
        pSource->AddRow(std::move(values));
    }
    g_sourceChecksums[strName.ToUtf8()] = nChecksum;
    host.GetDestinationDatabase().AddTable(strName, columns)->SetDiscard(bDiscard);
    auto* pTable = new CTestTableInfo();
    pTable->SetName(strName);
    pTable->SetSrcName(strName);
    host.GetTarget().AddTable(pTable);
    for (const CString& strColumn : columns)
        CTestTableBuilder::AddField(*pTable, strColumn.GetString());
    CTestTableBuilder::AddIndex(*pTable, u"pk", {u"id"}, 1, 1);
    return *pTable;
}

bool SameRows(CRowCopyTestHost& host, const CString& strName, long nRows)
{
    const auto pDestination = host.GetDestinationDatabase().FindTable(strName);
    return pDestination->GetArrivedCount() == nRows &&
           pDestination->GetArrivedChecksum() == g_sourceChecksums[strName.ToUtf8()];
}

double Seconds(CClock::time_point start)
{
    return std::chrono::duration<double>(CClock::now() - start).count();
}

// nWorkers > 0: the speed-up over the peer is also given per worker.
void Print(const char* pszWhat, const CRun& run, const CRun* pPeer, int nColumns = 0, int nWorkers = 0)
{
    const double dRowsPerSecond = run.nRows / run.dSeconds;
    std::printf("%-44s %9ld rows %8.3f s %12.0f rows/s", pszWhat, run.nRows, run.dSeconds, dRowsPerSecond);
    if (nColumns > 0)
        std::printf(" %12.0f cells/s", dRowsPerSecond * nColumns);
    // Rows per second against the peer's, which may have run on a table of another size.
    const double dSpeedUp = pPeer != nullptr ? dRowsPerSecond / (pPeer->nRows / pPeer->dSeconds) : 0;
    if (pPeer != nullptr)
        std::printf("  x%.2f", dSpeedUp);
    if (pPeer != nullptr && nWorkers > 0)
        std::printf(" (%.2f per worker)", dSpeedUp / nWorkers);
    if (run.dAllocationsPerRow >= 0)
        std::printf("  %.2f allocations/row", run.dAllocationsPerRow);
    std::printf("  %s\n", run.bSame ? "count and checksum match" : "MISMATCH");
}

// One thread, one table of nColumns columns, into a destination that only counts.
CRun RunWidth(int nColumns, bool bBulk, long nRows)
{
    CRowCopyTestHost host;
    host.GetTarget().SetBulkInsert(bBulk ? 1 : 0);
    CZxTableInfo& table = MakeTable(host, u"W", nRows, nColumns, true);
    CZxCoreRowCopy copy(host);
    const bench::CAllocationCounter allocations;
    const auto start = CClock::now();
    copy.CopyTableData(&table, 0, 0, 0, 0, CString());
    const double dSeconds = Seconds(start);
    return {dSeconds, nRows, SameRows(host, u"W", nRows), allocations.PerRow(nRows)};
}

// A table's chunk size as a new description has it.
constexpr long CHUNK_ROWS = 200000;
// Full chunks per worker in the chunk workers' runs.
constexpr long CHUNKS_PER_WORKER = 3;

// Chunk workers on one keyed table whose destination waits on every write.
CRun RunWorkers(int nThreads, long nRows, std::chrono::microseconds latency,
               std::chrono::milliseconds startDelay = std::chrono::milliseconds(0))
{
    CRowCopyTestHost host;
    host.GetTarget().SetBulkInsert(1);
    CZxTableInfo& table = MakeTable(host, u"K", nRows, 4, true);
    host.GetDestinationDatabase().FindTable(u"K")->SetWriteLatency(latency);
    // A server holds the key's index before the copy starts: the in-memory source sorts by the
    // key now, so that no worker's first ranged read pays for the sort while the others wait.
    host.GetSourceDatabase().FindTable(u"K")->Select(nullptr, {0}, 0, 0);
    CZxCoreRowCopy copy(host);
    CZxCoreTableWorkers workers(copy, [] { return false; }, nullptr);
    const CZxCoreChunkPlan plan(nRows, nThreads, CHUNK_ROWS, true);
    copy.BeginChunkedTable(nRows);
    const auto start = CClock::now();
    if (plan.GetThreads() < 2)
        copy.CopyTableData(&table, 0, 0, 0, 0, CString());
    else
        workers.RunChunks(table, plan, u"\"id\"", startDelay);
    return {Seconds(start), nRows, SameRows(host, u"K", nRows)};
}

// Whole-table workers on 16 tables, independent or each referencing the one before.
CRun RunWholeTables(bool bChain, long nRowsPerTable, std::chrono::microseconds latency)
{
    CRowCopyTestHost host;
    host.GetTarget().SetBulkInsert(1);
    std::vector<CZxTableInfo*> tables;
    for (int n = 0; n < 16; ++n)
    {
        CString strName;
        strName.Format(u"t%d", n);
        CZxTableInfo& table = MakeTable(host, strName, nRowsPerTable, 4, true);
        host.GetDestinationDatabase().FindTable(strName)->SetWriteLatency(latency);
        if (bChain && !tables.empty())
            CTestTableBuilder::AddForeignKey(table, u"fk", *tables.back(), {u"id"});
        tables.push_back(&table);
    }
    CZxCoreRowCopy copy(host);
    CZxCoreTableWorkers workers(copy, [] { return false; }, nullptr);
    const auto start = CClock::now();
    workers.RunWholeTables(host.GetTarget(), tables, 16);
    CRun run{Seconds(start), nRowsPerTable * 16, true};
    for (CZxTableInfo* pTable : tables)
        run.bSame = run.bSame && SameRows(host, pTable->GetName(), nRowsPerTable);
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    // An optional first argument scales every row count (e.g. 0.1 for a quick look).
    const double dScale = argc > 1 ? std::atof(argv[1]) : 1.0;
    const auto rows = [dScale](long nRows) { return std::max(1L, static_cast<long>(nRows * dScale)); };

    std::printf("Single-row against bulk inserts, one thread, to a destination that keeps nothing (xN: bulk speed-up)\n");
    for (int nColumns : {5, 20, 100})
    {
        const long nRows = rows(nColumns == 100 ? 20000 : 100000);
        const CRun single = RunWidth(nColumns, false, nRows);
        const CRun bulk = RunWidth(nColumns, true, nRows);
        const std::string strSingle = std::to_string(nColumns) + " columns, single";
        const std::string strBulk = std::to_string(nColumns) + " columns, bulk";
        Print(strSingle.c_str(), single, nullptr, nColumns);
        Print(strBulk.c_str(), bulk, &single, nColumns);
    }

    const auto latency = std::chrono::microseconds(1000);
    const auto pause = CZxCoreDriverRowCopy::CHUNK_START_DELAY;
    std::printf("\nChunk workers on one keyed table of %ld rows per worker, %d us per destination write, started %d "
                "ms apart as a run (xN: speed-up over one worker)\n",
                rows(CHUNKS_PER_WORKER * CHUNK_ROWS), static_cast<int>(latency.count()), static_cast<int>(pause.count()));
    const CRun one = RunWorkers(1, rows(1000000), latency);
    Print("1 worker", one, nullptr);
    for (int nThreads : {2, 4, 8})
    {
        const CRun run = RunWorkers(nThreads, rows(nThreads * CHUNKS_PER_WORKER * CHUNK_ROWS), latency, pause);
        const std::string strWhat = std::to_string(nThreads) + " workers";
        Print(strWhat.c_str(), run, &one, 0, nThreads);
        // Against one worker's pace times the workers: the ratio is the speed-up per worker.
        const std::string strResult =
            "chunk workers, " + strWhat + ", " + std::to_string(latency.count()) + " us per write";
        const std::string strPeer = "1 worker x " + std::to_string(nThreads);
        bench::PrintResult(strResult.c_str(), run.nRows / run.dSeconds, "rows/s", strPeer.c_str(),
                           nThreads * one.nRows / one.dSeconds, ">= 0.7", -1);
    }
    // The workers' own speed-up, without the pause, on the same table.
    const CRun unpaced = RunWorkers(8, rows(8 * CHUNKS_PER_WORKER * CHUNK_ROWS), latency);
    Print("8 workers, no pause between starts", unpaced, &one, 0, 8);

    std::printf("\nWhole-table workers, 16 tables (xN: independent tables against a chain of keys)\n");
    const CRun chain = RunWholeTables(true, rows(20000), latency);
    const CRun independent = RunWholeTables(false, rows(20000), latency);
    Print("16 tables in a chain of keys", chain, nullptr);
    Print("16 independent tables", independent, &chain);
    return 0;
}
