/*
 * Checks how a field object reads and alters one table column, with a scripted connection that
 * answers the catalog queries and names the exact statements to come. Open queues the catalog
 * answers, creates the table set, the table and the field in that order, and leaves m_field bound
 * to a column. A test then takes a changed copy of the table's own column description from
 * Changed, queues the ALTER statements it expects and passes the copy to SetFieldInfo. Answers and
 * expectations must be queued before the call that uses them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CTestFieldInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2Field.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2Table.h"
#include "CZxDB2TableSet.h"
#include "CZxTableInfo.h"
#include "db2pg/CDB2TestConnection.h"
#include "values/CZxVariant.h"

namespace
{
// Turns a CZxDB2Exception into its message, so one comparison covers both the text and the fact
// that something was thrown. A call that returns normally gives "no error", which matches none of
// the expected messages; other exception types pass through to the test framework.
CString ErrorOf(const std::function<void()>& fnCall)
{
    try
    {
        fnCall();
    }
    catch (const CZxDB2Exception& e)
    {
        return e.GetErrMessage();
    }
    return u"no error";
}

// The live column APP.T."Na""me" VARCHAR(20), nullable, without default, beside APP.T.ID INTEGER
// NOT NULL (an identity column when asked).
class CZxDB2FieldTest : public CDB2TestConnection
{
protected:
    // The default column name holds a quote, so statements show whether it is doubled: Na"me must
    // be written "Na""me".
    void Open(const CString& strColumn = u"Na\"me", BOOL bIdentityID = FALSE)
    {
        Connect();
        Script().ExpectTables(u"APP", {u"T"});
        m_set.Create(m_connection);
        const CAdoRows columns = ColumnRows()
                                     .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", bIdentityID ? u"Y" : u"N", 0})
                                     .Row({u"Na\"me", u"VARCHAR", 20, 0, nullptr, u"Y", u"N", 1208});
        // Only an identity column brings a second row set, the identity answer with start 1 and
        // step 1.
        ExpectTableRead(u"T", bIdentityID ? CColumnsAnswer(columns, IdentityRows(u"ID", u"1", u"1"))
                                          : CColumnsAnswer(columns));
        m_table.Create(m_set, u"T");
        m_field.Create(m_table, strColumn);
    }

    // The description of the column strColumn with the given changes.
    CZxDB2FieldInfo Changed(const std::function<void(CZxDB2FieldInfo&)>& fnChange,
                            const CString& strColumn = u"Na\"me")
    {
        // Copies the table's description, not the one m_field holds, so changes already made
        // through m_field do not show up here. The cast to a reference throws std::bad_cast if the
        // description is not of the DB2 kind.
        CZxDB2FieldInfo info(dynamic_cast<CZxDB2FieldInfo&>(*m_table.GetTableInfo()->GetFieldInfoByName(strColumn)));
        fnChange(info);
        return info;
    }

    // Members are destroyed in reverse order: the field goes before its table, and the table
    // before its set.
    CZxDB2TableSet m_set;
    CZxDB2Table m_table;
    CZxDB2Field m_field;
};

TEST_F(CZxDB2FieldTest, UnboundFieldAnswersEmpty)
{
    EXPECT_EQ(m_field.GetFieldName(), u"");
    EXPECT_EQ(m_field.GetSQLType(), u"");
    EXPECT_EQ(m_field.GetSQLLength(), 0);
    EXPECT_EQ(m_field.GetNullable(), 0);
    EXPECT_EQ(m_field.GetDefault(), nullptr);
    EXPECT_EQ(m_field.GetFieldInfo(), nullptr);
    EXPECT_EQ(m_field.GetSQLTypeString(), u"");
    EXPECT_EQ(m_field.GetTable(), nullptr);
    EXPECT_EQ(m_field.GetDatabaseConnection(), nullptr);
    CZxDB2FieldInfo info;
    info.SetSQLType(u"INTEGER");
    // The description itself is acceptable here; the call fails because Open never ran and the
    // field has no connection.
    EXPECT_EQ(ErrorOf([&] { m_field.SetFieldInfo(&info, FALSE); }), u"Connection is not established.");
}

TEST_F(CZxDB2FieldTest, CreateFindsTheColumnOfTheTable)
{
    // Runs before Open on purpose: m_table is still not created, which is reported rather than the
    // column being looked up.
    EXPECT_EQ(ErrorOf([&] { m_field.Create(m_table, u"ID"); }), u"Can`t create field. Table is not created.");
    Open();
    EXPECT_EQ(m_field.GetFieldName(), u"Na\"me");
    EXPECT_EQ(m_field.GetSQLType(), u"VARCHAR");
    EXPECT_EQ(m_field.GetSQLLength(), 20);
    EXPECT_EQ(m_field.GetNullable(), 1);
    EXPECT_EQ(m_field.GetSQLTypeString(), u"VARCHAR(20), NULL");
    EXPECT_EQ(m_field.GetTable(), &m_table);
    EXPECT_EQ(ErrorOf([&] { m_field.Create(m_table, u"NONE"); }), u"No field with such name.");
    // The object keeps its own copy: the table may read itself anew.
    EXPECT_NE(m_field.GetFieldInfo(), m_table.GetTableInfo()->GetFieldInfoByName(u"Na\"me"));
}

// The single setters answer TRUE but leave the description as read from the catalog, and no ALTER
// statement is queued for them. Changes to a column go through SetFieldInfo.
TEST_F(CZxDB2FieldTest, SingleSettersChangeNothing)
{
    Open();
    CZxVariant value(u"x", DT_TEXT);
    EXPECT_TRUE(m_field.SetFieldName(u"X", TRUE));
    EXPECT_TRUE(m_field.SetDefault(&value, TRUE));
    EXPECT_TRUE(m_field.SetSQLType(u"INTEGER", TRUE));
    EXPECT_TRUE(m_field.SetSQLLength(5, TRUE));
    EXPECT_TRUE(m_field.SetNullable(0, TRUE));
    EXPECT_EQ(m_field.GetFieldName(), u"Na\"me");
    EXPECT_EQ(m_field.GetSQLTypeString(), u"VARCHAR(20), NULL");
    EXPECT_TRUE(m_field.GetDefault()->IsNULL());
}

TEST_F(CZxDB2FieldTest, EachDifferingPartIsAlteredInItsOwnStatement)
{
    Open();
    // Differs from the live column in three parts: length 20 becomes 40, nullable becomes NOT
    // NULL, and a default appears. The statements are expected in the order type, default,
    // nullability.
    CZxDB2FieldInfo info = Changed([](CZxDB2FieldInfo& f) {
        f.SetSQLLength(40);
        f.SetNULLable(0);
        f.SetDefault(CString(u"O'Brien"), CString());
    });
    const CString strPrefix = u"ALTER TABLE \"APP\".\"T\" ALTER COLUMN \"Na\"\"me\"";
    Script()
        .ExpectStatement(strPrefix + u" SET DATA TYPE VARCHAR(40)")
        .ExpectStatement(strPrefix + u" SET DEFAULT 'O''Brien'")
        .ExpectStatement(strPrefix + u" SET NOT NULL");
    EXPECT_TRUE(m_field.SetFieldInfo(&info, FALSE));
    EXPECT_EQ(m_field.GetSQLTypeString(), u"VARCHAR(40), NOT NULL");

    // The column now is what it was told; going back drops the default and the NOT NULL.
    CZxDB2FieldInfo back = Changed([](CZxDB2FieldInfo& f) { f.SetSQLLength(40); });
    Script().ExpectStatement(strPrefix + u" DROP DEFAULT").ExpectStatement(strPrefix + u" DROP NOT NULL");
    EXPECT_TRUE(m_field.SetFieldInfo(&back, FALSE));
}

TEST_F(CZxDB2FieldTest, IdentityColumnKeepsItsNotNull)
{
    // DB2 refuses DROP NOT NULL on an identity column; the other changes still run.
    Open(u"ID", TRUE);
    // Asks for two changes, a new type and nullable, yet one statement is queued: the nullability
    // part must be left out without an error.
    CZxDB2FieldInfo info = Changed(
        [](CZxDB2FieldInfo& f) {
            f.SetSQLType(u"BIGINT");
            f.SetNULLable(1);
        },
        u"ID");
    Script().ExpectStatement(u"ALTER TABLE \"APP\".\"T\" ALTER COLUMN \"ID\" SET DATA TYPE BIGINT");
    EXPECT_TRUE(m_field.SetFieldInfo(&info, FALSE));
}

TEST_F(CZxDB2FieldTest, NothingToChangeRunsNothing)
{
    Open();
    // Type names compare without regard to case, so "varchar" equals the catalog's VARCHAR and no
    // statement is queued.
    CZxDB2FieldInfo same = Changed([](CZxDB2FieldInfo& f) { f.SetSQLType(u"varchar"); });
    EXPECT_TRUE(m_field.SetFieldInfo(&same, FALSE));
}

TEST_F(CZxDB2FieldTest, FailingStatementKeepsTheDescription)
{
    Open();
    CZxDB2FieldInfo info = Changed([](CZxDB2FieldInfo& f) { f.SetSQLType(u"INTEGER"); });
    Script()
        .ExpectStatement(u"ALTER TABLE \"APP\".\"T\" ALTER COLUMN \"Na\"\"me\" SET DATA TYPE INTEGER")
        .Fails(u"SQL0190N  ALTER TABLE \"T\" specified attributes for column \"Na\"me\" that are not compatible.");
    EXPECT_EQ(ErrorOf([&] { m_field.SetFieldInfo(&info, FALSE); }),
              u"SQL0190N  ALTER TABLE \"T\" specified attributes for column \"Na\"me\" that are not compatible.");
    // The field takes over the new description only after the statement has succeeded; otherwise
    // it would claim INTEGER for a column that is still VARCHAR.
    EXPECT_EQ(m_field.GetSQLType(), u"VARCHAR");
}

TEST_F(CZxDB2FieldTest, OnlyDB2DescriptionsAreTaken)
{
    Open();
    // Fits the pointer type that SetFieldInfo takes but is not a DB2 description, so it is refused
    // with the same message as null.
    CTestFieldInfo foreign;
    EXPECT_EQ(ErrorOf([&] { m_field.SetFieldInfo(nullptr, FALSE); }), u"Invalid argument.");
    EXPECT_EQ(ErrorOf([&] { m_field.SetFieldInfo(&foreign, FALSE); }), u"Invalid argument.");
}
} // namespace
