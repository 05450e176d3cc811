#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CDB2DumpTestFamily.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "CZxDB2DumpDialect.h"
#include "CZxDB2DumpTable.h"
#include "CZxDB2DumpTableSet.h"
#include "CZxField.h"

using testing::IsEmpty;

namespace
{
using CRows = std::vector<std::vector<std::string>>;

class CDB2DumpDerbyTest : public CDB2DumpScriptTest
{
protected:
    void SetUp() override
    {
        ORVANE_REQUIRE_TOOL(m_runner.GetMissing());
        Open(1);
        m_connection.NewDB(u"shop");
        m_tableSet.Create(&m_connection);
    }
    CDerbyRunner::CResult Run(const std::string& strMoreStatements, const std::vector<std::string>& queries,
                              int& nLeftOut)
    {
        return m_runner.RunText(CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(Read(), nLeftOut) + strMoreStatements),
                                queries);
    }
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
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    // A row written with the dialect's literals, as the row statements write them.
    const CZxDB2DumpDialect& dialect = CZxDB2DumpDialect::Get();
    const BYTE bytes[] = {0xAB, 0x01};
    const std::string strRow =
        "INSERT INTO \"shop\".\"customer\" (\"name\", \"balance\", \"created\", \"photo\") VALUES (" +
        dialect.FormatRowValueLiteral(CZxVariant(u"it's\nhere", DT_TEXT), DT_TEXT, u"VARCHAR").ToUtf8() + ", " +
        dialect.FormatRowValueLiteral(CZxVariant(u"12,5", DT_NUMBER), DT_NUMBER, u"DECIMAL").ToUtf8() + ", " +
        dialect.FormatRowValueLiteral(CZxVariant(u"2001-02-03 04:05:06", DT_DATETIME), DT_DATETIME, u"TIMESTAMP").ToUtf8() + ", " +
        dialect.FormatRowValueLiteral(CZxVariant(bytes, 2, DT_BINARY), DT_BINARY, u"BLOB").ToUtf8() + ");\n";
    int nLeftOut = 0;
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
    EXPECT_EQ(result.queries[0].rows, (CRows{{"id", "INTEGER NOT NULL", "GENERATED_BY_DEFAULT", "1", "1"},
                                             {"name", "VARCHAR(100) NOT NULL", "'O''Brien'", "NULL", "NULL"},
                                             {"balance", "DECIMAL(10,2) NOT NULL", "0", "NULL", "NULL"},
                                             {"created", "TIMESTAMP", "NULL", "NULL", "NULL"},
                                             {"photo", "BLOB(1073741824)", "NULL", "NULL", "NULL"}}));
    EXPECT_EQ(result.queries[1].rows, (CRows{{"id", "INTEGER NOT NULL", "GENERATED_BY_DEFAULT", "1", "1"},
                                             {"customer_id", "INTEGER NOT NULL", "NULL", "NULL", "NULL"}}));
    EXPECT_EQ(result.queries[2].rows, (CRows{{"1", "O'Brien", "0.00", "NULL", "NULL"},
                                             {"3", "it's\nhere", "12.50", "2001-02-03 04:05:06.0", "2"}}));
    EXPECT_EQ(result.queries[3].rows, (CRows{{"1"}}));
}

TEST_F(CDB2DumpDerbyTest, EveryColumnFormDerbyHasIsAccepted)
{
    CZxDB2DumpTableInfo forms;
    forms.SetName(u"forms");
    CZxDB2DumpFieldInfo& key = AddField(forms, u"key", u"INTEGER", 0);
    key.SetNULLable(0);
    key.SetAutoIncrement(1);
    key.SetAutoIncrementStartValue(100);
    key.SetAutoIncrementStepValue(-5);
    AddField(forms, u"character", u"CHARACTER", 10, 0, u"('a''b')");
    AddField(forms, u"char", u"CHAR", 0);
    AddField(forms, u"varchar", u"VARCHAR", 0, 0, u"(N'\u00e9')");
    AddField(forms, u"clob", u"CLOB", 2048);
    AddField(forms, u"large text", u"CHARACTER LARGE OBJECT", 1048576);
    AddField(forms, u"blob", u"BLOB", 1073741824);
    AddField(forms, u"large binary", u"BINARY LARGE OBJECT", 0);
    AddField(forms, u"unlimited text", u"CLOB", -1);
    AddField(forms, u"smallint", u"SMALLINT", 0, 0, u"((-1))");
    AddField(forms, u"int", u"INT", 0, 0, u"(nextval())");
    CZxDB2DumpFieldInfo& bigint = AddField(forms, u"bigint", u"BIGINT", 0, 0, u"'7'");
    AddField(forms, u"decimal", u"DECIMAL", 0, 2, u"(1,25)");
    AddField(forms, u"numeric", u"NUMERIC", 40, 3);
    AddField(forms, u"double precision", u"DOUBLE PRECISION", 0, 0, u"1e3");
    AddField(forms, u"real", u"REAL", 0);
    AddField(forms, u"double", u"DOUBLE", 0);
    AddField(forms, u"date", u"DATE", 0, 0, u"CURRENT DATE");
    AddField(forms, u"date constant", u"DATE", 0, 0, u"('2001-02-03')");
    AddField(forms, u"time", u"TIME", 0, 0, u"(getdate())");
    AddField(forms, u"time constant", u"TIME", 0, 0, u"'04.05.06'");
    AddField(forms, u"timestamp", u"TIMESTAMP", 0, 0, u"CURRENT TIMESTAMP");
    AddField(forms, u"timestamp constant", u"TIMESTAMP", 0, 0, u"'2001-02-03-04.05.06.000000'");
    CDB2DumpWorkedExample::AddIndex(forms, u"PK", 1, 0, key);
    CDB2DumpWorkedExample::AddIndex(forms, u"unique", 0, 1, bigint);
    m_tableSet.AddTableEx(&forms, 1);
    int nLeftOut = 0;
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

TEST_F(CDB2DumpDerbyTest, TableStatementsRunExceptTheFormsDerbyLacks)
{
    m_tableSet.AddTableEx(&m_example.GetCustomer(), 0);
    m_tableSet.AddTableEx(&m_example.GetOrders(), 1);
    CZxDB2DumpTable orders;
    orders.Create(&m_tableSet, u"orders");
    CZxDB2DumpFieldInfo note;
    note.SetName(u"note");
    note.SetSQLType(u"VARCHAR");
    note.SetSQLLength(20);
    note.SetDefault(CString(u"'n/a'"), CString());
    orders.AddFieldEx(&note, 1);
    CZxDB2DumpIndexInfo unique(u"u_note", 0, 1, 0, CString());
    unique.AddIndexFieldInfo(new CZxDB2DumpIndexFieldInfo(note.GetID(), 1, 0, 0));
    CZxDB2DumpIndexInfo plain(u"i_note", 0, 0, 0, CString());
    plain.AddIndexFieldInfo(new CZxDB2DumpIndexFieldInfo(note.GetID(), 1, 0, 0));
    // One after the other: Derby creates no index that duplicates another.
    orders.AddIndexEx(&plain, 1);
    orders.RemoveIndex(u"i_note", 1);
    orders.AddIndexEx(&unique, 1);
    orders.RemoveIndex(u"u_note", 1);
    orders.RemoveForeignKey(u"FK_customer", 1);
    m_example.GetOrdersKey().SetActionUpdate(FA_RESTRICT);
    m_example.GetOrdersKey().SetActionDelete(FA_SET_DEFAULT);
    orders.AddForeignKeyEx(&m_example.GetOrdersKey(), 1);
    CZxField* pNote = orders.GetField(orders.GetFieldIndexByName(u"note"));
    pNote->SetSQLLength(40, 1);
    pNote->SetNullable(0, 1);
    pNote->SetNullable(1, 1);
    CZxVariant other(u"'other'", DT_TEXT);
    pNote->SetDefault(&other, 1);
    pNote->SetDefault(nullptr, 1);
    pNote->SetFieldName(u"remark", 1);
    orders.ClearAll();
    orders.RemoveField(u"customer_id", 1);
    m_tableSet.RenameTable(u"orders", u"old orders", 1);
    m_tableSet.RemoveTable(u"old orders", 1);
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = Run("", {"SELECT COUNT(*) FROM SYS.SYSTABLES WHERE TABLENAME = 'old orders'"},
                                             nLeftOut);
    ASSERT_THAT(result.DescribeErrors(), IsEmpty()) << result.strOutput;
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
    const CString strLong(std::u16string(70, u'\u00e9'));   // 140 bytes of UTF-8
    CDB2DumpWorkedExample::AddIndex(table, strLong + u"_pk", 1, 0, id);
    CDB2DumpWorkedExample::AddIndex(table, strLong + u"1", 0, 1, AddField(table, u"a", u"INTEGER", 0));
    CDB2DumpWorkedExample::AddIndex(table, strLong + u"2", 0, 0, AddField(table, u"b", u"INTEGER", 0));
    m_tableSet.AddTableEx(&table, 1);
    CZxDB2DumpTable written;
    written.Create(&m_tableSet, u"long_names");
    written.RemoveIndex(strLong + u"2", 1);

    std::vector<std::string> names;
    for (const char16_t* pszSuffix : {u"_pk", u"1", u"2"})
    {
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
    EXPECT_EQ(result.queries[0].rows, (CRows{{names[0]}}));
    // The second index is gone again: only the first is left.
    EXPECT_EQ(result.queries[1].rows, (CRows{{names[1]}}));
}
