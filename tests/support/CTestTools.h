#pragma once
#include <gtest/gtest.h>

#include <string>

#include "CString.h"

// The outside tools tests run against: Java with Derby or H2, the run's PostgreSQL server, the
// SQLite ODBC driver. A test whose tool is missing cannot check what it is there for, so it must
// never pass: under make test, which sets ORVANE_REQUIRE_TOOLS=1, it fails, since a full run must
// not pass by checking less; anywhere else it is skipped, with the reason, where a developer
// sees it. Each runner says what of it is missing; ORVANE_REQUIRE_TOOL turns that into the verdict.
//   ORVANE_REQUIRE_TOOL(CDerbyRunner().GetMissing());
class CTestTools
{
public:
    // Whether a missing tool fails the test instead of skipping it.
    static bool AreRequired();
    // The failure's message for a missing tool.
    static std::string RequiredMessage(const std::string& strMissing);

    // The ODBC connection string of the run's PostgreSQL server (ORVANE_TEST_PG), empty without one.
    static std::string PostgresConnection();
    // Empty when the run has a PostgreSQL server; otherwise why it has none.
    static std::string PostgresMissing();
    // Empty when unixODBC knows the SQLite3 driver; otherwise why it cannot be used.
    static std::string SqliteOdbcMissing();
    // The java program ($JAVA_HOME/bin, then PATH), empty when there is none. Found without
    // starting it, since every test of a Java engine would otherwise start one JVM more.
    static std::string FindJava();
    // The value of one key of an ODBC connection string ("Servername=/tmp/x;Port=1"), empty
    // when absent: a backend under test is pointed at the run's server key by key.
    static CString ConnectionItem(const CString& strConnection, const CString& strKey);
};

// Fails or skips the test (from its body or SetUp) when the text, what a tool lacks, is not empty.
#define ORVANE_REQUIRE_TOOL(missing)                                                      \
    do                                                                                    \
    {                                                                                     \
        const std::string strMissingTool_ = (missing);                                    \
        if (strMissingTool_.empty())                                                      \
            break;                                                                        \
        if (CTestTools::AreRequired())                                                    \
            FAIL() << CTestTools::RequiredMessage(strMissingTool_);                       \
        GTEST_SKIP() << strMissingTool_;                                                  \
    } while (false)
