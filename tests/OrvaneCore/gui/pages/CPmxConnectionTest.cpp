/*
 * Drives the three connection pages without a real window and checks what they show, build, refuse
 * and ask of the engine. A test opens a page on a recording view, then types into controls,
 * presses buttons or hands over a description, and reads back texts, focus, message boxes and the
 * description the page builds. The view is new with each page, but the message boxes and the test
 * engine's state last for the whole test, which shapes how the loops count and order their runs.
 * Script checks work on a real temporary folder; DB2 requests mostly go to a test kind registered
 * in the global class factory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/pages/CPmxConnectionDB2.h"
#include "gui/pages/CPmxConnectionDB2Dump.h"
#include "gui/pages/CPmxConnectionMSSQLDump.h"
#include "gui/CScriptedMessageBox.h"
#include "corekind/CTestCoreKind.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
namespace fs = std::filesystem;

// A new value needs its own case in PageName, MakePage and IdsOf: each of them takes whatever is
// not DB2 or the DB2 script for the SQL Server script.
enum PageKind
{
    PAGE_DB2,
    PAGE_DB2_DUMP,
    PAGE_MSSQL_DUMP,
};

const char* PageName(PageKind nPage)
{
    switch (nPage)
    {
    case PAGE_DB2:
        return "DB2";
    case PAGE_DB2_DUMP:
        return "DB2 script";
    default:
        return "SQL Server script";
    }
}

// The page comes back constructed but not initialised; Open attaches the view and calls
// OnInitDialog. The step is passed as a plain pointer and has to outlive the page.
std::unique_ptr<CPmxConnection> MakePage(PageKind nPage, int nSide, CPmxDialog* pStep)
{
    switch (nPage)
    {
    case PAGE_DB2:
        return std::make_unique<CPmxConnectionDB2>(nSide, pStep);
    case PAGE_DB2_DUMP:
        return std::make_unique<CPmxConnectionDB2Dump>(nSide, pStep);
    default:
        return std::make_unique<CPmxConnectionMSSQLDump>(nSide, pStep);
    }
}

// A script description as a saved session gives it: every value away from the defaults.
template <class TScript>
std::unique_ptr<CZxDumpDatabaseConnectionInfo> MakeScript(const CString& strFile, const CString& strDatabase)
{
    // The concrete type decides which page accepts the description as its own; callers see only
    // the common script base.
    auto pScript = std::make_unique<TScript>();
    pScript->SetOutputFileName(strFile);
    pScript->SetDatabaseName(strDatabase);
    // Comments off, CR LF line ends and unquoted names are the opposites of what a fresh script
    // description has (1, LF and 1), so a test can tell a kept value from a default one.
    pScript->SetInsertComments(0);
    pScript->SetLineFeedChars(u"\r\n");
    pScript->SetQuoteNames(0);
    // One selected table is enough to show whether a description built by a page has dropped the
    // selection.
    pScript->GetSelectedTables()->SetAt(u"orders", u"orders");
    return pScript;
}

// Differs from the DB2 page's defaults in each field the page shows, for example port 50001
// against 50000, so a field that was not filled or not reset stands out.
std::unique_ptr<CZxDB2DatabaseConnectionInfo> MakeDB2(const CString& strDatabase)
{
    auto pDB2 = std::make_unique<CZxDB2DatabaseConnectionInfo>(u"quiltra");
    pDB2->SetHostName(u"db2.example.org");
    pDB2->SetHostPort(50001);
    pDB2->SetUserName(u"inst1");
    pDB2->SetUserPass(u"s3cret");
    pDB2->SetDatabaseName(strDatabase);
    // Given in lower case on purpose: the page is expected to show it as SALES.
    pDB2->SetSchema(u"sales");
    pDB2->GetSelectedTables()->SetAt(u"ORDERS", u"ORDERS");
    return pDB2;
}

// A page embedded in a step, with the window played by a recording view and the user at the
// boxes by a script. The engine is started, so that its error texts exist.
class CPmxConnectionTest : public ::testing::Test
{
protected:
    // The test framework calls this once per suite, so the two derived fixtures, which inherit it,
    // run it again in the same process.
    static void SetUpTestSuite() { ZxCoreInit(CString()); }

    // The factory is global, so a kind registered by Serve would otherwise go on serving the tests
    // that follow.
    void TearDown() override { g_ClassFactory.RestoreDefaultKinds(); }

    // Replaces the current page, so a reference from an earlier call dangles afterwards. Focus and
    // end results recorded by the earlier view are gone too, which lets each run of a loop expect
    // exact lists.
    CPmxConnection& Open(PageKind nPage, int nSide)
    {
        // The view refers to the page, so it has to go before the assignment below destroys the
        // old page.
        m_pView.reset();
        m_pPage = MakePage(nPage, nSide, &m_step);
        m_pView = std::make_unique<CFakeDialogView>(*m_pPage);
        // Comes after the view is attached, so that whatever the page does while initialising
        // already has a window to act on.
        m_pPage->OnInitDialog();
        return *m_pPage;
    }

    // The ids of the page's output file, database, comments and browse controls (0 on the DB2 page).
    struct CIds
    {
        UINT nFile;
        UINT nDatabase;
        UINT nComments;
        UINT nBrowse;
    };
    // Lets one test body run over several pages. A zero id means the page has no such control, and
    // callers must test for it before using the id.
    static CIds IdsOf(PageKind nPage)
    {
        switch (nPage)
        {
        case PAGE_DB2:
            return {0, CPmxConnectionDB2::IDC_DATABASE, 0, 0};
        case PAGE_DB2_DUMP:
            return {CPmxConnectionDB2Dump::IDC_OUTPUT_FILE, CPmxConnectionDB2Dump::IDC_DATABASE,
                    CPmxConnectionDB2Dump::IDC_INSERT_COMMENTS, CPmxConnectionDB2Dump::IDC_BROWSE};
        default:
            return {CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE, CPmxConnectionMSSQLDump::IDC_DATABASE,
                    CPmxConnectionMSSQLDump::IDC_INSERT_COMMENTS, CPmxConnectionMSSQLDump::IDC_BROWSE};
        }
    }

    // The user types into a control.
    void Type(UINT nId, const CString& strText)
    {
        // The text is stored before the change notice, as with a real edit control, so a handler
        // that reads the control finds the new text. Storing alone would skip what the page does
        // on a change, such as enabling its buttons.
        m_pPage->StoreText(nId, strText);
        m_pPage->OnEditChange(nId);
    }

    // Converts to UTF-8 so that expected values can be plain strings and a failed comparison
    // prints readably.
    std::string Text(UINT nId) const { return m_pPage->GetDlgItemText(nId).ToUtf8(); }

    // Puts a test kind in place of the engine's for this database type. Each kind registered here
    // shares m_pState, through which a test sets names and failures beforehand and reads the
    // connections made afterwards.
    void Serve(DBTypes nDBType) { g_ClassFactory.RegisterKind(std::make_shared<CTestCoreKind>(nDBType, m_pState)); }

    // Declared before the page, so it is destroyed after it; the page points to it as its parent.
    CPmxDialog m_step;
    std::unique_ptr<CPmxConnection> m_pPage;
    // Declared after the page it refers to, so it is destroyed first, the same order that Open
    // keeps by hand.
    std::unique_ptr<CFakeDialogView> m_pView;
    // Boxes add up over all the pages a test opens. Tests therefore compare the count with one
    // taken before the action, or look at the last box.
    CScriptedMessageBox m_boxes;
    // Shared with the registered kinds, so it stays alive for as long as either the test or the
    // factory needs it. A failure set here stays in force until it is reset.
    std::shared_ptr<CTestCoreKindState> m_pState = std::make_shared<CTestCoreKindState>();
};

TEST_F(CPmxConnectionTest, APageStartsWithItsDefaultsItsKindAndItsSide)
{
    struct CCase
    {
        PageKind nPage;
        int nDBType;
        std::vector<std::pair<UINT, std::string>> texts;
        // Empty for the DB2 page, whose controls checked here are all texts.
        std::vector<std::pair<UINT, int>> checks;
    };
    const CCase cases[] = {
        {PAGE_DB2,
         DB_DB2,
         {{CPmxConnectionDB2::IDC_HOST, "localhost"},
          {CPmxConnectionDB2::IDC_PORT, "50000"},
          {CPmxConnectionDB2::IDC_USER, "db2admin"},
          {CPmxConnectionDB2::IDC_PASSWORD, ""},
          {CPmxConnectionDB2::IDC_DATABASE, ""},
          {CPmxConnectionDB2::IDC_SCHEMA, ""}},
         {}},
        {PAGE_DB2_DUMP,
         DB_DB2_DUMP,
         {{CPmxConnectionDB2Dump::IDC_OUTPUT_FILE, ""}, {CPmxConnectionDB2Dump::IDC_DATABASE, ""}},
         {{CPmxConnectionDB2Dump::IDC_INSERT_COMMENTS, 1}}},
        {PAGE_MSSQL_DUMP,
         DB_MSSQL_DUMP,
         {{CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE, ""}, {CPmxConnectionMSSQLDump::IDC_DATABASE, ""}},
         {{CPmxConnectionMSSQLDump::IDC_INSERT_COMMENTS, 1}}},
    };
    for (const CCase& test : cases)
    {
        // The side must change nothing but GetSide: type, parent and default values are expected
        // to be the same on both.
        for (int nSide : {CPmxConnection::SIDE_SOURCE, CPmxConnection::SIDE_DESTINATION})
        {
            SCOPED_TRACE(testing::Message() << PageName(test.nPage) << " side " << nSide);
            CPmxConnection& page = Open(test.nPage, nSide);
            EXPECT_EQ(page.GetDBType(), test.nDBType);
            EXPECT_EQ(page.GetSide(), nSide);
            EXPECT_EQ(page.GetParent(), &m_step);
            for (const auto& [nId, strText] : test.texts)
                EXPECT_EQ(Text(nId), strText) << nId;
            for (const auto& [nId, nCheck] : test.checks)
                EXPECT_EQ(page.GetCheck(nId), nCheck) << nId;
        }
    }
    // With the database empty there is nothing to list or test on the DB2 page.
    for (UINT nId : {CPmxConnectionDB2::IDC_LIST_SCHEMAS, CPmxConnectionDB2::IDC_TEST, CPmxConnectionDB2::IDC_SCHEMA,
                     CPmxConnectionDB2::IDC_SCHEMA_LABEL})
        EXPECT_FALSE(Open(PAGE_DB2, 0).IsControlEnabled(nId)) << nId;
}

// What a page shows of a description of its own kind, and that anything else resets it.
TEST_F(CPmxConnectionTest, SetConnectionInfoShowsItsOwnKindAndResetsForAnotherOrNone)
{
    struct CCase
    {
        PageKind nPage;
        // Functions rather than objects, because the descriptions are held by unique_ptr and could
        // not be copied out of an initialiser list.
        std::function<std::unique_ptr<CZxDatabaseConnectionInfo>()> fnOwn;
        std::function<std::unique_ptr<CZxDatabaseConnectionInfo>()> fnOther;
        std::vector<std::pair<UINT, std::string>> shown;
        std::vector<std::pair<UINT, std::string>> defaults;
    };
    const CCase cases[] = {
        {PAGE_DB2,
         [] { return MakeDB2(u"SAMPLE"); },
         [] { return MakeScript<CZxDB2DumpDatabaseConnectionInfo>(u"/tmp/a.sql", u"SAMPLE"); },
         // The schema shows as DB2 keeps it, in upper case.
         {{CPmxConnectionDB2::IDC_HOST, "db2.example.org"},
          {CPmxConnectionDB2::IDC_PORT, "50001"},
          {CPmxConnectionDB2::IDC_USER, "inst1"},
          {CPmxConnectionDB2::IDC_PASSWORD, "s3cret"},
          {CPmxConnectionDB2::IDC_DATABASE, "SAMPLE"},
          {CPmxConnectionDB2::IDC_SCHEMA, "SALES"}},
         {{CPmxConnectionDB2::IDC_HOST, "localhost"},
          {CPmxConnectionDB2::IDC_PORT, "50000"},
          {CPmxConnectionDB2::IDC_USER, "db2admin"},
          {CPmxConnectionDB2::IDC_PASSWORD, ""},
          {CPmxConnectionDB2::IDC_DATABASE, ""},
          {CPmxConnectionDB2::IDC_SCHEMA, ""}}},
        // The other script kind is another kind.
        {PAGE_DB2_DUMP,
         [] { return MakeScript<CZxDB2DumpDatabaseConnectionInfo>(u"/tmp/db2.sql", u"SALES"); },
         [] { return MakeScript<CZxMSSQLDumpDatabaseConnectionInfo>(u"/tmp/ms.sql", u"Sales"); },
         {{CPmxConnectionDB2Dump::IDC_OUTPUT_FILE, "/tmp/db2.sql"}, {CPmxConnectionDB2Dump::IDC_DATABASE, "SALES"}},
         {{CPmxConnectionDB2Dump::IDC_OUTPUT_FILE, ""}, {CPmxConnectionDB2Dump::IDC_DATABASE, ""}}},
        {PAGE_MSSQL_DUMP,
         [] { return MakeScript<CZxMSSQLDumpDatabaseConnectionInfo>(u"/tmp/ms.sql", u"Sales"); },
         [] { return MakeDB2(u"SAMPLE"); },
         {{CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE, "/tmp/ms.sql"}, {CPmxConnectionMSSQLDump::IDC_DATABASE, "Sales"}},
         {{CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE, ""}, {CPmxConnectionMSSQLDump::IDC_DATABASE, ""}}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(PageName(test.nPage));
        CPmxConnection& page = Open(test.nPage, CPmxConnection::SIDE_DESTINATION);
        const UINT nComments = IdsOf(test.nPage).nComments;
        const std::unique_ptr<CZxDatabaseConnectionInfo> pOwn = test.fnOwn();
        const std::unique_ptr<CZxDatabaseConnectionInfo> pOther = test.fnOther();
        // The cast gives both list elements one type, which the loop needs to deduce its list. The
        // page's own description is shown again before each reset, so the second round also proves
        // that a reset page accepts a description once more.
        for (CZxDatabaseConnectionInfo* pReset : {pOther.get(), static_cast<CZxDatabaseConnectionInfo*>(nullptr)})
        {
            SCOPED_TRACE(pReset != nullptr ? "another kind" : "none");
            page.SetConnectionInfo(pOwn.get());
            for (const auto& [nId, strText] : test.shown)
                EXPECT_EQ(Text(nId), strText) << nId;
            if (nComments != 0)
            {
                // MakeScript turned comments off, so 0 can only come from the description; the
                // page's default is 1.
                EXPECT_EQ(page.GetCheck(nComments), 0);
            }

            page.SetConnectionInfo(pReset);
            for (const auto& [nId, strText] : test.defaults)
                EXPECT_EQ(Text(nId), strText) << nId;
            if (nComments != 0)
            {
                // A reset has to restore the check as well as the texts, or the earlier script's
                // choice would carry over to the next one.
                EXPECT_EQ(page.GetCheck(nComments), 1);
            }
        }
    }
}

// The list of a combo box is separate from its text, so clearing the text is not enough: schemas
// listed for one database would still be offered for the next.
TEST_F(CPmxConnectionTest, ResettingTheDB2PageEmptiesItsSchemaList)
{
    CPmxConnection& page = Open(PAGE_DB2, CPmxConnection::SIDE_SOURCE);
    page.AddItem(CPmxConnectionDB2::IDC_SCHEMA, u"SALES");
    page.SetConnectionInfo(nullptr);
    EXPECT_TRUE(page.GetControl(CPmxConnectionDB2::IDC_SCHEMA).m_items.empty());
}

TEST_F(CPmxConnectionTest, TheDB2PageBuildsItsDescriptionByTheMappingAndReadsThePortAsStrToIntDoes)
{
    struct CCase
    {
        const char16_t* pszPort;
        int nPort;
    };
    // Reading stops at the first character that is not a digit: 12x gives 12, while abc and an
    // empty text give 0. The page accepts such texts without complaint when it builds the
    // description.
    for (const CCase& test : {CCase{u"50001", 50001}, CCase{u"abc", 0}, CCase{u"12x", 12}, CCase{u"", 0}})
    {
        SCOPED_TRACE(CString(test.pszPort).ToUtf8());
        CPmxConnection& page = Open(PAGE_DB2, CPmxConnection::SIDE_SOURCE);
        Type(CPmxConnectionDB2::IDC_HOST, u"db2host");
        Type(CPmxConnectionDB2::IDC_PORT, test.pszPort);
        Type(CPmxConnectionDB2::IDC_USER, u"inst1");
        // Semicolons and braces have a meaning in connection strings. The description must hold
        // the password exactly as typed, without quoting or escaping.
        Type(CPmxConnectionDB2::IDC_PASSWORD, u"pw;{x}");
        Type(CPmxConnectionDB2::IDC_DATABASE, u"SAMPLE");
        Type(CPmxConnectionDB2::IDC_SCHEMA, u"Sales");

        // CreateConnectionInfo returns a plain pointer that the caller owns, hence the immediate
        // wrapping here and in the other tests.
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());

        auto* pDB2 = dynamic_cast<CZxDB2DatabaseConnectionInfo*>(pInfo.get());
        // An assertion that stops the test, since the lines below use the pointer.
        ASSERT_NE(pDB2, nullptr);
        EXPECT_EQ(pDB2->GetHostName(), u"db2host");
        EXPECT_EQ(pDB2->GetHostPort(), test.nPort);
        EXPECT_EQ(pDB2->GetUserName(), u"inst1");
        EXPECT_EQ(pDB2->GetUserPass(), u"pw;{x}");
        EXPECT_EQ(pDB2->GetDatabaseName(), u"SAMPLE");
        // Typed as Sales, it comes back in upper case, just as a loaded schema is shown.
        EXPECT_EQ(pDB2->GetSchema(0), u"SALES");
        // Made by the engine's factory, with the client copy's name it gives.
        EXPECT_EQ(pDB2->GetClientCopyName(), u"quiltra");
    }
}

// A page keeps what it does not show: the description it builds starts from the one it was
// given, without the table selection, which the step sets.
TEST_F(CPmxConnectionTest, CreateConnectionInfoKeepsWhatThePageDoesNotShow)
{
    struct CCase
    {
        PageKind nPage;
        std::function<std::unique_ptr<CZxDumpDatabaseConnectionInfo>()> fnLoaded;
    };
    const CCase cases[] = {
        {PAGE_DB2_DUMP, [] { return MakeScript<CZxDB2DumpDatabaseConnectionInfo>(u"/tmp/db2.sql", u"SALES"); }},
        {PAGE_MSSQL_DUMP, [] { return MakeScript<CZxMSSQLDumpDatabaseConnectionInfo>(u"/tmp/ms.sql", u"Sales"); }},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(PageName(test.nPage));
        const CIds ids = IdsOf(test.nPage);
        CPmxConnection& page = Open(test.nPage, CPmxConnection::SIDE_DESTINATION);
        const std::unique_ptr<CZxDumpDatabaseConnectionInfo> pLoaded = test.fnLoaded();
        page.SetConnectionInfo(pLoaded.get());
        // File, database and comments are changed to values that differ from the loaded ones, so
        // the result shows both halves: the controls win for what the page shows, the loaded
        // description for the rest.
        Type(ids.nFile, u"/data/out.sql");
        Type(ids.nDatabase, u"Shop");
        page.StoreCheck(ids.nComments, 1);

        std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());

        auto* pScript = dynamic_cast<CZxDumpDatabaseConnectionInfo*>(pInfo.get());
        ASSERT_NE(pScript, nullptr);
        EXPECT_EQ(pScript->GetDBType(), page.GetDBType());
        EXPECT_EQ(pScript->GetOutputFileName(), u"/data/out.sql");
        EXPECT_EQ(pScript->GetDatabaseName(), u"Shop");
        EXPECT_EQ(pScript->GetInsertComments(), 1);
        EXPECT_EQ(pScript->GetLineFeedChars(), u"\r\n");
        EXPECT_EQ(pScript->GetQuoteNames(), 0);
        // The loaded script had one table selected, so an empty selection proves that it was
        // dropped and not merely never set.
        EXPECT_TRUE(pScript->GetSelectedTables()->IsEmpty());
        // The description given stays as it was.
        EXPECT_EQ(pLoaded->GetSelectedTables()->GetCount(), 1);

        // After a description of another kind the page builds one with its kind's defaults; a
        // script made on this system ends its statements with its own line end.
        page.SetConnectionInfo(nullptr);
        // This frees the description built before, so pScript must be taken anew from the new one
        // before it is used.
        pInfo.reset(page.CreateConnectionInfo());
        pScript = dynamic_cast<CZxDumpDatabaseConnectionInfo*>(pInfo.get());
        ASSERT_NE(pScript, nullptr);
        EXPECT_EQ(pScript->GetDBType(), page.GetDBType());
        // Together with the quoted names below, this shows that nothing of the earlier description
        // survives the reset: it had CR LF and 0.
        EXPECT_EQ(pScript->GetLineFeedChars(), u"\n");
        EXPECT_EQ(pScript->GetQuoteNames(), 1);
        EXPECT_EQ(pScript->GetInsertComments(), 1);
    }

    // The DB2 page likewise keeps the description's table-free copy.
    CPmxConnection& page = Open(PAGE_DB2, CPmxConnection::SIDE_SOURCE);
    const std::unique_ptr<CZxDB2DatabaseConnectionInfo> pLoaded = MakeDB2(u"SAMPLE");
    // Nothing is typed on the page in this part, so getting 7 back shows that the flag travelled
    // with the loaded description.
    pLoaded->SetConnectionFlag(7);
    page.SetConnectionInfo(pLoaded.get());
    const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
    EXPECT_EQ(pInfo->GetConnectionFlag(), 7);
    EXPECT_TRUE(pInfo->GetSelectedTables()->IsEmpty());
}

// The scripts' checks on real folders: the order of the refusals, each with its message and
// focus, and a destination checked without writing into its file.
class CPmxConnectionScriptCheckTest : public CPmxConnectionTest
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("orvane-page-check-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left, as the test lists
        // the folder's exact content at the end.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // Binary mode keeps the two line end bytes as written. The stream is a temporary, so the
        // file is closed before its time is read and changed below.
        std::ofstream(m_folder / "old.sql", std::ios::binary) << "-- kept\r\n";
        // Two days back, so that even a rewrite with identical bytes would show as a changed time.
        m_oldTime = fs::last_write_time(m_folder / "old.sql") - std::chrono::hours(48);
        fs::last_write_time(m_folder / "old.sql", m_oldTime);
    }
    void TearDown() override
    {
        // The base class is called last, as it still has to restore the factory's kinds.
        fs::remove_all(m_folder);
        CPmxConnectionTest::TearDown();
    }

    CString PathOf(const std::string& strName) const
    {
        // An empty name must stay empty to stand for a blank field; joined to the folder, it would
        // give the folder's own path.
        return strName.empty() ? CString() : CString::FromUtf8((m_folder / strName).string());
    }

    fs::path m_folder;
    fs::file_time_type m_oldTime;
};

TEST_F(CPmxConnectionScriptCheckTest, ChecksInOrderWithTheMessageAndTheFocusOfEachFailure)
{
    enum Focus
    {
        FOCUS_NONE,
        FOCUS_FILE,
        FOCUS_DATABASE,
    };
    struct CCase
    {
        int nSide;
        std::string strFile;
        const char16_t* pszDatabase;
        BOOL bResult;
        // Zero stands for a refusal or success without a message, so no box is expected whatever
        // bShowErrors is.
        int nMessageId;
        Focus nFocus;
    };
    // The order shows where two reasons meet: with both fields blank the file is asked for first,
    // and on side 0 a blank field is still reported before the silent refusal of a source. The
    // last case passes both field checks and is refused because its folder does not exist.
    const CCase cases[] = {
        {1, "", u"", FALSE, OrvaneMessages::IDS_ENTER_OUTPUT_FILE, FOCUS_FILE},
        {1, "", u"Shop", FALSE, OrvaneMessages::IDS_ENTER_OUTPUT_FILE, FOCUS_FILE},
        {1, "new.sql", u"", FALSE, OrvaneMessages::IDS_ENTER_DATABASE_NAME, FOCUS_DATABASE},
        {0, "", u"Shop", FALSE, OrvaneMessages::IDS_ENTER_OUTPUT_FILE, FOCUS_FILE},
        {0, "new.sql", u"", FALSE, OrvaneMessages::IDS_ENTER_DATABASE_NAME, FOCUS_DATABASE},
        // A script is never a source, silently.
        {0, "new.sql", u"Shop", FALSE, 0, FOCUS_NONE},
        {1, "new.sql", u"Shop", TRUE, 0, FOCUS_NONE},
        {1, "old.sql", u"Shop", TRUE, 0, FOCUS_NONE},
        {1, "missing/new.sql", u"Shop", FALSE, OrvaneMessages::IDS_DATABASE_NOT_CREATED, FOCUS_FILE},
    };
    for (PageKind nPage : {PAGE_DB2_DUMP, PAGE_MSSQL_DUMP})
    {
        const CIds ids = IdsOf(nPage);
        for (const CCase& test : cases)
        {
            for (BOOL bShowErrors : {TRUE, FALSE})
            {
                SCOPED_TRACE(testing::Message() << PageName(nPage) << " side " << test.nSide << " file '"
                                                << test.strFile << "' show " << bShowErrors);
                // The same recorder serves all 36 runs (two pages, nine cases, errors shown or
                // not), so only the growth in this run counts.
                const size_t nBoxesBefore = m_boxes.GetCount();
                CPmxConnection& page = Open(nPage, test.nSide);
                Type(ids.nFile, PathOf(test.strFile));
                Type(ids.nDatabase, test.pszDatabase);
                const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());

                EXPECT_EQ(page.CheckConnection(pInfo.get(), bShowErrors), test.bResult);

                const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
                const bool bBoxExpected = bShowErrors && test.nMessageId != 0;
                // Stops the test on a mismatch, because boxes.back() below needs at least one box.
                ASSERT_EQ(boxes.size(), nBoxesBefore + (bBoxExpected ? 1 : 0));
                if (bBoxExpected)
                {
                    const CScriptedMessageBox::CBox& box = boxes.back();
                    // Taken from the program's own messages, so a changed wording does not break
                    // the test; only the engine's reason is spelled out.
                    std::string strExpected = OrvaneMessages::LoadString(test.nMessageId).ToUtf8();
                    // The engine's reason follows the message, naming the folder.
                    if (test.nMessageId == OrvaneMessages::IDS_DATABASE_NOT_CREATED)
                        strExpected += "\n\nThe script cannot be written in the folder '" +
                                       (m_folder / "missing").string() + "': No such file or directory";
                    EXPECT_EQ(box.strText.ToUtf8(), strExpected);
                    EXPECT_EQ(box.nType, MB_OK | MB_ICONEXCLAMATION);
                    EXPECT_EQ(box.strCaption, OrvaneMessages::GetCaption());
                }
                const std::vector<UINT> focus = test.nFocus == FOCUS_NONE   ? std::vector<UINT>{}
                                                : test.nFocus == FOCUS_FILE ? std::vector<UINT>{ids.nFile}
                                                                            : std::vector<UINT>{ids.nDatabase};
                // Compared whether or not a box was shown: with bShowErrors off, a failed check
                // still moves the focus to the field at fault.
                EXPECT_EQ(m_pView->m_focus, focus);
                EXPECT_TRUE(m_pView->m_endResults.empty());
            }
        }
    }
    // Nothing was written into the chosen file, and nothing is left beside it.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    // Several runs accepted new.sql, so its absence here shows that a successful check does not
    // create the file or leave a trial file behind.
    EXPECT_EQ(names, std::vector<std::string>{"old.sql"});
    std::ifstream in(m_folder / "old.sql", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "-- kept\r\n");
    // Guards against a check that opens the existing file for writing and puts the same content
    // back.
    EXPECT_EQ(fs::last_write_time(m_folder / "old.sql"), m_oldTime);
}

TEST_F(CPmxConnectionScriptCheckTest, BrowseAsksASavePickerWithTheFilterAndTakesTheChosenPath)
{
    struct CCase
    {
        PageKind nPage;
        const char16_t* pszPicked;
        std::string strShown;
    };
    const CCase cases[] = {
        {PAGE_DB2_DUMP, u"/data/new.sql", "/data/new.sql"},
        {PAGE_MSSQL_DUMP, u"/data/ms.sql", "/data/ms.sql"},
        // Cancelled: the file typed stays.
        {PAGE_DB2_DUMP, u"", "/typed.sql"},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(PageName(test.nPage));
        const CIds ids = IdsOf(test.nPage);
        CPmxConnection& page = Open(test.nPage, CPmxConnection::SIDE_DESTINATION);
        Type(ids.nFile, u"/typed.sql");
        std::vector<std::string> asked;
        // Has to be set after Open, which makes a new view, and before the command that calls it.
        // It notes what the page asked for and answers with the scripted path; an empty answer
        // stands for a cancelled picker.
        m_pView->m_fnPickFile = [&](const CString&, const CString& strFilter, const CString& strStart, BOOL bSave) {
            asked = {strFilter.ToUtf8(), strStart.ToUtf8(), bSave ? "save" : "open"};
            return CString(test.pszPicked);
        };

        page.OnCommand(ids.nBrowse);

        // The typed path is passed on as the starting point. If the page never opened the picker,
        // the list would be empty and differ here.
        EXPECT_EQ(asked, (std::vector<std::string>{"SQL scripts (*.sql);;All files (*)", "/typed.sql", "save"}));
        EXPECT_EQ(Text(ids.nFile), test.strShown);
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
        // The chosen path must also reach the description, not just the control; after a cancel
        // both keep the typed file.
        EXPECT_EQ(pInfo->GetOutputFileName().ToUtf8(), test.strShown);
    }
}

// The DB2 page asks the engine, served here by a test kind: its check and its buttons.
class CPmxConnectionDB2RequestTest : public CPmxConnectionTest
{
protected:
    // The page shows a DB2 description, then the engine serves DB2 with test doubles.
    CPmxConnection& OpenServed(int nSide)
    {
        CPmxConnection& page = Open(PAGE_DB2, nSide);
        // The description is a temporary that ends with this statement, so the page has to take
        // over what it needs during the call.
        page.SetConnectionInfo(MakeDB2(u"SAMPLE").get());
        Serve(DB_DB2);
        return page;
    }
};

TEST_F(CPmxConnectionDB2RequestTest, TheCheckConnectsOnEitherSideAndShowsTheEnginesErrorOnTheDatabase)
{
    struct CCase
    {
        int nSide;
        bool bFails;
        BOOL bShowErrors;
    };
    for (const CCase& test : {CCase{0, false, TRUE}, CCase{1, false, TRUE}, CCase{0, true, TRUE},
                              CCase{1, true, TRUE}, CCase{1, true, FALSE}})
    {
        SCOPED_TRACE(testing::Message() << "side " << test.nSide << " fails " << test.bFails);
        const size_t nBoxesBefore = m_boxes.GetCount();
        CPmxConnection& page = OpenServed(test.nSide);
        // The state outlives each page, so names from earlier runs would otherwise add to the
        // single connection expected below.
        m_pState->connectedNames.clear();
        if (test.bFails)
        {
            m_pState->nFailNumber = -30081;
            m_pState->strFailMessage = u"SQL30081N  A communication error has been detected.";
        }
        else
            m_pState->nFailNumber.reset();
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());

        EXPECT_EQ(page.CheckConnection(pInfo.get(), test.bShowErrors), test.bFails ? FALSE : TRUE);

        // One connection, to the database in the description, whichever side the page is on and
        // even when it fails.
        EXPECT_EQ(m_pState->connectedNames, std::vector<CString>{u"SAMPLE"});
        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        ASSERT_EQ(boxes.size(), nBoxesBefore + (test.bFails && test.bShowErrors ? 1 : 0));
        if (test.bFails && test.bShowErrors)
        {
            // The box shows the engine's message alone; the failure number is not added to it.
            EXPECT_EQ(boxes.back().strText, u"SQL30081N  A communication error has been detected.");
            EXPECT_EQ(boxes.back().nType, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(boxes.back().strCaption, OrvaneMessages::GetCaption());
        }
        // The focus goes to the database on each failure, including the last case, where no box is
        // shown.
        EXPECT_EQ(m_pView->m_focus, test.bFails ? std::vector<UINT>{CPmxConnectionDB2::IDC_DATABASE} : std::vector<UINT>{});
    }
}

TEST_F(CPmxConnectionDB2RequestTest, TestConnectionSaysSoOnSuccessAndShowsTheEnginesErrorUnderTheProgramsCaption)
{
    // Success has to come first: both runs share m_pState, and nothing here clears the failure
    // that the second one sets.
    for (bool bFails : {false, true})
    {
        SCOPED_TRACE(bFails);
        const size_t nBoxesBefore = m_boxes.GetCount();
        CPmxConnection& page = OpenServed(CPmxConnection::SIDE_SOURCE);
        if (bFails)
        {
            m_pState->nFailNumber = 1;
            m_pState->strFailMessage = u"Login failed.";
        }
        page.OnCommand(CPmxConnectionDB2::IDC_TEST);

        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        // The button always answers with one box, unlike CheckConnection, which stays silent on
        // success.
        ASSERT_EQ(boxes.size(), nBoxesBefore + 1);
        EXPECT_EQ(boxes.back().strCaption, OrvaneMessages::GetCaption());
        if (bFails)
        {
            // The engine's error box, under the program's caption, not the engine's version text.
            EXPECT_EQ(boxes.back().strText, u"Login failed.");
            EXPECT_EQ(boxes.back().nType, MB_ICONERROR);
        }
        else
        {
            EXPECT_EQ(boxes.back().strText, OrvaneMessages::LoadString(OrvaneMessages::IDS_CONNECTION_SUCCEEDED));
            EXPECT_EQ(boxes.back().nType, MB_OK | MB_ICONINFORMATION);
        }
    }
}

TEST_F(CPmxConnectionDB2RequestTest, ListingSchemasRefillsTheListKeepsTheTypedSchemaAndDropsItDown)
{
    struct CCase
    {
        bool bFails;
        std::vector<std::string> items;
    };
    // A successful listing replaces the old items, while a failed one leaves the list as it was.
    // The failing case comes last because its failure is not cleared afterwards.
    for (const CCase& test : {CCase{false, {"ADMIN", "SALES", "STOCK"}}, CCase{true, {"OLD"}}})
    {
        SCOPED_TRACE(test.bFails);
        CPmxConnection& page = OpenServed(CPmxConnection::SIDE_SOURCE);
        page.AddItem(CPmxConnectionDB2::IDC_SCHEMA, u"OLD");
        Type(CPmxConnectionDB2::IDC_SCHEMA, u"my schema");
        // Set in the failing run too, so a list that still holds only OLD is due to the failure
        // and not to a lack of names.
        m_pState->names = {u"ADMIN", u"SALES", u"STOCK"};
        if (test.bFails)
        {
            m_pState->nFailNumber = 1;
            m_pState->strFailMessage = u"Login failed.";
        }

        page.OnCommand(CPmxConnectionDB2::IDC_LIST_SCHEMAS);

        std::vector<std::string> items;
        for (const CPmxControlState::CItem& item : page.GetControl(CPmxConnectionDB2::IDC_SCHEMA).m_items)
            items.push_back(item.strText.ToUtf8());
        EXPECT_EQ(items, test.items);
        // The typed text is not among the listed names and has to survive the refill unchanged,
        // lower case included.
        EXPECT_EQ(Text(CPmxConnectionDB2::IDC_SCHEMA), "my schema");
        EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{CPmxConnectionDB2::IDC_SCHEMA});
        // The list drops down once.
        EXPECT_TRUE(page.TakeDropDown(CPmxConnectionDB2::IDC_SCHEMA));
        // TakeDropDown hands out the pending request and clears it, so the second call finds none.
        // This holds after a failed listing as well.
        EXPECT_FALSE(page.TakeDropDown(CPmxConnectionDB2::IDC_SCHEMA));
    }
}

TEST_F(CPmxConnectionTest, ABlankDatabaseNameDisablesListingAndTesting)
{
    struct CCase
    {
        const char16_t* pszDatabase;
        BOOL bEnabled;
    };
    // Spaces alone count as no name, but spaces around a name do not matter: three blanks disable
    // the controls, while S with a blank on each side enables them.
    for (const CCase& test : {CCase{u"SAMPLE", TRUE}, CCase{u"   ", FALSE}, CCase{u"", FALSE}, CCase{u" S ", TRUE}})
    {
        SCOPED_TRACE(CString(test.pszDatabase).ToUtf8());
        CPmxConnection& page = Open(PAGE_DB2, CPmxConnection::SIDE_SOURCE);
        // A name is typed first so that the controls are enabled; a blank text then has to switch
        // them off rather than find them off already.
        Type(CPmxConnectionDB2::IDC_DATABASE, u"X");
        Type(CPmxConnectionDB2::IDC_DATABASE, test.pszDatabase);
        for (UINT nId : {CPmxConnectionDB2::IDC_LIST_SCHEMAS, CPmxConnectionDB2::IDC_TEST, CPmxConnectionDB2::IDC_SCHEMA,
                         CPmxConnectionDB2::IDC_SCHEMA_LABEL})
            EXPECT_EQ(page.IsControlEnabled(nId), test.bEnabled) << nId;
    }
}

TEST_F(CPmxConnectionTest, AnEmbeddedPageTakesEscapeAndEnterPassesF1AndNeverEnds)
{
    for (PageKind nPage : {PAGE_DB2, PAGE_DB2_DUMP, PAGE_MSSQL_DUMP})
    {
        SCOPED_TRACE(PageName(nPage));
        CPmxConnection& page = Open(nPage, CPmxConnection::SIDE_DESTINATION);
        // TRUE means the page has used up the key, so Escape and Enter do nothing further; F1
        // returns FALSE and is left for others to handle.
        EXPECT_TRUE(page.PreTranslateKey(CPmxDialog::VK_ESCAPE));
        EXPECT_TRUE(page.PreTranslateKey(CPmxDialog::VK_RETURN));
        EXPECT_FALSE(page.PreTranslateKey(CPmxDialog::VK_F1));
        for (UINT nCommand : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)})
            page.OnCommand(nCommand);
        // The handlers are also called directly, since a close or a key may reach them without
        // going through OnCommand.
        page.OnOK();
        page.OnCancel();
        page.OnClose();
        // An end result would mean that the page tried to close itself, which only the step around
        // it may do.
        EXPECT_TRUE(m_pView->m_endResults.empty());
    }
}
} // namespace

namespace
{
// With the engine's own DB2 kind the page shows the backend's reason, found before any server
// is asked.
TEST_F(CPmxConnectionTest, TheDB2CheckShowsTheBackendsOwnReason)
{
    struct CCase
    {
        UINT nId;
        const char16_t* pszText;
        const char16_t* pszReason;
    };
    // The expected reasons are the engine's texts letter by letter. Port 70000 is carried into the
    // description as typed and refused only by the check, because it is above 65535.
    const CCase cases[] = {
        {CPmxConnectionDB2::IDC_DATABASE, u"", u"Database name can`t be empty."},
        {CPmxConnectionDB2::IDC_HOST, u"", u"Host name cant`t be empty"},
        {CPmxConnectionDB2::IDC_PORT, u"70000", u"Host port can be between 0 and 65535."},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(CString(test.pszReason).ToUtf8());
        CPmxConnection& page = Open(PAGE_DB2, CPmxConnection::SIDE_SOURCE);
        // The other fields keep valid values, localhost and 50000 by default, so each case has
        // just one thing to refuse. The database case then overwrites this name with an empty one.
        Type(CPmxConnectionDB2::IDC_DATABASE, u"SAMPLE");
        Type(test.nId, test.pszText);
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());

        EXPECT_FALSE(page.CheckConnection(pInfo.get(), TRUE));

        ASSERT_FALSE(m_boxes.GetBoxes().empty());
        // Boxes pile up over the three runs, but each run expects a different text, so one left
        // from an earlier run cannot pass for the new one.
        EXPECT_EQ(m_boxes.GetBoxes().back().strText, test.pszReason);
        // The page does not work out which field the engine objected to: a bad host or port also
        // sends the focus to the database.
        EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{CPmxConnectionDB2::IDC_DATABASE});
    }
}
} // namespace
