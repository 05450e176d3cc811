/*
 * Row copying is run here between in-memory tables, with checks on what reached the destination,
 * how it was grouped into inserts, and what was reported. Each fixture test builds source and
 * target tables with ids counting up from 1, sets bulk mode, filter or refusals on the target, and
 * then calls CopyTableData. Bulk mode must give the same rows as single inserts, so several tests
 * run both or compare the whole contents afterwards. Chunk calls share state in the copier:
 * BeginChunkedTable has to come before them, and their counts are read back from it afterwards.
 */
#include <gtest/gtest.h>

#include "CRowCopyFixture.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "rows/CZxCoreBulkBuffer.h"
#include "CZxDatabaseInfo.h"

namespace
{
class CZxCoreRowCopyTest : public CRowCopyFixture
{
};

// SQL Server accepts at most 2100 parameters per statement, and a batch needs rows times columns
// of them, staying below that number. With 21 columns, 100 rows would need exactly 2100, so 99 is
// expected; with 300 columns, 7 rows would also hit 2100, so 6.
TEST(CZxCoreBulkBufferTest, SqlServerBatchesStayUnderItsParameterLimit)
{
    struct CCase
    {
        DBTypes nKind;
        int nColumns;
        int nRows;
    };
    // The cases also pin both bounds. 20 columns would leave room for 104 rows but the batch is
    // capped at 100, and a row of 2100 or 5000 columns still gives a batch of 1, never 0. DB2 and
    // the SQL Server dump are bound by the cap alone.
    const CCase cases[] = {
        {DB_MSSQL, 21, 99},       {DB_MSSQL, 20, 100},      {DB_MSSQL, 300, 6},   {DB_MSSQL_AZURE, 21, 99},
        {DB_MSSQL, 2100, 1},      {DB_MSSQL, 5000, 1},      {DB_DB2, 300, 100},   {DB_MSSQL_DUMP, 300, 100},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(CZxCoreBulkBuffer::GetBatchSize(c.nKind, c.nColumns), c.nRows) << c.nKind << " " << c.nColumns;
}

TEST_F(CZxCoreRowCopyTest, BulkRowsAreSentAfterEveryFullBatchAndAtTheEnd)
{
    CZxTableInfo& table = MakeTable(250);
    m_host.GetTarget().SetBulkInsert(1);

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    // 250 rows fill two batches of 100; the last 50 never fill one, so they arrive only if the end
    // of the source flushes the buffer.
    EXPECT_EQ(Destination()->GetBulkSizes(), (std::vector<int>{100, 100, 50}));
    ExpectSameRows();
}

// A whole table read as one chunk goes by its recordset's count, which here promises more rows
// than the pages give: an empty page ends the reading all the same.
TEST_F(CZxCoreRowCopyTest, ASourceYieldingFewerRowsThanCountedEndsAndSendsWhatItRead)
{
    CZxTableInfo& table = MakeTable(150);
    // The count now promises 1150 rows while the pages hold 150, so a loop that trusted the count
    // alone would go on asking for rows that never come.
    Source()->SetCountSurplus(1000);
    m_host.GetTarget().SetBulkInsert(1);
    m_copy.BeginChunkedTable(150);

    // The chunk flag is 1 but start and size are 0, which makes the whole table a single chunk on
    // slot 0.
    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 1, 0, 0, CString()), OR_SUCCESS);

    EXPECT_EQ(Destination()->GetBulkSizes(), (std::vector<int>{100, 50}));
    EXPECT_EQ(m_host.GetInserted(), 150);
}

// One bad row must cost only itself, not the 99 good rows that share its batch.
TEST_F(CZxCoreRowCopyTest, ARefusedBatchIsResentRowByRow)
{
    CZxTableInfo& table = MakeTable(250);
    m_host.GetTarget().SetBulkInsert(1);
    Destination()->RefuseValue(0, u"150");

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_FINISHED_WITH_ERRORS);

    // Row 150 lies in the second batch, ids 101 to 200. That batch is refused whole and leaves no
    // entry here, so only the first 100 and the last 50 appear.
    EXPECT_EQ(Destination()->GetBulkSizes(), (std::vector<int>{100, 50}));
    EXPECT_EQ(Destination()->GetSingleInserts(), 99);
    // 100 from the first batch, 99 resent singly and 50 from the last batch make 249.
    EXPECT_EQ(m_host.GetInserted(), 249);
    ASSERT_EQ(m_host.GetErrors().size(), 1u);
    EXPECT_EQ(m_host.GetErrors()[0], CString(u"Row refused: 150 | Source key field with an error - [id = 150]"));
    EXPECT_EQ(FindInsertedLine(), CString(u" Inserted: 249. Updated: 0."));
}

TEST_F(CZxCoreRowCopyTest, ARefusedSingleRowIsReportedWithItsKeyAndTheCopyGoesOn)
{
    CZxTableInfo& table = MakeTable(10);
    // With bulk off there is no batch to fall back from: the refusal of row 4 is reported directly
    // and rows 5 to 10 still follow.
    m_host.GetTarget().SetBulkInsert(0);
    Destination()->RefuseValue(0, u"4");

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_FINISHED_WITH_ERRORS);

    EXPECT_EQ(Destination()->GetRows().size(), 9u);
    EXPECT_EQ(m_host.GetErrors(), (std::vector<CString>{u"Row refused: 4 | Source key field with an error - [id = 4]"}));
}

TEST_F(CZxCoreRowCopyTest, AnEmptySourceWritesNothingButReportsStartAndSummary)
{
    CZxTableInfo& table = MakeTable(0);
    // With updating off the summary line leaves out its "Updated" part, which the refused batch
    // test, where it stays on, does show.
    table.SetSyncUpdate(0);

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    const auto messages = m_host.GetMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], CString(u"Copying data for table 'T'."));
    EXPECT_EQ(messages[1], CString(u"Elapsed 00:00:00. Total source records: 0."));
    EXPECT_EQ(messages[2], CString(u" Inserted: 0."));
}

TEST_F(CZxCoreRowCopyTest, UnmappedDestinationColumnsGetNullInBothModes)
{
    for (int bBulk : {0, 1})
    {
        SCOPED_TRACE(bBulk);
        // Each mode gets a table name of its own, so the second pass does not find the rows of the
        // first.
        const CString strName = bBulk ? u"B" : u"S";
        // More rows than a batch, so that later batches reuse the rows of the first.
        CZxTableInfo& table = MakeTable(250, strName.GetString());
        m_host.GetTarget().SetBulkInsert(bBulk);
        // The destination has a column no field fills; the source has one no column takes.
        auto pDestination = m_host.GetDestinationDatabase().AddTable(strName, {u"id", u"extra", u"name"});
        table.GetFieldInfoByName(u"amount")->SetSelected(0);

        EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

        const auto rows = pDestination->GetRows();
        ASSERT_EQ(rows.size(), 250u);
        // Index 1 is "extra", the column without a source field. It must be null in every row,
        // including those built in reused buffer rows.
        for (const auto& row : rows)
            EXPECT_TRUE(row.values[1].IsNULL());
        EXPECT_EQ(CString(rows[1].values[2].GetWString()), CString(u"name 2 'q' \u00e9\U0001F600"));
        // Index 201 is the second row of the third batch, the same buffer position as index 1 in
        // the first. A value left over from the earlier batch would read "name 2" here.
        EXPECT_EQ(CString(rows[201].values[2].GetWString()), CString(u"name 202 'q' \u00e9\U0001F600"));
    }
}

// A buffered bulk row takes its values from the source row instead of copying them; a source
// column that fills two destination columns must still reach both.
TEST_F(CZxCoreRowCopyTest, ASourceColumnThatFillsTwoColumnsReachesBothInBothModes)
{
    for (int bBulk : {0, 1})
    {
        SCOPED_TRACE(bBulk);
        const CString strName = bBulk ? u"B" : u"S";
        CZxTableInfo& table = MakeTable(250, strName.GetString());
        m_host.GetTarget().SetBulkInsert(bBulk);
        auto pDestination =
            m_host.GetDestinationDatabase().AddTable(strName, {u"id", u"name", u"name_again", u"data", u"data_again"});
        for (const char16_t* pszColumn : {u"name", u"data"})
        {
            const CString strAgain = CString(pszColumn) + u"_again";
            // The added field keeps its own destination name but reads the existing source column,
            // so "name" feeds both "name" and "name_again", and "data" does the same.
            CTestTableBuilder::AddField(table, strAgain.GetString())->SetSrcName(pszColumn);
        }
        table.GetFieldInfoByName(u"amount")->SetSelected(0);
        table.GetFieldInfoByName(u"stamp")->SetSelected(0);

        EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

        const auto source = Source(strName.GetString())->GetRows();
        const auto rows = pDestination->GetRows();
        ASSERT_EQ(rows.size(), source.size());
        for (std::size_t nRow = 0; nRow < rows.size(); ++nRow)
        {
            SCOPED_TRACE(nRow);
            EXPECT_EQ(rows[nRow].values[1], source[nRow].values[1]);
            // This is the second taker of the same source value. If the first had moved it out of
            // the source row, one of the two columns would come out empty.
            EXPECT_EQ(rows[nRow].values[2], source[nRow].values[1]);
            EXPECT_EQ(rows[nRow].values[3], source[nRow].values[4]);
            EXPECT_EQ(rows[nRow].values[4], source[nRow].values[4]);
        }
    }
}

TEST_F(CZxCoreRowCopyTest, AFilteredTableIsCountedAndCopiedWithItsFilter)
{
    CZxTableInfo& table = MakeTable(100);
    CTestFilterInfo filter(DB_DB2);
    // The condition is strictly greater: of ids 1 to 100 it lets 61 to 100 through, which gives
    // the 40 rows expected below.
    filter.GetConditions().AddTail(new CTestFilterItemInfo(u"id", CZxFilterItemInfo::COND_GREATER, CZxVariant(60, DT_NUMBER), 0));
    table.SetFilter(&filter);

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    const auto rows = Destination()->GetRows();
    EXPECT_EQ(rows.size(), 40u);
    for (const auto& row : rows)
        EXPECT_GT(row.values[0].GetLong(), 60);
    // Both counts are reported: 100 is the table without its filter, 40 what the filter leaves.
    EXPECT_EQ(m_host.GetMessages()[1], CString(u"Elapsed 00:00:00. Total source records: 100. Filtered source records: 40."));
}

TEST_F(CZxCoreRowCopyTest, ChunkWorkersAdvanceProgressOncePerPercentOfTheirSlot)
{
    CZxTableInfo& table = MakeTable(300);
    m_copy.BeginChunkedTable(300);

    // The three calls cover rows 0-99, 100-199 and 200-299 without gap or overlap. The key column
    // is passed along because a range of rows means something only in a fixed order.
    for (int nSlot = 0; nSlot < 3; ++nSlot)
        EXPECT_EQ(m_copy.CopyTableData(&table, nSlot, 1, nSlot * 100, 100, u"\"id\""), OR_SUCCESS);

    // Each slot did a third of the rows: 33 whole percents each.
    EXPECT_EQ(m_host.GetProgressSteps(), 99);
    // The inserted counts of the three slots are added up in the copier, 100 each, since no single
    // call knows the total.
    EXPECT_EQ(m_copy.GetChunkedTableCounts().nInserted, 300);
    ExpectSameRows();
    // Chunk calls leave the start and summary lines to the pass.
    EXPECT_TRUE(m_host.GetMessages().empty());
}
} // namespace
