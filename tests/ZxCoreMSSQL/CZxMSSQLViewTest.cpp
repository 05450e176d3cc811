#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CMSSQLLiveDatabase.h"
#include "CMSSQLScriptedServer.h"
#include "CTempFolder.h"
#include "CViewModel.h"
#include "CZxMSSQLAzureDatabaseConnection.h"
#include "CZxMSSQLAzureException.h"
#include "CZxMSSQLAzureQuery.h"
#include "CZxMSSQLAzureQueryInfo.h"
#include "CZxMSSQLFunction.h"
#include "CZxMSSQLQuery.h"
#include "CZxMSSQLQueryInfo.h"
#include "CZxMSSQLRecordsetQuery.h"
#include "values/CZxVariant.h"

// The live view and function writers: a view's model rendered as SQL Server's SELECT and
// created in the connection's schema; the currency helper function created on SQL Server.
namespace
{
using namespace ViewModel;

// A view "cheap" over table t: its column a, a constant with an apostrophe and a line break named
// label, the rows with a above 1.
void FillView(CZxQueryInfo& view)
{
    view.SetName(u"cheap");
    view.GetSelectList().AddTail(Field(u"t", u"a"));
    view.GetSelectList().AddTail(Operator(u"as", {Constant(u"it's\nhere"), Raw(u"label")}));
    view.GetFromList().AddTail(Field(u"t", CString()));
    view.SetWhere(Node(SelectItem::KIND_GROUP, CString(), CString(), {Operator(u">", {Field(u"t", u"a"), Raw(u"1")})}));
}

class CZxMSSQLViewTest : public CMSSQLScriptedServer
{
};

TEST_F(CZxMSSQLViewTest, AViewIsCreatedInTheConnectionsSchemaAsSqlServerSelect)
{
    Connect();
    CZxMSSQLQueryInfo model;
    FillView(model);
    model.GetOrderByList().AddTail(Field(u"t", u"a"));
    CZxMSSQLQuery query(model);
    ASSERT_NE(query.GetQueryInfo(), &model);
    EXPECT_THROW(query.Write(), CZxMSSQLException);
    query.SetDBConnection(&m_connection);
    Script().ExpectStatement(u"CREATE VIEW [sales].[cheap] AS SELECT TOP 100 PERCENT [t].[a],N'it''s'+NCHAR(10)+N'here' "
                             u"as [label] FROM [t] WHERE [t].[a] > 1  ORDER BY [t].[a]");
    query.Write();
    // The model given stays as it was: the writer resolved and rendered its own copy.
    EXPECT_EQ(model.GetSelectList().GetCount(), 2);
}

TEST_F(CZxMSSQLViewTest, TheServersRefusalReachesTheCallerInTheWritersFamily)
{
    Connect();
    CZxMSSQLAzureQueryInfo model;
    FillView(model);
    model.SetTop(1, 5);
    CZxMSSQLAzureQuery query(model);
    EXPECT_EQ(query.GetQueryInfo()->GetDBType(), DB_MSSQL_AZURE);
    query.SetDBConnection(&m_connection);
    Script()
        .ExpectStatement(u"CREATE VIEW [sales].[cheap] AS SELECT  TOP 5 [t].[a],N'it''s'+NCHAR(10)+N'here' as [label] "
                         u"FROM [t] WHERE [t].[a] > 1 ")
        .Fails(u"There is already an object named 'cheap' in the database.", u"42S01", 2714);
    try
    {
        query.Write();
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxMSSQLException& e)
    {
        EXPECT_EQ(e.GetSqlState(), u"42S01");
        EXPECT_EQ(e.GetErrNumber(), 2714);
    }
}

TEST_F(CZxMSSQLViewTest, TheCurrencyFunctionIsReplacedInTheConnectionsSchema)
{
    Connect();
    CZxMSSQLFunction function;
    function.SetName(u"CCUR");
    function.SetNumber(3);
    EXPECT_THROW(function.Write(), CZxMSSQLException);
    function.SetDBConnection(&m_connection);
    Script()
        .ExpectStatement(u"IF OBJECT_ID(N'[sales].[CCUR]', N'FN') IS NOT NULL DROP FUNCTION [sales].[CCUR]")
        .ExpectStatement(u"CREATE FUNCTION [sales].[CCUR] (@number float) RETURNS money AS BEGIN RETURN "
                         u"CONVERT(money, @number) END");
    function.Write();

    // No other helper exists: a name that is none is reported, nothing is run.
    function.SetName(u"CDBL");
    try
    {
        function.Write();
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxMSSQLException& e)
    {
        EXPECT_EQ(e.GetErrMessage(), u"Unknown function 'CDBL'.");
    }
}

// A view made through the SQLite driver, which takes SQL Server's bracketed names (not its N''
// constants), and read back: a view over a view, the rows and the computed column.
TEST(CZxMSSQLViewLiveTest, AViewWrittenThroughTheDriverReadsBackItsRows)
{
    CTempFolder folder;
    std::unique_ptr<CMSSQLLiveDatabase> pDatabase = CMSSQLLiveDatabase::SqliteFile(folder.PathText("views.sqlite"));
    pDatabase->Execute(u"CREATE TABLE t (a INTEGER PRIMARY KEY)");
    pDatabase->Execute(u"INSERT INTO t (a) VALUES (1), (2), (3)");
    std::unique_ptr<CZxMSSQLDatabaseConnection> pConnection = pDatabase->Connect();
    CZxMSSQLQueryInfo first;
    first.SetName(u"first");
    first.GetSelectList().AddTail(Field(u"t", u"a"));
    first.GetSelectList().AddTail(Operator(u"as", {Operator(u"*", {Field(u"t", u"a"), Raw(u"10")}), Raw(u"te n")}));
    first.GetFromList().AddTail(Field(u"t", CString()));
    first.SetWhere(Node(SelectItem::KIND_GROUP, CString(), CString(), {Operator(u">", {Field(u"t", u"a"), Raw(u"1")})}));
    CZxMSSQLQueryInfo second;
    second.SetName(u"second");
    second.GetSelectList().AddTail(Field(u"first", u"te n"));
    second.GetFromList().AddTail(Field(u"first", CString()));
    for (CZxQueryInfo* pModel : {static_cast<CZxQueryInfo*>(&first), static_cast<CZxQueryInfo*>(&second)})
    {
        CZxMSSQLQuery query(*pModel);
        query.SetDBConnection(pConnection.get());
        query.Write();
    }

    CZxMSSQLRecordsetQuery rows;
    rows.Create(pConnection.get(), u"SELECT * FROM second ORDER BY 1", 0);
    std::string strSeen;
    for (rows.MoveFirst(); !rows.GetEOF(); rows.MoveNext())
        strSeen += std::to_string(rows.GetFieldValue(0)->GetInt64()) + ";";
    EXPECT_EQ(strSeen, "20;30;");

    // Functions are SQL Server's alone.
    CZxMSSQLFunction function;
    function.SetName(u"CCUR");
    function.SetDBConnection(pConnection.get());
    EXPECT_THROW(function.Write(), CZxMSSQLException);
}
} // namespace
