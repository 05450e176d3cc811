/*
 * Checks the error translation and the shared ODBC connection against a scripted connection, so no
 * driver or database takes part. A recording thrower turns each reported error into an exception
 * that the tests catch and inspect. The fixture opens the connection first; the transaction tests
 * then add the calls they expect to the shared script before making them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "CAdoDiagnostic.h"
#include "CAdoException.h"
#include "CAdoScript.h"
#include "CScriptedAdoConnection.h"
#include "CZxOdbcConnection.h"
#include "CZxOdbcError.h"

namespace
{
// What a backend's thrower received.
struct CThrown
{
    CZxOdbcError error{CString()};
};

CZxOdbcThrow Recorder()
{
    return [](const CZxOdbcError& error) { throw CThrown{error}; };
}

// Runs the call through Translate with the recording thrower and returns the error that CThrown
// carried out. A call that throws nothing is recorded as a test failure and yields an error with
// an empty text, so the caller's checks still run.
template <class F>
CZxOdbcError Caught(F&& fnCall)
{
    try
    {
        CZxOdbcError::Translate(fnCall, Recorder());
    }
    catch (const CThrown& thrown)
    {
        return thrown.error;
    }
    ADD_FAILURE() << "nothing was thrown";
    return CZxOdbcError(CString());
}

// Each failure below a backend reaches the backend's thrower as one error: a driver's with its
// SQLSTATE and native code, the value rules' and memory's with their text.
TEST(CZxOdbcErrorTest, EveryFailureBelowTheBackendReachesItsThrower)
{
    const CZxOdbcError driver = Caught([] {
        throw CAdoException({CAdoDiagnostic(u"23505", 2627, u"duplicate key")});
    });
    EXPECT_EQ(driver.GetSqlState(), u"23505");
    EXPECT_EQ(driver.GetNativeError(), 2627);
    EXPECT_NE(driver.GetMessage().Find(u"duplicate key"), -1);
    EXPECT_EQ(Caught([] { throw CAdoException::ObjectClosed(); }).GetNumber(), CAdoException::ObjectClosed().GetErrNumber());
    EXPECT_EQ(Caught([] { throw CZxOdbcException(u"The value x of column C is no number."); }).GetMessage(),
              u"The value x of column C is no number.");
    const CZxOdbcError memory = Caught([] { throw std::bad_alloc(); });
    EXPECT_EQ(memory.GetMessage(), u"Memory allocation error.");
    EXPECT_EQ(memory.GetSqlState(), u"");
}

class CZxOdbcConnectionTest : public ::testing::Test
{
protected:
    CZxOdbcConnectionTest() : m_pScript(std::make_shared<CAdoScript>()), m_connection(CScriptedAdoConnection::Factory(m_pScript), Recorder())
    {
        // The open has to be in the script before Open is called, here and for each later call.
        m_pScript->ExpectOpen(u"DSN=x;");
        m_connection.Open(u"DSN=x;");
    }

    // Declared before the connection because members are initialised in declaration order and the
    // connection's factory is built from this pointer.
    std::shared_ptr<CAdoScript> m_pScript;
    CZxOdbcConnection m_connection;
};

TEST_F(CZxOdbcConnectionTest, StatementsOfATransactionLandTogether)
{
    m_pScript->ExpectTransaction(CAdoScript::TRANSACTION_BEGIN)
        .ExpectStatement(u"INSERT 1")
        .ExpectStatement(u"INSERT 2")
        .ExpectTransaction(CAdoScript::TRANSACTION_COMMIT);
    m_connection.InTransaction(
        [&] {
            m_connection.ExecuteSQL(u"INSERT 1", u"closed");
            m_connection.ExecuteSQL(u"INSERT 2", u"closed");
        },
        u"closed");
}

// A failing statement rolls back the ones before it, and its own error is the one reported.
TEST_F(CZxOdbcConnectionTest, AFailingStatementRollsBackTheTransaction)
{
    // Fails belongs to INSERT 2, the statement just before it in the chain. The expected sequence
    // is begin, INSERT 1, the failing INSERT 2, then a rollback and no commit.
    m_pScript->ExpectTransaction(CAdoScript::TRANSACTION_BEGIN)
        .ExpectStatement(u"INSERT 1")
        .ExpectStatement(u"INSERT 2")
        .Fails(u"duplicate key", u"23505")
        .ExpectTransaction(CAdoScript::TRANSACTION_ROLLBACK);
    try
    {
        m_connection.InTransaction(
            [&] {
                m_connection.ExecuteSQL(u"INSERT 1", u"closed");
                m_connection.ExecuteSQL(u"INSERT 2", u"closed");
            },
            u"closed");
        ADD_FAILURE() << "no failure";
    }
    catch (const CThrown& thrown)
    {
        EXPECT_EQ(thrown.error.GetSqlState(), u"23505");
    }
}

TEST_F(CZxOdbcConnectionTest, ACallWithoutConnectionFailsWithTheCallersText)
{
    m_connection.Close();
    try
    {
        // The second argument is the text the error must carry when there is no connection to run
        // the statement on.
        m_connection.Execute(u"SELECT 1", u"Connection is not established.");
        ADD_FAILURE() << "no failure";
    }
    catch (const CThrown& thrown)
    {
        EXPECT_EQ(thrown.error.GetMessage(), u"Connection is not established.");
    }
}
} // namespace
