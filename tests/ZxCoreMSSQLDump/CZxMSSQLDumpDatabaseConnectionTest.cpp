/*
 * Checks the script file a dump connection leaves on disk, byte for byte. The tests take a
 * connection through Create or the fixture's Open, then plain statements, or rows framed by
 * BeginRows and EndRows, and sometimes EndOperation, and read the file back. Plain statements
 * reach the file at once, while row statements are gathered first, so their failures and row
 * counts show later. Several tests pin down what outlives a step: settings after a failed open,
 * warnings after a second Create, and a write failure that closes the script to further text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CExpectedScript.h"
#include "CFileSizeLimit.h"
#include "CMSSQLDumpTestFamily.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpException.h"

// How a test opens its script.
using EStart = CZxDumpDatabaseConnection::EStart;

namespace
{
// Both doubled backslashes put a literal backslash and n into the file, so the header stays one
// comment line; only the final \n breaks the line.
const std::string kHeaderTail = "\\n-- Created by MSSQL Library https://www.halvern-technologies.com\\n\n";

using CMSSQLDumpConnectionTest = CMSSQLDumpScriptTest;
} // namespace

TEST_F(CMSSQLDumpConnectionTest, FreshScriptStartsWithDateFormatAndWithHeaderOnlyWithComments)
{
    Open(0);
    EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\n");
    // The expected text holds the date format once, although it was already written by the first
    // Open: a fresh script replaces what the file held.
    Open(1);
    EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\n-- File name: " + GetPath().ToUtf8() + kHeaderTail);
}

TEST_F(CMSSQLDumpConnectionTest, LineBreaksOfTheFileNameStayInsideTheHeaderComment)
{
    // The name holds a real line feed and a real carriage return. Written as they are, they would
    // end the comment and leave the rest of the name to be read as SQL.
    const CString strPath = m_folder.PathText("a\nb\rc.sql");
    m_connection.Create(EStart::Fresh, CString(), strPath, u"\n", 1, 1);
    EXPECT_EQ(m_folder.ReadBytes("a\nb\rc.sql"),
              "SET DATEFORMAT ymd;\n-- File name: " + m_folder.GetPath().string() + "/a\\nb\\rc.sql" + kHeaderTail);
}

TEST_F(CMSSQLDumpConnectionTest, ScriptWithDatabaseNameIsContinuedWithoutHeader)
{
    m_folder.WriteBytes("script.sql", "earlier\n");
    // The last argument switches comments on, and still neither header nor date format is added:
    // continuing a script leaves its opening to whoever began it.
    m_connection.Create(EStart::Continue, u"shop", GetPath(), u"\n", 1, 1);
    EXPECT_EQ(Read(), "earlier\n");
    m_connection.WriteQuery(u"SELECT 1");
    EXPECT_EQ(Read(), "earlier\nSELECT 1\n");

    // Continuing a script that does not exist yet creates it empty. The same connection object
    // moves on to the new file.
    m_connection.Create(EStart::Continue, u"shop", m_folder.PathText("new.sql"), u"\n", 1, 1);
    EXPECT_EQ(m_folder.ReadBytes("new.sql"), "");
}

TEST_F(CMSSQLDumpConnectionTest, ConnectionsOnOneFileAppendInTheOrderTheyWrite)
{
    Open(0);
    CZxMSSQLDumpDatabaseConnection second;
    // Both connections stay open on one file. The order a, b, c comes out only if each statement
    // is written when it is given and lands at the file's current end, not at a position the
    // connection remembered.
    second.Create(EStart::Continue, u"shop", GetPath(), u"\n", 1, 0);
    m_connection.WriteQuery(u"a");
    second.WriteQuery(u"b");
    m_connection.WriteQuery(u"c");
    EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\na\nb\nc\n");
}

TEST_F(CMSSQLDumpConnectionTest, ConfiguredLineFeedFollowsEachStatementAndInnerLineFeedsStay)
{
    // The configured ending also follows the date format line. The bare \n inside the statement
    // must stay, as it could be part of a string value.
    m_connection.Create(EStart::Fresh, CString(), GetPath(), u"\r\n", 1, 0);
    m_connection.WriteQuery(u"a\nb");
    EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\r\na\nb\r\n");
}

TEST_F(CMSSQLDumpConnectionTest, StatementsAreUtf8WithoutByteOrderMark)
{
    m_connection.Create(EStart::Continue, u"shop", GetPath(), u"\n", 1, 0);
    // The three characters take 2, 3 and 4 bytes. The last is a surrogate pair in UTF-16 and must
    // become one 4-byte sequence, not two of 3 bytes. As the script starts empty, a byte order
    // mark would show at its front.
    m_connection.WriteQuery(u"\u00e9\u20ac\U0001F600");
    EXPECT_EQ(Read(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n");
}

TEST_F(CMSSQLDumpConnectionTest, DatabaseStatementsAreBracketedAndSeparatedByGo)
{
    Open(0);
    m_connection.NewDB(u"db");
    // T-SQL doubles a closing bracket inside a bracketed name, so x]y tells proper quoting from
    // merely adding brackets.
    m_connection.DeleteDB(u"x]y", 0);
    EXPECT_TRUE(CExpectedScript("mssql/create-use-drop-database.sql").Matches(Read()));
    // Dropping another database leaves the one NewDB chose as the current one.
    EXPECT_EQ(m_connection.GetDatabaseConnectionInfo()->GetDatabaseName(), CString(u"db"));
}

TEST_F(CMSSQLDumpConnectionTest, FileErrorsCarryTheirCause)
{
    struct CCase
    {
        const char* pszName;
        CString strPath;
        int nCause;
        const char16_t* pszMessage;
    };
    const CCase cases[] = {
        {"missing folder", m_folder.PathText("missing/script.sql"), 3, u"All or part of the path is invalid"},
        {"folder", m_folder.GetText(), 5, u"The file could not be accessed"},
    };
    // One connection serves both cases, so a failed Create must not hinder the next. After the
    // loop it holds the last case's path, the folder.
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszName);
        try
        {
            m_connection.Create(EStart::Fresh, CString(), testCase.strPath, u"\n", 1, 0);
            ADD_FAILURE() << "no exception";
        }
        catch (const CZxMSSQLDumpException& e)
        {
            EXPECT_EQ(e.GetErrNumber(), -1);
            EXPECT_EQ(e.GetErrCode(), testCase.nCause);
            // Find gives a position: 0 means the message begins with this text, while the path may
            // stand anywhere in it.
            EXPECT_EQ(e.GetErrString().Find(testCase.pszMessage), 0);
            EXPECT_GE(e.GetErrString().Find(testCase.strPath), 0);
        }
    }
    // The settings stay as given, with no file open.
    EXPECT_EQ(m_connection.GetConnectionString(), m_folder.GetText());
    EXPECT_FALSE(m_connection.GetFile().IsOpen());
}

TEST_F(CMSSQLDumpConnectionTest, FailedWriteReportsTheFullDiskAsAnOutputFailureNamingTheFile)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // On Linux this device opens normally and refuses writes as a full disk would. Continuing adds
    // no opening lines, so Create succeeds and the failure falls to WriteQuery.
    m_connection.Create(EStart::Continue, u"shop", u"/dev/full", u"\n", 1, 0);
    try
    {
        m_connection.WriteQuery(u"SELECT 1");
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetErrCode(), 13);
        EXPECT_EQ(e.GetErrMessage(), CString(u"Error: The disk is full (/dev/full: No space left on device)"));
        EXPECT_EQ(e.GetErrorClass(), CZxException::ErrorClass::OutputFailed);
    }
}

// The run's end writes the script's last line, comments on or off, after the rows still open;
// the texts are the ones the README gives.
TEST_F(CMSSQLDumpConnectionTest, RunsEndWritesTheLineThatSaysWhetherTheScriptIsWhole)
{
    struct CCase
    {
        OperationResult nResult;
        const char* pszLastLine;
    };
    const CCase cases[] = {
        {OR_SUCCESS, "-- Script complete. Rows written: 3."},
        {OR_FINISHED_WITH_ERRORS, "-- Script complete. Rows written: 3. The run reported errors: see its log."},
        {OR_STOPPED, "-- Script incomplete: the run was stopped. Rows written: 3."},
        {OR_FAILURE, "-- Script incomplete: the run failed. Rows written: 3."},
    };
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszLastLine);
        CZxMSSQLDumpDatabaseConnection connection;
        connection.Create(EStart::Fresh, CString(), GetPath(), u"\n", 1, 0);
        // The list holds the statements that close the rows. EndRows is not called here, so
        // EndOperation has to write them ahead of the last line.
        connection.BeginRows({u"SET IDENTITY_INSERT [t] OFF"});
        // The second argument counts rows, not statements: 2 here and 1 below make the 3 in the
        // last line.
        connection.WriteRows(u"INSERT INTO [t] VALUES (1),(2)", 2);
        connection.WriteRows(u"INSERT INTO [t] VALUES (3)", 1);
        connection.EndOperation(testCase.nResult);
        EXPECT_FALSE(connection.GetFile().IsOpen());
        // A second end finds the script ended.
        connection.EndOperation(OR_SUCCESS);
        EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\nINSERT INTO [t] VALUES (1),(2)\nINSERT INTO [t] VALUES (3)\n"
                          "SET IDENTITY_INSERT [t] OFF\n" +
                              std::string(testCase.pszLastLine) + "\n");
    }
}

// Row statements are gathered and meet the full disk when their rows end: EndRows throws the
// failure, none of them counts as written, and from then on the script takes nothing more: a
// later row throws the same failure at once, and the run's end writes nothing.
TEST_F(CMSSQLDumpConnectionTest, GatheredRowsMeetTheFullDiskWhenTheirRowsEnd)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    m_connection.Create(EStart::Continue, u"shop", u"/dev/full", u"\n", 1, 0);
    m_connection.BeginRows({u"SET IDENTITY_INSERT [t] OFF"});
    m_connection.WriteRows(u"INSERT INTO [t] VALUES (1)", 1);
    m_connection.WriteRows(u"INSERT INTO [t] VALUES (2)", 1);
    const CString strFull(u"Error: The disk is full (/dev/full: No space left on device)");
    try
    {
        // Two short rows stay gathered, so WriteRows succeeded for both and the first real write
        // happens here.
        m_connection.EndRows();
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetErrMessage(), strFull);
        EXPECT_EQ(e.GetErrorClass(), CZxException::ErrorClass::OutputFailed);
    }
    EXPECT_EQ(m_connection.GetRowsWritten(), 0);
    try
    {
        // A row this short would otherwise just be gathered; it throws because the connection
        // remembers the earlier failure.
        m_connection.WriteRows(u"INSERT INTO [t] VALUES (3)", 1);
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetErrMessage(), strFull);
    }
    EXPECT_NO_THROW(m_connection.EndOperation(OR_SUCCESS));
    EXPECT_EQ(m_connection.GetRowsWritten(), 0);
}

// Rows that outgrow the gathering go out on their own, whole statements only, before their rows
// end; what the file holds then, and after EndRows, is every statement in the order written.
TEST_F(CMSSQLDumpConnectionTest, GatheredRowsGoOutAsWholeStatementsInTheirOrder)
{
    Open(0);
    m_connection.BeginRows({u"SET IDENTITY_INSERT [t] OFF"});
    std::string strExpected = "SET DATEFORMAT ymd;\n";
    int nRows = 0;
    // While rows are only gathered, the file is as long as its date format line; the first growth
    // ends the loop.
    while (Read().size() == std::string("SET DATEFORMAT ymd;\n").size())
    {
        // Row 1 takes 128 bytes: 24 before the number, 1 digit, 3 for ,N' then 97 x, 2 to close
        // and the line feed. The guard below therefore gives up at about 1.3 million bytes.
        const std::string strRow = "INSERT INTO [t] VALUES (" + std::to_string(++nRows) + ",N'" + std::string(97, 'x') + "')";
        m_connection.WriteRows(CString::FromUtf8(strRow).View(), 1);
        strExpected += strRow + "\n";
        ASSERT_LT(nRows, 10000) << "the rows never went out";
    }
    // The write that went out held every row so far, the last one whole.
    EXPECT_EQ(Read(), strExpected);
    // Rows count as written once they have gone out, even though EndRows has not been called.
    EXPECT_EQ(m_connection.GetRowsWritten(), nRows);
    EXPECT_GE(strExpected.size(), CZxMSSQLDumpDatabaseConnection::FLUSH_BYTES);
    m_connection.WriteRows(u"INSERT INTO [t] VALUES (0,NULL)", 1);
    // Comments are off, so this adds no line between the last row and the closing statement.
    m_connection.Warn(u"kept among the rows");
    m_connection.EndRows();
    EXPECT_EQ(Read(), strExpected + "INSERT INTO [t] VALUES (0,NULL)\nSET IDENTITY_INSERT [t] OFF\n");
    EXPECT_EQ(m_connection.GetRowsWritten(), nRows + 1);
}

// The write that met the size limit is cut off again and nothing follows it: neither the end of
// the open rows, nor the last line, nor a later statement that would still fit. The rows
// gathered in it count as not written.
TEST_F(CMSSQLDumpConnectionTest, AfterAFailedWriteTheScriptEndsWithItsLastWholeStatement)
{
    // The date format and CREATE TABLE lines take 57 bytes and the first row 27, well under 1000;
    // the 2000-character row goes over. Both rows go out in one write, so the first is cut off
    // too.
    const std::string strReport = CFileSizeLimit::Run(1000, [this] {
        std::string strSteps;
        m_connection.Create(EStart::Fresh, CString(), GetPath(), u"\n", 1, 0);
        m_connection.WriteQuery(u"CREATE TABLE [t] ([v] NVARCHAR(MAX))");
        m_connection.BeginRows({u"SET IDENTITY_INSERT [t] OFF"});
        m_connection.WriteRows(u"INSERT INTO [t] VALUES (1)", 1);
        m_connection.WriteRows(u"INSERT INTO [t] VALUES (N'" + std::u16string(2000, u'x') + u"')", 1);
        try
        {
            m_connection.EndRows();
            strSteps = "no exception";
        }
        catch (const CZxException& e)
        {
            strSteps = e.GetErrorClass() == CZxException::ErrorClass::OutputFailed ? "output failed: " : "other: ";
            strSteps += e.what();
        }
        m_connection.EndOperation(OR_SUCCESS);
        try
        {
            // With 57 bytes in the file these few would fit, so the refusal comes from the
            // remembered failure, not from the size limit.
            m_connection.WriteQuery(u"GO");
            strSteps += ", later statement taken";
        }
        catch (const CZxException&)
        {
            strSteps += ", later statement refused";
        }
        strSteps += ", rows " + std::to_string(m_connection.GetRowsWritten());
        return strSteps;
    });
    EXPECT_EQ(strReport, "output failed: Error: The file has reached the file size limit (" + GetPath().ToUtf8() +
                             ": File too large), later statement refused, rows 0");
    EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\nCREATE TABLE [t] ([v] NVARCHAR(MAX))\n");
}

TEST_F(CMSSQLDumpConnectionTest, DatabaseDescriptionIsEmptiedInPlace)
{
    Open(0);
    CZxDatabaseInfo* pDatabase = m_connection.GetDatabaseInfo(0, 0);
    pDatabase->AddTable(new CZxMSSQLDumpTableInfo());
    m_connection.SelectDB(u"shop");
    // Selecting a database clears the description but keeps the object, so a pointer fetched
    // earlier still serves.
    EXPECT_EQ(m_connection.GetDatabaseInfo(0, 0), pDatabase);
    EXPECT_EQ(pDatabase->GetTableCount(), 0);
    EXPECT_EQ(pDatabase->GetVersion(), CString(u"Microsoft SQL Server 2005"));
    EXPECT_EQ(pDatabase->GetGarbageSymbols(), CString(u"|'\"\\:/*<>"));
    EXPECT_EQ(pDatabase->GetGarbageReplace(), CString(u"_"));
    auto* pScriptDatabase = static_cast<CZxMSSQLDumpDatabaseInfo*>(pDatabase);
    EXPECT_EQ(pScriptDatabase->GetSupportedCharSets().GetCount(), 34);
    EXPECT_EQ(pScriptDatabase->GetSupportedCharSets().GetHead(), CString(u"armscii8"));
    EXPECT_EQ(pScriptDatabase->GetSupportedCharSets().GetTail(), CString(u"utf8"));
}

TEST_F(CMSSQLDumpConnectionTest, DescriptionOfTheConnectionCarriesItsSettings)
{
    // Quoting is 0 and comments 1, so the checks below would notice the two flags being swapped.
    m_connection.Create(EStart::Continue, u"shop", GetPath(), u"\r\n", 0, 1);
    auto* pInfo = static_cast<CZxMSSQLDumpDatabaseConnectionInfo*>(m_connection.GetDatabaseConnectionInfo());
    EXPECT_EQ(pInfo->GetDBType(), DB_MSSQL_DUMP);
    EXPECT_EQ(pInfo->GetDatabaseName(), CString(u"shop"));
    EXPECT_EQ(pInfo->GetUserName(), CString());
    EXPECT_EQ(pInfo->GetOutputFileName(), GetPath());
    EXPECT_EQ(pInfo->GetLineFeedChars(), CString(u"\r\n"));
    EXPECT_EQ(pInfo->GetQuoteNames(), 0);
    EXPECT_EQ(pInfo->GetInsertComments(), 1);
}

TEST_F(CMSSQLDumpConnectionTest, ScriptRunsNothingAndAnswersNeutrally)
{
    Open(0);
    // RunSQL reports success without running or recording the statement; the final check shows the
    // file unchanged.
    EXPECT_EQ(m_connection.RunSQL(u"DROP TABLE x"), 1);
    EXPECT_EQ(m_connection.ExistDB(u"shop"), 0);
    EXPECT_EQ(m_connection.GetRecordsCountTable(nullptr, DBR_DESTINATION, nullptr), 0);
    EXPECT_EQ(m_connection.GetDBMSVersion(), CString());
    EXPECT_EQ(m_connection.CreateHistoryStoreTableInfo(), nullptr);
    EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\n");
}

TEST_F(CMSSQLDumpConnectionTest, WarningsAreKeptAndWrittenAsCommentLinesWithComments)
{
    Open(0);
    m_connection.Warn(u"first\nline");
    // Creating the connection again turns comments on and keeps the warnings gathered so far,
    // hence the count of 2 below.
    m_connection.Create(EStart::Continue, u"shop", GetPath(), u"\n", 1, 1);
    m_connection.Warn(u"second\nline");
    // The first warning came while comments were off and is missing from the file. Line breaks are
    // escaped only in the file; the kept list has the text as given.
    EXPECT_EQ(Read(), "SET DATEFORMAT ymd;\n-- Warning: second\\nline\n");
    ASSERT_EQ(m_connection.GetWarnings().GetCount(), 2);
    EXPECT_EQ(m_connection.GetWarnings().GetHead(), CString(u"first\nline"));
}
