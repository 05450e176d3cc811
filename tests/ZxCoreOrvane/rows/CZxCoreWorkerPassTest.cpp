/*
 * A worker pass is run over converted tables to check when it splits a table into chunks, when it
 * copies it whole, and which tables it leaves out. Each test makes a target table and its
 * counterpart in the source structure, because the key columns are worked out from both. The pass
 * then drives the fixture's copier on several threads, and the tests compare rows, messages and
 * progress in the shared host.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "CRowCopyFixture.h"
#include "rows/CZxCoreWorkerPass.h"
#include "CZxDatabaseInfo.h"

namespace
{
class CZxCoreWorkerPassTest : public CRowCopyFixture
{
protected:
    // The target table and, in the source structure, the table it was converted from (same IDs).
    CZxTableInfo& MakeConvertedTable(long nRows, const char16_t* pszName = u"T")
    {
        CZxTableInfo& table = MakeTable(nRows, pszName);
        table.SetSyncUpdate(0);
        // The structure gets a clone of its own, so a test can change the source side, such as its
        // indexes, without touching the target table.
        m_host.GetSourceStructure().AddTable(static_cast<CZxTableInfo*>(table.Clone(0)));
        return table;
    }

    // The callback answers whether the source can read a range of rows, which decides whether
    // chunking is possible at all. The zero delay keeps the tests from waiting.
    CZxCoreWorkerPass MakePass(int nThreads, bool bReadsRanges)
    {
        return CZxCoreWorkerPass(m_host, m_copy, nThreads, [bReadsRanges] { return bReadsRanges; },
                                 std::chrono::milliseconds(0));
    }
};

TEST_F(CZxCoreWorkerPassTest, AKeyedTableIsSplitAndSummedUpOnce)
{
    CZxTableInfo& table = MakeConvertedTable(90000);

    // Four threads are allowed, but 90000 rows are cut into three chunks of 30000, so only three
    // workers are reported.
    EXPECT_EQ(MakePass(4, true).RunChunkedTables({&table}), OR_SUCCESS);

    ExpectSameRows();
    const auto messages = m_host.GetMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], CString(u"Copying data for table 'T'."));
    // The line begins with the elapsed time, which varies, so only the part after it is searched
    // for.
    EXPECT_GE(messages[1].Find(u" Total source records: 90000. Threads: 3. Chunk size: 30000."), 0);
    EXPECT_EQ(messages[2], CString(u" Inserted: 90000."));
    // Each chunk is a third of the table and advances 33 whole percents, hence 99 and not 100.
    EXPECT_EQ(m_host.GetProgressSteps(), 99);
}

TEST_F(CZxCoreWorkerPassTest, ATableWithoutStableOrderIsOneChunk)
{
    CZxTableInfo& keyed = MakeConvertedTable(1000, u"K");
    CZxTableInfo& unkeyed = MakeConvertedTable(1000, u"U");
    // The list holds plain pointers, so each index taken out has to be deleted here. Without any
    // index no key columns are found, and BuildKeyColumns gives an empty string.
    CList<CZxIndexInfo*>& indexes = m_host.GetSourceStructure().FindTable(u"U")->GetIndexInfos();
    while (!indexes.IsEmpty())
        delete indexes.RemoveHead();

    EXPECT_EQ(CZxCoreWorkerPass::BuildKeyColumns(keyed, m_host.FindTableInfoSrc(&keyed)), CString(u"\"id\""));
    EXPECT_EQ(CZxCoreWorkerPass::BuildKeyColumns(unkeyed, m_host.FindTableInfoSrc(&unkeyed)), CString());
    // Neither a table without key nor a source that cannot read ranges is split.
    keyed.SetChunkSize(10);
    // A chunk size of 10 against 1000 rows would certainly split both tables if nothing else
    // prevented it.
    unkeyed.SetChunkSize(10);
    EXPECT_EQ(MakePass(4, false).RunChunkedTables({&keyed}), OR_SUCCESS);
    EXPECT_EQ(MakePass(4, true).RunChunkedTables({&unkeyed}), OR_SUCCESS);

    ExpectSameRows(u"K");
    ExpectSameRows(u"U");
    for (const CString& strMessage : m_host.GetMessages())
        EXPECT_LT(strMessage.Find(u"Threads:"), 0) << strMessage.ToUtf8();
}

TEST_F(CZxCoreWorkerPassTest, WholeTablesSkipTablesThatTakeNoRows)
{
    CZxTableInfo& first = MakeConvertedTable(300, u"A");
    CZxTableInfo& dropOnly = MakeConvertedTable(300, u"B");
    CZxTableInfo& notCopied = MakeConvertedTable(300, u"C");
    // "B" only drops rows, and "C" has copying switched off; both have 300 source rows, so an
    // empty destination proves they were skipped.
    dropOnly.SetSyncInsert(0);
    dropOnly.SetSyncUpdate(0);
    dropOnly.SetSyncDrop(1);
    notCopied.SetCopyData(0);

    EXPECT_EQ(MakePass(3, true).RunWholeTables({&first, &dropOnly, &notCopied}), OR_SUCCESS);

    ExpectSameRows(u"A");
    EXPECT_TRUE(Destination(u"B")->GetRows().empty());
    EXPECT_TRUE(Destination(u"C")->GetRows().empty());
    // Skipped tables must not hold the progress back from its end.
    EXPECT_EQ(m_host.GetLastPercent(), 100);
}
} // namespace
