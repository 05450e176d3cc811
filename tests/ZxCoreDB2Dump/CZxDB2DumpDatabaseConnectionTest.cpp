/*
 * Checks the connection that writes a DB2 script to a file: the header, the schema taken from the
 * database name, the UTF-8 output, the exception type and the kind reported by its descriptions.
 * Tests open the script through the fixture or Create, write, and compare the file's bytes.
 */
#include <gtest/gtest.h>

#include "CDB2DumpTestFamily.h"
#include "CExpectedScript.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpException.h"

// How a test opens its script.
using EStart = CZxDumpDatabaseConnection::EStart;

namespace
{
using CDB2DumpConnectionTest = CDB2DumpScriptTest;
} // namespace

TEST_F(CDB2DumpConnectionTest, FreshScriptHasOnlyTheHeaderAndNeverADateFormat)
{
    Open(0);
    EXPECT_EQ(Read(), "");
    Open(1);
    // The doubled backslashes stand for a backslash and an n in the header line itself; the one
    // real line break comes at its end.
    EXPECT_EQ(Read(), "-- File name: " + GetPath().ToUtf8() +
                          "\\n-- Created by DB2 Library https://www.halvern-technologies.com\\n\n");
}

TEST_F(CDB2DumpConnectionTest, DatabaseOfTheScriptIsItsSchema)
{
    Open(0);
    m_connection.NewDB(u"My \"Shop\"");
    EXPECT_EQ(m_connection.GetSchemName(), CString(u"My \"Shop\""));
    m_connection.DeleteDB(u"old", 0);
    const CExpectedScript expected("db2/schema-of-the-database.sql");
    // The text is compared before Derby is asked for, so this check runs without the tool too.
    EXPECT_TRUE(expected.Matches(Read()));
    ORVANE_REQUIRE_TOOL(CDerbyRunner().GetMissing());
    EXPECT_TRUE(expected.RunsInDerby());
    EXPECT_EQ(m_connection.GetDatabaseInfo(0, 0)->GetVersion(), CString(u"DB2"));
}

TEST_F(CDB2DumpConnectionTest, EveryCharacterReachesTheScriptInUtf8)
{
    Open(0);
    m_connection.WriteQuery(u"'\u0141\u00f3d\u017a \u4e2d\U0001F600'");
    // The literal is split before the d, which would otherwise be read as a further hex digit. The
    // emoji, a surrogate pair in UTF-16, must become one sequence of four bytes.
    EXPECT_EQ(Read(), "'\xC5\x81\xC3\xB3" "d\xC5\xBA \xE4\xB8\xAD\xF0\x9F\x98\x80'\n");
}

TEST_F(CDB2DumpConnectionTest, FailuresAreTheLibrarysOwnException)
{
    EXPECT_THROW(m_connection.Create(EStart::Fresh, CString(), m_folder.PathText("missing/x.sql"), u"\n", 1, 0), CZxDB2DumpException);
    // Catching the base class shows that callers need not know the DB2 type to get the library's
    // text.
    try
    {
        throw CZxDB2DumpException(2);
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetErrMessage(), CString(u"Error: Wrong database type"));
    }
    EXPECT_EQ(ZxDB2DumpGetVer(), CString(u"Vantrel. DB2 dump library 1.6 (UniCode)."));
}

TEST_F(CDB2DumpConnectionTest, DescriptionOfTheConnectionIsOfTheDb2ScriptKind)
{
    m_connection.Create(EStart::Continue, u"S", GetPath(), u"\r\n", 1, 0);
    CZxDatabaseConnectionInfo* pInfo = m_connection.GetDatabaseConnectionInfo();
    EXPECT_EQ(pInfo->GetDBType(), DB_DB2_DUMP);
    EXPECT_NE(dynamic_cast<CZxDB2DumpDatabaseConnectionInfo*>(pInfo), nullptr);
    EXPECT_EQ(m_connection.GetDatabaseInfo(0, 0)->GetDBType(), DB_DB2_DUMP);
}
