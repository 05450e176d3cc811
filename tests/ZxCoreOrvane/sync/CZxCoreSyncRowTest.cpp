/*
 * Synchronisation of a table that already holds rows is tested here: inserting missing rows,
 * updating differing ones, scripting the inserts, and deleting rows the source lacks.
 * MakeSyncTable sets which of insert and update are allowed, the test then fills the destination,
 * and CopyTableData matches rows by key and writes only what differs. Deleting is a separate step,
 * run through CZxCoreSyncDrop on the same host. The destination must be filled before the run,
 * since every expected count depends on what is there at the start.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "../rows/CRowCopyFixture.h"
#include "CTempFolder.h"
#include "sync/CZxCoreSyncDrop.h"
#include "CZxDatabaseInfo.h"

namespace
{
// A synchronisation run over "T": the source has rows 1..10; the destination starts with the
// rows a test gives it.
class CZxCoreSyncRowTest : public CRowCopyFixture
{
protected:
    // A SQL Server source with a DB2 destination is the pair for which fractions of seconds are
    // ignored in comparing, which the test on fractions relies on.
    CZxCoreSyncRowTest() : CRowCopyFixture(DB_MSSQL, DB_DB2) {}

    CZxTableInfo& MakeSyncTable(int bInsert, int bUpdate)
    {
        CZxTableInfo& table = MakeTable(10);
        table.SetSyncInsert(bInsert);
        table.SetSyncUpdate(bUpdate);
        // Mode 2 makes the copier compare with existing rows; the start message then says
        // "Synchronizing" instead of "Copying".
        m_host.GetTarget().SetOperationMode(2);
        m_host.GetTarget().SetBulkInsert(0);
        return table;
    }

    // The destination's row of that id, or null.
    const CMemoryTable::CRow* FindRow(const std::vector<CMemoryTable::CRow>& rows, long nId)
    {
        // The result points into the vector passed in, so the caller has to keep that vector alive
        // while using it; the tests hold it in a local variable.
        for (const auto& row : rows)
        {
            if (row.values[0].GetLong() == nId)
                return &row;
        }
        return nullptr;
    }

    // Destination rows 1..10 as the source has them, except row 3 (another name) and row 7
    // (missing).
    void FillDestination()
    {
        for (long nId = 1; nId <= 10; ++nId)
        {
            if (nId == 7)
                continue;
            CMemoryTable::CValues values = MakeRow(nId);
            if (nId == 3)
                values[1].SetString(u"changed", DT_TEXT);
            Destination()->AddRow(values);
        }
    }

    static std::string ReadFile(const CString& strPath)
    {
        // Binary mode keeps the carriage returns the scripts are checked for. A file that cannot
        // be opened gives an empty string, so the checks on its text fail.
        std::ifstream file(strPath.ToUtf8(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(CZxCoreSyncRowTest, InsertOnlyAddsTheMissingRowAndLeavesDifferencesAlone)
{
    CZxTableInfo& table = MakeSyncTable(1, 0);
    FillDestination();

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    const auto rows = Destination()->GetRows();
    EXPECT_EQ(rows.size(), 10u);
    ASSERT_NE(FindRow(rows, 7), nullptr);
    // Row 3 differs but updating is off, so the destination's own name stays.
    EXPECT_EQ(CString(FindRow(rows, 3)->values[1].GetWString()), CString(u"changed"));
    EXPECT_EQ(Destination()->GetUpdates(), 0);
    EXPECT_EQ(m_host.GetMessages()[0], CString(u"Synchronizing data in table 'T'."));
    EXPECT_EQ(FindInsertedLine(), CString(u" Inserted: 1."));
}

TEST_F(CZxCoreSyncRowTest, UpdateOnlyRewritesTheDifferingRowOnly)
{
    CZxTableInfo& table = MakeSyncTable(0, 1);
    FillDestination();

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    const auto rows = Destination()->GetRows();
    // The destination starts with 9 rows and keeps 9: row 7 is missing, but inserting is off.
    EXPECT_EQ(rows.size(), 9u);
    EXPECT_EQ(FindRow(rows, 7), nullptr);
    EXPECT_EQ(CString(FindRow(rows, 3)->values[1].GetWString()), CString(u"name 3 'q' \u00e9\U0001F600"));
    // Rows that compare equal are not written at all.
    EXPECT_EQ(Destination()->GetUpdates(), 1);
    EXPECT_EQ(FindInsertedLine(), CString(u" Inserted: 0. Updated: 1."));
    EXPECT_EQ(m_host.GetUpdated(), 1);
}

TEST_F(CZxCoreSyncRowTest, ARowDeletedOnTheDestinationAloneComesBack)
{
    CZxTableInfo& table = MakeSyncTable(1, 1);
    FillDestination();

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    ExpectSameRows();
    EXPECT_EQ(FindInsertedLine(), CString(u" Inserted: 1. Updated: 1."));
}

TEST_F(CZxCoreSyncRowTest, KeyColumnsAreNeverRewritten)
{
    CZxTableInfo& table = MakeSyncTable(1, 1);
    // The destination spells the key otherwise but means the same number.
    CMemoryTable::CValues values = MakeRow(5);
    // Matched as text, "5.0" would not be found for the source's 5, and a second row for that key
    // would be inserted.
    values[0].SetString(u"5.0", DT_NUMBER);
    values[1].SetString(u"old", DT_TEXT);
    Destination()->AddRow(values);
    m_host.GetTarget().SetCleanHistoryAfterUse(1);

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    const auto rows = Destination()->GetRows();
    // Nine rows are inserted, and number 5 is matched to the existing row, which makes ten and not
    // eleven.
    EXPECT_EQ(rows.size(), 10u);
    // This row was added first, so it is at index 0. Its name is rewritten, but the key keeps the
    // destination's spelling.
    EXPECT_EQ(CString(rows[0].values[0].GetWString()), CString(u"5.0"));
    EXPECT_EQ(CString(rows[0].values[1].GetWString()), CString(u"name 5 'q' \u00e9\U0001F600"));
}

TEST_F(CZxCoreSyncRowTest, AFractionCutForComparingIsNotCutFromTheValueWritten)
{
    CZxTableInfo& table = MakeSyncTable(1, 1);
    for (long nId = 1; nId <= 10; ++nId)
    {
        CMemoryTable::CValues values = MakeRow(nId);
        // DB2 kept the stamp as text without its fraction.
        values[3].SetString(u"2024-01-02 10:11:12", DT_TEXT);
        // Only row 4 gets a real difference, in its amount. The other nine differ just by the
        // missing fraction, which must count as equal.
        if (nId == 4)
            values[2].SetString(u"-1", DT_NUMBER);
        Destination()->AddRow(values);
    }

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    EXPECT_EQ(Destination()->GetUpdates(), 1);
    const auto rows = Destination()->GetRows();
    // Once row 4 is rewritten, it receives the full source stamp with .123, while row 5 was never
    // written and keeps the short one.
    EXPECT_EQ(CString(FindRow(rows, 4)->values[3].GetWString()), CString(u"2024-01-02 10:11:12.123"));
    EXPECT_EQ(CString(FindRow(rows, 5)->values[3].GetWString()), CString(u"2024-01-02 10:11:12"));
}

TEST_F(CZxCoreSyncRowTest, InsertedRowsGoToTheDifferenceAndUndoScripts)
{
    CTempFolder folder;
    CZxTableInfo& table = MakeSyncTable(1, 1);
    // Ids 3, 7 and 10 are left out and will be inserted, while row 2 gets another name and will be
    // updated.
    for (long nId : {1, 2, 4, 5, 6, 8, 9})
    {
        CMemoryTable::CValues values = MakeRow(nId);
        if (nId == 2)
            values[1].SetString(u"changed", DT_TEXT);
        Destination()->AddRow(values);
    }
    m_host.GetTarget().SetCreateDiff(1);
    m_host.GetTarget().SetCreateUndiff(1);
    m_host.GetTarget().SetLogsFolder(CString::FromUtf8(folder.GetPath().string()));

    EXPECT_EQ(m_copy.CopyTableData(&table, 0, 0, 0, 0, CString()), OR_SUCCESS);

    const CString strFolder = CString::FromUtf8(folder.GetPath().string()) + u"/";
    // The names contain a literal time, so the test depends on the fixture giving the run a fixed
    // clock.
    const std::string strDiff = ReadFile(strFolder + u"diff[Sat Dec 12 20.17.33 2026].sql");
    const std::string strUndiff = ReadFile(strFolder + u"undiff[Sat Dec 12 20.17.33 2026].sql");
    // Three inserted rows (3, 7, 10): an empty line and a statement each; the update adds nothing.
    EXPECT_EQ(strDiff.substr(0, 2), "\r\n");
    EXPECT_EQ(std::count(strDiff.begin(), strDiff.end(), '\n'), 6);
    EXPECT_EQ(std::count(strUndiff.begin(), strUndiff.end(), '\n'), 6);
    // The quotes around q are doubled, as SQL requires inside a quoted literal.
    EXPECT_NE(strDiff.find("INSERT INTO T (id, name, amount, stamp, data) VALUES ('3', 'name 3 ''q'' "), std::string::npos);
    // The undo script reverses an insert by deleting the row through its key.
    EXPECT_NE(strUndiff.find("\r\nDELETE FROM T WHERE id = '10';\r\n"), std::string::npos);
    struct stat info{};
    ASSERT_EQ(::stat((strFolder + u"diff[Sat Dec 12 20.17.33 2026].sql").ToUtf8().c_str(), &info), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner alone,
    // since the script contains table data.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CZxCoreSyncRowTest, RowsTheSourceNoLongerHasAreDeletedByKey)
{
    CZxTableInfo& table = MakeSyncTable(1, 1);
    // 13 rows result: 1 to 14 without 2. Rows 11 to 14 are unknown to the source, and row 2 is
    // missing on the destination.
    for (long nId = 1; nId <= 14; ++nId)
    {
        if (nId != 2)
            Destination()->AddRow(MakeRow(nId));
    }
    CZxCoreSyncDrop drop(m_host);

    // With the drop option off the same call succeeds and deletes nothing.
    table.SetSyncDrop(0);
    EXPECT_EQ(drop.CopyTableDataDrop(&table, 0), OR_SUCCESS);
    EXPECT_EQ(Destination()->GetRows().size(), 13u);

    table.SetSyncDrop(1);
    EXPECT_EQ(drop.CopyTableDataDrop(&table, 0), OR_SUCCESS);

    const auto rows = Destination()->GetRows();
    // Four of the 13 rows go, leaving 9. Row 2 is not brought back, because this step only
    // deletes.
    EXPECT_EQ(rows.size(), 9u);
    EXPECT_EQ(FindRow(rows, 11), nullptr);
    EXPECT_EQ(FindRow(rows, 14), nullptr);
    EXPECT_NE(FindRow(rows, 10), nullptr);
    EXPECT_EQ(m_host.GetDeleted(), 4);
    const auto messages = m_host.GetMessages();
    ASSERT_GE(messages.size(), 2u);
    // The total was counted before deleting, hence 13 and not 9. Counting from the end of the list
    // leaves aside any messages of the first call.
    EXPECT_EQ(messages[messages.size() - 2], CString(u"Elapsed 00:00:00. Total destination records: 13."));
    EXPECT_EQ(messages.back(), CString(u" Deleted: 4."));
}
} // namespace
