/*
 * Runs the scripts written by the DB2 dump library in Apache Derby and reads the result back. A
 * test describes tables, writes them and their rows through the table set, table and recordset,
 * and then passes the script to Run, which adapts it to Derby and adds statements and queries of
 * its own. The rows returned show what the database made of the script, which a comparison of text
 * could not. Errors are checked before any rows, since the answers mean little after a failed
 * statement.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDB2DumpTestFamily.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CZxDB2DumpDialect.h"
#include "CZxDB2DumpRecordset.h"
#include "CZxDB2DumpTable.h"
#include "CZxDB2DumpTableSet.h"
#include "backend/CZxField.h"

using testing::IsEmpty;

namespace
{
using CRows = std::vector<std::vector<std::string>>;

// Holds one open script with the schema shop and a table set that writes to it. What a test adds
// through the set piles up in the same file until Run reads it.
class CDB2DumpDerbyTest : public CDB2DumpScriptTest
{
protected:
    void SetUp() override
    {
        // Comes first, so that a missing Derby is met before a script is opened.
        ORVANE_REQUIRE_TOOL(m_runner.GetMissing());
        Open(1);
        // The schema must be set before any table is written: the expected statements and the
        // queries below name their tables as "shop"."name".
        m_connection.NewDB(u"shop");
        m_tableSet.Create(&m_connection);
    }
    // Reads the script back and turns it into a form Derby takes, with nLeftOut counting the
    // statements that have none. The further statements are added after that step, so they must
    // already be in Derby's own syntax. A CHR function is put in for the whole text.
    CDerbyRunner::CResult Run(const std::string& strMoreStatements, const std::vector<std::string>& queries,
                              int& nLeftOut)
    {
        return m_runner.RunText(CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(Read(), nLeftOut) + strMoreStatements),
                                queries);
    }
    // Columns start out nullable, so a test that wants a key column calls SetNULLable(0) on the
    // result. Without a default argument the field is left without one, which differs from giving
    // it an empty text.
    CZxDB2DumpFieldInfo& AddField(CZxDB2DumpTableInfo& table, const char16_t* pszName, const char16_t* pszType,
                                  int nLength, int nScale = 0, const char16_t* pszDefault = nullptr)
    {
        CZxDB2DumpFieldInfo* pField = CDB2DumpWorkedExample::AddField(table, pszName, pszType, nLength, nScale, 1);
        if (pszDefault != nullptr)
            pField->SetDefault(CString(pszDefault), CString());
        return *pField;
    }

    CDerbyRunner m_runner;
    CDB2DumpWorkedExample m_example;
    CZxDB2DumpTableSet m_tableSet;
};
} // namespace

TEST_F(CDB2DumpDerbyTest, WorkedScriptRunsAndItsTablesReadBack)
{
    // The customer table goes first because orders has a foreign key to it.
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    // A row written with the dialect's literals, as the row statements write them.
    const CZxDB2DumpDialect& dialect = CZxDB2DumpDialect::Get();
    const BYTE bytes[] = {0xAB, 0x01};
    // The values are chosen to need conversion: an apostrophe and a line break inside the text, a
    // decimal comma in 12,5, and two raw bytes. The identity column is left out so that the
    // database numbers the row.
    const std::string strRow =
        "INSERT INTO \"shop\".\"customer\" (\"name\", \"balance\", \"created\", \"photo\") VALUES (" +
        dialect.FormatRowValueLiteral(CZxVariant(u"it's\nhere", DT_TEXT), DT_TEXT, u"VARCHAR").ToUtf8() + ", " +
        dialect.FormatRowValueLiteral(CZxVariant(u"12,5", DT_NUMBER), DT_NUMBER, u"DECIMAL").ToUtf8() + ", " +
        dialect.FormatRowValueLiteral(CZxVariant(u"2001-02-03 04:05:06", DT_DATETIME), DT_DATETIME, u"TIMESTAMP").ToUtf8() + ", " +
        dialect.FormatRowValueLiteral(CZxVariant(bytes, 2, DT_BINARY), DT_BINARY, u"BLOB").ToUtf8() + ");\n";
    int nLeftOut = 0;
    // The first two customers get the ids 1 and 2, with one order for each. Deleting customer 2
    // must take its order along through the key's delete action, and the row built above is then
    // numbered 3.
    const CDerbyRunner::CResult result = Run(
        "INSERT INTO \"shop\".\"customer\" (\"created\") VALUES (NULL);\n"
        "INSERT INTO \"shop\".\"customer\" (\"name\") VALUES ('Zo\xC3\xAB');\n"
        "INSERT INTO \"shop\".\"orders\" (\"customer_id\") VALUES (1);\n"
        "INSERT INTO \"shop\".\"orders\" (\"customer_id\") VALUES (2);\n"
        "DELETE FROM \"shop\".\"customer\" WHERE \"id\" = 2;\n" +
            strRow,
        {CDerbyRunner::SelectColumns("shop", "customer"), CDerbyRunner::SelectColumns("shop", "orders"),
         "SELECT \"id\", \"name\", \"balance\", \"created\", LENGTH(\"photo\") FROM \"shop\".\"customer\"",
         "SELECT \"customer_id\" FROM \"shop\".\"orders\""},
        nLeftOut);
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
    EXPECT_EQ(nLeftOut, 0);
    ASSERT_EQ(result.queries.size(), 4u);
    // The columns are name, type, default, identity start and identity step, with the text NULL
    // where there is none.
    EXPECT_EQ(result.queries[0].rows, (CRows{{"id", "INTEGER NOT NULL", "GENERATED_BY_DEFAULT", "1", "1"},
                                             {"name", "VARCHAR(100) NOT NULL", "'O''Brien'", "NULL", "NULL"},
                                             {"balance", "DECIMAL(10,2) NOT NULL", "0", "NULL", "NULL"},
                                             {"created", "TIMESTAMP", "NULL", "NULL", "NULL"},
                                             {"photo", "BLOB(1073741824)", "NULL", "NULL", "NULL"}}));
    EXPECT_EQ(result.queries[1].rows, (CRows{{"id", "INTEGER NOT NULL", "GENERATED_BY_DEFAULT", "1", "1"},
                                             {"customer_id", "INTEGER NOT NULL", "NULL", "NULL", "NULL"}}));
    // Customer 1 was inserted with a null date alone, so O'Brien and 0.00 are the column defaults
    // at work. In row 3 the amount 12,5 has become 12.50 and the photo is 2 bytes long.
    EXPECT_EQ(result.queries[2].rows, (CRows{{"1", "O'Brien", "0.00", "NULL", "NULL"},
                                             {"3", "it's\nhere", "12.50", "2001-02-03 04:05:06.0", "2"}}));
    // Two orders were inserted; the one of the deleted customer is gone.
    EXPECT_EQ(result.queries[3].rows, (CRows{{"1"}}));
}

// One table holds a column for each type name and for the various ways a default may be written.
// Lengths of 0 or -1 and defaults with brackets, prefixes or foreign functions have to be turned
// into something the database accepts.
TEST_F(CDB2DumpDerbyTest, EveryColumnFormDerbyHasIsAccepted)
{
    CZxDB2DumpTableInfo forms;
    forms.SetName(u"forms");
    CZxDB2DumpFieldInfo& key = AddField(forms, u"key", u"INTEGER", 0);
    key.SetNULLable(0);
    key.SetAutoIncrement(1);
    // Unusual on purpose: a start of 100 and a negative step show that both numbers are carried
    // over and not replaced by 1.
    key.SetAutoIncrementStartValue(100);
    key.SetAutoIncrementStepValue(-5);
    // The brackets around the constant are removed, while the doubled apostrophe has to stay
    // doubled.
    AddField(forms, u"character", u"CHARACTER", 10, 0, u"('a''b')");
    // A length of 0 means none was given: CHAR becomes one character, VARCHAR below gets 32672,
    // and the large objects without a usable length get 1073741824.
    AddField(forms, u"char", u"CHAR", 0);
    AddField(forms, u"varchar", u"VARCHAR", 0, 0, u"(N'\u00e9')");
    AddField(forms, u"clob", u"CLOB", 2048);
    AddField(forms, u"large text", u"CHARACTER LARGE OBJECT", 1048576);
    AddField(forms, u"blob", u"BLOB", 1073741824);
    AddField(forms, u"large binary", u"BINARY LARGE OBJECT", 0);
    AddField(forms, u"unlimited text", u"CLOB", -1);
    AddField(forms, u"smallint", u"SMALLINT", 0, 0, u"((-1))");
    // A default with no counterpart is dropped, so this column reads back without one and the
    // table is still created.
    AddField(forms, u"int", u"INT", 0, 0, u"(nextval())");
    CZxDB2DumpFieldInfo& bigint = AddField(forms, u"bigint", u"BIGINT", 0, 0, u"'7'");
    // Without a precision the column becomes DECIMAL(5,2), and the decimal comma in the default
    // turns into a point, giving 1.25.
    AddField(forms, u"decimal", u"DECIMAL", 0, 2, u"(1,25)");
    // The precision of 40 is cut to 31, the most DB2 takes; the scale of 3 is kept.
    AddField(forms, u"numeric", u"NUMERIC", 40, 3);
    AddField(forms, u"double precision", u"DOUBLE PRECISION", 0, 0, u"1e3");
    AddField(forms, u"real", u"REAL", 0);
    AddField(forms, u"double", u"DOUBLE", 0);
    AddField(forms, u"date", u"DATE", 0, 0, u"CURRENT DATE");
    AddField(forms, u"date constant", u"DATE", 0, 0, u"('2001-02-03')");
    // The function getdate() becomes the special register that fits the column type, here CURRENT
    // TIME.
    AddField(forms, u"time", u"TIME", 0, 0, u"(getdate())");
    AddField(forms, u"time constant", u"TIME", 0, 0, u"'04.05.06'");
    AddField(forms, u"timestamp", u"TIMESTAMP", 0, 0, u"CURRENT TIMESTAMP");
    // This constant is in DB2's own notation, with a dash before the time and points inside it. It
    // reads back in the form with a space and colons.
    AddField(forms, u"timestamp constant", u"TIMESTAMP", 0, 0, u"'2001-02-03-04.05.06.000000'");
    CDB2DumpWorkedExample::AddIndex(forms, u"PK", 1, 0, key);
    CDB2DumpWorkedExample::AddIndex(forms, u"unique", 0, 1, bigint);
    m_tableSet.AddTableEx(&forms, 1);
    int nLeftOut = 0;
    // The row names a single column, so the database has to work out the identity and all the
    // defaults for it. A default that can be declared but not used would fail here.
    const CDerbyRunner::CResult result = Run("INSERT INTO \"shop\".\"forms\" (\"char\") VALUES ('x');\n",
                                             {CDerbyRunner::SelectColumns("shop", "forms")}, nLeftOut);
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
    ASSERT_EQ(result.queries.size(), 1u);
    const CRows expected = {
        {"key", "INTEGER NOT NULL", "GENERATED_BY_DEFAULT", "100", "-5"},
        {"character", "CHAR(10)", "'a''b'", "NULL", "NULL"},
        {"char", "CHAR(1)", "NULL", "NULL", "NULL"},
        {"varchar", "VARCHAR(32672)", "'\xC3\xA9'", "NULL", "NULL"},
        {"clob", "CLOB(2048)", "NULL", "NULL", "NULL"},
        {"large text", "CLOB(1048576)", "NULL", "NULL", "NULL"},
        {"blob", "BLOB(1073741824)", "NULL", "NULL", "NULL"},
        {"large binary", "BLOB(1073741824)", "NULL", "NULL", "NULL"},
        {"unlimited text", "CLOB(1073741824)", "NULL", "NULL", "NULL"},
        {"smallint", "SMALLINT", "-1", "NULL", "NULL"},
        {"int", "INTEGER", "NULL", "NULL", "NULL"},
        {"bigint", "BIGINT", "7", "NULL", "NULL"},
        {"decimal", "DECIMAL(5,2)", "1.25", "NULL", "NULL"},
        {"numeric", "NUMERIC(31,3)", "NULL", "NULL", "NULL"},
        {"double precision", "DOUBLE", "1e3", "NULL", "NULL"},
        {"real", "REAL", "NULL", "NULL", "NULL"},
        {"double", "DOUBLE", "NULL", "NULL", "NULL"},
        {"date", "DATE", "CURRENT DATE", "NULL", "NULL"},
        {"date constant", "DATE", "'2001-02-03'", "NULL", "NULL"},
        {"time", "TIME", "CURRENT TIME", "NULL", "NULL"},
        {"time constant", "TIME", "'04:05:06'", "NULL", "NULL"},
        {"timestamp", "TIMESTAMP", "CURRENT TIMESTAMP", "NULL", "NULL"},
        {"timestamp constant", "TIMESTAMP", "'2001-02-03 04:05:06'", "NULL", "NULL"},
    };
    EXPECT_EQ(result.queries[0].rows, expected) << result.strOutput;
}

// Takes the orders table through its whole life: a column, indexes and a key are added and
// removed, the column is altered step by step, and the table is renamed and dropped. The order
// matters, because Derby runs the statements one after another and each must fit the state left by
// those before it.
TEST_F(CDB2DumpDerbyTest, TableStatementsRunExceptTheFormsDerbyLacks)
{
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    CZxDB2DumpTable orders;
    // The table object is created after orders was added to the set, since it finds the table
    // there by name.
    orders.Create(&m_tableSet, u"orders");
    CZxDB2DumpFieldInfo note;
    note.SetName(u"note");
    note.SetSQLType(u"VARCHAR");
    note.SetSQLLength(20);
    note.SetDefault(CString(u"'n/a'"), CString());
    orders.AddFieldEx(&note, 1);
    CZxDB2DumpIndexInfo unique(u"u_note", 0, 1, 0, CString());
    // The index refers to its column by the ID of the field description, not by name, so note has
    // to be the description that was added to the table.
    unique.AddIndexFieldInfo(new CZxDB2DumpIndexFieldInfo(note.GetID(), 1, 0, 0));
    CZxDB2DumpIndexInfo plain(u"i_note", 0, 0, 0, CString());
    plain.AddIndexFieldInfo(new CZxDB2DumpIndexFieldInfo(note.GetID(), 1, 0, 0));
    // One after the other: Derby creates no index that duplicates another.
    orders.AddIndexEx(&plain, 1);
    orders.RemoveIndex(u"i_note", 1);
    orders.AddIndexEx(&unique, 1);
    orders.RemoveIndex(u"u_note", 1);
    // The key is removed before it is added again with other actions.
    orders.RemoveForeignKey(u"FK_customer", 1);
    m_example.GetOrdersKey().SetActionUpdate(FA_RESTRICT);
    m_example.GetOrdersKey().SetActionDelete(FA_SET_DEFAULT);
    orders.AddForeignKeyEx(&m_example.GetOrdersKey(), 1);
    // The column is looked up by name because it was added last and its position depends on the
    // worked structure.
    CZxField* pNote = orders.GetField(orders.GetFieldIndexByName(u"note"));
    pNote->SetSQLLength(40, 1);
    // Set to not null and back, so that both directions are written and run. The default is
    // likewise set and then removed with a null pointer.
    pNote->SetNullable(0, 1);
    pNote->SetNullable(1, 1);
    CZxVariant other(u"'other'", DT_TEXT);
    pNote->SetDefault(&other, 1);
    pNote->SetDefault(nullptr, 1);
    pNote->SetFieldName(u"remark", 1);
    orders.ClearAll();
    // The column carries the foreign key added above, so this statement also tests that the column
    // can go while a key stands on it.
    orders.RemoveField(u"customer_id", 1);
    m_tableSet.RenameTable(u"orders", u"old orders", 1);
    // The table has to be dropped under its new name. If the rename had not run, this statement
    // would fail in Derby.
    m_tableSet.RemoveTable(u"old orders", 1);
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = Run("", {"SELECT COUNT(*) FROM SYS.SYSTABLES WHERE TABLENAME = 'old orders'"},
                                             nLeftOut);
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
    // Two statements have no form Derby takes and are counted instead of run. A change to the
    // steps above that adds or removes such a statement changes this number.
    EXPECT_EQ(nLeftOut, 2);
    EXPECT_EQ(result.queries[0].rows, (CRows{{"0"}}));
    EXPECT_EQ(m_connection.GetWarnings().GetCount(), 1);
}

// Index and constraint names longer than DB2 takes (128 bytes) are cut and end in a hash of the
// whole name: two names that share their start stay apart, and the statement that drops an
// index names it as the one that made it.
TEST_F(CDB2DumpDerbyTest, LongIndexAndConstraintNamesAreCutAndStayApart)
{
    CZxDB2DumpTableInfo table;
    table.SetName(u"long_names");
    CZxDB2DumpFieldInfo& id = AddField(table, u"id", u"INTEGER", 0);
    id.SetNULLable(0);
    // The limit is counted in bytes, so 70 characters are enough to pass it, and a cut at an odd
    // place could split one of them.
    const CString strLong(std::u16string(70, u'\u00e9'));   // 140 bytes of UTF-8
    CDB2DumpWorkedExample::AddIndex(table, strLong + u"_pk", 1, 0, id);
    // The names ending in 1 and 2 differ in their last character alone, far behind the cut. Their
    // hashes are all that can keep them apart.
    CDB2DumpWorkedExample::AddIndex(table, strLong + u"1", 0, 1, AddField(table, u"a", u"INTEGER", 0));
    CDB2DumpWorkedExample::AddIndex(table, strLong + u"2", 0, 0, AddField(table, u"b", u"INTEGER", 0));
    m_tableSet.AddTableEx(&table, 1);
    CZxDB2DumpTable written;
    written.Create(&m_tableSet, u"long_names");
    // The full name is given, as a caller knows it. The drop runs in Derby only if it is cut to
    // the same name as in the statement that created the index.
    written.RemoveIndex(strLong + u"2", 1);

    std::vector<std::string> names;
    for (const char16_t* pszSuffix : {u"_pk", u"1", u"2"})
    {
        // The written name starts with that of the table, so "long_names_" takes 11 of the 128
        // bytes before the long name begins.
        const std::string strName = CZxDB2DumpDialect::Get().ObjectName(u"long_names", strLong + pszSuffix).ToUtf8();
        EXPECT_LE(strName.size(), 128u);
        EXPECT_TRUE(strName.starts_with("long_names_\xC3\xA9\xC3\xA9")) << strName;
        names.push_back(strName);
    }
    EXPECT_NE(names[1], names[2]);
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = Run(
        "", {"SELECT c.CONSTRAINTNAME FROM SYS.SYSCONSTRAINTS c JOIN SYS.SYSTABLES t ON c.TABLEID = t.TABLEID "
             "WHERE t.TABLENAME = 'long_names'",
             "SELECT g.CONGLOMERATENAME FROM SYS.SYSCONGLOMERATES g JOIN SYS.SYSTABLES t ON g.TABLEID = t.TABLEID "
             "WHERE t.TABLENAME = 'long_names' AND g.ISCONSTRAINT = FALSE AND g.ISINDEX = TRUE"},
        nLeftOut);
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
    // The primary key is the one constraint. The unique index stands on a nullable column and is
    // found by the second query, which leaves out the indexes behind constraints.
    EXPECT_EQ(result.queries[0].rows, (CRows{{names[0]}}));
    // The second index is gone again: only the first is left.
    EXPECT_EQ(result.queries[1].rows, (CRows{{names[1]}}));
}

namespace
{
// A 40 000-unit text of one- to four-byte characters and apostrophes, and 40 000 bytes of 00, 27
// and FF: each longer than one DB2 constant holds.
std::u16string LongText()
{
    std::u16string text;
    // Adds 8 units per round, so it stops after 5000 rounds at exactly 40 000. The tests rely on
    // that number when they cut the text into 40 pieces of 1 000.
    while (text.size() < 40000)
        text += u"ab\u00e9'\u20ac\U0001F600c";   // 8 units, so no cut below splits a pair
    return text;
}

std::basic_string<BYTE> LongBytes()
{
    // 00 would end a C string early, 27 is the apostrophe that ends a literal, and FF is not valid
    // in UTF-8, so bytes treated as text would not survive.
    static constexpr BYTE PATTERN[] = {0x00, 0x27, 0xFF};
    std::basic_string<BYTE> bytes;
    for (std::size_t n = 0; n < 40000; ++n)
        bytes += PATTERN[n % 3];
    return bytes;
}
} // namespace

// Rows written through the recordset: a long text and a long binary joined from pieces, a time
// given with a fraction and timestamps with 6 and 9 digits all read back exactly.
TEST_F(CDB2DumpDerbyTest, LongValuesTimesAndFractionsReadBackExactly)
{
    CZxDB2DumpTableInfo node;
    node.SetName(u"node");
    CZxDB2DumpFieldInfo& id = AddField(node, u"id", u"INTEGER", 0);
    id.SetNULLable(0);
    AddField(node, u"parent", u"INTEGER", 0);
    AddField(node, u"txt", u"CLOB", 0);
    AddField(node, u"bin", u"BLOB", 0);
    AddField(node, u"tm", u"TIME", 0);
    AddField(node, u"ts", u"TIMESTAMP", 0);
    CDB2DumpWorkedExample::AddIndex(node, u"PK", 1, 0, id);
    m_tableSet.AddTableEx(&node, 1);
    CZxDB2DumpTable table;
    table.Create(&m_tableSet, u"node");
    const std::u16string text = LongText();
    const std::basic_string<BYTE> bytes = LongBytes();
    // The second value of row 1 has a type but no content and reads back as NULL. The time in row
    // 2 carries the day 1899-12-30, which stands for no date, and its .5 is cut off and not
    // rounded, or 23:59:59 would run over midnight.
    const std::vector<std::vector<CZxVariant>> rows = {
        {CZxVariant(u"1", DT_NUMBER), CZxVariant(DT_NUMBER), CZxVariant(CString(text), DT_TEXT),
         CZxVariant(bytes.data(), static_cast<int>(bytes.size()), DT_BINARY),
         CZxVariant(u"04:05:06.123456", DT_DATETIME), CZxVariant(u"2001-02-03 04:05:06.123456", DT_DATETIME)},
        {CZxVariant(u"2", DT_NUMBER), CZxVariant(u"1", DT_NUMBER), CZxVariant(u"x\ny", DT_TEXT),
         CZxVariant(bytes.data(), 3, DT_BINARY), CZxVariant(u"1899-12-30 23:59:59.5", DT_DATETIME),
         CZxVariant(u"2001-02-03 04:05:06.123456789", DT_DATETIME)},
    };
    CZxDB2DumpRecordset recordset;
    // The recordset takes its columns from the table, so the values below go in by position in the
    // order the fields were added. A row is begun with AddNew, filled and written with Update;
    // EndRows follows once after the last row.
    recordset.Create(&table);
    for (const std::vector<CZxVariant>& row : rows)
    {
        recordset.AddNew();
        for (std::size_t nColumn = 0; nColumn < row.size(); ++nColumn)
        {
            // SetFieldValue takes a pointer to a variant that is not const, so a copy is passed
            // and the expected values stay as they are.
            CZxVariant value = row[nColumn];
            recordset.SetFieldValue(static_cast<int>(nColumn), &value);
        }
        recordset.Update(1);
    }
    recordset.EndRows();

    // ij shows no result wider than 1 024 characters: the long text comes back in rows of 1 000
    // characters, numbered by a table of numbers. Derby cuts no piece of a BLOB; it exports it
    // whole to a file of its bytes.
    std::string strMore = "CREATE TABLE \"n\" (\"k\" INT);\nINSERT INTO \"n\" VALUES (0)";
    // The numbers run from 0 to 39. Piece k starts at character k * 1000 + 1, so the last one
    // covers 39 001 to 40 000.
    for (int nNumber = 1; nNumber < 40; ++nNumber)
        strMore += ", (" + std::to_string(nNumber) + ")";
    // These statements run after the rows are written and are already in Derby's syntax. The
    // contents of the BLOB go to bin.dat, and bin.del takes the rest of the export.
    strMore += ";\nCALL SYSCS_UTIL.SYSCS_EXPORT_QUERY_LOBS_TO_EXTFILE('SELECT \"bin\" FROM \"shop\".\"node\" WHERE "
               "\"id\" = 1', '" + m_folder.Path("bin.del").string() + "', NULL, NULL, NULL, '" +
               m_folder.Path("bin.dat").string() + "');\n";
    const std::vector<std::string> queries = {
        "SELECT \"id\", \"parent\", LENGTH(\"txt\"), LENGTH(\"bin\"), \"tm\", \"ts\" FROM \"shop\".\"node\" "
        "ORDER BY \"id\"",
        "SELECT CAST(SUBSTR(t.\"txt\", n.\"k\" * 1000 + 1, 1000) AS VARCHAR(1000)) FROM \"shop\".\"node\" t, \"n\" n "
        "WHERE t.\"id\" = 1 ORDER BY n.\"k\""};
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = Run(strMore, queries, nLeftOut);
    // Errors shown cut: a statement of the script holds 80 000 characters.
    for (const std::string& strError : result.DescribeErrors())
        ADD_FAILURE() << strError.substr(0, 500);
    ASSERT_THAT(result.DescribeErrors(), IsEmpty());
    ASSERT_EQ(result.queries.size(), queries.size());
    // The lengths show that the joined pieces are complete, and the two timestamps that neither 6
    // nor 9 fraction digits are shortened. The times come back in whole seconds.
    EXPECT_EQ(result.queries[0].rows,
              (CRows{{"1", "NULL", "40000", "40000", "04:05:06", "2001-02-03 04:05:06.123456"},
                     {"2", "1", "3", "3", "23:59:59", "2001-02-03 04:05:06.123456789"}}));
    // The expected pieces are cut as the query cuts them. As 1 000 is a multiple of the 8-unit
    // pattern, no surrogate pair falls across two pieces.
    CRows textRows;
    for (std::size_t nPart = 0; nPart < 40; ++nPart)
        textRows.push_back({CString(text.substr(nPart * 1000, 1000)).ToUtf8()});
    // Compared as a bool, so that a difference is reported in a few words and not with the whole
    // value.
    EXPECT_TRUE(result.queries[1].rows == textRows) << "the long text differs";
    EXPECT_TRUE(m_folder.ReadBytes("bin.dat") == std::string(bytes.begin(), bytes.end())) << "the long binary differs";
}

// The identity goes on after the furthest copied value, and is not restarted past the end of 64
// bits in either direction.
TEST_F(CDB2DumpDerbyTest, IdentityRestartsWithinSixtyFourBits)
{
    // The restart value is the copied value plus the step. For 9223372036854775806 and step 1 that
    // is the 64-bit maximum, which still fits; 9223372036854775800 and step 10 would give a number
    // 3 past it, so no restart is written. The negative steps mirror this at the minimum.
    const struct
    {
        const char* pszName;
        long nStep;
        const char16_t* pszValue;
        const char* pszRestart;   // nullptr: none
    } cases[] = {
        {"before the maximum", 1, u"9223372036854775806", "RESTART WITH 9223372036854775807"},
        {"at the maximum", 1, u"9223372036854775807", nullptr},
        {"a step past the maximum", 10, u"9223372036854775800", nullptr},
        {"down to the minimum", -1, u"-9223372036854775807", "RESTART WITH -9223372036854775808"},
        {"at the minimum", -1, u"-9223372036854775808", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CZxDB2DumpTableInfo ids;
        // The position of the case makes the name, ids_0 to ids_4, so the five tables can stand in
        // one script.
        ids.SetName(CString(u"ids_") + CString(std::to_string(&c - cases)));
        CZxDB2DumpFieldInfo& id = AddField(ids, u"id", u"BIGINT", 0);
        id.SetNULLable(0);
        id.SetAutoIncrement(1);
        id.SetAutoIncrementStartValue(1);
        id.SetAutoIncrementStepValue(c.nStep);
        m_tableSet.AddTableEx(&ids, 1);
        CZxDB2DumpTable table;
        table.Create(&m_tableSet, ids.GetName());
        CZxDB2DumpRecordset recordset;
        recordset.Create(&table);
        recordset.AddNew();
        CZxVariant value(c.pszValue, DT_NUMBER);
        recordset.SetFieldValue(0, &value);
        recordset.Update(1);
        // The rows have to be ended before the script is read, since the restart is looked for
        // behind the INSERT.
        recordset.EndRows();
        const std::string strScript = Read();
        const std::string strTable = "\"" + ids.GetName().ToUtf8() + "\"";
        // The script still holds the statements of earlier cases, so the search starts at the
        // INSERT into this table. Otherwise a RESTART from the first case would be found in the
        // second, which expects none.
        const std::size_t nInsert = strScript.find("INSERT INTO \"shop\"." + strTable);
        // Has to stop the test: substr with npos as its start would throw.
        ASSERT_NE(nInsert, std::string::npos);
        const std::string strAfter = strScript.substr(nInsert);
        if (c.pszRestart == nullptr)
            EXPECT_EQ(strAfter.find("RESTART"), std::string::npos) << strAfter;
        else
            EXPECT_NE(strAfter.find("ALTER TABLE \"shop\"." + strTable + " ALTER COLUMN \"id\" " + c.pszRestart + ";"),
                      std::string::npos)
                << strAfter;
    }
    // The script with all five tables runs once at the end, to show that Derby takes the values at
    // the edge of the range. The count is not compared; the query just gives the run something to
    // answer.
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = Run("", {"SELECT COUNT(*) FROM \"shop\".\"ids_0\""}, nLeftOut);
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
}
