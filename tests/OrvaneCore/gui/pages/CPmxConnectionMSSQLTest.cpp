/*
 * Drives the connection pages without a window: a scripted user changes a control and calls the
 * handler a real window would call, and the test then reads the page's controls, the connection
 * description it builds, the boxes it raised and the focus moves it asked for. The first fixture
 * checks defaults, mapping and read-only rules; the ones derived from it add an engine played by a
 * test kind, SQLite files or a PostgreSQL server. A last fixture runs SQL Server, Azure and DB2
 * pages with drivers that are not installed. Class factory kinds and ODBC driver names are shared
 * by the whole process, so the fixtures that change them put them back in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "CAdoOdbcConnection.h"
#include "gui/CFakeDialogView.h"
#include "gui/pages/CPmxConnectionDB2.h"
#include "gui/pages/CPmxConnectionMSSQL.h"
#include "gui/pages/CPmxConnectionMSSQLAzure.h"
#include "gui/CScriptedMessageBox.h"
#include "corekind/CTestCoreKind.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxCoreInfo.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
using MS = CPmxConnectionMSSQL;

// Used in failure traces, so that a failing pass of a loop tells which of the two pages it ran
// for.
const char* PageName(bool bAzure)
{
    return bAzure ? "SQL Azure" : "SQL Server";
}

// A description as a saved session gives it: every value away from the page's defaults.
std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> MakeSaved(bool bAzure, int nConnectionType)
{
    // The Azure description derives from the SQL Server one, so one pointer type serves both;
    // GetDBType tells them apart.
    std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pInfo;
    if (bAzure)
        pInfo = std::make_unique<CZxMSSQLAzureDatabaseConnectionInfo>();
    else
        pInfo = std::make_unique<CZxMSSQLDatabaseConnectionInfo>();
    pInfo->SetHostName(u"sql.example.org");
    pInfo->SetHostPort(1500);
    pInfo->SetUserName(u"loader");
    // The semicolon and braces have a meaning inside an ODBC connection string. Here they are
    // plain password characters and must reach the password box unchanged.
    pInfo->SetUserPass(u"pw;{x}");
    pInfo->SetCharSet(u"latin1");
    pInfo->SetSchema(u"sales");
    pInfo->SetDatabaseName(u"Shop");
    pInfo->SetAuthType(CZxMSSQLDatabaseConnectionInfo::AUTH_INTEGRATED);
    // Encryption and TLS are set against the defaults of the page concerned: the Azure page starts
    // with both boxes checked, so its saved session has both off, while the SQL Server page starts
    // with TLS unchecked, so its session has it on.
    pInfo->SetEncryptType(bAzure ? CZxMSSQLDatabaseConnectionInfo::ENCRYPT_OFF : CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON);
    pInfo->SetTLS_1_2_Protocol(!bAzure);
    // Taken as a plain number, so that callers can also store codes without a text in the list,
    // such as 2 or 9.
    pInfo->SetConnectionType(nConnectionType);
    // Like the character set, the flag has no control on the page. A fresh description has 0 here,
    // so reading 7 back proves that the value came from the loaded description.
    pInfo->SetConnectionFlag(7);
    // One selected table lets a test tell the loaded description from the built one, which must
    // come out with an empty selection.
    pInfo->GetSelectedTables()->SetAt(u"orders", u"orders");
    return pInfo;
}

// A SQL Server or SQL Azure page embedded in a step, with the window played by a recording view
// and the user at the boxes by a script.
class CPmxConnectionMSSQLTest : public ::testing::Test
{
protected:
    // Runs once before the first test of a suite. The derived fixtures inherit it, so the core is
    // initialised again for each of their suites.
    static void SetUpTestSuite() { ZxCoreInit(CString()); }

    // Serve replaces kinds in the global factory; without this step a later test would still get
    // the test kind instead of the real backend. Derived fixtures with their own TearDown have to
    // call this one.
    void TearDown() override { g_ClassFactory.RestoreDefaultKinds(); }

    // Replaces the page of the previous call, so a reference returned earlier is dangling after
    // the next Open. Tests that loop over cases take a fresh reference in each pass.
    CPmxConnection& Open(bool bAzure, int nSide)
    {
        // The old view was built on the old page, so it goes first; the assignment below destroys
        // that page.
        m_pView.reset();
        if (bAzure)
            m_pPage = std::make_unique<CPmxConnectionMSSQLAzure>(nSide, &m_step);
        else
            m_pPage = std::make_unique<CPmxConnectionMSSQL>(nSide, &m_step);
        // The view is in place before OnInitDialog runs, so the page has a window to talk to while
        // it fills its controls.
        m_pView = std::make_unique<CFakeDialogView>(*m_pPage);
        m_pPage->OnInitDialog();
        return *m_pPage;
    }

    // Plays typing in two steps: the text is stored first, then the change is announced, so the
    // handler finds the new text already in the control. The store ignores the read-only state,
    // which lets tests fill a locked box too.
    void Type(UINT nId, const CString& strText)
    {
        m_pPage->StoreText(nId, strText);
        m_pPage->OnEditChange(nId);
    }
    // Selects by exact text, so callers do not depend on the position of an item. The selection is
    // stored before the handler runs, because the handler acts on what is selected at that moment.
    void Choose(UINT nId, const CString& strItem)
    {
        const std::vector<CPmxControlState::CItem>& items = m_pPage->GetControl(nId).m_items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
        {
            if (items[i].strText == strItem)
            {
                m_pPage->StoreCurSel(nId, i);
                m_pPage->OnSelChange(nId);
                return;
            }
        }
        // FAIL leaves this helper but not the calling test, which goes on with the selection
        // unchanged; its later checks may then fail as a consequence of this one.
        FAIL() << "no item " << strItem.ToUtf8();
    }
    // Takes the wanted state instead of toggling: 1 checks the box, 0 clears it, whatever it
    // showed before. The state is stored first, so the command handler sees the new one.
    void Click(UINT nId, int nCheck)
    {
        m_pPage->StoreCheck(nId, nCheck);
        m_pPage->OnCommand(nId);
    }

    std::string Text(UINT nId) const { return m_pPage->GetDlgItemText(nId).ToUtf8(); }
    std::vector<std::string> Items(UINT nId)
    {
        std::vector<std::string> items;
        for (const CPmxControlState::CItem& item : m_pPage->GetControl(nId).m_items)
            items.push_back(item.strText.ToUtf8());
        return items;
    }
    BOOL ReadOnly(UINT nId) { return m_pPage->GetControl(nId).m_bReadOnly; }

    // The kind shares m_pState with the fixture: a test sets there what the engine answers and
    // reads there which databases were connected or created. Registration lasts until TearDown
    // restores the default kinds.
    void Serve(DBTypes nDBType) { g_ClassFactory.RegisterKind(std::make_shared<CTestCoreKind>(nDBType, m_pState)); }

    // The page gets a pointer to this step. Members are destroyed in reverse order of declaration,
    // so the view goes before the page and the page before the step; keep these three in this
    // order.
    CPmxDialog m_step;
    std::unique_ptr<CPmxConnection> m_pPage;
    std::unique_ptr<CFakeDialogView> m_pView;
    // Collects boxes for the whole test, not for one loop pass. That is why the tests note the
    // count before acting and compare against that count plus the boxes expected.
    CScriptedMessageBox m_boxes;
    std::shared_ptr<CTestCoreKindState> m_pState = std::make_shared<CTestCoreKindState>();
};

// Opens both kinds on both sides and checks first the controls, then the description built from
// them untouched.
TEST_F(CPmxConnectionMSSQLTest, APageStartsWithItsDefaults)
{
    struct CCase
    {
        bool bAzure;
        int nDBType;
        UINT nTemplate;
        std::string strHost;
        std::string strUser;
        int nTLS;
    };
    // The two kinds differ in four ways here besides the type and template: Azure has no default
    // host or user, and its TLS and encryption boxes start checked.
    for (const CCase& test : {CCase{false, DB_MSSQL, 1250, "127.0.0.1", "sa", 0},
                              CCase{true, DB_MSSQL_AZURE, 6407, "", "", 1}})
    {
        for (int nSide : {CPmxConnection::SIDE_SOURCE, CPmxConnection::SIDE_DESTINATION})
        {
            SCOPED_TRACE(testing::Message() << PageName(test.bAzure) << " side " << nSide);
            CPmxConnection& page = Open(test.bAzure, nSide);
            EXPECT_EQ(page.GetDBType(), test.nDBType);
            EXPECT_EQ(page.GetTemplateID(), test.nTemplate);
            EXPECT_EQ(page.GetSide(), nSide);
            EXPECT_EQ(Text(MS::IDC_HOST), test.strHost);
            EXPECT_EQ(Text(MS::IDC_PORT), "1433");
            EXPECT_EQ(Text(MS::IDC_USER), test.strUser);
            EXPECT_EQ(Text(MS::IDC_PASSWORD), "");
            EXPECT_EQ(Text(MS::IDC_DATABASE), "");
            EXPECT_EQ(Text(MS::IDC_SCHEMA), "dbo");
            EXPECT_EQ(Items(MS::IDC_SCHEMA), std::vector<std::string>{"dbo"});
            // The position in this list is not the connection type code: TCP/IP stands at index 2
            // but has code 1, and PIPE stands at index 1 but has code 4. The page has to translate
            // between the two.
            EXPECT_EQ(Items(MS::IDC_CONNECTION_TYPE), (std::vector<std::string>{"IPX/SPX", "PIPE", "TCP/IP"}));
            EXPECT_EQ(page.GetCurSel(MS::IDC_CONNECTION_TYPE), 2);
            EXPECT_EQ(page.GetCheck(MS::IDC_INTEGRATED_LOGIN), 0);
            EXPECT_EQ(page.GetCheck(MS::IDC_TLS_1_2), test.nTLS);
            if (test.bAzure)
            {
                EXPECT_EQ(page.GetCheck(MS::IDC_ENCRYPT), 1);
            }
            for (UINT nId : {MS::IDC_PORT, MS::IDC_USER, MS::IDC_PASSWORD})
                EXPECT_FALSE(ReadOnly(nId)) << nId;

            // The description built from the defaults.
            const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
            // The page hands over a new description through the base class, and the caller owns
            // it. The cast succeeds for the Azure kind as well, so the type number is checked
            // separately below.
            auto* pMSSQL = dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pInfo.get());
            ASSERT_NE(pMSSQL, nullptr);
            EXPECT_EQ(pMSSQL->GetDBType(), test.nDBType);
            EXPECT_EQ(pMSSQL->GetCharSet(), u"utf8");
            EXPECT_EQ(pMSSQL->GetAuthType(), CZxMSSQLDatabaseConnectionInfo::AUTH_SQL_SERVER);
            EXPECT_EQ(pMSSQL->GetConnectionType(), CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP);
            EXPECT_EQ(pMSSQL->GetTLS_1_2_Protocol(), test.nTLS != 0);
            // The side given to the constructor is carried into the description as its role, with
            // the same number.
            EXPECT_EQ(pMSSQL->GetConnRole(), nSide);
            if (test.bAzure)
            {
                EXPECT_EQ(pMSSQL->GetEncryptType(), CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON);
            }
        }
    }
}

// A description of the page's own kind is shown by the mapping; another kind or none resets
// every value but the encryption and TLS boxes, which keep what they showed.
TEST_F(CPmxConnectionMSSQLTest, SetConnectionInfoShowsItsOwnKindAndResetsForAnotherOrNone)
{
    for (bool bAzure : {false, true})
    {
        // Saved as a pipe with integrated login, so that the port, user and password boxes are all
        // locked before the reset and their unlocking can be seen.
        const std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pOwn =
            MakeSaved(bAzure, CZxMSSQLDatabaseConnectionInfo::CONNECTION_PIPE);
        // The other family member is another kind.
        const std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pSibling =
            MakeSaved(!bAzure, CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP);
        auto pDB2 = std::make_unique<CZxDB2DatabaseConnectionInfo>(u"quiltra");
        // Three ways to reset. The sibling matters most: an Azure description is also a SQL Server
        // one by C++ class, so a page that tested the class instead of the type number would
        // wrongly load it.
        for (CZxDatabaseConnectionInfo* pReset :
             {static_cast<CZxDatabaseConnectionInfo*>(pSibling.get()), static_cast<CZxDatabaseConnectionInfo*>(pDB2.get()),
              static_cast<CZxDatabaseConnectionInfo*>(nullptr)})
        {
            // The trace shows -1 for the pass without a description.
            SCOPED_TRACE(testing::Message() << PageName(bAzure) << " reset by "
                                            << (pReset != nullptr ? pReset->GetDBType() : -1));
            CPmxConnection& page = Open(bAzure, CPmxConnection::SIDE_SOURCE);
            // Loading comes first so that the reset has something to undo. On a page still showing
            // its defaults, a reset that did nothing would pass unnoticed.
            page.SetConnectionInfo(pOwn.get());
            EXPECT_EQ(Text(MS::IDC_HOST), "sql.example.org");
            EXPECT_EQ(Text(MS::IDC_PORT), "1500");
            EXPECT_EQ(Text(MS::IDC_USER), "loader");
            EXPECT_EQ(Text(MS::IDC_PASSWORD), "pw;{x}");
            EXPECT_EQ(Text(MS::IDC_DATABASE), "Shop");
            EXPECT_EQ(Text(MS::IDC_SCHEMA), "sales");
            // No schemas have been asked for yet, so the list holds the loaded one alone and "dbo"
            // is gone from it.
            EXPECT_EQ(Items(MS::IDC_SCHEMA), std::vector<std::string>{"sales"});
            EXPECT_EQ(page.GetCurSel(MS::IDC_CONNECTION_TYPE), 1);
            EXPECT_EQ(page.GetCheck(MS::IDC_INTEGRATED_LOGIN), 1);
            EXPECT_EQ(page.GetCheck(MS::IDC_TLS_1_2), bAzure ? 0 : 1);
            if (bAzure)
            {
                EXPECT_EQ(page.GetCheck(MS::IDC_ENCRYPT), 0);
            }
            // A stored pipe loads as it was, with its read-only rules.
            for (UINT nId : {MS::IDC_PORT, MS::IDC_USER, MS::IDC_PASSWORD})
                EXPECT_TRUE(ReadOnly(nId)) << nId;

            page.SetConnectionInfo(pReset);
            EXPECT_EQ(Text(MS::IDC_HOST), bAzure ? "" : "127.0.0.1");
            EXPECT_EQ(Text(MS::IDC_PORT), "1433");
            EXPECT_EQ(Text(MS::IDC_USER), bAzure ? "" : "sa");
            EXPECT_EQ(Text(MS::IDC_PASSWORD), "");
            EXPECT_EQ(Text(MS::IDC_DATABASE), "");
            EXPECT_EQ(Text(MS::IDC_SCHEMA), "dbo");
            EXPECT_EQ(Items(MS::IDC_SCHEMA), std::vector<std::string>{"dbo"});
            EXPECT_EQ(page.GetCurSel(MS::IDC_CONNECTION_TYPE), 2);
            EXPECT_EQ(page.GetCheck(MS::IDC_INTEGRATED_LOGIN), 0);
            // These are the loaded values, not the defaults: Azure keeps 0 although it starts with
            // 1, and SQL Server keeps 1 although it starts with 0.
            EXPECT_EQ(page.GetCheck(MS::IDC_TLS_1_2), bAzure ? 0 : 1);
            if (bAzure)
            {
                EXPECT_EQ(page.GetCheck(MS::IDC_ENCRYPT), 0);
            }
            for (UINT nId : {MS::IDC_PORT, MS::IDC_USER, MS::IDC_PASSWORD})
                EXPECT_FALSE(ReadOnly(nId)) << nId;
            const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
            auto* pMSSQL = dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pInfo.get());
            ASSERT_NE(pMSSQL, nullptr);
            // The reset also covers what the page does not show. If latin1 or the flag 7 survived,
            // settings of the previous session would slip into a new description.
            EXPECT_EQ(pMSSQL->GetCharSet(), u"utf8");
            EXPECT_EQ(pMSSQL->GetConnectionFlag(), 0);
        }
    }
}

// The description built from the controls: the mapping table, the port as StrToIntW reads it,
// a connection type code without a text leaving the type as it was, and everything the page
// does not show kept from the description it was given.
TEST_F(CPmxConnectionMSSQLTest, CreateConnectionInfoFollowsTheMappingAndKeepsWhatThePageDoesNotShow)
{
    // nLoadedType is the code in the description given to the page and nExpectedType the one in
    // the description built from it. An nEncrypt of -1 leaves the encryption box alone, as on the
    // SQL Server page.
    struct CCase
    {
        bool bAzure;
        int nSide;
        int nLoadedType;
        const char16_t* pszPort;
        int nPort;
        int nIntegrated;
        int nTLS;
        int nEncrypt;
        int nExpectedType;
    };
    // The port is read as leading digits after optional blanks, and reading stops at the first
    // other character: "12x" gives 12 and "  7" gives 7, while "abc" and an empty text give 0. The
    // known type codes come back as they went in: 1 for TCP/IP, 4 for PIPE and 3 for IPX/SPX.
    const CCase cases[] = {
        {false, 0, CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP, u"1500", 1500, 0, 1, -1, 1},
        {false, 1, CZxMSSQLDatabaseConnectionInfo::CONNECTION_PIPE, u"12x", 12, 1, 0, -1, 4},
        {false, 0, CZxMSSQLDatabaseConnectionInfo::CONNECTION_IPXSPX, u"abc", 0, 0, 0, -1, 3},
        // An unknown code loads as the type shown before, TCP/IP.
        {false, 1, 2, u"", 0, 1, 1, -1, 1},
        {true, 0, CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP, u"1433", 1433, 1, 1, 1, 1},
        {true, 1, 9, u"  7", 7, 0, 0, 0, 1},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << PageName(test.bAzure) << " side " << test.nSide << " type "
                                        << test.nLoadedType << " port " << CString(test.pszPort).ToUtf8());
        CPmxConnection& page = Open(test.bAzure, test.nSide);
        const std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pLoaded = MakeSaved(test.bAzure, test.nLoadedType);
        // The saved session is loaded before anything is typed. What is typed then replaces the
        // visible values, and what remains of the session afterwards can be recognised as kept.
        page.SetConnectionInfo(pLoaded.get());
        Type(MS::IDC_HOST, u"db.example.org");
        Type(MS::IDC_PORT, test.pszPort);
        Type(MS::IDC_USER, u"app");
        Type(MS::IDC_PASSWORD, u"p'w");
        Type(MS::IDC_DATABASE, u"Orders DB");
        Type(MS::IDC_SCHEMA, u"my schema");
        // The boxes are stored without their command handlers, so locks and host do not react.
        // This shows that the description is read from the check states themselves.
        page.StoreCheck(MS::IDC_INTEGRATED_LOGIN, test.nIntegrated);
        page.StoreCheck(MS::IDC_TLS_1_2, test.nTLS);
        if (test.nEncrypt >= 0)
            page.StoreCheck(MS::IDC_ENCRYPT, test.nEncrypt);

        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());

        auto* pMSSQL = dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pInfo.get());
        ASSERT_NE(pMSSQL, nullptr);
        EXPECT_EQ(pMSSQL->GetDBType(), page.GetDBType());
        EXPECT_EQ(pMSSQL->GetHostName(), u"db.example.org");
        EXPECT_EQ(pMSSQL->GetHostPort(), test.nPort);
        EXPECT_EQ(pMSSQL->GetUserName(), u"app");
        EXPECT_EQ(pMSSQL->GetUserPass(), u"p'w");
        EXPECT_EQ(pMSSQL->GetDatabaseName(), u"Orders DB");
        EXPECT_EQ(pMSSQL->GetSchema(), u"my schema");
        EXPECT_EQ(pMSSQL->GetCharSet(), u"latin1");
        // Plain numbers instead of the constants: 2 is integrated login and 1 is SQL Server login.
        // A change to the constants' values would therefore fail here.
        EXPECT_EQ(pMSSQL->GetAuthType(), test.nIntegrated != 0 ? 2 : 1);
        EXPECT_EQ(pMSSQL->GetTLS_1_2_Protocol(), test.nTLS != 0);
        EXPECT_EQ(pMSSQL->GetConnectionType(), test.nExpectedType);
        EXPECT_EQ(pMSSQL->GetConnRole(), test.nSide);
        // The SQL Server page shows no encryption: the loaded one stays.
        EXPECT_EQ(pMSSQL->GetEncryptType(), test.nEncrypt < 0 ? CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON
                                            : test.nEncrypt != 0 ? CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON
                                                                 : CZxMSSQLDatabaseConnectionInfo::ENCRYPT_OFF);
        EXPECT_EQ(pMSSQL->GetConnectionFlag(), 7);
        // The table selection is left behind on purpose of the mapping: the new description starts
        // without tables, and the loaded one keeps its single entry, so building must not empty or
        // share that list.
        EXPECT_TRUE(pMSSQL->GetSelectedTables()->IsEmpty());
        EXPECT_EQ(pLoaded->GetSelectedTables()->GetCount(), 1);
    }
}

// Two independent rules are checked: the connection type decides the host text and the port lock,
// and the login box decides the locks on user and password.
TEST_F(CPmxConnectionMSSQLTest, TheConnectionTypeAndTheLoginSetWhatIsReadOnly)
{
    for (bool bAzure : {false, true})
    {
        SCOPED_TRACE(PageName(bAzure));
        Open(bAzure, CPmxConnection::SIDE_SOURCE);
        Type(MS::IDC_USER, u"app");
        for (const char16_t* pszType : {u"PIPE", u"IPX/SPX"})
        {
            // Typed again before each choice. Otherwise the second pass would find the "(local)"
            // left by the first and prove nothing about IPX/SPX.
            Type(MS::IDC_HOST, u"somewhere");
            Choose(MS::IDC_CONNECTION_TYPE, pszType);
            EXPECT_EQ(Text(MS::IDC_HOST), "(local)");
            EXPECT_TRUE(ReadOnly(MS::IDC_PORT));
        }
        Choose(MS::IDC_CONNECTION_TYPE, u"TCP/IP");
        // Going back to TCP/IP puts in the page's default host, not the "somewhere" typed earlier;
        // for Azure that default is an empty text.
        EXPECT_EQ(Text(MS::IDC_HOST), bAzure ? "" : "127.0.0.1");
        EXPECT_FALSE(ReadOnly(MS::IDC_PORT));
        // What was typed elsewhere stays.
        EXPECT_EQ(Text(MS::IDC_USER), "app");

        Click(MS::IDC_INTEGRATED_LOGIN, 1);
        EXPECT_TRUE(ReadOnly(MS::IDC_USER));
        EXPECT_TRUE(ReadOnly(MS::IDC_PASSWORD));
        // The port stays open because the type is TCP/IP again; integrated login alone does not
        // lock it.
        EXPECT_FALSE(ReadOnly(MS::IDC_PORT));
        Click(MS::IDC_INTEGRATED_LOGIN, 0);
        EXPECT_FALSE(ReadOnly(MS::IDC_USER));
        EXPECT_FALSE(ReadOnly(MS::IDC_PASSWORD));
    }
}

// The pages ask the engine, served here by a test kind.
class CPmxConnectionMSSQLRequestTest : public CPmxConnectionMSSQLTest
{
protected:
    // Gives a page with a complete saved session over TCP/IP and a normal login, with the engine
    // for its type replaced by the test kind. Tests then change just the values they are about.
    CPmxConnection& OpenServed(bool bAzure, int nSide)
    {
        CPmxConnection& page = Open(bAzure, nSide);
        // The description is a temporary and is destroyed at the end of this statement, so the
        // test cannot go back to it later.
        page.SetConnectionInfo(MakeSaved(bAzure, CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP).get());
        // The saved session uses integrated login; clearing the box through its handler unlocks
        // user and password again.
        Click(MS::IDC_INTEGRATED_LOGIN, 0);
        Serve(bAzure ? DB_MSSQL_AZURE : DB_MSSQL);
        return page;
    }
};

// The order of the refusals, each with its message and the control it focuses; a destination
// that does not exist yet is created by its check.
TEST_F(CPmxConnectionMSSQLRequestTest, ChecksInOrderWithTheMessageAndTheFocusOfEachFailure)
{
    // In the expected values 0 stands for nothing: an nMessageId of 0 means no box and an nFocus
    // of 0 means that the focus does not move. bEngineText says that the engine's own message
    // follows the page's.
    struct CCase
    {
        int nSide;
        const char16_t* pszDatabase;
        const char16_t* pszType;
        bool bFails;
        BOOL bShowErrors;
        BOOL bResult;
        int nMessageId;
        bool bEngineText;
        UINT nFocus;
    };
    // The second row breaks two rules at once, no database and a pipe, and expects the database
    // message, which fixes that check as the first. The rows with bShowErrors FALSE expect no box
    // but still a focus move. The same engine failure gives a different message for a destination
    // than for a source.
    const CCase cases[] = {
        {0, u"", u"TCP/IP", false, TRUE, FALSE, OrvaneMessages::IDS_ENTER_DATABASE_NAME, false, MS::IDC_DATABASE},
        {1, u"", u"PIPE", false, TRUE, FALSE, OrvaneMessages::IDS_ENTER_DATABASE_NAME, false, MS::IDC_DATABASE},
        {0, u"Shop", u"PIPE", false, TRUE, FALSE, OrvaneMessages::IDS_CHOOSE_TCPIP, false, MS::IDC_CONNECTION_TYPE},
        {1, u"Shop", u"IPX/SPX", false, TRUE, FALSE, OrvaneMessages::IDS_CHOOSE_TCPIP, false, MS::IDC_CONNECTION_TYPE},
        {1, u"Shop", u"PIPE", false, FALSE, FALSE, 0, false, MS::IDC_CONNECTION_TYPE},
        {1, u"Shop", u"TCP/IP", false, TRUE, TRUE, 0, false, 0},
        {1, u"Shop", u"TCP/IP", true, TRUE, FALSE, OrvaneMessages::IDS_DATABASE_NOT_CREATED, true, MS::IDC_DATABASE},
        {0, u"Shop", u"TCP/IP", true, TRUE, FALSE, OrvaneMessages::IDS_SOURCE_NOT_CONNECTED, true, MS::IDC_DATABASE},
        {0, u"Shop", u"TCP/IP", true, FALSE, FALSE, 0, false, MS::IDC_DATABASE},
    };
    for (bool bAzure : {false, true})
    {
        for (const CCase& test : cases)
        {
            SCOPED_TRACE(testing::Message() << PageName(bAzure) << " side " << test.nSide << " database '"
                                            << CString(test.pszDatabase).ToUtf8() << "' "
                                            << CString(test.pszType).ToUtf8() << " fails " << test.bFails);
            const size_t nBoxesBefore = m_boxes.GetCount();
            CPmxConnection& page = OpenServed(bAzure, test.nSide);
            // The engine state is shared by all passes of both loops, so its records and answers
            // are set anew here; otherwise names from an earlier row would count for this one.
            m_pState->connectedNames.clear();
            m_pState->createdNames.clear();
            // The engine reports the database as not existing, which sends a destination check
            // down the road that creates it.
            m_pState->bExists = 0;
            if (test.bFails)
            {
                m_pState->nFailNumber = 18456;
                m_pState->strFailMessage = u"Login failed for user 'loader'.";
            }
            else
                m_pState->nFailNumber.reset();
            Type(MS::IDC_DATABASE, test.pszDatabase);
            Choose(MS::IDC_CONNECTION_TYPE, test.pszType);
            const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
            // Loading, typing and choosing may have moved the focus; clearing it here leaves the
            // moves made by the check alone.
            m_pView->m_focus.clear();

            EXPECT_EQ(page.CheckConnection(pInfo.get(), test.bShowErrors), test.bResult);

            const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
            // An ASSERT rather than an EXPECT, because boxes.back() below needs at least one box.
            ASSERT_EQ(boxes.size(), nBoxesBefore + (test.nMessageId != 0 ? 1 : 0));
            if (test.nMessageId != 0)
            {
                CString strExpected = OrvaneMessages::LoadString(test.nMessageId);
                if (test.bEngineText)
                    strExpected += u"\n\nLogin failed for user 'loader'.";
                EXPECT_EQ(boxes.back().strText, strExpected);
                EXPECT_EQ(boxes.back().nType, MB_OK | MB_ICONEXCLAMATION);
                EXPECT_EQ(boxes.back().strCaption, OrvaneMessages::GetCaption());
            }
            EXPECT_EQ(m_pView->m_focus, test.nFocus != 0 ? std::vector<UINT>{test.nFocus} : std::vector<UINT>{});
            // Refused before the engine, nothing is connected; a destination missing is created.
            const bool bAsked = CString(test.pszDatabase) != u"" && CString(test.pszType) == u"TCP/IP";
            // The connection attempt is recorded even when it then fails, so the failing rows also
            // expect a name here.
            EXPECT_EQ(m_pState->connectedNames.empty(), !bAsked);
            if (test.nSide == 1 && test.bResult)
            {
                EXPECT_EQ(m_pState->createdNames, std::vector<CString>{u"Shop"});
            }
        }
    }
}

// Test opens what the run would open: the database named, or the server alone without one.
TEST_F(CPmxConnectionMSSQLRequestTest, TestOpensTheNamedDatabaseOrTheServerAlone)
{
    for (bool bAzure : {false, true})
    {
        for (const char16_t* pszDatabase : {u"Shop", u""})
        {
            SCOPED_TRACE(testing::Message() << PageName(bAzure) << " database '" << CString(pszDatabase).ToUtf8() << "'");
            const size_t nBoxesBefore = m_boxes.GetCount();
            CPmxConnection& page = OpenServed(bAzure, CPmxConnection::SIDE_SOURCE);
            Type(MS::IDC_DATABASE, pszDatabase);
            m_pState->connectedNames.clear();

            // Unlike the check before a run, the Test button does not refuse an empty database
            // name.
            page.OnCommand(MS::IDC_TEST);

            // With an empty name the expected list is one empty string, not an empty list: one
            // connection was made, and it named no database.
            EXPECT_EQ(m_pState->connectedNames, std::vector<CString>{pszDatabase});
            const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
            ASSERT_EQ(boxes.size(), nBoxesBefore + 1);
            EXPECT_EQ(boxes.back().strText, OrvaneMessages::LoadString(OrvaneMessages::IDS_CONNECTION_SUCCEEDED));
            EXPECT_EQ(boxes.back().nType, MB_OK | MB_ICONINFORMATION);
        }
    }
}

// Listing replaces the old items and selects the first new one when it succeeds; when it fails,
// both the list and the typed name stay. Focus and drop-down are the same in both cases.
TEST_F(CPmxConnectionMSSQLRequestTest, ListingDatabasesRefillsTheListKeepsTheTypedSchemaAndDropsItDown)
{
    struct CCase
    {
        bool bFails;
        std::vector<std::string> items;
        std::string strDatabase;
    };
    // The failing case has to come last: the failure number set for it is not cleared in this
    // loop, so a case after it would fail too.
    for (const CCase& test : {CCase{false, {"master", "Shop", "Stock"}, "master"}, CCase{true, {"Old"}, "typed"}})
    {
        SCOPED_TRACE(test.bFails);
        CPmxConnection& page = OpenServed(false, CPmxConnection::SIDE_SOURCE);
        // An item and a typed text that the engine does not offer, so that a refilled list can be
        // told from one left alone.
        page.AddItem(MS::IDC_DATABASE, u"Old");
        Type(MS::IDC_DATABASE, u"typed");
        Type(MS::IDC_SCHEMA, u"my schema");
        m_pState->names = {u"master", u"Shop", u"Stock"};
        m_pState->connectedNames.clear();
        if (test.bFails)
        {
            m_pState->nFailNumber = 18456;
            m_pState->strFailMessage = u"Login failed.";
        }
        m_pView->m_focus.clear();

        page.OnCommand(MS::IDC_LIST_DATABASES);

        // The server is asked without a database.
        EXPECT_EQ(m_pState->connectedNames, std::vector<CString>{u""});
        EXPECT_EQ(Items(MS::IDC_DATABASE), test.items);
        EXPECT_EQ(Text(MS::IDC_DATABASE), test.strDatabase);
        EXPECT_EQ(Text(MS::IDC_SCHEMA), "my schema");
        EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{MS::IDC_DATABASE});
        // Taking the drop-down request also clears it, so the second call returns false and the
        // list opens once per request.
        EXPECT_TRUE(page.TakeDropDown(MS::IDC_DATABASE));
        EXPECT_FALSE(page.TakeDropDown(MS::IDC_DATABASE));
    }
}

// Choosing in the database list triggers the schema request by itself, without a button.
TEST_F(CPmxConnectionMSSQLRequestTest, ChoosingADatabaseListsItsSchemasAndSelectsDboOrTheFirst)
{
    struct CCase
    {
        std::vector<CString> schemas;
        std::string strSelected;
        int nIndex;
    };
    // The match with "dbo" is case-sensitive: in the first case it is found at index 1, in the
    // second "DBO" does not count and the first schema, "app", is taken.
    for (const CCase& test : {CCase{{u"app", u"dbo", u"sales"}, "dbo", 1}, CCase{{u"app", u"DBO", u"sales"}, "app", 0}})
    {
        SCOPED_TRACE(test.strSelected);
        CPmxConnection& page = OpenServed(true, CPmxConnection::SIDE_SOURCE);
        // The list is filled by hand, since Choose can pick just what is in it. "Stock" differs
        // from the loaded "Shop", so a request made with the old name would show.
        page.ResetContent(MS::IDC_DATABASE);
        page.AddItem(MS::IDC_DATABASE, u"master");
        page.AddItem(MS::IDC_DATABASE, u"Stock");
        m_pState->names = test.schemas;
        m_pState->connectedNames.clear();

        Choose(MS::IDC_DATABASE, u"Stock");

        // The schemas are asked for in the database just chosen, with a single connection.
        EXPECT_EQ(m_pState->connectedNames, std::vector<CString>{u"Stock"});
        EXPECT_EQ(Text(MS::IDC_DATABASE), "Stock");
        std::vector<std::string> expected;
        for (const CString& strSchema : test.schemas)
            expected.push_back(strSchema.ToUtf8());
        EXPECT_EQ(Items(MS::IDC_SCHEMA), expected);
        EXPECT_EQ(page.GetCurSel(MS::IDC_SCHEMA), test.nIndex);
        EXPECT_EQ(Text(MS::IDC_SCHEMA), test.strSelected);
    }
}

// The SQL Server page over the backend's generic ODBC road (the SQLite driver): the sample passes
// the source check with its table test; a database without tables is refused on the schema.
class CPmxConnectionMSSQLSampleTest : public CPmxConnectionMSSQLTest
{
protected:
    void SetUp() override
    {
        // The driver name is a static setting of the backend and outlives the fixture, so the old
        // one is kept for TearDown.
        m_strSavedDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(u"SQLite3");
        // The process number keeps test processes that run at the same time from using, or
        // removing, each other's file.
        m_empty = std::filesystem::temp_directory_path() / ("orvane-mssql-page-" + std::to_string(::getpid()) + ".db");
        // A file of no bytes is an SQLite database without tables.
        std::ofstream(m_empty, std::ios::binary).close();
    }
    void TearDown() override
    {
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedDriver);
        std::filesystem::remove(m_empty);
        CPmxConnectionMSSQLTest::TearDown();
    }

    CString m_strSavedDriver;
    std::filesystem::path m_empty;
};

TEST_F(CPmxConnectionMSSQLSampleTest, TheSamplePassesTheSourceCheckAndAnEmptyDatabaseHasNoTables)
{
    struct CCase
    {
        std::string strDatabase;
        BOOL bResult;
    };
    // For the SQLite driver the database box holds a file path. The sample gives no box at all,
    // while the empty file is refused after connecting, at the table test.
    for (const CCase& test : {CCase{ORVANE_SAMPLE_DB_FILE, TRUE}, CCase{m_empty.string(), FALSE}})
    {
        SCOPED_TRACE(test.strDatabase);
        const size_t nBoxesBefore = m_boxes.GetCount();
        CPmxConnection& page = Open(false, CPmxConnection::SIDE_SOURCE);
        Type(MS::IDC_DATABASE, CString::FromUtf8(test.strDatabase));
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
        m_pView->m_focus.clear();

        EXPECT_EQ(page.CheckConnection(pInfo.get(), TRUE), test.bResult);

        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        ASSERT_EQ(boxes.size(), nBoxesBefore + (test.bResult ? 0 : 1));
        if (!test.bResult)
        {
            EXPECT_EQ(boxes.back().strText,
                      u"There are no tables in the selected schema or you have not enough permissions for access "
                      u"to the tables.");
            // The database could be opened, so the user is sent to the schema box and not to the
            // database.
            EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{MS::IDC_SCHEMA});
        }
    }
}

// Test through SQLite's driver, run in an empty current folder: without a database, with the
// sample, and with a file that is not there. The first two pass, the missing file is refused by
// name, and no file appears in the current folder nor in the missing file's place (the driver
// would make a file named after the whole connection string, or the missing one).
TEST_F(CPmxConnectionMSSQLSampleTest, TestingThroughSQLiteCreatesNoFileAnywhere)
{
    ORVANE_REQUIRE_TOOL(CTestTools::SqliteOdbcMissing());
    // The current folder belongs to the whole process, so it is noted here and set back after the
    // loop.
    const std::filesystem::path before = std::filesystem::current_path();
    CTempFolder current;
    CTempFolder elsewhere;
    std::filesystem::current_path(current.GetPath());
    struct CCase
    {
        CString strDatabase;
        bool bPasses;
    };
    const CString strMissing = elsewhere.PathText("missing.sqlite");
    // The relative name would create its file in the current folder and the absolute one in the
    // other folder, so between them both places are watched. An empty name must still pass, as a
    // test of the driver alone.
    for (const CCase& test : {CCase{u"", true}, CCase{CString(ORVANE_SAMPLE_DB_FILE), true},
                              CCase{u"relative.sqlite", false}, CCase{strMissing, false}})
    {
        SCOPED_TRACE(test.strDatabase.ToUtf8());
        const size_t nBoxesBefore = m_boxes.GetCount();
        CPmxConnection& page = Open(false, CPmxConnection::SIDE_SOURCE);
        Type(MS::IDC_DATABASE, test.strDatabase);

        page.OnCommand(MS::IDC_TEST);

        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        ASSERT_EQ(boxes.size(), nBoxesBefore + 1);
        EXPECT_EQ(boxes.back().strCaption, OrvaneMessages::GetCaption());
        if (test.bPasses)
        {
            EXPECT_EQ(boxes.back().strText, OrvaneMessages::LoadString(OrvaneMessages::IDS_CONNECTION_SUCCEEDED));
        }
        else
        {
            // Host and port are the page's untouched defaults. The message repeats what was tried,
            // even though a file database uses neither.
            EXPECT_EQ(boxes.back().strText, u"Could not connect through the ODBC driver \"SQLite3\" to server "
                                            u"\"127.0.0.1\", port 1433, database \"" + test.strDatabase + u"\":\n"
                                            u"The database file \"" + test.strDatabase + u"\" does not exist.");
            EXPECT_EQ(boxes.back().nType, MB_ICONERROR);
        }
        // Looked at within the loop, so a stray file is reported under the case that made it.
        EXPECT_TRUE(std::filesystem::is_empty(current.GetPath()));
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.GetPath()));
    }
    std::filesystem::current_path(before);
}

// The source check's table test on the run's PostgreSQL server through the SQL Server backend's
// generic ODBC road: two schemas whose names hold a quote, one with a table and one without.
class CPmxConnectionMSSQLPostgresTest : public CPmxConnectionMSSQLTest
{
protected:
    void SetUp() override
    {
        // Comes before anything is changed. If the test stops here, m_bMade is still false and
        // TearDown, which runs even then, leaves the database and the driver name alone.
        ORVANE_REQUIRE_TOOL(CTestTools::PostgresMissing());
        m_strConnection = CString::FromUtf8(CTestTools::PostgresConnection().c_str());
        m_strSavedDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
        // The page's backend is given the same driver that the direct connection uses, taken from
        // its connection string.
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(CTestTools::ConnectionItem(m_strConnection, u"Driver"));
        // A single quote is harmless inside a double-quoted identifier but ends a string literal,
        // so it shows whether the backend escapes the name when it looks for tables. For process
        // 1234 the name is page's_tables_1234.
        m_strTables.Format(u"page's_tables_%d", static_cast<int>(::getpid()));
        m_strEmpty.Format(u"page's_empty_%d", static_cast<int>(::getpid()));
        m_direct.Open(m_strConnection);
        for (const CString& strSchema : {m_strTables, m_strEmpty})
        {
            // Clears what an interrupted run with the same process number may have left; without
            // it, CREATE SCHEMA would fail on the existing name.
            m_direct.ExecuteSQL(u"DROP SCHEMA IF EXISTS \"" + strSchema + u"\" CASCADE");
            m_direct.ExecuteSQL(u"CREATE SCHEMA \"" + strSchema + u"\"");
        }
        m_direct.ExecuteSQL(u"CREATE TABLE \"" + m_strTables + u"\".orders (order_id INTEGER PRIMARY KEY)");
        // Set last, once both schemas and the table exist; TearDown relies on it.
        m_bMade = true;
    }
    void TearDown() override
    {
        if (m_bMade)
        {
            for (const CString& strSchema : {m_strTables, m_strEmpty})
                m_direct.ExecuteSQL(u"DROP SCHEMA IF EXISTS \"" + strSchema + u"\" CASCADE");
            CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedDriver);
        }
        CPmxConnectionMSSQLTest::TearDown();
    }

    CString m_strConnection;
    CString m_strSavedDriver;
    CString m_strTables;
    CString m_strEmpty;
    // A connection beside the page, used to make and drop the schemas, so the preparation does not
    // depend on the code under test.
    CAdoOdbcConnection m_direct;
    bool m_bMade = false;
};

// Test on the PostgreSQL server opens the database named: one that does not exist fails, telling
// what was tried before the driver's text; the right one passes.
TEST_F(CPmxConnectionMSSQLPostgresTest, TestFailsForADatabaseThatDoesNotExistAndPassesForTheRightOne)
{
    const CString strRight = CTestTools::ConnectionItem(m_strConnection, u"Database");
    // Both passes use the same server, port and user, so the database name alone makes the
    // difference between failure and success.
    for (const CString& strDatabase : {CString(u"orvane_no_such_database"), strRight})
    {
        SCOPED_TRACE(strDatabase.ToUtf8());
        const size_t nBoxesBefore = m_boxes.GetCount();
        CPmxConnection& page = Open(false, CPmxConnection::SIDE_SOURCE);
        Type(MS::IDC_HOST, CTestTools::ConnectionItem(m_strConnection, u"Servername"));
        Type(MS::IDC_PORT, CTestTools::ConnectionItem(m_strConnection, u"Port"));
        Type(MS::IDC_USER, CTestTools::ConnectionItem(m_strConnection, u"Uid"));
        Type(MS::IDC_DATABASE, strDatabase);

        page.OnCommand(MS::IDC_TEST);

        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        ASSERT_EQ(boxes.size(), nBoxesBefore + 1);
        EXPECT_EQ(boxes.back().strCaption, OrvaneMessages::GetCaption());
        if (strDatabase == strRight)
        {
            EXPECT_EQ(boxes.back().strText, OrvaneMessages::LoadString(OrvaneMessages::IDS_CONNECTION_SUCCEEDED));
            continue;
        }
        const CString strTried = u"Could not connect through the ODBC driver \"" +
                                 CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver() + u"\" to server \"" +
                                 CTestTools::ConnectionItem(m_strConnection, u"Servername") + u"\", port " +
                                 CTestTools::ConnectionItem(m_strConnection, u"Port") +
                                 u", database \"orvane_no_such_database\":\n";
        // A position of 0 means that the box begins with this text.
        EXPECT_EQ(boxes.back().strText.Find(strTried), 0) << boxes.back().strText.ToUtf8();
        // The driver puts its own prefix before the server's words, so this part is looked for
        // anywhere in the text.
        EXPECT_NE(boxes.back().strText.Find(u"\"orvane_no_such_database\" does not exist"), -1)
            << boxes.back().strText.ToUtf8();
        EXPECT_EQ(boxes.back().nType, MB_ICONERROR);
    }
}

// Both schemas exist and differ in having a table, so a refusal of the first would point to the
// handling of the quote in its name.
TEST_F(CPmxConnectionMSSQLPostgresTest, ASchemaNamedWithAQuotePassesWithATableAndIsRefusedWithout)
{
    struct CCase
    {
        CString strSchema;
        BOOL bResult;
    };
    for (const CCase& test : {CCase{m_strTables, TRUE}, CCase{m_strEmpty, FALSE}})
    {
        SCOPED_TRACE(test.strSchema.ToUtf8());
        const size_t nBoxesBefore = m_boxes.GetCount();
        CPmxConnection& page = Open(false, CPmxConnection::SIDE_SOURCE);
        Type(MS::IDC_HOST, CTestTools::ConnectionItem(m_strConnection, u"Servername"));
        Type(MS::IDC_PORT, CTestTools::ConnectionItem(m_strConnection, u"Port"));
        Type(MS::IDC_USER, CTestTools::ConnectionItem(m_strConnection, u"Uid"));
        Type(MS::IDC_DATABASE, CTestTools::ConnectionItem(m_strConnection, u"Database"));
        Type(MS::IDC_SCHEMA, test.strSchema);
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(page.CreateConnectionInfo());
        m_pView->m_focus.clear();

        // The last error is added to a failure report, because the box text for missing tables
        // also covers missing permissions and does not tell the cause.
        EXPECT_EQ(page.CheckConnection(pInfo.get(), TRUE), test.bResult) << CZxCoreInfo::GetLastErrorString().ToUtf8();

        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        ASSERT_EQ(boxes.size(), nBoxesBefore + (test.bResult ? 0 : 1));
        if (test.bResult)
            continue;
        EXPECT_EQ(boxes.back().strText,
                  u"There are no tables in the selected schema or you have not enough permissions for access "
                  u"to the tables.");
        EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{MS::IDC_SCHEMA});
    }
}
} // namespace

namespace
{
using DB2 = CPmxConnectionDB2;

// Version numbers chosen so that no such driver is found under these names; the texts come back
// word for word in the expected messages.
const CString kMissingMSSQL = u"ODBC Driver 99 for SQL Server";
const CString kMissingDB2 = u"IBM DB2 ODBC DRIVER 99";

// Splits at line feeds and keeps empty parts, so the result has one entry more than there are line
// feeds. "a\nb" gives "a" from position 0 and "b" from position 2; a final line feed adds an empty
// last entry, and an empty text gives one empty entry.
std::vector<CString> Lines(const CString& strText)
{
    std::vector<CString> lines;
    int nStart = 0;
    for (int nEnd = strText.Find(u'\n'); nEnd >= 0; nEnd = strText.Find(u'\n', nStart))
    {
        lines.push_back(strText.Mid(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    lines.push_back(strText.Mid(nStart));
    return lines;
}

// The Test button of each live page through the real backends, with a driver that is not
// installed: one error box under the program's caption that tells what was tried, names the
// driver, lists the installed ones (this machine has SQLite's), says where to choose another and
// keeps the driver manager's own text.
class CPmxConnectionFailureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ZxCoreInit(CString()); }

    void SetUp() override
    {
        m_strSavedMSSQL = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
        m_strSavedDB2 = CZxDB2DatabaseConnectionInfo::GetOdbcDriver();
        // Both names are set for the whole process, so both are saved above and restored in
        // TearDown, whichever page a case uses.
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(kMissingMSSQL);
        CZxDB2DatabaseConnectionInfo::SetOdbcDriver(kMissingDB2);
    }
    void TearDown() override
    {
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedMSSQL);
        CZxDB2DatabaseConnectionInfo::SetOdbcDriver(m_strSavedDB2);
    }

    CString m_strSavedMSSQL;
    CString m_strSavedDB2;
    CPmxDialog m_step;
    CScriptedMessageBox m_boxes;
};

TEST_F(CPmxConnectionFailureTest, AMissingDriverIsToldInOneBoxUnderTheProgramsCaption)
{
    ORVANE_REQUIRE_TOOL(CTestTools::SqliteOdbcMissing());
    // The control numbers are part of the case because the DB2 page has its own. fnMake builds the
    // page on the fixture's step, and pszSetting is the settings key the message must name.
    struct CCase
    {
        const char* pszName;
        std::function<std::unique_ptr<CPmxConnection>(CPmxDialog*)> fnMake;
        UINT nHost, nPort, nUser, nDatabase, nTest;
        const char16_t* pszHost;
        const char16_t* pszPort;
        CString strDriver;
        const char16_t* pszSetting;
    };
    // SQL Server and Azure share one driver and one settings key, so both expect ODBC/MSSQLDriver;
    // DB2 has its own. Azure is opened as a destination, which shows that the Test button reports
    // the same way on that side.
    const CCase cases[] = {
        {"SQL Server", [](CPmxDialog* pStep) { return std::make_unique<CPmxConnectionMSSQL>(0, pStep); },
         MS::IDC_HOST, MS::IDC_PORT, MS::IDC_USER, MS::IDC_DATABASE, MS::IDC_TEST, u"sql.example.org", u"1433",
         kMissingMSSQL, u"ODBC/MSSQLDriver"},
        {"SQL Azure", [](CPmxDialog* pStep) { return std::make_unique<CPmxConnectionMSSQLAzure>(1, pStep); },
         MS::IDC_HOST, MS::IDC_PORT, MS::IDC_USER, MS::IDC_DATABASE, MS::IDC_TEST, u"shop.database.windows.net",
         u"1433", kMissingMSSQL, u"ODBC/MSSQLDriver"},
        {"DB2", [](CPmxDialog* pStep) { return std::make_unique<CPmxConnectionDB2>(0, pStep); }, DB2::IDC_HOST,
         DB2::IDC_PORT, DB2::IDC_USER, DB2::IDC_DATABASE, DB2::IDC_TEST, u"db2.example.org", u"50000", kMissingDB2,
         u"ODBC/DB2Driver"},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        const size_t nBoxesBefore = m_boxes.GetCount();
        const std::unique_ptr<CPmxConnection> pPage = test.fnMake(&m_step);
        // Declared after the page, so it is destroyed before it at the end of the pass.
        CFakeDialogView view(*pPage);
        pPage->OnInitDialog();
        // Each text is stored before its change is announced, as a user's typing would arrive. The
        // password stays empty: the connection fails before a login could matter.
        for (const auto& [nId, pszText] : {std::pair{test.nHost, test.pszHost}, std::pair{test.nPort, test.pszPort},
                                           std::pair{test.nUser, u"loader"}, std::pair{test.nDatabase, u"Shop"}})
        {
            pPage->StoreText(nId, pszText);
            pPage->OnEditChange(nId);
        }

        pPage->OnCommand(test.nTest);

        const std::vector<CScriptedMessageBox::CBox> boxes = m_boxes.GetBoxes();
        ASSERT_EQ(boxes.size(), nBoxesBefore + 1);
        EXPECT_EQ(boxes.back().strCaption, OrvaneMessages::GetCaption());
        EXPECT_EQ(boxes.back().nType, MB_ICONERROR);
        const std::vector<CString> lines = Lines(boxes.back().strText);
        // The exact count also guards the indexing below; a driver message with a line feed of its
        // own would show up here as a fifth line.
        ASSERT_EQ(lines.size(), 4u) << boxes.back().strText.ToUtf8();
        EXPECT_EQ(lines[0], u"Could not connect to server \"" + CString(test.pszHost) + u"\", port " + test.pszPort +
                                u", database \"Shop\": the ODBC driver \"" + test.strDriver + u"\" is not installed.");
        // The list of installed drivers depends on the machine, so just its beginning and the
        // SQLite entry are checked.
        EXPECT_EQ(lines[1].Find(u"Installed ODBC drivers: \""), 0) << lines[1].ToUtf8();
        EXPECT_NE(lines[1].Find(u"\"SQLite3\""), -1) << lines[1].ToUtf8();
        EXPECT_EQ(lines[2], u"Choose another in the Settings dialog, group \"ODBC drivers\", or, for the console, in "
                            u"the settings key " + CString(test.pszSetting) + u".");
        // The last line must start with the driver manager's own prefix, which shows that its text
        // was passed on and not replaced by the program's explanation.
        EXPECT_EQ(lines[3].Find(u"[unixODBC][Driver Manager]"), 0) << lines[3].ToUtf8();
        EXPECT_NE(lines[3].Find(test.strDriver), -1) << lines[3].ToUtf8();
    }
}
} // namespace
