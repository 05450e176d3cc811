/*
 * Checks the requests of CZxCoreInfo: testing a connection, checking or creating a database, and
 * reading structures and lists. A test kind registered in the global class factory plays the
 * backend, and a shared state object tells it how to behave and records what it was asked. Errors
 * are read from the static last error and from a recording message box, and a fake wait dialog
 * stands in for the window shown during a request. The last test covers script destinations, which
 * are checked without a connection. Factory and message box port are global, so the fixture sets
 * them up before each test and restores them after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "CEvent.h"
#include "corekind/CTestCoreConnectionInfo.h"
#include "corekind/CTestCoreKind.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxCoreInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxMessageBox.h"
#include "CZxTableInfo.h"
#include "IZxWaitDialogPort.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// The general text expected when a request fails without a backend message, for instance because
// its kind is not registered.
const CString kUnhandled = u"Vantrel core error. Unhandled exception. Operation stopped. Contact software vendor.";

// Records the error boxes shown instead of showing them.
class CRecordingMessageBox : public IZxMessageBoxPort
{
public:
    // Keeps the call's arguments and answers as if OK was pressed, so the request goes on without
    // a user.
    int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) override
    {
        m_boxes.push_back({hParent, strText, strCaption, nType});
        return IDOK;
    }

    struct CBox
    {
        HWND hParent;
        CString strText;
        CString strCaption;
        UINT nType;
    };
    std::vector<CBox> m_boxes;
};

// A wait dialog that honours the port's contract with an event; with bShowLate it does not
// show before the request has closed it, as a dialog that comes up only after the work is over.
class CFakeWaitDialog : public IZxWaitDialogPort
{
public:
    explicit CFakeWaitDialog(BOOL bShowLate = FALSE) : m_bShowLate(bShowLate) {}

    // Blocks until Close has been called, like a modal dialog. In the late mode it waits before
    // counting itself as shown, and the second wait then passes at once because the event stays
    // set.
    void DoModal() override
    {
        if (m_bShowLate)
            m_closed.Lock();
        ++m_nShown;
        m_closed.Lock();
    }
    void Close() override
    {
        // Counted before the event is set, so the count is already right when DoModal wakes up.
        ++m_nClosed;
        m_closed.SetEvent();
    }

    // Atomic, because showing and closing happen on different threads.
    std::atomic<int> m_nShown{0};
    std::atomic<int> m_nClosed{0};

private:
    BOOL m_bShowLate;
    // Starts unset and needs a manual reset. It is never reset here, so one fake dialog serves one
    // request; with a second, DoModal would not block.
    CEvent m_closed{FALSE, TRUE};
};

// The structure reader over a test kind registered in the engine's factory.
class CZxCoreInfoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so no test works on an engine
        // that did not start.
        ASSERT_NE(ZxCoreInit(CString()), 0);
        CZxMessageBox::SetPort(&m_boxes);
        Serve(DB_TEST_KIND);
    }
    void TearDown() override
    {
        // The port points into this fixture and has to be removed before the fixture goes away.
        CZxMessageBox::SetPort(nullptr);
        // Drops the test kinds, which some tests register under real database types, so that later
        // tests find the default ones.
        g_ClassFactory.RestoreDefaultKinds();
        // Every connection opened during the test must have been released by now, also after
        // failed requests.
        EXPECT_EQ(m_pState->nLiveConnections, 0);
    }

    // The kind shares the state object with the fixture, so a test can change the backend's
    // behaviour after registering it.
    void Serve(DBTypes nDBType) { g_ClassFactory.RegisterKind(std::make_shared<CTestCoreKind>(nDBType, m_pState)); }
    // The number is optional in the state: once it is set, even to 0, the backend fails, and
    // resetting it ends the failures.
    void FailWith(int nNumber, const CString& strMessage)
    {
        m_pState->nFailNumber = nNumber;
        m_pState->strFailMessage = strMessage;
    }

    std::shared_ptr<CTestCoreKindState> m_pState = std::make_shared<CTestCoreKindState>();
    CRecordingMessageBox m_boxes;
    CTestCoreConnectionInfo m_info{DB_TEST_KIND, u"sales"};
    // Not a real window; it is only passed through and compared.
    HWND m_hParent = reinterpret_cast<HWND>(0x1234);
};

TEST_F(CZxCoreInfoTest, ARequestSucceedsWithOrWithoutAWaitDialog)
{
    CZxCoreInfo info(m_hParent);
    CFakeWaitDialog dialog;

    EXPECT_TRUE(info.CheckConnection(&m_info, TRUE, nullptr));
    EXPECT_TRUE(info.CheckConnection(&m_info, TRUE, &dialog));

    // Only the second request had a dialog, so one showing and one closing are expected.
    EXPECT_EQ(dialog.m_nShown, 1);
    EXPECT_EQ(dialog.m_nClosed, 1);
    EXPECT_EQ(CZxCoreInfo::GetLastError(), 0);
    EXPECT_EQ(CZxCoreInfo::GetLastErrorString(), CString());
    EXPECT_TRUE(m_boxes.m_boxes.empty());
    // Each of the two requests made one connection of its own, under the name in the description.
    EXPECT_EQ(m_pState->connectedNames, (std::vector<CString>{u"sales", u"sales"}));
}

// The worker closes the dialog without waiting for it to show, so a dialog that comes up only
// after the work is over still ends at once.
TEST_F(CZxCoreInfoTest, ADialogThatShowsAfterTheWorkIsOverStillEnds)
{
    CZxCoreInfo info(m_hParent);
    CFakeWaitDialog dialog(TRUE);

    EXPECT_TRUE(info.CheckConnection(&m_info, FALSE, &dialog));

    EXPECT_EQ(dialog.m_nShown, 1);
    EXPECT_EQ(dialog.m_nClosed, 1);
}

TEST_F(CZxCoreInfoTest, AKindNotServedFailsWithTheGeneralErrorAndNumberMinusOne)
{
    // Takes back the registration made in SetUp, so the factory has no kind for this description.
    g_ClassFactory.UnregisterKind(DB_TEST_KIND);
    CZxCoreInfo info(m_hParent);
    CFakeWaitDialog dialog;

    EXPECT_FALSE(info.CheckConnection(&m_info, FALSE, nullptr));
    EXPECT_EQ(CZxCoreInfo::GetLastError(), CZxCoreInfo::ERROR_NO_CONNECTION);
    EXPECT_EQ(CZxCoreInfo::GetLastErrorString(), kUnhandled);
    EXPECT_FALSE(info.CheckCreation(&m_info, FALSE, nullptr));
    EXPECT_EQ(CZxCoreInfo::GetLastError(), -1);
    EXPECT_EQ(info.GetDatabaseStructure(&m_info, FALSE, &dialog, FALSE), nullptr);
    EXPECT_EQ(CZxCoreInfo::GetLastError(), -1);
    // The dialog must also be closed when the request fails, or DoModal would never return.
    EXPECT_EQ(dialog.m_nClosed, 1);
    // The requests so far had the show-error flag off, so the error is kept but no box appears.
    EXPECT_TRUE(m_boxes.m_boxes.empty());

    // With the show-error flag the text goes to an error box of the parent, captioned with the
    // engine's version text.
    EXPECT_FALSE(info.CheckConnection(&m_info, TRUE, nullptr));
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].hParent, m_hParent);
    EXPECT_EQ(m_boxes.m_boxes[0].strText, kUnhandled);
    EXPECT_EQ(m_boxes.m_boxes[0].strCaption, u"Vantrel. Core library 1.6 (Unicode).");
    EXPECT_EQ(m_boxes.m_boxes[0].nType, MB_ICONERROR);
}

TEST_F(CZxCoreInfoTest, ABackendErrorIsKeptWithItsNumberAndShownWhenAsked)
{
    struct CCase
    {
        int nNumber;
        const char16_t* pszMessage;
    };
    // A backend that numbers none of its errors (0) still fails the request and shows its text.
    for (const CCase& test : {CCase{42, u"Login failed."}, CCase{0, u"Host is empty."}})
    {
        SCOPED_TRACE(test.nNumber);
        // Removes the box of the round before, since exactly one is expected in each.
        m_boxes.m_boxes.clear();
        FailWith(test.nNumber, test.pszMessage);
        CZxCoreInfo info(m_hParent);

        EXPECT_FALSE(info.CheckConnection(&m_info, TRUE, nullptr));

        EXPECT_EQ(CZxCoreInfo::GetLastError(), test.nNumber);
        EXPECT_EQ(CZxCoreInfo::GetLastErrorString(), test.pszMessage);
        ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes.m_boxes[0].strText, test.pszMessage);
        // Requests that return an object report the failure as a null pointer.
        EXPECT_EQ(info.GetDatabaseStructure(&m_info, FALSE, nullptr, FALSE), nullptr);
        EXPECT_EQ(info.GetDatabaseList(&m_info, FALSE, nullptr), nullptr);
    }

    // The next request that succeeds clears the last error.
    m_pState->nFailNumber.reset();
    CZxCoreInfo info(m_hParent);
    EXPECT_TRUE(info.CheckConnection(&m_info, FALSE, nullptr));
    EXPECT_EQ(CZxCoreInfo::GetLastError(), 0);
    EXPECT_EQ(CZxCoreInfo::GetLastErrorString(), CString());
}

TEST_F(CZxCoreInfoTest, CheckCreationCreatesOnlyAMissingDatabaseAndGoesToTheServerForServerKinds)
{
    struct CCase
    {
        DBTypes nDBType;
        int bExists;
        const char16_t* pszConnectedName;
        std::vector<CString> created;
    };
    // An MS SQL check connects with an empty name, that is, to the server, because the database
    // may not exist yet. DB2 and the test kind connect with the database name even when it is
    // missing. A name is recorded as created only where the database did not exist.
    const CCase cases[] = {
        {DB_TEST_KIND, 1, u"sales", {}},
        {DB_TEST_KIND, 0, u"sales", {u"sales"}},
        {DB_MSSQL, 0, u"", {u"sales"}},
        {DB_MSSQL_AZURE, 1, u"", {}},
        {DB_DB2, 0, u"sales", {u"sales"}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.nDBType << " exists " << test.bExists);
        Serve(test.nDBType);
        m_pState->bExists = test.bExists;
        // The state object outlives a round, so its records are cleared before the next request.
        m_pState->connectedNames.clear();
        m_pState->createdNames.clear();
        CTestCoreConnectionInfo description(test.nDBType, u"sales");
        CZxCoreInfo info(m_hParent);

        EXPECT_TRUE(info.CheckCreation(&description, FALSE, nullptr));

        // Exactly one connection is expected in each check.
        EXPECT_EQ(m_pState->connectedNames, std::vector<CString>{test.pszConnectedName});
        EXPECT_EQ(m_pState->createdNames, test.created);
        // The caller's description keeps its name.
        EXPECT_EQ(description.GetDatabaseName(), u"sales");
    }
}

TEST_F(CZxCoreInfoTest, AStructureIsACopyOwnedByTheCallerAndOutlivesTheNextRequest)
{
    CZxCoreInfo info(m_hParent);

    std::unique_ptr<CZxDatabaseInfo> pFirst = info.GetDatabaseStructure(&m_info, FALSE, nullptr, TRUE);
    std::unique_ptr<CZxDatabaseInfo> pSecond = info.GetDatabaseStructure(&m_info, FALSE, nullptr, FALSE);

    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst.get(), pSecond.get());
    // Read after the second request has finished, so the first structure must not depend on
    // anything that request replaced.
    ASSERT_EQ(pFirst->GetTableInfos().GetCount(), 1);
    EXPECT_EQ(pFirst->GetTableInfos().GetHead()->GetName(), u"T1");
    // The only-tables flag must reach the backend unchanged, in the order of the two requests.
    EXPECT_EQ(m_pState->onlyTablesFlags, (std::vector<int>{TRUE, FALSE}));
}

TEST_F(CZxCoreInfoTest, ListsComeFromTheKindAndAreEmptyWithoutErrorForScriptKinds)
{
    // The test kind gives these names for databases and for schemas alike.
    m_pState->names = {u"alpha", u"beta"};
    CZxCoreInfo info(m_hParent);
    CFakeWaitDialog dialog;

    std::unique_ptr<CStringList> pDatabases = info.GetDatabaseList(&m_info, TRUE, &dialog);
    ASSERT_NE(pDatabases, nullptr);
    ASSERT_EQ(pDatabases->GetCount(), 2);
    EXPECT_EQ(pDatabases->GetHead(), u"alpha");
    EXPECT_EQ(pDatabases->GetTail(), u"beta");
    std::unique_ptr<CStringList> pSchemas = info.GetSchemaList(&m_info, TRUE, nullptr);
    ASSERT_NE(pSchemas, nullptr);
    EXPECT_EQ(pSchemas->GetCount(), 2);

    CZxMSSQLDumpDatabaseConnectionInfo mssqlScript;
    CZxDB2DumpDatabaseConnectionInfo db2Script;
    // No test kind is registered for this type. A list request for it still gives an empty list
    // without an error, while CheckConnection fails for an unregistered kind.
    CTestCoreConnectionInfo notServed(DB_ORACLE);
    for (CZxDatabaseConnectionInfo* pDescription :
         std::vector<CZxDatabaseConnectionInfo*>{&mssqlScript, &db2Script, &notServed})
    {
        SCOPED_TRACE(pDescription->GetDBType());
        // Both requests have the same signature, so one loop can run them through member pointers.
        for (auto pRequest : {&CZxCoreInfo::GetDatabaseList, &CZxCoreInfo::GetSchemaList})
        {
            const std::unique_ptr<CStringList> pList = (info.*pRequest)(pDescription, TRUE, nullptr);
            // An empty list and a null pointer mean different things: null is a failed request,
            // empty is a success without names.
            ASSERT_NE(pList, nullptr);
            EXPECT_TRUE(pList->IsEmpty());
            EXPECT_EQ(CZxCoreInfo::GetLastError(), 0);
        }
    }
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}
} // namespace

namespace
{
namespace fs = std::filesystem;

// A script destination is checked without a connection and without touching its file, by the
// script library that writes it; its failure is the request's error.
class CZxCoreInfoScriptCheckTest : public CZxCoreInfoTest
{
protected:
    void SetUp() override
    {
        CZxCoreInfoTest::SetUp();
        // The process ID in the name keeps test runs at the same time apart, and removing the
        // folder first clears what an earlier run with the same ID may have left.
        m_folder = fs::temp_directory_path() / ("orvane-core-script-check-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
        CZxCoreInfoTest::TearDown();
    }

    fs::path m_folder;
};

TEST_F(CZxCoreInfoScriptCheckTest, AScriptDestinationIsCheckedByItsLibraryWithoutAConnection)
{
    CZxMSSQLDumpDatabaseConnectionInfo mssqlScript;
    CZxDB2DumpDatabaseConnectionInfo db2Script;
    for (CZxDumpDatabaseConnectionInfo* pScript : std::vector<CZxDumpDatabaseConnectionInfo*>{&mssqlScript, &db2Script})
    {
        SCOPED_TRACE(pScript->GetDBType());
        m_boxes.m_boxes.clear();
        pScript->SetDatabaseName(u"sales");
        pScript->SetOutputFileName(CString::FromUtf8((m_folder / "new.sql").string()));
        CZxCoreInfo info(m_hParent);

        // The folder exists, so the check succeeds, and it must not leave an output file behind.
        EXPECT_TRUE(info.CheckCreation(pScript, TRUE, nullptr));
        EXPECT_EQ(CZxCoreInfo::GetLastError(), 0);
        EXPECT_FALSE(fs::exists(m_folder / "new.sql"));

        // This folder is never created, so the check has to fail on it.
        const fs::path missing = m_folder / "missing";
        pScript->SetOutputFileName(CString::FromUtf8((missing / "out.sql").string()));
        // The message names the folder, not the file, and ends with the system's text for a
        // missing path.
        const std::string strExpected =
            "The script cannot be written in the folder '" + missing.string() + "': No such file or directory";

        EXPECT_FALSE(info.CheckCreation(pScript, TRUE, nullptr));

        EXPECT_EQ(CZxCoreInfo::GetLastErrorString().ToUtf8(), strExpected);
        // The show-error flag is on in both checks, so the single box belongs to the failed one.
        ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes.m_boxes[0].strText.ToUtf8(), strExpected);
    }
    // No connection of any kind was made.
    EXPECT_TRUE(m_pState->connectedNames.empty());
}
} // namespace
