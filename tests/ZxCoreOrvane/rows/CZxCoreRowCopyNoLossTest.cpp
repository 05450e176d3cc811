/*
 * Copies rows with one thread, with workers that take whole tables and with workers that share one
 * table in chunks, and checks that none is lost, doubled or miscounted. A test makes its tables,
 * sets refused values, hidden values or a row limit where it needs them, and only then calls Run,
 * which picks the way of copying from the parameter. What landed in the destination is held
 * against the host's counters and error texts, so an uncounted row shows up too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "CRowCopyFixture.h"
#include "rows/CZxCoreChunkPlan.h"
#include "rows/CZxCoreTableWorkers.h"
#include "CZxDatabaseInfo.h"

namespace
{
// This total and SMALL_ROWS both divide by 4, so MakeTables loses no row when it splits them over
// four tables: 25000 or 5000 each.
constexpr long TOTAL_ROWS = 100000;
// Failures and stops are about counting, not volume.
constexpr long SMALL_ROWS = 20000;

enum class Mode
{
    OneThread,
    WholeTables,
    Chunks
};

struct CNoLossCase
{
    Mode nMode;
    int nThreads;
    int bBulk;
    long nChunkSize;   // chunk mode only
};

// Test names may not repeat or hold punctuation, so the varying values are strung together:
// chunks, 4 threads, single rows and size 7777 give Chunks4SingleSize7777.
std::string Describe(const testing::TestParamInfo<CNoLossCase>& info)
{
    const CNoLossCase& c = info.param;
    const char* pszMode = c.nMode == Mode::OneThread ? "OneThread" : (c.nMode == Mode::WholeTables ? "Whole" : "Chunks");
    return std::string(pszMode) + std::to_string(c.nThreads) + (c.bBulk ? "Bulk" : "Single") +
           (c.nMode == Mode::Chunks ? "Size" + std::to_string(c.nChunkSize) : "");
}

class CZxCoreRowCopyNoLossTest : public CRowCopyFixture, public testing::WithParamInterface<CNoLossCase>
{
protected:
    // Runs the case over the tables and returns the result.
    OperationResult Run(const std::vector<CZxTableInfo*>& tables, long nRows = TOTAL_ROWS)
    {
        const CNoLossCase& c = GetParam();
        m_host.GetTarget().SetBulkInsert(c.bBulk);
        // The check goes through GetStopRequest, which also applies the row limit, so
        // StopAfterInserted reaches the workers.
        CZxCoreTableWorkers workers(m_copy, [this] { return m_host.GetStopRequest() != 0; }, nullptr);
        switch (c.nMode)
        {
        case Mode::OneThread:
            return m_copy.CopyTableData(tables[0], 0, 0, 0, 0, CString());
        case Mode::WholeTables:
            return workers.RunWholeTables(m_host.GetTarget(), tables, c.nThreads);
        case Mode::Chunks:
        {
            // The chunk size shrinks with the table to keep the number of chunks similar: 20000
            // rows divide it by 5, so 7777 becomes 1555. More rows than TOTAL_ROWS would make the
            // divisor zero.
            const CZxCoreChunkPlan plan(nRows, c.nThreads, c.nChunkSize / (TOTAL_ROWS / nRows), true);
            m_copy.BeginChunkedTable(nRows);
            return workers.RunChunks(*tables[0], plan, u"\"id\"", std::chrono::milliseconds(0));
        }
        }
        return OR_FAILURE;
    }

    // One table of all the rows, or four tables sharing them for whole-table workers.
    std::vector<CZxTableInfo*> MakeTables(long nRows = TOTAL_ROWS)
    {
        if (GetParam().nMode != Mode::WholeTables)
            return {&MakeTable(nRows)};
        return {&MakeTable(nRows / 4, u"T1"), &MakeTable(nRows / 4, u"T2"), &MakeTable(nRows / 4, u"T3"),
                &MakeTable(nRows / 4, u"T4")};
    }

    void ExpectAllTablesSame(const std::vector<CZxTableInfo*>& tables)
    {
        for (CZxTableInfo* pTable : tables)
            ExpectSameRows(pTable->GetName().GetString());
    }

    long DestinationRows(const std::vector<CZxTableInfo*>& tables)
    {
        long nRows = 0;
        for (CZxTableInfo* pTable : tables)
            nRows += static_cast<long>(Destination(pTable->GetName().GetString())->GetRows().size());
        return nRows;
    }
};

TEST_P(CZxCoreRowCopyNoLossTest, EveryRowArrivesOnce)
{
    const auto tables = MakeTables();

    EXPECT_EQ(Run(tables), OR_SUCCESS);

    ExpectAllTablesSame(tables);
    // Checked on its own, because equal tables say nothing about the counter.
    EXPECT_EQ(m_host.GetInserted(), TOTAL_ROWS);
    EXPECT_TRUE(m_host.GetErrors().empty());
}

TEST_P(CZxCoreRowCopyNoLossTest, RefusedRowsAreReportedOnceAndTheRestLands)
{
    const auto tables = MakeTables(SMALL_ROWS);
    // No key is above 5000, the size of each table when there are four, so every table holds all
    // of them.
    const std::vector<const char16_t*> refused = {u"1", u"17", u"2345", u"5000"};
    for (CZxTableInfo* pTable : tables)
    {
        for (const char16_t* pszKey : refused)
            Destination(pTable->GetName().GetString())->RefuseValue(0, pszKey);
    }

    EXPECT_EQ(Run(tables, SMALL_ROWS), OR_FINISHED_WITH_ERRORS);

    const long nRefused = static_cast<long>(refused.size() * tables.size());
    EXPECT_EQ(DestinationRows(tables), SMALL_ROWS - nRefused);
    EXPECT_EQ(m_host.GetInserted(), SMALL_ROWS - nRefused);
    EXPECT_EQ(static_cast<long>(m_host.GetErrors().size()), nRefused);
    // The closing bracket keeps key 1 from matching the error for key 17.
    for (const char16_t* pszKey : refused)
        EXPECT_EQ(CountErrorsWith(CString(u"[id = ") + pszKey + u"]"), static_cast<int>(tables.size())) << "key " << CString(pszKey).ToUtf8();
    for (CZxTableInfo* pTable : tables)
    {
        // Every row that landed is a source row, once.
        auto rows = Destination(pTable->GetName().GetString())->GetRows();
        std::vector<long> ids;
        for (const auto& row : rows)
            ids.push_back(row.values[0].GetLong());
        // Once sorted, a row that landed twice has its id next to itself, where adjacent_find sees
        // it.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    }
}

// Rows the source counted but never gave: every row read lands, and the table (or the chunk
// that came short) is an error naming it and both numbers.
TEST_P(CZxCoreRowCopyNoLossTest, ASourceThatDropsRowsSilentlyIsAnErrorNamingBothCounts)
{
    const auto tables = MakeTables(SMALL_ROWS);
    const std::vector<const char16_t*> dropped = {u"3", u"4000", u"4999"};
    for (CZxTableInfo* pTable : tables)
    {
        for (const char16_t* pszKey : dropped)
            Source(pTable->GetName().GetString())->HideValue(0, pszKey);
    }

    EXPECT_EQ(Run(tables, SMALL_ROWS), OR_FINISHED_WITH_ERRORS);

    const long nDropped = static_cast<long>(dropped.size());
    EXPECT_EQ(DestinationRows(tables), SMALL_ROWS - nDropped * static_cast<long>(tables.size()));
    EXPECT_EQ(m_host.GetInserted(), DestinationRows(tables));
    std::vector<CString> expected;
    const CNoLossCase& c = GetParam();
    if (c.nMode == Mode::Chunks)
    {
        // Rows after the dropped ones move up, so the last chunk is the one that comes short.
        const CZxCoreChunkPlan plan(SMALL_ROWS, c.nThreads, c.nChunkSize / (TOTAL_ROWS / SMALL_ROWS), true);
        // With a last chunk of 1000 rows the text names rows 19001 to 20000, 1000 counted and 997
        // read: the three dropped rows are missed there, wherever they stood.
        const long nLast = static_cast<long>(plan.GetLastChunkSize());
        CString strText;
        strText.Format(u"Table 'T', rows %ld to %ld: the source counted %ld rows, but %ld were read.",
                       SMALL_ROWS - nLast + 1, SMALL_ROWS, nLast, nLast - nDropped);
        expected.push_back(strText);
    }
    else
    {
        // 20000 for a single table; 5000 for each of four, of which 4997 are read.
        const long nRows = SMALL_ROWS / static_cast<long>(tables.size());
        for (CZxTableInfo* pTable : tables)
            expected.push_back(CZxCoreRowCopy::FormatReadMismatch(pTable->GetName(), nRows, nRows - nDropped));
    }
    std::vector<CString> errors = m_host.GetErrors();
    const auto byText = [](const CString& strText) { return strText.ToUtf8(); };
    // Workers finish in no fixed order, so both lists are sorted before they are compared.
    std::ranges::sort(errors, {}, byText);
    std::ranges::sort(expected, {}, byText);
    EXPECT_EQ(errors, expected);
    // The expected text came from FormatReadMismatch itself, so one literal checks its wording and
    // numbers.
    if (c.nMode == Mode::OneThread && !errors.empty())
    {
        EXPECT_EQ(errors[0], CString(u"Table 'T': the source counted 20000 rows, but 19997 were read."));
    }
}

TEST_P(CZxCoreRowCopyNoLossTest, AStopInTheMiddleKeepsCountsTrue)
{
    const auto tables = MakeTables(SMALL_ROWS);
    // The limit is 2000 rows. Rows may still land between reaching it and the next stop check, so
    // the number landed is checked as a range.
    m_host.StopAfterInserted(SMALL_ROWS / 10);

    const OperationResult nResult = Run(tables, SMALL_ROWS);

    const long nLanded = DestinationRows(tables);
    EXPECT_LT(nLanded, SMALL_ROWS);
    EXPECT_GE(nLanded, SMALL_ROWS / 10);
    EXPECT_EQ(m_host.GetInserted(), nLanded);
    // One thread returns the copy's own result, and its summary line must carry the same count as
    // the table.
    if (GetParam().nMode == Mode::OneThread)
    {
        EXPECT_EQ(nResult, OR_STOPPED);
        CString strExpected;
        strExpected.Format(u" Inserted: %d. Updated: %d.", static_cast<int>(nLanded), 0);
        EXPECT_EQ(FindInsertedLine(), strExpected);
    }
}

// Thread counts go up to 16, the number of slots in the host; with 8 and 16 threads there are more
// workers than the four whole tables. Each mode runs with bulk and with single rows, and sizes
// such as 7777 do not divide the rows evenly.
INSTANTIATE_TEST_SUITE_P(
    Modes, CZxCoreRowCopyNoLossTest,
    testing::Values(CNoLossCase{Mode::OneThread, 1, 0, 0}, CNoLossCase{Mode::OneThread, 1, 1, 0},
                    CNoLossCase{Mode::WholeTables, 2, 0, 0}, CNoLossCase{Mode::WholeTables, 4, 1, 0},
                    CNoLossCase{Mode::WholeTables, 8, 0, 0}, CNoLossCase{Mode::WholeTables, 16, 1, 0},
                    CNoLossCase{Mode::Chunks, 2, 1, 5000}, CNoLossCase{Mode::Chunks, 4, 0, 7777},
                    CNoLossCase{Mode::Chunks, 8, 1, 7777}, CNoLossCase{Mode::Chunks, 16, 0, 5000},
                    CNoLossCase{Mode::Chunks, 16, 1, 3333}),
    Describe);
} // namespace
