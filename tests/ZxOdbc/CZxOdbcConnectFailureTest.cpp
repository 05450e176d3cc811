#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CAdoException.h"
#include "CAdoOdbcConnection.h"
#include "CAdoScript.h"
#include "CScriptedAdoConnection.h"
#include "CTestTools.h"
#include "CZxOdbcConnectFailure.h"
#include "CZxOdbcConnection.h"
#include "CZxOdbcTarget.h"

// A connection that cannot be opened is told with what was tried; a driver that is not
// installed is named with the installed ones and where to choose another. The driver's
// SQLSTATE, native code and every diagnostic text stay.
namespace
{
const CString kCannotOpen = u"[unixODBC][Driver Manager]Can't open lib 'ODBC Driver 18 for SQL Server' : file not found";

CZxOdbcTarget SqlServer()
{
    return CZxOdbcTarget(u"ODBC Driver 18 for SQL Server", u"sql.example.org", 1433, u"Shop", u"ODBC/MSSQLDriver");
}

CZxOdbcDriverList List(std::vector<CString> drivers)
{
    return [drivers] { return drivers; };
}

TEST(CZxOdbcConnectFailureTest, TheMessageTellsWhatWasTriedAndAMissingDriverWithTheInstalledOnes)
{
    struct CCase
    {
        const char* pszName;
        CZxOdbcTarget target;
        CZxOdbcDriverList fnInstalled;
        CString strDriverText;
        CString strExpected;
    };
    const CCase cases[] = {
        {"missing among others", SqlServer(), List({u"SQLite3", u"PostgreSQL Unicode"}), kCannotOpen,
         u"Could not connect to server \"sql.example.org\", port 1433, database \"Shop\": the ODBC driver \"ODBC "
         u"Driver 18 for SQL Server\" is not installed.\n"
         u"Installed ODBC drivers: \"SQLite3\", \"PostgreSQL Unicode\".\n"
         u"Choose another in the Settings dialog, group \"ODBC drivers\", or, for the console, in the settings key "
         u"ODBC/MSSQLDriver.\n" +
             kCannotOpen},
        {"none installed",
         CZxOdbcTarget(u"IBM DB2 ODBC DRIVER", u"db2.example.org", 50000, u"SAMPLE", u"ODBC/DB2Driver"), List({}),
         u"[unixODBC][Driver Manager]Data source name not found and no default driver specified",
         u"Could not connect to server \"db2.example.org\", port 50000, database \"SAMPLE\": the ODBC driver \"IBM "
         u"DB2 ODBC DRIVER\" is not installed.\n"
         u"No ODBC driver is installed.\n"
         u"Choose another in the Settings dialog, group \"ODBC drivers\", or, for the console, in the settings key "
         u"ODBC/DB2Driver.\n"
         u"[unixODBC][Driver Manager]Data source name not found and no default driver specified"},
        // unixODBC compares driver names without case: an installed driver failed on its own.
        {"installed", CZxOdbcTarget(u"sqlite3", u"", 0, u"/data/shop.sqlite", u"ODBC/MSSQLDriver"),
         List({u"SQLite3"}), u"[SQLite]connect failed",
         u"Could not connect through the ODBC driver \"sqlite3\" to database \"/data/shop.sqlite\":\n"
         u"[SQLite]connect failed"},
        {"server without a database",
         CZxOdbcTarget(u"PostgreSQL Unicode", u"pg.example.org", 5432, u"", u"ODBC/MSSQLDriver"),
         List({u"PostgreSQL Unicode"}), u"line one\nline two",
         u"Could not connect through the ODBC driver \"PostgreSQL Unicode\" to server \"pg.example.org\", port "
         u"5432, without a database:\nline one\nline two"},
        // A driver manager that cannot list its drivers leaves the failure as the driver told it.
        {"list fails", SqlServer(), [] () -> std::vector<CString> { throw CAdoException(-1, u"no list"); },
         kCannotOpen,
         u"Could not connect through the ODBC driver \"ODBC Driver 18 for SQL Server\" to server "
         u"\"sql.example.org\", port 1433, database \"Shop\":\n" +
             kCannotOpen},
        // Connections of a test's own factory come without a list: no driver is called missing.
        {"no list", SqlServer(), nullptr, kCannotOpen,
         u"Could not connect through the ODBC driver \"ODBC Driver 18 for SQL Server\" to server "
         u"\"sql.example.org\", port 1433, database \"Shop\":\n" +
             kCannotOpen},
        {"nothing named", CZxOdbcTarget(), List({}), kCannotOpen, kCannotOpen},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        const CZxOdbcError error(test.strDriverText, 17, u"IM002", 42);
        const CZxOdbcError told = CZxOdbcConnectFailure::Explain(error, test.target, test.fnInstalled);
        EXPECT_EQ(told.GetMessage(), test.strExpected) << told.GetMessage().ToUtf8();
        EXPECT_EQ(told.GetSqlState(), u"IM002");
        EXPECT_EQ(told.GetNativeError(), 42);
        EXPECT_EQ(told.GetNumber(), 17);
    }
}

struct CToldFailure
{
    CZxOdbcError error{CString()};
};

CZxOdbcThrow TellFailure()
{
    return [](const CZxOdbcError& error) { throw CToldFailure{error}; };
}

// The shared connection asks for the installed drivers only when the open failed, and hands the
// backend's thrower the told failure.
TEST(CZxOdbcConnectFailureTest, TheConnectionTellsItsFailureAndAsksTheDriversOnlyThen)
{
    int nAsked = 0;
    const CZxOdbcDriverList fnInstalled = [&nAsked] {
        ++nAsked;
        return std::vector<CString>{u"SQLite3"};
    };
    auto pScript = std::make_shared<CAdoScript>();
    CZxOdbcConnection connection(CScriptedAdoConnection::Factory(pScript), TellFailure(), fnInstalled);
    pScript->ExpectOpen(u"Driver=SQLite3;").ExpectOpen(u"Driver=Missing;").Fails(kCannotOpen, u"IM002", 0);

    connection.Open(u"Driver=SQLite3;", CZxOdbcTarget(u"SQLite3", u"", 0, u"a.db", u"ODBC/MSSQLDriver"));
    EXPECT_EQ(nAsked, 0);
    try
    {
        connection.Open(u"Driver=Missing;", CZxOdbcTarget(u"Missing", u"", 0, u"a.db", u"ODBC/MSSQLDriver"));
        ADD_FAILURE() << "the open succeeded";
    }
    catch (const CToldFailure& thrown)
    {
        EXPECT_EQ(thrown.error.GetSqlState(), u"IM002");
        EXPECT_EQ(thrown.error.GetMessage().Find(u"the ODBC driver \"Missing\" is not installed.\n"
                                                 u"Installed ODBC drivers: \"SQLite3\"."),
                  0 + CString(u"Could not connect to database \"a.db\": ").GetLength())
            << thrown.error.GetMessage().ToUtf8();
        EXPECT_NE(thrown.error.GetMessage().Find(kCannotOpen), -1);
    }
    EXPECT_EQ(nAsked, 1);
    EXPECT_EQ(connection.Get(), nullptr);
}

// Through unixODBC itself: a driver name that is not installed fails with the driver manager's
// own diagnostic, told with the drivers this machine has. The SQLSTATE and every diagnostic text
// are those the driver manager gives the Ado layer for the same string.
TEST(CZxOdbcConnectFailureTest, ARealOpenThroughADriverThatIsNotInstalledListsTheInstalledOnes)
{
    ORVANE_REQUIRE_TOOL(CTestTools::SqliteOdbcMissing());
    const CString strOdbc = u"Driver=Orvane No Such Driver;Database=x;";
    CString strSqlState;
    CString strDriverText;
    try
    {
        CAdoOdbcConnection().Open(strOdbc);
        ADD_FAILURE() << "the driver manager opened a driver that is not installed";
    }
    catch (const CAdoException& e)
    {
        strSqlState = e.GetSqlState();
        strDriverText = e.GetErrMessage();
    }
    CZxOdbcConnection connection(nullptr, TellFailure());
    try
    {
        connection.Open(strOdbc, CZxOdbcTarget(u"Orvane No Such Driver", u"", 0, u"x", u"ODBC/MSSQLDriver"));
        ADD_FAILURE() << "the open succeeded";
    }
    catch (const CToldFailure& thrown)
    {
        const CString& strMessage = thrown.error.GetMessage();
        EXPECT_EQ(strMessage.Find(u"Could not connect to database \"x\": the ODBC driver \"Orvane No Such Driver\" "
                                  u"is not installed.\nInstalled ODBC drivers: "),
                  0)
            << strMessage.ToUtf8();
        EXPECT_NE(strMessage.Find(u"\"SQLite3\""), -1) << strMessage.ToUtf8();
        EXPECT_EQ(strMessage.Right(strDriverText.GetLength() + 1), u"\n" + strDriverText) << strMessage.ToUtf8();
        EXPECT_NE(strMessage.Find(u"settings key ODBC/MSSQLDriver.\n[unixODBC][Driver Manager]"), -1)
            << strMessage.ToUtf8();
        EXPECT_EQ(thrown.error.GetSqlState(), strSqlState);
        EXPECT_FALSE(strSqlState.IsEmpty());
    }
}
} // namespace
