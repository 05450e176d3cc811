#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CMemoryTableObject.h"
#include "CRowCopyFixture.h"
#include "CTestDriverException.h"
#include "CTestRecordset.h"
#include "CZxDatabaseInfo.h"

namespace
{
// A destination that keeps rows back as a script does: the rows Update takes are gathered and
// go out together once FLUSH_ROWS are gathered, and when the table's rows end. The write of
// number nFailingWrite meets a full disk: its rows are lost, and every later write fails too.
class CGatheringRecordset : public CTestRecordset
{
public:
    static constexpr std::size_t FLUSH_ROWS = 64;

    CGatheringRecordset(CMemoryTableObject& table, int nFailingWrite) : m_table(table), m_nFailingWrite(nFailingWrite) {}

    int GetFieldCount() override { return m_table.GetFieldCount(); }
    CZxTable* GetTable() override { return &m_table; }
    int AddNew() override
    {
        m_row.assign(static_cast<std::size_t>(GetFieldCount()), CZxVariant());
        m_bBulk = false;
        return 1;
    }
    int AddBulk(CZxVariant*) override
    {
        m_bBulk = true;
        return 1;
    }
    // A bulk row's values stand in the caller's row, which the bulk names.
    int SetFieldValue(int nIndex, CZxVariant* pValue) override
    {
        if (!m_bBulk)
            m_row[static_cast<std::size_t>(nIndex)] = *pValue;
        return 1;
    }
    int Update(int) override
    {
        if (m_bFailed)
            throw DiskFull();
        if (m_bBulk)
        {
            for (CZxVariant* pRow : GetBulkRows())
                m_gathered.emplace_back(pRow, pRow + GetFieldCount());
        }
        else
            m_gathered.push_back(m_row);
        if (m_gathered.size() >= FLUSH_ROWS)
            Write();
        return 1;
    }
    void EndRows() override { Write(); }
    long GetRowsKeptBack() override { return static_cast<long>(m_gathered.size()); }

private:
    static CTestDriverException DiskFull() { return CTestDriverException(u"The disk is full", CString(), true); }
    void Write()
    {
        if (m_bFailed)
            throw DiskFull();
        if (m_gathered.empty())
            return;
        if (++m_nWrites == m_nFailingWrite)
        {
            m_gathered.clear();
            m_bFailed = true;
            throw DiskFull();
        }
        for (const CMemoryTable::CValues& values : m_gathered)
            m_table.GetMemoryTable().Insert(values);
        m_gathered.clear();
    }

    CMemoryTableObject& m_table;
    int m_nFailingWrite;
    int m_nWrites = 0;
    bool m_bFailed = false;
    bool m_bBulk = false;
    CMemoryTable::CValues m_row;
    std::vector<CMemoryTable::CValues> m_gathered;
};

// Each case makes its own host and table; the fixture gives the rows.
class CZxCoreRowCopyKeptBackTest : public CRowCopyFixture
{
};

// The rows counted are the rows that reached the destination: those a failed write lost never
// count, though the destination took them, in the table's summary and in the run's count alike.
TEST_F(CZxCoreRowCopyKeptBackTest, RowsCountOnlyOnceTheDestinationWroteThem)
{
    struct CCase
    {
        const char* pszName;
        int bBulk;
        long nRows;
        int nFailingWrite;   // 0: none fails
        long nWritten;
    };
    const CCase cases[] = {
        // Single rows go out 64 at a time: the third write fails with rows 129 to 192.
        {"single rows, a write in the middle fails", 0, 300, 3, 128},
        // Each bulk of 100 goes out at once: the third fails.
        {"bulk rows, a write in the middle fails", 1, 300, 3, 200},
        // Fewer rows than one write: only the end of the rows writes, and fails.
        {"single rows, the write at the end fails", 0, 50, 1, 0},
        {"bulk rows, the write at the end fails", 1, 250, 3, 200},
        {"every write succeeds", 0, 300, 0, 300},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRowCopyTestHost host;
        CZxCoreRowCopy copy(host);
        const auto pSource = host.GetSourceDatabase().AddTable(u"T", Columns());
        for (long nId = 1; nId <= c.nRows; ++nId)
            pSource->AddRow(MakeRow(nId));
        const auto pDestination = host.GetDestinationDatabase().AddTable(u"T", Columns());
        auto* pTable = new CTestTableInfo();
        pTable->SetName(u"T");
        pTable->SetSrcName(u"T");
        pTable->SetSyncUpdate(0);
        host.GetTarget().AddTable(pTable);
        for (const CString& strColumn : Columns())
            CTestTableBuilder::AddField(*pTable, strColumn.GetString());
        host.GetTarget().SetBulkInsert(c.bBulk);
        host.SetDestinationMaker([&c](CMemoryTableObject& table) {
            return std::make_unique<CGatheringRecordset>(table, c.nFailingWrite);
        });

        const OperationResult nResult = copy.CopyTableData(pTable, 0, 0, 0, 0, CString());

        EXPECT_EQ(nResult, c.nFailingWrite == 0 ? OR_SUCCESS : OR_FAILURE);
        const auto landed = pDestination->GetRows();
        ASSERT_EQ(static_cast<long>(landed.size()), c.nWritten);
        auto first = pSource->GetRows();
        first.resize(static_cast<std::size_t>(c.nWritten));
        EXPECT_EQ(CMemoryTable::Checksum(landed), CMemoryTable::Checksum(first));
        EXPECT_EQ(host.GetInserted(), c.nWritten);
        CString strInserted;
        strInserted.Format(u" Inserted: %ld.", c.nWritten);
        EXPECT_EQ(host.GetMessages().back(), strInserted);
        const std::vector<CString> errors = host.GetErrors();
        EXPECT_EQ(errors, c.nFailingWrite == 0 ? std::vector<CString>{} : std::vector<CString>{u"The disk is full"});
    }
}
} // namespace
