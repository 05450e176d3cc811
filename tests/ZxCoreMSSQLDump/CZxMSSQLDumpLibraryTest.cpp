/*
 * Checks the start and end of the library, the catalogue its texts come from, and the exceptions
 * that show those texts. Initialising loads the texts for the whole program, so what one test
 * loads is seen by the next; the fixture therefore puts back a neutral state after each test.
 * Exceptions are built from a number or from a file cause with an optional detail, and their
 * messages are looked up in the loaded texts.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "CMSSQLDumpTestFamily.h"
#include "CZxMSSQLDumpException.h"

namespace
{
// A folder whose catalogue overrides nothing, for the rest of the test program: once a folder
// was given, an empty one means "the folder given last" and no longer the compiled-in texts.
const CTempFolder& GetNeutralFolder()
{
    // Static, so one folder serves until the program ends and the library's remembered path does
    // not lead to a folder of a finished test.
    static const CTempFolder folder;
    folder.WriteBytes("ZxCoreMSSQLDump_Res.txt", "");
    return folder;
}

// Each test leaves the library initialised with its compiled-in texts.
class ZxMSSQLDumpLibraryTest : public ::testing::Test
{
protected:
    // Runs after a failed test as well. An empty string would not do here: it would bring back the
    // texts of m_folder, which is destroyed right after this body.
    ~ZxMSSQLDumpLibraryTest() override { ZxMSSQLDumpInit(GetNeutralFolder().GetText()); }

    CTempFolder m_folder;
};
} // namespace

TEST_F(ZxMSSQLDumpLibraryTest, TextsExistOnlyWhileTheLibraryIsInitialised)
{
    EXPECT_TRUE(ZxMSSQLDumpInit(CString()));
    EXPECT_EQ(ZxMSSQLDumpGetVer(), CString(u"Vantrel. MSSQL dump library 1.6 (UniCode)."));
    ZxMSSQLDumpDestroy();
    EXPECT_EQ(ZxMSSQLDumpGetVer(), CString());
    // A message needs the loaded texts, so it is empty now, not the fallback for unknown codes.
    EXPECT_EQ(CZxMSSQLDumpException(19).GetErrMessage(), CString());
}

TEST_F(ZxMSSQLDumpLibraryTest, LanguageFolderOverridesTextsAndAFolderWithoutCatalogueFails)
{
    // A catalogue line is a text number, a tab and the text. Number 132 is the text for code 19.
    // The word Error in front comes from a text that the folder does not replace, so texts it does
    // not list keep their compiled-in wording.
    m_folder.WriteBytes("ZxCoreMSSQLDump_Res.txt", "101\tVersion in the folder\n132\tKey missing\n");
    EXPECT_TRUE(ZxMSSQLDumpInit(m_folder.GetText()));
    EXPECT_EQ(ZxMSSQLDumpGetVer(), CString(u"Version in the folder"));
    EXPECT_EQ(CZxMSSQLDumpException(19).GetErrMessage(), CString(u"Error: Key missing"));
    // An empty folder keeps the folder given last.
    EXPECT_TRUE(ZxMSSQLDumpInit(CString()));
    EXPECT_EQ(ZxMSSQLDumpGetVer(), CString(u"Version in the folder"));
    // The failed call does not keep the earlier texts: the version is empty afterwards, as after a
    // destroy.
    EXPECT_FALSE(ZxMSSQLDumpInit(m_folder.PathText("missing")));
    EXPECT_EQ(ZxMSSQLDumpGetVer(), CString());
}

// Code 42 has no text of its own and gives the bare fallback, while -100 is a known code whose
// message carries the usual prefix.
TEST_F(ZxMSSQLDumpLibraryTest, EveryCodeHasItsMessage)
{
    ZxMSSQLDumpInit(CString());
    const struct
    {
        int nCode;
        const char16_t* pszMessage;
    } cases[] = {
        {1, u"Error: Unsupported operation."},
        {2, u"Error: Wrong database type"},
        {3, u"Error: Can't MoveTo table: table not found."},
        {4, u"Error: Recordset: wrong mode for operation."},
        {5, u"Error: Can't create table: no fields defined."},
        {6, u"Error: Can't delete table: no name specified."},
        {7, u"Error: Can't delete table: table not found."},
        {8, u"Error: Can't rename table: old or new name not specified."},
        {9, u"Error: Can't rename table: table not found."},
        {16, u"Error: Can't delete field: field not found."},
        {17, u"Error: Can't rename field: field not found."},
        {18, u"Error: Can't delete index: index not found."},
        {19, u"Error: Can't delete foreign key: foreign key not found."},
        {-3, u"Error: Memory allocation error."},
        {-100, u"Error: Unknown error."},
        {42, u"Unknown error."},
    };
    for (const auto& testCase : cases)
    {
        const CZxMSSQLDumpException exception(testCase.nCode);
        EXPECT_EQ(exception.GetErrNumber(), testCase.nCode);
        // The error code is kept for file causes; an exception built from a number alone has -1
        // here.
        EXPECT_EQ(exception.GetErrCode(), -1);
        EXPECT_EQ(exception.GetErrMessage(), CString(testCase.pszMessage));
        EXPECT_STREQ(exception.what(), CString(testCase.pszMessage).ToUtf8().c_str());
    }
    EXPECT_EQ(CZxMSSQLDumpException().GetErrNumber(), -100);
}

// With file causes the roles are swapped: the number is -1 and the code holds the cause, 13 for a
// full disk. The detail follows the text in parentheses, and GetErrString gives the text without
// the prefix that GetErrMessage adds.
TEST_F(ZxMSSQLDumpLibraryTest, FileCausesHaveTheirMessagesAndComeFromErrno)
{
    ZxMSSQLDumpInit(CString());
    const CZxMSSQLDumpException diskFull(CZxDumpException::CAUSE_DISK_FULL, CString());
    EXPECT_EQ(diskFull.GetErrNumber(), -1);
    EXPECT_EQ(diskFull.GetErrCode(), 13);
    EXPECT_EQ(diskFull.GetErrMessage(), CString(u"Error: The disk is full"));
    const CZxMSSQLDumpException withDetail(CZxDumpException::CAUSE_END_OF_FILE, u"x.sql: detail");
    EXPECT_EQ(withDetail.GetErrString(), CString(u"The end of file was reached (x.sql: detail)"));
    EXPECT_EQ(CZxDumpException::CauseFromErrno(ENOSPC), CZxDumpException::CAUSE_DISK_FULL);
    EXPECT_EQ(CZxDumpException::CauseFromErrno(EDQUOT), CZxDumpException::CAUSE_DISK_FULL);
    // The size limit is no full disk: freeing space does not mend it.
    EXPECT_EQ(CZxDumpException::CauseFromErrno(EFBIG), CZxDumpException::CAUSE_FILE_TOO_LARGE);
    const CZxMSSQLDumpException tooLarge(CZxDumpException::CAUSE_FILE_TOO_LARGE, u"x.sql: File too large");
    EXPECT_EQ(tooLarge.GetErrCode(), 15);
    EXPECT_EQ(tooLarge.GetErrMessage(), CString(u"Error: The file has reached the file size limit (x.sql: File too large)"));
    EXPECT_EQ(tooLarge.GetErrorClass(), CZxException::ErrorClass::OutputFailed);
    EXPECT_EQ(CZxDumpException::CauseFromErrno(EACCES), CZxDumpException::CAUSE_ACCESS_DENIED);
    EXPECT_EQ(CZxDumpException::CauseFromErrno(EMFILE), CZxDumpException::CAUSE_TOO_MANY_OPEN_FILES);
    // An errno without a cause of its own falls back to the generic one.
    EXPECT_EQ(CZxDumpException::CauseFromErrno(EWOULDBLOCK), CZxDumpException::CAUSE_GENERIC);
}

TEST_F(ZxMSSQLDumpLibraryTest, ExceptionsAreCaughtAsTheFrameworkBase)
{
    ZxMSSQLDumpInit(CString());
    try
    {
        throw CZxMSSQLDumpException(5);
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetErrNumber(), 5);
        EXPECT_EQ(e.DoMessageBox(nullptr), IDOK);
    }
}
