/*
 * Runs statements through a command bound to an open script connection and reads the script file
 * back to see what was written. A recordset query passed along with a statement keeps its text and
 * connection, yet reports no rows and no fields. The second test takes away the connection or the
 * query and expects an error code and an untouched script.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CMSSQLDumpTestFamily.h"
#include "CZxMSSQLDumpCommand.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpRecordsetQuery.h"

namespace
{
class CMSSQLDumpRecordsetQueryTest : public CMSSQLDumpScriptTest
{
protected:
    // The script after its "SET DATEFORMAT ymd;" line.
    std::string ReadStatements() const { return Read().substr(std::string("SET DATEFORMAT ymd;\n").size()); }
    // Gives the number of the dump exception that the call throws, or 0 if it throws none. An
    // exception of another type is not caught here and fails the test.
    static int CodeOf(const std::function<void()>& fnCall)
    {
        try
        {
            fnCall();
        }
        catch (const CZxMSSQLDumpException& e)
        {
            return e.GetErrNumber();
        }
        return 0;
    }
};

// A statement run on a script is written into it, and its query reads as an empty result.
TEST_F(CMSSQLDumpRecordsetQueryTest, AStatementIsWrittenAndItsQueryReadsAsAnEmptyResult)
{
    Open(0);
    CZxMSSQLDumpCommand command;
    command.Create(&m_connection);
    CZxMSSQLDumpRecordsetQuery query;
    command.ExecuteSQL(u"UPDATE [t] SET [a] = N'x'", &query, 7);
    // Without a query the overload returns a count, which is 0 as no server changes rows.
    EXPECT_EQ(command.ExecuteSQL(u"DELETE FROM [t]"), 0u);
    EXPECT_EQ(ReadStatements(), "UPDATE [t] SET [a] = N'x';\nDELETE FROM [t];\n");
    EXPECT_EQ(command.GetDatabaseConnection(), &m_connection);

    EXPECT_EQ(query.GetQueryText(), CString(u"UPDATE [t] SET [a] = N'x'"));
    EXPECT_EQ(query.GetDatabaseConnection(), &m_connection);
    EXPECT_EQ(query.GetRecordCount(), 0);
    EXPECT_EQ(query.GetFieldCount(), 0);
    EXPECT_EQ(query.GetEOF(), 1);
    // The column number is not held against the field count of 0: even 3 and -1 give a NULL value,
    // not a null pointer.
    for (int nColumn : {0, 3, -1})
    {
        CZxVariant* pValue = query.GetFieldValue(nColumn);
        ASSERT_NE(pValue, nullptr);
        EXPECT_TRUE(pValue->IsNULL());
        EXPECT_EQ(pValue->GetType(), 0);
        // What a caller writes into the value it was given is not read back.
        pValue->SetLong(5, DT_NUMBER);
    }
    EXPECT_TRUE(query.GetFieldValue(0)->IsNULL());
    const std::function<void()> moves[] = {
        [&] { query.MoveOffset(1); },
        [&] { query.MoveNext(); },
        [&] { query.MovePrev(); },
        [&] { query.MoveFirst(); },
    };
    // With no row to move to, each move throws code 1.
    for (const auto& fnMove : moves)
        EXPECT_EQ(CodeOf(fnMove), 1);
}

TEST_F(CMSSQLDumpRecordsetQueryTest, WithoutAScriptNothingIsWritten)
{
    Open(0);
    CZxMSSQLDumpCommand unbound;
    CZxMSSQLDumpRecordsetQuery query;
    EXPECT_EQ(CodeOf([&] { unbound.ExecuteSQL(u"DELETE FROM [t]"); }), 1);
    EXPECT_EQ(CodeOf([&] { unbound.ExecuteSQL(u"DELETE FROM [t]", &query, 0); }), 1);
    EXPECT_EQ(CodeOf([&] { query.Create(nullptr, u"DELETE FROM [t]", 0); }), 1);
    CZxMSSQLDumpCommand command;
    command.Create(&m_connection);
    // This command has its connection, so the code comes from the missing query alone.
    EXPECT_EQ(CodeOf([&] { command.ExecuteSQL(u"DELETE FROM [t]", nullptr, 0); }), 1);
    EXPECT_EQ(query.GetDatabaseConnection(), nullptr);
    EXPECT_EQ(ReadStatements(), "");
}
} // namespace
