/*
 * Runs the record set against a real PostgreSQL server, while the table's description comes from
 * prepared catalog rows with DB2's type names. A test creates its table with Run, describes the
 * same columns with ColumnRows, opens it with OpenTable and then works through CZxDB2Recordset.
 * Both descriptions must agree in names and order, as values are often addressed by index. For
 * reading, Create gives the row count, GetNextRecordset fetches a page and MoveNext walks it until
 * GetEOF. Writing goes from AddNew, Edit or AddBulk through SetFieldValue to Update, with
 * SetBulkRows before Update for a batch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDB2ValueRow.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxDB2Recordset.h"
#include "db2pg/CDB2PostgresTest.h"

namespace
{
// Every kind of value, NULL in each, in DB2's types (the catalog) and PostgreSQL's (the table).
class CZxDB2RecordsetPostgresTest : public CDB2PostgresTest
{
protected:
    // PostgreSQL's driver knows no parameter of DB2's own BLOB code: a test that writes the large
    // object declares it VARBINARY, which travels the same binary way.
    static CColumnsAnswer ValueColumns(const char16_t* pszLobType = u"BLOB")
    {
        // The order must match CreateValueTable, because the tests use the positions: 0 is ID, 1
        // TXT, 4 LOB and 5 AMOUNT.
        CAdoRows rows = ColumnRows();
        rows.Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
            .Row({u"TXT", u"VARCHAR", 200, 0, nullptr, u"Y", u"N", 1208})
            .Row({u"DOC", u"CLOB", 1048576, 0, nullptr, u"Y", u"N", 1208})
            .Row({u"BITS", u"VARCHAR", 20, 0, nullptr, u"Y", u"N", 0})
            .Row({u"LOB", pszLobType, 20971520, 0, nullptr, u"Y", u"N", 0})
            .Row({u"AMOUNT", u"DECIMAL", 31, 10, nullptr, u"Y", u"N", 0})
            .Row({u"STAMP", u"TIMESTAMP", 10, 6, nullptr, u"Y", u"N", 0})
            .Row({u"DAY", u"DATE", 4, 0, nullptr, u"Y", u"N", 0})
            .Row({u"AT", u"TIME", 3, 0, nullptr, u"Y", u"N", 0})
            .Row({u"RATIO", u"DOUBLE", 8, 0, nullptr, u"Y", u"N", 0})
            .Row({u"BIG", u"BIGINT", 8, 0, nullptr, u"Y", u"N", 0})
            .Row({u"SMALL", u"SMALLINT", 2, 0, nullptr, u"Y", u"N", 0})
            .Row({u"FLAG", u"BOOLEAN", 1, 0, nullptr, u"Y", u"N", 0});
        return rows;
    }

    // Uses the server's own types for the DB2 ones: text for CLOB, bytea for BLOB and for BITS.
    // Apart from ID the columns may be NULL, which the row of NULLs needs.
    void CreateValueTable()
    {
        Run(u"CREATE TABLE " + Qualified(u"VALS") +
            u" (\"ID\" integer PRIMARY KEY, \"TXT\" varchar(200), \"DOC\" text, \"BITS\" bytea, \"LOB\" bytea, "
            u"\"AMOUNT\" numeric(31,10), \"STAMP\" timestamp(6), \"DAY\" date, \"AT\" time(0), "
            u"\"RATIO\" double precision, \"BIG\" bigint, \"SMALL\" smallint, \"FLAG\" boolean)");
    }

    static CString Text(const CZxVariant* pValue) { return CDB2ValueRow::Text(pValue); }
};

TEST_F(CZxDB2RecordsetPostgresTest, ReadsEveryValueAndNullExactly)
{
    CreateValueTable();
    // Names just ID, so the other twelve columns of this row are NULL.
    Run(u"INSERT INTO " + Qualified(u"VALS") + u" (\"ID\") VALUES (1)");
    // Values at the edges: a quote, a line break and a character beyond 16 bits, which takes two
    // UTF-16 units; the largest bigint and the smallest smallint; a decimal with 31 digits. The
    // large object repeats 4 bytes 2621440 times, which makes 10485760 bytes.
    Run(u"INSERT INTO " + Qualified(u"VALS") +
        u" VALUES (2, 'O''Brien' || chr(13) || chr(10) || 'line two ' || chr(128512) || ' end', "
        u"'O''Brien' || chr(13) || chr(10) || 'line two ' || chr(128512) || ' end', '\\x0027ff'::bytea, "
        u"decode(repeat('0027ff41', 2621440), 'hex'), -123456789012345678901.0123456789, "
        u"'2024-02-29 23:59:58.123456', '2024-02-29', '23:59:58', 0.1, 9223372036854775807, -32768, true)");
    CZxDB2Table& table = OpenTable(u"VALS", ValueColumns(), PrimaryKey(u"ID"), PrimaryKeyConstraint());

    CZxDB2Recordset recordset(0);
    recordset.Create(table, nullptr, 1);
    // The count is known after Create, before a page has been fetched.
    EXPECT_EQ(recordset.GetRecordCount(), 2);
    recordset.GetNextRecordset(&table, nullptr, 1);
    ASSERT_FALSE(recordset.GetEOF());
    ASSERT_EQ(recordset.GetFieldCount(), CDB2ValueRow::COLUMNS);
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"1");
    CDB2ValueRow::ExpectNulls(recordset);
    ASSERT_TRUE(recordset.MoveNext());
    ASSERT_FALSE(recordset.GetEOF());
    EXPECT_EQ(Text(recordset.GetFieldValue(u"doc")), CDB2ValueRow::SpecialText()) << "by name, ignoring case";
    CDB2ValueRow::ExpectRead(recordset, CDB2ValueRow::LobBytes(), u"1");
    recordset.MoveNext();
    EXPECT_TRUE(recordset.GetEOF());
    // Both rows fitted into the first page, so asking again must give an empty page and not start
    // over.
    recordset.GetNextRecordset(&table, nullptr, 1);
    EXPECT_TRUE(recordset.GetEOF()) << "the second page is empty";
}

// 100 001 rows in pages of 5000, by key and through one cursor: each row arrives once.
class CZxDB2RecordsetPagingTest : public CZxDB2RecordsetPostgresTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CZxDB2RecordsetPagingTest, EveryRowArrivesOnce)
{
    const bool bKeyed = GetParam();
    constexpr int kRows = 100001;
    Run(u"CREATE TABLE " + Qualified(u"MANY") + u" (\"ID\" integer NOT NULL, \"V\" varchar(20))");
    // Inserted in random order, so rows that arrive in key order cannot owe it to the order of
    // insertion.
    Run(u"INSERT INTO " + Qualified(u"MANY") +
        u" SELECT g, 'v' || g FROM generate_series(1, 100001) AS g ORDER BY random()");
    // Without the key the table is also described without one, and the record set has to page
    // through a single open cursor.
    if (bKeyed)
        Run(u"ALTER TABLE " + Qualified(u"MANY") + u" ADD PRIMARY KEY (\"ID\")");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                           .Row({u"V", u"VARCHAR", 20, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = bKeyed ? OpenTable(u"MANY", columns, PrimaryKey(u"ID"), PrimaryKeyConstraint())
                                : OpenTable(u"MANY", columns);

    CZxDB2Recordset recordset(0);
    recordset.Create(table, nullptr, 1);
    EXPECT_EQ(recordset.GetRecordCount(), kRows);
    // Sets the page size, and has to come before the first GetNextRecordset to hold for the first
    // page.
    recordset.SetQuantizationParameters(5000);
    // One element more than there are rows, since IDs start at 1 and are used as the index;
    // element 0 stays unused.
    std::vector<bool> seen(kRows + 1);
    long long nCount = 0;
    long long nSum = 0;
    int nPages = 0;
    for (;;)
    {
        recordset.GetNextRecordset(&table, nullptr, 1);
        // A page that is empty from the start marks the end; the last page with rows does not
        // announce itself.
        if (recordset.GetEOF())
            break;
        ++nPages;
        for (; !recordset.GetEOF(); recordset.MoveNext())
        {
            const int nId = recordset.GetFieldValue(0)->GetInt();
            // The range is tested before the element is read, so an unexpected ID fails the test
            // instead of reading outside the vector.
            ASSERT_TRUE(nId >= 1 && nId <= kRows && !seen[nId]) << "row " << nId << " twice or unknown";
            ASSERT_EQ(Text(recordset.GetFieldValue(1)), CString(u"v") + Text(recordset.GetFieldValue(0)));
            seen[nId] = true;
            ++nCount;
            nSum += nId;
        }
    }
    EXPECT_EQ(nCount, kRows);
    // The sum is 100001 * 100002 / 2 = 5000150001, too large for 32 bits, hence long long on both
    // sides.
    EXPECT_EQ(nSum, static_cast<long long>(kRows) * (kRows + 1) / 2);
    // Twenty full pages of 5000 rows and one page with the single row left over.
    EXPECT_EQ(nPages, 21);
}

// Runs the paging test twice, with true for the table with a primary key; the function turns the
// flag into a readable test name.
INSTANTIATE_TEST_SUITE_P(KeyedAndKeyless, CZxDB2RecordsetPagingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByKey" : "ByOneCursor";
                         });

// Rows written one by one and in bulk, then read back: every value as it was given.
TEST_F(CZxDB2RecordsetPostgresTest, WritesEveryValueAndNullExactly)
{
    CreateValueTable();
    CZxDB2Table& table = OpenTable(u"VALS", ValueColumns(u"VARBINARY"), PrimaryKey(u"ID"), PrimaryKeyConstraint());
    CZxDB2Recordset writer(0);
    writer.Create(table, nullptr, 1);

    const std::vector<BYTE> lob = CDB2ValueRow::LobBytes();
    const BYTE bits[] = {0x00, 0x27, 0xFF};
    // Serves twice: as the full row written one by one, and as the source of most values in the
    // bulk rows.
    std::vector<CZxVariant> values = CDB2ValueRow::Values(lob, CZxVariant(u"1", DT_NUMBER));
    CDB2ValueRow::WriteValuesAndNulls(writer, values);
    // An empty text stays empty; the bulk path writes the same values.
    std::vector<std::vector<CZxVariant>> bulk(3, std::vector<CZxVariant>(13));
    // Holds bare pointers into the vectors of bulk, so bulk must neither be resized nor go away
    // before Update has run.
    CZxBulkRows rows;
    for (int r = 0; r < 3; ++r)
    {
        writer.AddBulk(bulk[r].data());
        for (int i = 0; i < 13; ++i)
        {
            // The bulk rows get the IDs 3, 4 and 5, and three bytes in place of the large object;
            // column 1 is replaced by an empty text below.
            CZxVariant value = i == 0 ? CZxVariant(CString(std::to_string(r + 3)).GetString(), DT_NUMBER)
                                      : (i == 4 ? CZxVariant(bits, 3, DT_BINARY) : values[i]);
            if (i == 1)
                value = CZxVariant(u"", DT_TEXT);
            writer.SetFieldValue(i, &value);
            // The value is also stored in the row's own buffer, as the local variable ends with
            // this pass while the buffer is read later through rows.
            bulk[r][i] = value;
        }
        rows.push_back(bulk[r].data());
    }
    // Hands over the three collected rows; the single Update after it writes them together.
    writer.SetBulkRows(rows);
    writer.Update(1);

    CZxDB2Recordset reader(0);
    reader.Create(table, nullptr, 1);
    // Two rows written one by one, the NULLs and the full values, and three from the batch.
    EXPECT_EQ(reader.GetRecordCount(), 5);
    reader.GetNextRecordset(&table, nullptr, 1);
    CDB2ValueRow::ExpectNulls(reader);
    reader.MoveNext();
    CDB2ValueRow::ExpectRead(reader, lob, u"1");
    for (int r = 3; r <= 5; ++r)
    {
        reader.MoveNext();
        ASSERT_FALSE(reader.GetEOF());
        EXPECT_EQ(reader.GetFieldValue(0)->GetInt(), r);
        // Both checks are needed: an empty text read back as NULL would print as empty too.
        EXPECT_FALSE(reader.GetFieldValue(1)->IsNULL());
        EXPECT_EQ(Text(reader.GetFieldValue(1)), u"");
        EXPECT_EQ(Text(reader.GetFieldValue(5)), u"-123456789012345678901.0123456789");
        EXPECT_EQ(CDB2ValueRow::Bytes(reader.GetFieldValue(4)), (std::vector<BYTE>{0x00, 0x27, 0xFF}));
    }
}

// Rows with their own identity values, then rows numbered by the server: no key collides, also
// after the recordset is gone.
TEST_F(CZxDB2RecordsetPostgresTest, GeneratedKeysGoOnPastTheKeysWritten)
{
    // BY DEFAULT lets a statement give its own ID. The server's counter does not notice such
    // values by itself and would later hand them out again.
    Run(u"CREATE TABLE " + Qualified(u"SEQ") +
        u" (\"ID\" integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, \"NAME\" varchar(40))");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"Y", 0})
                           .Row({u"NAME", u"VARCHAR", 40, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = OpenTable(u"SEQ", CColumnsAnswer(columns, IdentityRows(u"ID", u"1", u"1")), PrimaryKey(u"ID"),
                                   PrimaryKeyConstraint());
    {
        CZxDB2Recordset recordset(0);
        recordset.Create(table, nullptr, 1);
        // Mixes given and missing IDs: after 5 the server must number the next row 6, and after 7
        // the next one 8.
        for (const char16_t* pszId : std::initializer_list<const char16_t*>{u"5", nullptr, u"7", nullptr})
        {
            recordset.AddNew();
            CZxVariant id = pszId != nullptr ? CZxVariant(pszId, DT_NUMBER) : CZxVariant(DT_NUMBER);
            CZxVariant name(u"row", DT_TEXT);
            recordset.SetFieldValue(0, &id);
            recordset.SetFieldValue(1, &name);
            recordset.Update(1);
        }
        // Ends with a given key and no generated one after it, so moving the counter past 20
        // cannot wait for another row of this record set.
        recordset.AddNew();
        CZxVariant last(u"20", DT_NUMBER);
        recordset.SetFieldValue(0, &last);
        recordset.Update(1);
    }
    // Goes straight to the server without an ID, once the block above has destroyed the record
    // set. It gets 21 only if the counter was moved past 20.
    Run(u"INSERT INTO " + Qualified(u"SEQ") + u" (\"NAME\") VALUES ('after')");
    CZxDB2Recordset reader(0);
    reader.Create(table, nullptr, 1);
    reader.GetNextRecordset(&table, nullptr, 1);
    CString strIds;
    for (; !reader.GetEOF(); reader.MoveNext())
        strIds += Text(reader.GetFieldValue(0)) + u" ";
    EXPECT_EQ(strIds, u"5 6 7 8 20 21 ");
}

// A bulk batch of 101 rows goes in two statements; a duplicate key in the second leaves none of
// the first statement's rows behind, so the batch sent again row by row (as the copy does after a
// failed batch) writes each row once. The row already there stays.
TEST_F(CZxDB2RecordsetPostgresTest, ABatchWhoseSecondStatementFailsLeavesNoRowBehind)
{
    Run(u"CREATE TABLE " + Qualified(u"CUST") + u" (\"ID\" integer PRIMARY KEY, \"NAME\" varchar(40))");
    // Its key lies outside those of the batch, so this row shows that undoing the batch leaves
    // older rows alone.
    Run(u"INSERT INTO " + Qualified(u"CUST") + u" VALUES (1000, 'before')");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                           .Row({u"NAME", u"VARCHAR", 40, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = OpenTable(u"CUST", columns, PrimaryKey(u"ID"), PrimaryKeyConstraint());
    CZxDB2Recordset writer(0);
    writer.Create(table, nullptr, 1);
    // Row 101 repeats the key of row 1.
    std::vector<std::vector<CZxVariant>> rows(101, std::vector<CZxVariant>(2));
    CZxBulkRows batch;
    for (int r = 0; r < 101; ++r)
    {
        writer.AddBulk(rows[r].data());
        // IDs run from 1 to 100 and the last row takes 1 again, so the clash lies in the 101st
        // row, which goes out in the second statement.
        CZxVariant id(CString(std::to_string(r == 100 ? 1 : r + 1)).GetString(), DT_NUMBER);
        CZxVariant name(u"row", DT_TEXT);
        writer.SetFieldValue(0, &id);
        writer.SetFieldValue(1, &name);
        rows[r] = {id, name};
        // The pointer is taken after the row has been assigned, and rows keeps its size, so it
        // stays valid until Update.
        batch.push_back(rows[r].data());
    }
    writer.SetBulkRows(batch);
    try
    {
        writer.Update(1);
        ADD_FAILURE() << "the duplicate key was written";
    }
    catch (const CZxDB2Exception& e)
    {
        // 23505 is the SQLSTATE of a unique violation; checking it rules out that the batch failed
        // for another reason.
        EXPECT_EQ(e.GetSqlState(), u"23505") << e.GetErrMessage().ToUtf8();
    }
    // Counts on the server itself instead of through the record set, so the result does not depend
    // on the object under test.
    const auto count = [&](const char16_t* pszWhere) {
        auto pRows = m_pServer->Execute(u"SELECT COUNT(*) FROM " + Qualified(u"CUST") + pszWhere);
        return CAdoValue::AsInteger(pRows->GetValue(0));
    };
    EXPECT_EQ(count(u""), 1) << "the first statement's rows were rolled back";

    // The resend: each row of the batch on its own; only the repeated key is refused.
    int nRefused = 0;
    for (int r = 0; r < 101; ++r)
    {
        writer.AddNew();
        writer.SetFieldValue(0, &rows[r][0]);
        writer.SetFieldValue(1, &rows[r][1]);
        // An empty message means that the row was written. The writer must stay usable after a
        // refused row, though here the refused one comes last.
        nRefused += ErrorMessageOf([&] { writer.Update(1); }).IsEmpty() ? 0 : 1;
    }
    EXPECT_EQ(nRefused, 1);
    // The 100 different keys of the batch and the row with ID 1000 that was there before.
    EXPECT_EQ(count(u""), 101);
    EXPECT_EQ(count(u" WHERE \"ID\" BETWEEN 1 AND 100"), 100);
}

TEST_F(CZxDB2RecordsetPostgresTest, UpdatesAndDeletesByKey)
{
    Run(u"CREATE TABLE " + Qualified(u"CUST") + u" (\"ID\" integer PRIMARY KEY, \"NAME\" varchar(40))");
    Run(u"INSERT INTO " + Qualified(u"CUST") + u" VALUES (1, 'A'), (2, 'B'), (3, 'C')");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                           .Row({u"NAME", u"VARCHAR", 40, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = OpenTable(u"CUST", columns, PrimaryKey(u"ID"), PrimaryKeyConstraint());
    CZxDB2Recordset recordset(0);
    recordset.Create(table, nullptr, 1);
    // Sorts ascending by the first column, and the rows can be read right after it without a call
    // of GetNextRecordset. The fixed order makes sure that the row edited next is ID 1 and the one
    // deleted is ID 2.
    recordset.SetSort(0, TRUE);
    ASSERT_FALSE(recordset.GetEOF());
    recordset.Edit();
    CZxVariant name(u"O'Brien", DT_TEXT);
    // The column is found by name without regard to case. Update then returns the number of rows
    // changed, here 1.
    recordset.SetFieldValue(u"name", &name);
    EXPECT_EQ(recordset.Update(1), 1);
    recordset.MoveNext();
    EXPECT_EQ(recordset.DeleteRecord(), 1);
    // The position has not moved, so the second call aims at ID 2 again. A delete that finds no
    // row is an error that names the key, not a silent 0.
    EXPECT_NE(ErrorMessageOf([&] { recordset.DeleteRecord(); }).Find(u"No row of table CUST has the key \"ID\" = 2."), -1)
        << "the row is gone already";

    // Reads the table anew with the same object, so the checks see what the server holds and not
    // values kept from the edit.
    recordset.Create(table, nullptr, 1);
    EXPECT_EQ(recordset.GetRecordCount(), 2);
    EXPECT_EQ(Text(recordset.GetFieldValue(1)), u"O'Brien");
    recordset.MoveNext();
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"3");
}

// One range of the rows a filter's text gives, by the page statement, in key order where the
// table has a key: exactly that many rows, and no more after them.
class CZxDB2RecordsetRangeTest : public CZxDB2RecordsetPostgresTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CZxDB2RecordsetRangeTest, ARangeReadsItsRowsOfTheFiltersTextOnly)
{
    const bool bKeyed = GetParam();
    Run(u"CREATE TABLE " + Qualified(u"RANGE_ROWS") + u" (\"ID\" integer NOT NULL, \"V\" varchar(20))");
    Run(u"INSERT INTO " + Qualified(u"RANGE_ROWS") + u" SELECT g, 'v' || g FROM generate_series(1, 100001) AS g");
    if (bKeyed)
        Run(u"ALTER TABLE " + Qualified(u"RANGE_ROWS") + u" ADD PRIMARY KEY (\"ID\")");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                           .Row({u"V", u"VARCHAR", 20, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = bKeyed ? OpenTable(u"RANGE_ROWS", columns, PrimaryKey(u"ID"), PrimaryKeyConstraint())
                                : OpenTable(u"RANGE_ROWS", columns);
    CZxDB2FilterInfo text;
    text.SetUseSQLQuery(1);
    // Leaves out ID 1, so 100000 rows with the IDs 2 to 100001 remain to count positions in.
    text.SetSQLQuery(u"SELECT * FROM " + Qualified(u"RANGE_ROWS") + u" WHERE \"ID\" > 1");

    CZxDB2Recordset recordset(0);
    // Skips 99900 rows of the filtered text and reads at most 100. In key order the first is 2 +
    // 99900 = 99902 and the last is 100001.
    recordset.Create(&table, &text, 99900, 100, CString());
    EXPECT_EQ(recordset.GetRecordCount(), 100);
    std::vector<CString> ids;
    for (; !recordset.GetEOF(); recordset.MoveNext())
        ids.push_back(Text(recordset.GetFieldValue(0)));
    ASSERT_EQ(ids.size(), 100u);
    // Without a key the order of the rows is not fixed, so just their number is checked in that
    // case.
    if (bKeyed)
    {
        EXPECT_EQ(ids.front(), u"99902");
        EXPECT_EQ(ids.back(), u"100001");
    }

    // Starts at the last row: 99999 are skipped and one is left, although 100 were asked for.
    recordset.Create(&table, &text, 99999, 100, CString());
    EXPECT_EQ(recordset.GetRecordCount(), 1);
    ASSERT_FALSE(recordset.GetEOF());
    if (bKeyed)
    {
        EXPECT_EQ(Text(recordset.GetFieldValue(1)), u"v100001");
    }
    recordset.MoveNext();
    EXPECT_TRUE(recordset.GetEOF());
    // A range is complete after Create; asking for a further page must not go on into the rest of
    // the table.
    recordset.GetNextRecordset(&table, nullptr, 1);
    EXPECT_TRUE(recordset.GetEOF()) << "a range pages no further";
}

INSTANTIATE_TEST_SUITE_P(KeyedAndKeyless, CZxDB2RecordsetRangeTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByKey" : "WithoutKey";
                         });

TEST_F(CZxDB2RecordsetPostgresTest, FilterConditionsAndUserSqlRestrictTheRows)
{
    Run(u"CREATE TABLE " + Qualified(u"CUST") + u" (\"ID\" integer PRIMARY KEY, \"NAME\" varchar(40))");
    Run(u"INSERT INTO " + Qualified(u"CUST") + u" VALUES (1, 'A'), (2, 'O''Brien'), (3, NULL)");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                           .Row({u"NAME", u"VARCHAR", 40, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = OpenTable(u"CUST", columns, PrimaryKey(u"ID"), PrimaryKeyConstraint());

    CZxDB2FilterInfo conditions;
    // Condition 0 compares for equality, and the value's quote must be doubled in the text. The
    // row whose NAME is NULL does not match.
    conditions.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"NAME", 0, CZxVariant(u"O'Brien", DT_TEXT), 0));
    CZxDB2Recordset recordset(0);
    recordset.Create(table, &conditions, 1);
    EXPECT_EQ(recordset.GetRecordCount(), 1);
    recordset.GetNextRecordset(&table, &conditions, 1);
    ASSERT_FALSE(recordset.GetEOF());
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"2");

    CZxDB2FilterInfo user;
    user.SetUseSQLQuery(1);
    // The closing semicolon is accepted, although the text is applied within the record set's own
    // statements.
    user.SetSQLQuery(u"select * from " + Qualified(u"CUST") + u" where \"ID\" >= 2;");
    recordset.GetNextRecordset(&table, &user, 0);
    EXPECT_EQ(recordset.GetRecordCount(), 2);
    recordset.SetSort(u"id", FALSE);
    // A null filter keeps the one already set: IDs 3 and 2 arrive in descending order and ID 1
    // stays out.
    recordset.GetNextRecordset(&table, nullptr, 1);
    ASSERT_FALSE(recordset.GetEOF());
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"3") << "sorted descending, under the kept filter";
    recordset.MoveNext();
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"2");
    recordset.MoveNext();
    EXPECT_TRUE(recordset.GetEOF());

    CZxDB2FilterInfo wrong;
    wrong.SetUseSQLQuery(1);
    // Valid SQL, but its result has none of the table's columns, so it cannot serve as a filter
    // for CUST.
    wrong.SetSQLQuery(u"select 1 as other");
    const CString strError = ErrorMessageOf([&] { recordset.GetNextRecordset(&table, &wrong, 0); });
    // Position 0 means that the message begins with this text; what follows it is left open.
    EXPECT_EQ(strError.Find(u"The row filter's SQL text cannot be applied to table CUST: "), 0) << strError.ToUtf8();
}
} // namespace
