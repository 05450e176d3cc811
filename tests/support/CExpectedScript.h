#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CDerbyRunner.h"
#include "CTestTools.h"

// A whole script a test expects, kept as a file under tests/data/ (ORVANE_TEST_DATA names the
// folder) so that a reviewer reads it as a script. Placeholders "${NAME}" in the file stand for
// what differs between runs, such as the script's own path; each is given a value here.
//   EXPECT_TRUE(CExpectedScript("db2/shop.sql", {{"PATH", strPath}}).Matches(Read()));
//   ORVANE_REQUIRE_TOOL(CDerbyRunner().GetMissing());
//   EXPECT_TRUE(CExpectedScript("db2/shop.sql", {{"PATH", strPath}}).RunsInDerby());
// With ORVANE_UPDATE_SCRIPTS=1 in the environment a mismatch rewrites the file with the text the
// test got (placeholders put back) and still fails: review the file's diff before committing.
class CExpectedScript
{
public:
    using CValues = std::vector<std::pair<std::string, std::string>>;

    // Fails the test at once (std::runtime_error) when the file cannot be read.
    explicit CExpectedScript(std::string strName, CValues values = {});

    const std::string& GetText() const { return m_strText; }
    std::string GetPath() const;

    // Success, or the first line that differs in both texts with the character it differs at.
    testing::AssertionResult Matches(const std::string& strActual) const;

    // A DB2 script run in Apache Derby with the forms Derby lacks left out (see DerbyForm), then
    // the read-back queries: success when every statement ran, with the result in *pResult when
    // given. Without Java or Derby it fails: a caller that may go without them skips before
    // (ORVANE_REQUIRE_TOOL).
    testing::AssertionResult RunsInDerby(const std::vector<std::string>& queries = {},
                                         CDerbyRunner::CResult* pResult = nullptr) const;

    // A DB2 script as Derby can run it: statements of forms Derby lacks (TRUNCATE ... IMMEDIATE,
    // RENAME COLUMN) are left out and counted in nLeftOut, bare NULL column attributes dropped.
    // Derby has neither GRAPHIC, VARGRAPHIC, DBCLOB, DECFLOAT, BINARY nor VARBINARY: expected
    // scripts run in Derby use none of them.
    static std::string DerbyForm(const std::string& strScript, int& nLeftOut);

    // The first difference of two texts as "line L, character C" with both lines made visible;
    // empty when they are equal.
    static std::string DescribeDifference(const std::string& strExpected, const std::string& strActual);

private:
    std::string m_strName;
    CValues m_values;
    std::string m_strText;
};
