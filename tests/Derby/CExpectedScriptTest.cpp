/*
 * Checks two static helpers of CExpectedScript: one puts the first difference between two scripts
 * into words, the other reduces a script to what Derby accepts. A table of cases drives the first;
 * a single four-statement script drives the second, which is judged by both its text and its
 * left-out count.
 */
#include <gtest/gtest.h>

#include <string>

#include "CExpectedScript.h"

TEST(CExpectedScriptTest, DifferenceNamesTheFirstDifferingLineAndCharacter)
{
    const struct
    {
        const char* pszName;
        std::string strExpected;
        std::string strActual;
        // Empty when the texts are equal. Otherwise it ends in a caret under the differing
        // character: the labels take 12 columns, so character 2 has 13 spaces before its caret.
        std::string strDescription;
    } cases[] = {
        {"equal", "a;\nb;\n", "a;\nb;\n", ""},
        {"second line", "a;\nbcd;\n", "a;\nbxd;\n",
         "line 2, character 2\n  expected: bcd;\\n\n  actual:   bxd;\\n\n             ^"},
        {"characters, not bytes", "\xC3\xA9\xC3\xA9x\n", "\xC3\xA9\xC3\xA9y\n",
         "line 1, character 3\n  expected: \xC3\xA9\xC3\xA9x\\n\n  actual:   \xC3\xA9\xC3\xA9y\\n\n              ^"},
        {"actual ends early", "a;\nb;\n", "a;\n",
         "line 2, character 1\n  expected: b;\\n\n  actual:   (end of text)\n            ^"},
        {"line end and blanks shown", "a \r\n", "a\r\n",
         "line 1, character 2\n  expected: a \\r\\n\n  actual:   a\\r\\n\n             ^"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszName);
        EXPECT_EQ(CExpectedScript::DescribeDifference(testCase.strExpected, testCase.strActual),
                  testCase.strDescription);
    }
}

TEST(CExpectedScriptTest, DerbyFormLeavesOutWhatDerbyLacksAndKeepsNotNull)
{
    int nLeftOut = 0;
    EXPECT_EQ(CExpectedScript::DerbyForm("CREATE TABLE t (a INT NULL  ,b INT NOT NULL );\n"
                                         "TRUNCATE TABLE t IMMEDIATE;\n"
                                         "ALTER TABLE t RENAME COLUMN a TO c;\n"
                                         "DROP TABLE t;\n",
                                         nLeftOut),
              "CREATE TABLE t (a INT  ,b INT NOT NULL );\nDROP TABLE t;\n");
    // Whole statements are counted, here TRUNCATE and ALTER; the bare NULL dropped from column a
    // adds nothing.
    EXPECT_EQ(nLeftOut, 2);
}
