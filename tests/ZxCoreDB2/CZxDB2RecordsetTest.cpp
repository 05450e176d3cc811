/*
 * Runs a recordset against a scripted DB2 connection and checks the SQL text it sends and the rows
 * it then hands out. In tests that read rows the fixture's Open comes first: it connects, scripts
 * the catalog reads, then creates the table set and the table on which the recordset depends. A
 * test queues the expected statements with their answers before it makes the call that sends them.
 * Two ways of paging are covered: with a primary key a new LIMIT/OFFSET statement per page,
 * without one successive slices of the rows that the first statement returned.
 */
#include <gtest/gtest.h>

#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxDB2Recordset.h"
#include "CZxDB2Table.h"
#include "CZxDB2TableSet.h"
#include "db2pg/CDB2TestConnection.h"

namespace
{
// STAMP is selected as text with twelve fraction digits, so a TIMESTAMP(12) value is not cut to
// the precision of a client date type on its way to the recordset.
const char16_t* const kList = u"SELECT \"ID\",VARCHAR_FORMAT(\"STAMP\", 'YYYY-MM-DD HH24:MI:SS.FF12'),\"NAME\"";
const char16_t* const kFrom = u" FROM \"APP\".\"ORDERS\"";

// The table APP.ORDERS (ID, STAMP a TIMESTAMP(12), NAME), with or without its primary key on ID,
// read statement by statement.
class CZxDB2RecordsetTest : public CDB2TestConnection
{
protected:
    // The order matters: the table list is scripted before the set is created, and the column,
    // index and constraint answers before the table is. bKeyed decides whether an index and a
    // constraint row name ID as primary key, which switches the recordset between its two ways of
    // paging.
    void Open(bool bKeyed)
    {
        Connect();
        Script().ExpectTables(u"APP", {u"ORDERS"});
        m_set.Create(m_connection);
        CAdoRows columns = ColumnRows()
                               .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                               .Row({u"STAMP", u"TIMESTAMP", 13, 12, nullptr, u"Y", u"N", 0})
                               .Row({u"NAME", u"VARCHAR", 40, 0, nullptr, u"Y", u"N", 1208});
        if (bKeyed)
            ExpectTableRead(u"ORDERS", columns,
                            IndexRows().Row({u"SQL240101000000000", u"+ID", 1, u"REG", u"P", 1}), ForeignKeyRows(),
                            ConstraintRows().Row({u"PK_ORDERS", u"SQL240101000000000", u"P"}));
        else
            ExpectTableRead(u"ORDERS", columns);
        m_table.Create(m_set, u"ORDERS");
    }

    static CAdoRows Count(int nRows) { return CAdoRows({u"ROW_COUNT"}).Row({nRows}); }

    // Gives each ID a fixed timestamp and the name "n" plus the ID, in the order passed, so
    // Rows({5, 3}) answers with row 5 before row 3.
    static CAdoRows Rows(std::initializer_list<int> ids)
    {
        CAdoRows rows({u"ID", u"STAMP", u"NAME"});
        for (int nId : ids)
            rows.Row({nId, u"2024-01-02 03:04:05.000001000009", CString(u"n") + CString(std::to_string(nId))});
        return rows;
    }

    // Scripts the pair of statements that Create, a new sort and a new filter each send: the count
    // first, then the unpaged list. The filter belongs in both, the order only in the list, since
    // a count does not depend on it.
    void ExpectCreate(const CString& strWhere, const CString& strOrder, int nCount, const CAdoRows& rows)
    {
        Script().ExpectStatement(u"SELECT count(*) AS ROW_COUNT" + CString(kFrom) + strWhere, Count(nCount));
        Script().ExpectStatement(kList + CString(kFrom) + strWhere + strOrder, rows);
    }

    // The IDs of the page loaded, read to its end.
    CString ReadPage()
    {
        // Leaves the recordset at its end, so a test that wants single values must read them
        // before this call. Each ID is followed by a space: IDs 1 and 2 give "1 2 ".
        CString strIds;
        for (; !m_recordset.GetEOF(); m_recordset.MoveNext())
            strIds += CString(m_recordset.GetFieldValue(0)->GetWString()) + u" ";
        return strIds;
    }

    // GetTable and GetTableSet hand back the addresses of these two objects, so they are declared
    // before the recordset: members are destroyed in reverse order, and the recordset goes first.
    CZxDB2TableSet m_set;
    CZxDB2Table m_table;
    CZxDB2Recordset m_recordset;
};

TEST_F(CZxDB2RecordsetTest, KeyedTablePagesByKeyWithLimitAndOffset)
{
    Open(true);
    ExpectCreate(u"", u"", 3, Rows({1, 2, 3}));
    m_recordset.Create(m_table, nullptr, 1);
    EXPECT_EQ(m_recordset.GetRecordCount(), 3);
    // The page size is set after Create, whose own list statement therefore carries no LIMIT. It
    // takes effect with the next fetch.
    m_recordset.SetQuantizationParameters(2);

    // The first fetch after Create starts at offset 0, not after the rows Create has already
    // loaded. The offset then grows by the page size: 0, 2, 4.
    Script().ExpectStatement(kList + CString(kFrom) + u" ORDER BY \"ID\" LIMIT 2 OFFSET 0", Rows({1, 2}));
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    // Every one of the 12 digits of the fraction arrives.
    EXPECT_EQ(CString(m_recordset.GetFieldValue(1)->GetWString()), u"2024-01-02 03:04:05.000001000009");
    EXPECT_EQ(ReadPage(), u"1 2 ");
    Script().ExpectStatement(kList + CString(kFrom) + u" ORDER BY \"ID\" LIMIT 2 OFFSET 2", Rows({3}));
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_EQ(ReadPage(), u"3 ");
    Script().ExpectStatement(kList + CString(kFrom) + u" ORDER BY \"ID\" LIMIT 2 OFFSET 4", Rows({}));
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_TRUE(m_recordset.GetEOF());
    // The empty page ended the paging: no further statement.
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_TRUE(m_recordset.GetEOF());
    EXPECT_EQ(m_recordset.GetNextRecordset(&m_table, nullptr, 0), 0) << "no fetch and no filter changes nothing";
}

TEST_F(CZxDB2RecordsetTest, SortAndFilterStayInEveryStatement)
{
    Open(true);
    CZxDB2FilterInfo filter;
    // The second argument selects the comparison: 0 comes out as "=" here, and 4 as ">" in the
    // later filter. The quote inside O'Brien is doubled in the literal.
    filter.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"NAME", 0, CZxVariant(u"O'Brien", DT_TEXT), 0));
    const CString strWhere = u" WHERE \"NAME\"='O''Brien'";
    ExpectCreate(strWhere, u"", 1, Rows({7}));
    m_recordset.Create(m_table, &filter, 1);

    // Setting a sort reruns count and list at once under the filter given to Create. The column is
    // found although its case differs, and FALSE means descending.
    ExpectCreate(strWhere, u" ORDER BY \"NAME\" DESC", 1, Rows({7}));
    EXPECT_EQ(m_recordset.SetSort(u"name", FALSE), 1);
    // ID is appended to the sort because equal names have no fixed order among themselves, and
    // rows could otherwise repeat or go missing between pages. Without a page size set, 100 rows
    // are asked for. The null filter passed below keeps the current one.
    Script().ExpectStatement(kList + CString(kFrom) + strWhere + u" ORDER BY \"NAME\" DESC, \"ID\" LIMIT 100 OFFSET 0",
                             Rows({7}));
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_EQ(ReadPage(), u"7 ");

    // Sorting by the key itself orders by it once; a filter without fetch starts afresh.
    CZxDB2FilterInfo other;
    other.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"ID", 4, CZxVariant(u"5", DT_NUMBER), 0));
    ExpectCreate(strWhere, u" ORDER BY \"ID\" DESC", 1, Rows({7}));
    EXPECT_EQ(m_recordset.SetSort(0, FALSE), 1);
    // The new filter replaces the old one, while the descending sort by ID set before stays in
    // force.
    ExpectCreate(u" WHERE \"ID\">5", u" ORDER BY \"ID\" DESC", 2, Rows({9, 8}));
    m_recordset.GetNextRecordset(&m_table, &other, 0);
    Script().ExpectStatement(kList + CString(kFrom) + u" WHERE \"ID\">5 ORDER BY \"ID\" DESC LIMIT 100 OFFSET 0",
                             Rows({9, 8}));
    m_recordset.GetNextRecordset(&m_table, &other, 1);
    EXPECT_EQ(ReadPage(), u"9 8 ");

    // The three columns have positions 0 to 2. A refused sort returns 0, and no statement is
    // scripted for it.
    EXPECT_EQ(m_recordset.SetSort(3, TRUE), 0) << "a position past the last column";
    EXPECT_EQ(m_recordset.SetSort(u"nothing", TRUE), 0);
}

TEST_F(CZxDB2RecordsetTest, FilterTextBecomesADerivedTable)
{
    Open(true);
    CZxDB2FilterInfo user;
    user.SetUseSQLQuery(1);
    // The closing semicolon and the space after it must be dropped, or the text could not stand
    // inside the parentheses of a derived table.
    user.SetSQLQuery(u"select * from app.orders where id < 3; ");
    Script().ExpectStatement(u"SELECT count(*) AS ROW_COUNT FROM (select * from app.orders where id < 3) AS T",
                             Count(2));
    Script().ExpectStatement(kList + CString(u" FROM (select * from app.orders where id < 3) AS T"), Rows({1, 2}));
    m_recordset.Create(m_table, &user, 1);
    EXPECT_EQ(m_recordset.GetRecordCount(), 2);

    // A server error on a statement built from user text is reported with the table's name in
    // front, so the user can tell that the filter text is at fault.
    Script()
        .ExpectStatement(kList + CString(u" FROM (select * from app.orders where id < 3) AS T ORDER BY \"ID\" LIMIT 100 OFFSET 0"))
        .Fails(u"[IBM][CLI Driver][DB2/LINUXX8664] SQL0206N  \"NAME\" is not valid in the context where it is used.");
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.GetNextRecordset(&m_table, nullptr, 1); }),
              u"The row filter's SQL text cannot be applied to table ORDERS: [IBM][CLI Driver][DB2/LINUXX8664] SQL0206N  "
              u"\"NAME\" is not valid in the context where it is used.");

    CZxDB2FilterInfo empty;
    empty.SetUseSQLQuery(1);
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.GetNextRecordset(&m_table, &empty, 0); }),
              u"The row filter of table ORDERS asks for its SQL text, which is empty.");
}

TEST_F(CZxDB2RecordsetTest, TableWithoutKeyIsReadFromOneCursorPageAfterPage)
{
    Open(false);
    // This one answer serves the whole test: the five rows are dealt out as 5 3, then 4 1, then 2,
    // and no page statement is scripted. Without a key there is no order that would make OFFSET
    // pages line up.
    ExpectCreate(u"", u"", 5, Rows({5, 3, 4, 1, 2}));
    m_recordset.Create(m_table, nullptr, 1);
    m_recordset.SetQuantizationParameters(2);
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_EQ(ReadPage(), u"5 3 ");
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    // Read only in part: the next page still starts after this one.
    EXPECT_EQ(CString(m_recordset.GetFieldValue(0)->GetWString()), u"4");
    // Five steps from the first row of a two-row page overshoot it. The call still returns 1 and
    // stops at the page's end instead of running into rows of the next page.
    EXPECT_EQ(m_recordset.MoveOffset(5), 1);
    EXPECT_TRUE(m_recordset.GetEOF()) << "a move past the page ends it";
    EXPECT_EQ(m_recordset.MoveFirst(), 1);
    EXPECT_EQ(CString(m_recordset.GetFieldValue(0)->GetWString()), u"4") << "the page's first row";
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_EQ(ReadPage(), u"2 ");
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_TRUE(m_recordset.GetEOF());
    // Stepping on from the end of a created recordset throws, whereas before Create the same call
    // just returns 0.
    EXPECT_NE(ErrorMessageOf([&] { m_recordset.MoveNext(); }), u"");
}

// A range (the filter editor's preview pages) is one page statement, with or without a key, and
// nothing else: the server skips the rows before it, which a cursor would otherwise fetch and
// hold until the range begins (every row of a large table for its last page), and no count runs
// over every row for each page; the range's count is the rows it holds.
class CZxDB2RecordsetRangeStatementTest : public CZxDB2RecordsetTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CZxDB2RecordsetRangeStatementTest, ARangeIsOnePageStatement)
{
    const bool bKeyed = GetParam();
    Open(bKeyed);
    const CString strOrder = bKeyed ? u" ORDER BY \"ID\"" : u"";
    Script().ExpectStatement(kList + CString(kFrom) + strOrder + u" LIMIT 2 OFFSET 4", Rows({5, 6}));

    // This overload takes the first row's offset and the number of rows, here 4 and 2, and they go
    // into the statement as OFFSET 4 and LIMIT 2.
    m_recordset.Create(&m_table, nullptr, 4, 2, CString());

    EXPECT_EQ(m_recordset.GetRecordCount(), 2);
    EXPECT_EQ(ReadPage(), u"5 6 ");
    m_recordset.GetNextRecordset(&m_table, nullptr, 1);
    EXPECT_TRUE(m_recordset.GetEOF()) << "a range pages no further";

    // The last range, short of a page.
    Script().ExpectStatement(kList + CString(kFrom) + strOrder + u" LIMIT 2 OFFSET 6", Rows({7}));
    // The same recordset is created again without being closed, and the new range replaces the old
    // one.
    m_recordset.Create(&m_table, nullptr, 6, 2, CString());
    EXPECT_EQ(m_recordset.GetRecordCount(), 1);
    EXPECT_EQ(ReadPage(), u"7 ");
}

INSTANTIATE_TEST_SUITE_P(KeyedAndKeyless, CZxDB2RecordsetRangeStatementTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByKey" : "WithoutKey";
                         });

TEST_F(CZxDB2RecordsetTest, NothingIsReadBeforeCreate)
{
    EXPECT_EQ(m_recordset.GetEOF(), 1);
    EXPECT_EQ(m_recordset.MoveNext(), 0);
    EXPECT_EQ(m_recordset.MovePrev(), 0);
    EXPECT_EQ(m_recordset.MoveFirst(), 0);
    EXPECT_EQ(m_recordset.MoveOffset(1), 0);
    EXPECT_EQ(m_recordset.GetFieldCount(), 0);
    EXPECT_EQ(m_recordset.GetFieldValue(0), nullptr);
    EXPECT_EQ(m_recordset.GetTable(), nullptr);
    EXPECT_EQ(m_recordset.GetDatabaseConnection(), nullptr);
    // Before Create there are no columns to check a sort against: a position is accepted, but a
    // name cannot be found and gives 0.
    EXPECT_EQ(m_recordset.SetSort(0, TRUE), 1);
    EXPECT_EQ(m_recordset.SetSort(u"ID", TRUE), 0);
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.getDiffQuery(QUERY_APPLY); }), u"Not implemented.");
}

TEST_F(CZxDB2RecordsetTest, ValuesAreReadByPositionOrNameIgnoringCase)
{
    Open(false);
    ExpectCreate(u"", u"", 1, CAdoRows({u"ID", u"STAMP", u"NAME"}).Row({42, u"2024-01-02 03:04:05.000001", nullptr}));
    m_recordset.Create(m_table, nullptr, 1);
    EXPECT_EQ(m_recordset.GetFieldCount(), 3);
    // The value is fetched as text although the ID arrived as an integer; its type still reports a
    // number.
    EXPECT_EQ(CString(m_recordset.GetFieldValue(u"id")->GetWString()), u"42");
    EXPECT_EQ(m_recordset.GetFieldValue(u"id")->GetType(), DT_NUMBER);
    EXPECT_EQ(CString(m_recordset.GetFieldValue(1)->GetWString()), u"2024-01-02 03:04:05.000001");
    EXPECT_TRUE(m_recordset.GetFieldValue(u"Name")->IsNULL());
    // An unknown name throws here, unlike in SetSort, which returns 0 for one.
    EXPECT_EQ(ErrorMessageOf([&] { m_recordset.GetFieldValue(u"missing"); }), u"No field missing in table ORDERS.");
    EXPECT_EQ(m_recordset.GetTable(), &m_table);
    EXPECT_EQ(m_recordset.GetTableSet(), &m_set);
    EXPECT_EQ(m_recordset.GetDatabaseConnection(), &m_connection);
}
} // namespace
