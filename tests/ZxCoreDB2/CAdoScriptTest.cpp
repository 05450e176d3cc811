/*
 * Tests the test double itself: calls are first queued on a CAdoScript, then made on a
 * CScriptedAdoConnection that shares it. A call that differs from the script both records a test
 * failure and throws CAdoException, so those tests nest EXPECT_THROW inside
 * EXPECT_NONFATAL_FAILURE. That outer macro accepts exactly one failure, which also proves that
 * the expected exception came. Other tests cover the scripted answers, the way command values are
 * shown, and a closed connection.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "CAdoException.h"
#include "CAdoScript.h"
#include "CScriptedAdoConnection.h"

// The scripted Ado connection the DB2 contract tests stand on: it must fail a test on every
// call that differs from the script and on every expected call that never comes.
namespace
{
// Opens the connection for each test, so the open is call 1 of the script and a test's own calls
// count from 2.
class CAdoScriptTest : public ::testing::Test
{
protected:
    CAdoScriptTest() : m_pScript(std::make_shared<CAdoScript>()), m_connection(m_pScript)
    {
        // The open has to be queued before it is made, as an unscripted call counts as a
        // difference.
        m_pScript->ExpectOpen(u"DSN=x");
        m_connection.Open(u"DSN=x");
    }

    std::shared_ptr<CAdoScript> m_pScript;
    CScriptedAdoConnection m_connection;
};

TEST_F(CAdoScriptTest, DifferingStatementFailsAtItsFirstDifferentCharacter)
{
    m_pScript->ExpectStatement(u"SELECT 1\tFROM T");
    // The position counts from 0 and includes the call's prefix: "Execute: " has 9 characters and
    // "SELECT 1" has 8, so the tab expected at 17 meets a blank.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(m_connection.Execute(u"SELECT 1 FROM T"), CAdoException),
                            "differs from the script at character 17");
    // Reported once: Verify adds nothing about the call left behind.
    m_pScript->Verify();
    EXPECT_FALSE(m_pScript->IsComplete());
}

TEST_F(CAdoScriptTest, TrailingBlankIsADifference)
{
    m_pScript->ExpectStatement(u"DROP TABLE T");
    // The bar closes the shown text, which makes the blank before it visible in the message.
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(m_connection.ExecuteSQL(u"DROP TABLE T "), CAdoException),
                            "actual:   ...Execute: DROP TABLE T |");
}

TEST_F(CAdoScriptTest, CallAfterTheScriptEndsFails)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(m_connection.Execute(u"VALUES 1"), CAdoException), "script is complete");
}

TEST_F(CAdoScriptTest, MissingCallsAreListed)
{
    m_pScript->ExpectStatement(u"VALUES 1").ExpectTables(u"APP", {u"T"});
    // Call 3 is the table list: the open was 1 and the statement, also never made, is 2.
    EXPECT_NONFATAL_FAILURE(m_pScript->Verify(), "3: Tables: schema=[APP] types=[TABLE]|");
}

TEST_F(CAdoScriptTest, AnswersWithRowsCountsNamesAndErrors)
{
    // Fails turns the expectation queued just before it, here the statement BAD, into an error
    // answer. The 2 after the empty rows is the affected count that ExecuteSQL returns.
    m_pScript->ExpectStatement(u"SELECT A FROM T", CAdoRows({u"A"}).Row({1}).Row({nullptr}))
        .ExpectStatement(u"DELETE FROM T", CAdoRows(), 2)
        .ExpectTables(u"APP", {u"T1", u"T2"})
        .ExpectStatement(u"BAD")
        .Fails(u"SQL0104N  unexpected token", u"42601", -104);

    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT A FROM T");
    EXPECT_EQ(pRows->GetRecordCount(), 2);
    EXPECT_EQ(pRows->GetValue(u"A").GetInteger(), 1);
    EXPECT_EQ(m_connection.ExecuteSQL(u"DELETE FROM T"), 2);
    CList<CString> lstNames;
    m_connection.GetTableNames(u"APP", lstNames);
    EXPECT_EQ(lstNames.GetCount(), 2);
    try
    {
        m_connection.Execute(u"BAD");
        FAIL() << "no exception";
    }
    catch (const CAdoException& e)
    {
        EXPECT_EQ(e.GetErrMessage(), u"SQL0104N  unexpected token");
        EXPECT_EQ(e.GetSqlState(), u"42601");
        EXPECT_EQ(e.GetNativeError(), -104);
    }
    // The failing statement counts as made too, so nothing is left in the script.
    EXPECT_TRUE(m_pScript->IsComplete());
}

TEST_F(CAdoScriptTest, CommandsShowTheirValues)
{
    const CString strInsert = u"INSERT INTO T VALUES (?, ?, ?, ?, ?)";
    // The text shows how values are written: a quote is doubled, bytes become lower-case hex and a
    // timestamp takes the ODBC escape form. Preparing is a call of its own and comes first.
    m_pScript->ExpectPrepare(strInsert).ExpectCommand(
        strInsert, u"(7, 'O''Brien', NULL, X'00ff', {ts '2024-01-02 03:04:05'})");
    std::unique_ptr<IAdoCommand> pCommand = m_connection.CreateCommand(strInsert);
    const CAdoValue values[] = {CAdoValue::FromInteger(7), CAdoValue::FromText(u"O'Brien"),
                                CAdoValue::Null(ADO_VALUE_TEXT), CAdoValue::FromBinary({0x00, 0xFF}),
                                CAdoValue::FromDateTime(u"2024-01-02 03:04:05")};
    // Appending gives the position that the value is then set at. Every parameter is declared
    // VARCHAR, so the differing forms in the script come from the values.
    for (const CAdoValue& value : values)
        pCommand->SetParameterValue(pCommand->AppendParameter(CAdoParameter(ADO_SQL_VARCHAR)), value);
    // No count was scripted for the command, and 1 is the answer then.
    EXPECT_EQ(pCommand->Execute(), 1);
}

TEST_F(CAdoScriptTest, ClosedConnectionRefusesCallsLikeTheRealOne)
{
    m_connection.Close();
    // No EXPECT_NONFATAL_FAILURE here: the refusal throws without recording a test failure, unlike
    // a call after the script's end.
    EXPECT_THROW(m_connection.Execute(u"VALUES 1"), CAdoException);
    EXPECT_TRUE(m_pScript->IsComplete());
}
} // namespace
