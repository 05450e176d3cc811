/*
 * Checks the INSERT, UPDATE and DELETE statements that a recordset sends for edited and bulk rows,
 * down to when each is prepared, reused or wrapped in a transaction. Open scripts the catalog and
 * two existing rows and must run before rows are written; each test then queues its expected
 * commands ahead of the call that sends them. Single rows go through AddNew or Edit, SetFieldValue
 * and Update, bulk rows through AddBulk, SetBulkRows and Update. A second thread through the tests
 * is the identity column: once a row has been written with its own ID, DB2's numbering must be
 * moved past it before DB2 numbers a row itself or the recordset is refreshed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CZxDB2Recordset.h"
#include "CZxDB2Table.h"
#include "CZxDB2TableSet.h"
#include "db2pg/CDB2TestConnection.h"

namespace
{
const char16_t* const kTable = u"\"APP\".\"ITEMS\"";

// APP.ITEMS: ID INTEGER identity (the primary key, unless the test drops it), NAME VARCHAR(40),
// PRICE DECIMAL(10,2) NOT NULL, AT TIME; two rows stand in it. Rows are written through the
// recordset statement by statement.
class CZxDB2RowWriterTest : public CDB2TestConnection
{
protected:
    // bKeyed decides whether ID is reported as primary key, without which updates and deletes are
    // refused. pszIncrement is the identity's step; a negative one makes it count down. Afterwards
    // the recordset stands on the row with ID 5, followed by the one with ID 6.
    void Open(bool bKeyed = true, const char16_t* pszIncrement = u"1")
    {
        Connect();
        Script().ExpectTables(u"APP", {u"ITEMS"});
        m_set.Create(m_connection);
        CAdoRows columns = ColumnRows()
                               .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"Y", 0})
                               .Row({u"NAME", u"VARCHAR", 40, 0, nullptr, u"Y", u"N", 1208})
                               .Row({u"PRICE", u"DECIMAL", 10, 2, nullptr, u"N", u"N", 0})
                               .Row({u"AT", u"TIME", 3, 0, nullptr, u"Y", u"N", 0});
        const CColumnsAnswer answer(columns, IdentityRows(u"ID", u"1", pszIncrement));
        if (bKeyed)
            ExpectTableRead(u"ITEMS", answer, IndexRows().Row({u"SQL1", u"+ID", 1, u"REG", u"P", 1}), ForeignKeyRows(),
                            ConstraintRows().Row({u"PK_ITEMS", u"SQL1", u"P"}));
        else
            ExpectTableRead(u"ITEMS", answer);
        m_table.Create(m_set, u"ITEMS");
        Script().ExpectStatement(u"SELECT count(*) AS ROW_COUNT FROM \"APP\".\"ITEMS\"",
                                 CAdoRows({u"ROW_COUNT"}).Row({2}));
        // AT is read as text in the dotted form 10.20.30. The update test expects the same value
        // to go back as a time with colons, so the conversion is covered in both directions.
        Script().ExpectStatement(u"SELECT \"ID\",\"NAME\",\"PRICE\",CAST(\"AT\" AS VARCHAR(20)) FROM \"APP\".\"ITEMS\"",
                                 CAdoRows({u"ID", u"NAME", u"PRICE", u"AT"})
                                     .Row({5, u"A", CAdoValue::FromDecimal(u"1.50"), u"10.20.30"})
                                     .Row({6, nullptr, CAdoValue::FromDecimal(u"2.00"), nullptr}));
        m_recordset.Create(m_table, nullptr, 1);
    }

    // Builds the expected statement text with one mark per column, found by counting commas: two
    // columns and two rows give "(?,?), (?,?)". A column name that itself contained a comma would
    // yield too many marks.
    static CString Insert(const char16_t* pszColumns, int nRows)
    {
        CString strMarks = u"(?";
        for (const char16_t* p = pszColumns; *p != 0; ++p)
            strMarks += *p == u',' ? u",?" : u"";
        strMarks += u")";
        CString strRows;
        for (int i = 0; i < nRows; ++i)
            strRows += (i == 0 ? u"" : u", ") + strMarks;
        return u"INSERT INTO " + CString(kTable) + u" (" + pszColumns + u") VALUES " + strRows;
    }

    // Scripts the two statements that move an upward-counting identity past the highest key: for
    // nMax 7 the restart is at 8. The maximum is queried from the table, so rows that were there
    // before count as well.
    void ExpectRestart(int nMax)
    {
        Script().ExpectStatement(u"SELECT MAX(\"ID\") AS MAX_VALUE FROM " + CString(kTable),
                                 CAdoRows({u"MAX_VALUE"}).Row({nMax}));
        Script().ExpectStatement(u"ALTER TABLE " + CString(kTable) + u" ALTER COLUMN \"ID\" RESTART WITH " +
                                 CString(std::to_string(nMax + 1)));
    }

    // A row with its own identity value at the end of the range the identity runs to, then the
    // refresh that would restart the identity after it.
    void ExpectNoRestartAt(const char16_t* pszIncrement, const char16_t* pszKey, const char16_t* pszEndQuery)
    {
        Open(true, pszIncrement);
        const CString strOwnKey = Insert(u"\"ID\",\"PRICE\"", 1);
        Script().ExpectPrepare(strOwnKey).ExpectCommand(strOwnKey, u"(" + CString(pszKey) + u", 1)");
        AddRow({{0, pszKey}, {2, u"1"}});
        // The query for the end value is still expected, but no ALTER TABLE follows it: the value
        // found is already the last one of the range.
        Script().ExpectStatement(pszEndQuery + CString(kTable), CAdoRows({u"END_VALUE"}).Row({CAdoValue::FromText(pszKey)}));
        m_recordset.RefreshRecordset();
    }

    // A new row with these columns set (by position; null: NULL).
    int AddRow(std::initializer_list<std::pair<int, const char16_t*>> values)
    {
        m_recordset.AddNew();
        for (const auto& [nField, pszValue] : values)
        {
            // Values are passed as text whatever the column's type. The expected commands show
            // numbers without quotes, so the writer converts them by column. A null pointer
            // becomes a NULL variant, which counts as a value that was set.
            CZxVariant value = pszValue != nullptr ? CZxVariant(pszValue, DT_TEXT) : CZxVariant(DT_TEXT);
            m_recordset.SetFieldValue(nField, &value);
        }
        return m_recordset.Update(1);
    }

    CZxDB2TableSet m_set;
    CZxDB2Table m_table;
    CZxDB2Recordset m_recordset;
};

TEST_F(CZxDB2RowWriterTest, EachRowNamesTheColumnsItSetsAndKeepsItsOwnIdentity)
{
    Open();
    const CString strGenerated = Insert(u"\"NAME\",\"PRICE\",\"AT\"", 1);
    // ID was not set and is therefore missing from the column list, which leaves its value to DB2.
    // The half second of 10:20:30.5 is dropped, as the TIME column holds whole seconds.
    Script().ExpectPrepare(strGenerated).ExpectCommand(strGenerated, u"('O''Brien', 12.50, {ts '10:20:30'})");
    EXPECT_EQ(AddRow({{1, u"O'Brien"}, {2, u"12.50"}, {3, u"10:20:30.5"}}), 1);

    const CString strOwnKey = Insert(u"\"ID\",\"NAME\",\"PRICE\"", 1);
    Script().ExpectPrepare(strOwnKey).ExpectCommand(strOwnKey, u"(7, 'B', 1)");
    EXPECT_EQ(AddRow({{0, u"7"}, {1, u"B"}, {2, u"1"}}), 1);

    // DB2 numbers the next row itself: first past the key written.
    ExpectRestart(7);
    // No prepare is scripted: the statement from the first row is reused although another one ran
    // in between. The empty name stays an empty string, while the null time becomes NULL.
    Script().ExpectCommand(strGenerated, u"('', 2, NULL)");
    AddRow({{1, u""}, {2, u"2"}, {3, nullptr}});

    // NULL stays NULL in a NOT NULL column: the row's error is DB2's, and the statement is
    // prepared anew for the next row.
    const CString strNoTime = Insert(u"\"NAME\",\"PRICE\"", 1);
    // Setting only NAME and PRICE gives a new column list and so a new prepare. No restart
    // precedes it, because no row has brought its own ID since the last one.
    Script().ExpectPrepare(strNoTime).ExpectCommand(strNoTime, u"('D', NULL)").Fails(u"SQL0407N  Assignment of a NULL value to a NOT NULL column is not allowed.", u"23502");
    try
    {
        AddRow({{1, u"D"}, {2, nullptr}});
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxDB2Exception& e)
    {
        EXPECT_EQ(e.GetErrMessage(), u"SQL0407N  Assignment of a NULL value to a NOT NULL column is not allowed.");
        // A bad row, not a lost connection: the engine tells them apart by the SQLSTATE.
        EXPECT_EQ(e.GetSqlState(), u"23502");
    }
    Script().ExpectPrepare(strNoTime).ExpectCommand(strNoTime, u"('D', 3)");
    AddRow({{1, u"D"}, {2, u"3"}});
}

TEST_F(CZxDB2RowWriterTest, BulkRowsGoInRunsOfOneColumnListUpToAHundredRows)
{
    Open();
    // The batches hold raw pointers into these rows, so the outer vector gets its full size up
    // front; growing it later could move the rows and leave the pointers dangling.
    std::vector<std::vector<CZxVariant>> rows(237, std::vector<CZxVariant>(4));
    auto fill = [&](std::size_t nFirst, std::size_t nEnd) {
        CZxBulkRows batch;
        for (std::size_t r = nFirst; r < nEnd; ++r)
        {
            // Each row is given its storage before its fields are set. The batch is handed over
            // only after the loop, and one Update then writes all of it.
            m_recordset.AddBulk(rows[r].data());
            CZxVariant id(CString(std::to_string(r + 1)).GetString(), DT_NUMBER);
            CZxVariant price(u"1", DT_NUMBER);
            m_recordset.SetFieldValue(0, &id);
            m_recordset.SetFieldValue(2, &price);
            rows[r][0] = id;
            rows[r][2] = price;
            batch.push_back(rows[r].data());
        }
        m_recordset.SetBulkRows(batch);
        return m_recordset.Update(1);
    };
    // Renders the parameters in the order in which they are bound, row by row with ID before
    // PRICE. IDs start at 1, so values(200, 237) covers the IDs 201 to 237.
    auto values = [](std::size_t nFirst, std::size_t nEnd) {
        std::vector<CAdoValue> list;
        for (std::size_t r = nFirst; r < nEnd; ++r)
        {
            list.push_back(CAdoValue::FromInteger(static_cast<LONGLONG>(r + 1)));
            list.push_back(CAdoValue::FromDecimal(u"1"));
        }
        return CAdoScript::RenderValues(list);
    };
    // Two prepares, three executions.
    const CString strHundred = Insert(u"\"ID\",\"PRICE\"", 100);
    const CString strRest = Insert(u"\"ID\",\"PRICE\"", 37);
    // The number of rows is part of the statement text. The second hundred can therefore reuse the
    // first prepare, while the last 37 rows need a statement of their own. No transaction is
    // scripted, as each batch fits in one statement.
    Script().ExpectPrepare(strHundred).ExpectCommand(strHundred, values(0, 100), 100);
    Script().ExpectCommand(strHundred, values(100, 200), 100);
    Script().ExpectPrepare(strRest).ExpectCommand(strRest, values(200, 237), 37);
    EXPECT_EQ(fill(0, 100), 1);
    EXPECT_EQ(fill(100, 200), 1);
    EXPECT_EQ(fill(200, 237), 1);

    // Kept for reuse: the numbering goes on past the keys written, the statements go.
    ExpectRestart(237);
    m_recordset.RefreshRecordset();

    // One batch of two column lists: each run its own statement, DB2's numbering caught up
    // before it numbers rows itself.
    std::vector<std::vector<CZxVariant>> mixed(4, std::vector<CZxVariant>(4));
    CZxBulkRows batch;
    // The row order is kept, so these IDs split into three runs: 300 alone, the two rows without
    // an ID, then 301 alone. Merging the first and last run would change the order of writing.
    const char16_t* ids[] = {u"300", nullptr, nullptr, u"301"};
    for (int r = 0; r < 4; ++r)
    {
        m_recordset.AddBulk(mixed[r].data());
        // A NULL set on the identity column leaves that column out of the statement, unlike a NULL
        // in AT or PRICE, which is sent as a value.
        CZxVariant id = ids[r] != nullptr ? CZxVariant(ids[r], DT_NUMBER) : CZxVariant(DT_NUMBER);
        CZxVariant price(u"2.5", DT_NUMBER);
        m_recordset.SetFieldValue(0, &id);
        m_recordset.SetFieldValue(2, &price);
        mixed[r][0] = id;
        mixed[r][2] = price;
        batch.push_back(mixed[r].data());
    }
    m_recordset.SetBulkRows(batch);
    const CString strOne = Insert(u"\"ID\",\"PRICE\"", 1);
    const CString strTwoGenerated = Insert(u"\"PRICE\"", 2);
    // Several statements now make up one batch, so a transaction opens before the first and
    // commits after the last.
    Script().ExpectTransaction(CAdoScript::TRANSACTION_BEGIN);
    Script().ExpectPrepare(strOne).ExpectCommand(strOne, u"(300, 2.5)");
    // The restart falls between the runs, inside the transaction: ID 300 has just been written,
    // and DB2 numbers the next two rows itself, from 301 on.
    ExpectRestart(300);
    Script().ExpectPrepare(strTwoGenerated).ExpectCommand(strTwoGenerated, u"(2.5, 2.5)", 2);
    // The statement for one row with an ID was prepared for the first run and is still usable
    // here, so only its execution is expected.
    Script().ExpectCommand(strOne, u"(301, 2.5)");
    Script().ExpectTransaction(CAdoScript::TRANSACTION_COMMIT);
    m_recordset.Update(1);
    // ID 301 was written after the last restart, so the refresh has to ask for another one, now at
    // 302.
    ExpectRestart(301);
    m_recordset.RefreshRecordset();
}

// A batch of several statements lands whole or not at all: when its second statement fails, the
// first one's rows are rolled back with it, so that sending the batch again writes each row once;
// the identity values of the rolled-back rows ask for no restart.
TEST_F(CZxDB2RowWriterTest, ABatchOfSeveralStatementsIsRolledBackWhenOneFails)
{
    Open();
    std::vector<std::vector<CZxVariant>> rows(3, std::vector<CZxVariant>(4));
    CZxBulkRows batch;
    // One row with its own ID and two without make two runs, the least that needs a transaction.
    const char16_t* ids[] = {u"8", nullptr, nullptr};
    for (int r = 0; r < 3; ++r)
    {
        m_recordset.AddBulk(rows[r].data());
        CZxVariant id = ids[r] != nullptr ? CZxVariant(ids[r], DT_NUMBER) : CZxVariant(DT_NUMBER);
        CZxVariant price(u"1", DT_NUMBER);
        m_recordset.SetFieldValue(0, &id);
        m_recordset.SetFieldValue(2, &price);
        rows[r][0] = id;
        rows[r][2] = price;
        batch.push_back(rows[r].data());
    }
    m_recordset.SetBulkRows(batch);
    const CString strOne = Insert(u"\"ID\",\"PRICE\"", 1);
    const CString strTwoGenerated = Insert(u"\"PRICE\"", 2);
    Script().ExpectTransaction(CAdoScript::TRANSACTION_BEGIN);
    Script().ExpectPrepare(strOne).ExpectCommand(strOne, u"(8, 1)");
    ExpectRestart(8);
    // The failure comes after the first run has been written and the identity restarted, so there
    // is work to undo.
    Script()
        .ExpectPrepare(strTwoGenerated)
        .ExpectCommand(strTwoGenerated, u"(1, 1)", 2)
        .Fails(u"SQL0803N  One or more values in the INSERT statement are not valid.", u"23505");
    // The rollback comes before the exception reaches the caller, who still sees the SQLSTATE of
    // the failed insert.
    Script().ExpectTransaction(CAdoScript::TRANSACTION_ROLLBACK);
    try
    {
        m_recordset.Update(1);
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxDB2Exception& e)
    {
        EXPECT_EQ(e.GetSqlState(), u"23505");
    }
    // Nothing is scripted for this refresh: ID 8 went with the rollback, so the note that a
    // restart is due must be gone too.
    m_recordset.RefreshRecordset();
}

TEST_F(CZxDB2RowWriterTest, AnIdentityThatCountsDownGoesOnBelowTheLowestKey)
{
    // With a step of -1 the next free value lies below the lowest key, so the writer asks for MIN
    // instead of MAX and restarts at -5 - 1 = -6.
    Open(true, u"-1");
    const CString strOwnKey = Insert(u"\"ID\",\"PRICE\"", 1);
    Script().ExpectPrepare(strOwnKey).ExpectCommand(strOwnKey, u"(-5, 1)");
    AddRow({{0, u"-5"}, {2, u"1"}});
    Script().ExpectStatement(u"SELECT MIN(\"ID\") AS MIN_VALUE FROM " + CString(kTable),
                             CAdoRows({u"MIN_VALUE"}).Row({-5}));
    Script().ExpectStatement(u"ALTER TABLE " + CString(kTable) + u" ALTER COLUMN \"ID\" RESTART WITH -6");
    const CString strGenerated = Insert(u"\"PRICE\"", 1);
    Script().ExpectPrepare(strGenerated).ExpectCommand(strGenerated, u"(2)");
    AddRow({{2, u"2"}});
}

// At either end of the INTEGER identity's range there is no next value: no restart is asked for,
// rather than one the server refuses or one that wraps round to the other end.
TEST_F(CZxDB2RowWriterTest, NoIdentityRestartPastTheLastValueOfTheColumnsRange)
{
    // 2147483647 is the largest value of a 32-bit INTEGER, and adding the step of 1 would leave
    // the range.
    ExpectNoRestartAt(u"1", u"2147483647", u"SELECT MAX(\"ID\") AS MAX_VALUE FROM ");
}

TEST_F(CZxDB2RowWriterTest, NoIdentityRestartPastTheFirstValueOfTheColumnsRange)
{
    // The mirror case: -2147483648 is the smallest INTEGER, and a step of -1 would go below it.
    ExpectNoRestartAt(u"-1", u"-2147483648", u"SELECT MIN(\"ID\") AS MIN_VALUE FROM ");
}

TEST_F(CZxDB2RowWriterTest, UpdateAndDeleteFindTheRowByItsKey)
{
    Open();
    EXPECT_EQ(m_recordset.Edit(), 1);
    EXPECT_TRUE(m_recordset.IsEditMode());
    CZxVariant name(u"Z", DT_TEXT);
    CZxVariant id(u"50", DT_NUMBER);
    m_recordset.SetFieldValue(u"name", &name);
    m_recordset.SetFieldValue(0, &id);
    // All four columns are set, including the ones not edited, and the key is bound once more at
    // the end for the WHERE clause.
    const CString strUpdate = u"UPDATE " + CString(kTable) +
                              u" SET \"ID\" = ?, \"NAME\" = ?, \"PRICE\" = ?, \"AT\" = ? WHERE \"ID\" = ?";
    // The row is looked up by the key it was read with, 5, and not by the new ID 50. Using the new
    // value would find no row whenever the key itself is changed.
    Script().ExpectPrepare(strUpdate).ExpectCommand(strUpdate, u"(50, 'Z', 1.50, {ts '10:20:30'}, 5)");
    EXPECT_EQ(m_recordset.Update(1), 1);
    EXPECT_FALSE(m_recordset.IsEditMode());

    m_recordset.MoveNext();
    const CString strDelete = u"DELETE FROM " + CString(kTable) + u" WHERE \"ID\" = ?";
    Script().ExpectPrepare(strDelete).ExpectCommand(strDelete, u"(6)", 1);
    EXPECT_EQ(m_recordset.DeleteRecord(), 1);
    // The statement is already prepared, so only its execution is expected. A count of 0 means
    // that the row is no longer there, which is raised as an error instead of passing as a
    // successful delete.
    Script().ExpectCommand(strDelete, u"(6)", 0);
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.DeleteRecord(); }), u"No row of table ITEMS has the key \"ID\" = 6.");

    m_recordset.MoveFirst();
    m_recordset.Edit();
    // The parameters are again 5 and 'A', not the 50 and 'Z' sent earlier: the recordset keeps the
    // rows as they were read until it is loaded anew.
    Script().ExpectCommand(strUpdate, u"(5, 'A', 1.50, {ts '10:20:30'}, 5)", 0);
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.Update(1); }), u"No row of table ITEMS has the key \"ID\" = 5.");
}

TEST_F(CZxDB2RowWriterTest, RowsOfATableWithoutKeyAreNeitherUpdatedNorDeleted)
{
    Open(false);
    m_recordset.Edit();
    // Entering edit mode is allowed without a key; the refusal comes with Update, before any
    // statement is sent, as nothing could single out the row in a WHERE clause.
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.Update(1); }),
              u"Table ITEMS has neither a primary key nor a unique index: its rows cannot be updated or deleted.");
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.DeleteRecord(); }),
              u"Table ITEMS has neither a primary key nor a unique index: its rows cannot be updated or deleted.");
}

TEST_F(CZxDB2RowWriterTest, ModesAndValuesOutsideTheRowAreRefused)
{
    CZxDB2Recordset unopened;
    EXPECT_EQ(unopened.DeleteRecord(), 0) << "no table";
    CZxVariant value(u"1", DT_NUMBER);
    EXPECT_EQ(unopened.SetFieldValue(0, &value), 0) << "no row";

    Open();
    // After Open the recordset is in neither add nor edit mode, and Update needs AddNew, Edit or a
    // bulk row first.
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.Update(1); }), u"Can`t update recordset. Unknown current recordset mode.");
    m_recordset.AddNew();
    // The four columns have positions 0 to 3, so 4 and -1 lie just outside. A null pointer is
    // refused as well: NULL is set by passing a variant that is NULL.
    EXPECT_EQ(m_recordset.SetFieldValue(4, &value), 0);
    EXPECT_EQ(m_recordset.SetFieldValue(-1, &value), 0);
    EXPECT_EQ(m_recordset.SetFieldValue(0, nullptr), 0);
    EXPECT_EQ(m_recordset.SetFieldValue(u"missing", &value), 0);
}
} // namespace
