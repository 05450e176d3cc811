#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/CFormStep.h"
#include "gui/CIdleRunner.h"
#include "gui/pages/CPmxConnection.h"
#include "gui/pages/CPmxConnectionMSSQL.h"
#include "gui/services/CPmxDeployment.h"
#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepDestination.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/steps/CPmxStepSource.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "gui/CQuietWizardOwner.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "corekind/CTestCoreConnection.h"
#include "corekind/CTestCoreKind.h"
#include "CTestDatabaseInfo.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxCoreInfo.h"
#include "kinds/CZxCoreKindMSSQL.h"
#include "kinds/CZxCoreMSSQLFamily.h"
#include "CZxDatabaseInfo.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFrameworkException.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxTableInfo.h"
#include "runner/IPmxRunner.h"
#include "gui/wizard/IPmxWizardOwner.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
namespace fs = std::filesystem;

// The structure warning of the sample's view when its table order_lines is not read.
constexpr char kViewWithoutLines[] =
    "The view \"order_totals\" is left out: its source \"order_lines\" is not among the selected tables and views.";

// A DB2 server behind the engine's factory, for what the sample cannot show: what the
// Destination step asked of it, and how it answers the version query.
struct CRecordedServer
{
    std::mutex lock;
    // The bOnlyTables of each structure read, and the version queries asked.
    std::vector<int> onlyTablesFlags;
    int nVersionQueries = 0;
    // The version the structure read already carries; empty when the server leaves it out.
    CString strReadVersion;
    // The answer of the version query; none when the query fails.
    std::optional<CString> version;
};

// A connection of that server: its structure is an empty DB2 database, its version query
// answers or throws as the server says.
class CRecordingDB2Connection : public CTestCoreConnection
{
public:
    CRecordingDB2Connection(std::shared_ptr<CTestCoreKindState> pState, std::shared_ptr<CRecordedServer> pServer)
        : CTestCoreConnection(std::move(pState)), m_pServer(std::move(pServer))
    {
    }

    CZxDatabaseInfo* GetDatabaseInfo(int /*nReserved*/, int bOnlyTables) override
    {
        std::lock_guard lock(m_pServer->lock);
        m_pServer->onlyTablesFlags.push_back(bOnlyTables);
        m_pStructure = std::make_unique<CTestDatabaseInfo>(DB_DB2);
        m_pStructure->SetName(u"SHOP");
        m_pStructure->SetVersion(m_pServer->strReadVersion);
        return m_pStructure.get();
    }
    CString GetDBMSVersion() override
    {
        std::lock_guard lock(m_pServer->lock);
        ++m_pServer->nVersionQueries;
        if (!m_pServer->version)
            throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"SQL30081N  A communication error");
        return *m_pServer->version;
    }

private:
    std::shared_ptr<CRecordedServer> m_pServer;
    std::unique_ptr<CTestDatabaseInfo> m_pStructure;
};

// Serves DB2 (kind 18) by that server.
class CRecordingDB2Kind : public CZxCoreKind
{
public:
    explicit CRecordingDB2Kind(std::shared_ptr<CRecordedServer> pServer) : m_pServer(std::move(pServer)) {}

    DBTypes GetDBType() const override { return DB_DB2; }
    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& /*info*/) override
    {
        return std::make_unique<CRecordingDB2Connection>(m_pState, m_pServer);
    }

private:
    std::shared_ptr<CRecordedServer> m_pServer;
    std::shared_ptr<CTestCoreKindState> m_pState = std::make_shared<CTestCoreKindState>();
};

// The real SQL Server kind, counting the connections it makes; from the given one on, making a
// connection fails as a server that went away.
class CCountingMSSQLKind : public CZxCoreKindMSSQL<CZxCoreMSSQLFamily>
{
public:
    explicit CCountingMSSQLKind(int nFailFrom) : m_nFailFrom(nFailFrom) {}

    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override
    {
        {
            std::lock_guard lock(m_lock);
            ++m_nMade;
            if (m_nFailFrom > 0 && m_nMade >= m_nFailFrom)
                throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"the server went away");
        }
        return CZxCoreKindMSSQL<CZxCoreMSSQLFamily>::CreateDatabaseConnection(info);
    }
    int GetMade()
    {
        std::lock_guard lock(m_lock);
        return m_nMade;
    }

private:
    std::mutex m_lock;
    int m_nFailFrom;
    int m_nMade = 0;
};

// The Source and Destination steps over the real engine: the sample database through the SQL
// Server backend's generic ODBC road (the SQLite driver), a DB2 script in a private folder.
class CPmxConnectionStepTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        ASSERT_NE(ZxCoreInit(CString()), 0);
        m_strSavedDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(u"SQLite3");
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
    }
    void TearDown() override
    {
        m_pDestinationView.reset();
        m_pSourceView.reset();
        m_pDestination.reset();
        m_pSource.reset();
        m_pSettings.reset();
        g_ClassFactory.RestoreDefaultKinds();
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedDriver);
        CShellSessionFixture::TearDown();
    }
    static std::unique_ptr<CZxDatabaseConnectionInfo> Sample()
    {
        std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(DB_MSSQL));
        pInfo->SetDatabaseName(ORVANE_SAMPLE_DB_FILE);
        return pInfo;
    }
    void MakeSource()
    {
        // The view lets go of the step it watches before the step goes.
        m_pSourceView.reset();
        m_pSource = std::make_unique<CPmxStepSource>(m_pSettings.get(), nullptr);
        m_pSourceView = std::make_unique<CFakeDialogView>(*m_pSource);
        m_pSource->OnInitDialog();
    }
    void MakeDestination()
    {
        m_pDestinationView.reset();
        m_pDestination = std::make_unique<CPmxStepDestination>(m_pSettings.get(), nullptr);
        m_pDestinationView = std::make_unique<CFakeDialogView>(*m_pDestination);
        m_pDestination->OnInitDialog();
    }
    // The source read as the Source step leaves it, every table chosen.
    void ReadSource()
    {
        MakeSource();
        m_pSettings->SetSourceConnection(Sample());
        m_pSourceView->m_fnModal = [this](CPmxDialog& dialog) { return PressOK(dialog); };
        ASSERT_TRUE(m_pSource->OnNext(FALSE));
    }
    // The user at the table selection: it opens over its own window and OK is pressed at once.
    int PressOK(CPmxDialog& dialog)
    {
        if (dynamic_cast<CPmxDialogSelectedTables*>(&dialog) == nullptr)
            return -1;
        ++m_nSelectionsShown;
        CFakeDialogView view(dialog);
        dialog.OnInitDialog();
        m_strTablesOffered = dialog.GetDlgItemText(CPmxDialogSelectedTables::IDC_TABLE_COUNT).ToUtf8();
        dialog.OnCommand(IDOK);
        return view.m_endResults.empty() ? IDCANCEL : view.m_endResults.back();
    }
    // A session's target of the DB2 script kind: each table by its source name, selected or not.
    static std::unique_ptr<CZxDatabaseInfo> Target(const std::vector<std::pair<const char16_t*, int>>& tables)
    {
        std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(DB_DB2_DUMP));
        for (const auto& [pszSrcName, bSelected] : tables)
        {
            CZxTableInfo* pTable = g_ClassFactory.CreateTableInfo(DB_DB2_DUMP);
            pTable->SetName(CString(pszSrcName).MakeUpper());
            pTable->SetSrcName(pszSrcName);
            pTarget->AddTable(pTable);
            pTable->SetSelected(bSelected);
        }
        return pTarget;
    }
    // A script destination writing into the fixture's folder.
    template <class TScript>
    std::unique_ptr<CZxDatabaseConnectionInfo> Script(const std::string& strFile)
    {
        auto pScript = std::make_unique<TScript>();
        pScript->SetOutputFileName(m_folder.PathText(strFile));
        pScript->SetDatabaseName(u"SHOP");
        return pScript;
    }
    static std::unique_ptr<CZxDatabaseConnectionInfo> DB2()
    {
        auto pDB2 = std::make_unique<CZxDB2DatabaseConnectionInfo>(u"quiltra");
        pDB2->SetHostName(u"db2.example.org");
        pDB2->SetUserName(u"inst1");
        pDB2->SetDatabaseName(u"SHOP");
        return pDB2;
    }
    // The source names of the structure's selected tables, in alphabetical order.
    static std::vector<std::string> SelectedNames(const CZxDatabaseInfo& structure)
    {
        std::vector<std::string> names;
        for (const CZxTableInfo* pTable : structure.GetTableInfos())
        {
            if (pTable->GetSelected())
                names.push_back(pTable->GetSrcName().ToUtf8());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CPmxStepSource> m_pSource;
    std::unique_ptr<CPmxStepDestination> m_pDestination;
    std::unique_ptr<CFakeDialogView> m_pSourceView;
    std::unique_ptr<CFakeDialogView> m_pDestinationView;
    CString m_strSavedDriver;
    int m_nSelectionsShown = 0;
    std::string m_strTablesOffered;
};

// The kinds each step offers, in the order of its combo.
TEST_F(CPmxConnectionStepTest, EachStepListsItsKindsInOrder)
{
    MakeSource();
    MakeDestination();
    struct CCase
    {
        const char* pszStep;
        const CPmxConnectionStep* pStep;
        std::vector<int> kinds;
    };
    const CCase cases[] = {
        {"source", m_pSource.get(), {DB_DB2, DB_MSSQL, DB_MSSQL_AZURE}},
        {"destination", m_pDestination.get(), {DB_DB2, DB_MSSQL, DB_MSSQL_AZURE, DB_DB2_DUMP, DB_MSSQL_DUMP}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszStep);
        std::vector<int> kinds;
        std::vector<int> sides;
        for (int i = 0; i < test.pStep->GetPageCount(); ++i)
        {
            kinds.push_back(test.pStep->GetPage(i)->GetDBType());
            sides.push_back(test.pStep->GetPage(i)->GetSide());
        }
        EXPECT_EQ(kinds, test.kinds);
        EXPECT_EQ(sides, std::vector<int>(test.kinds.size(), test.pStep == m_pSource.get() ? 0 : 1));
    }
}

TEST_F(CPmxConnectionStepTest, WithoutAKindTheSourceStepSaysSo)
{
    MakeSource();
    CScriptedMessageBox boxes;
    EXPECT_FALSE(m_pSource->OnNext(TRUE));
    ASSERT_EQ(1u, boxes.GetCount());
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_NO_SOURCE_KIND), boxes.GetBoxes()[0].strText);
}

TEST_F(CPmxConnectionStepTest, ACancelledSelectionKeepsTheUserOnTheSourceStep)
{
    MakeSource();
    m_pSettings->SetSourceConnection(Sample());
    m_pSource->SetCheck(CPmxStepSource::IDC_SELECTION_DONE, 1);
    // The SQL Server page's TLS box bears the same number.
    CPmxConnection* pPage = m_pSource->GetPage(1);
    ASSERT_EQ(DB_MSSQL, pPage->GetDBType());
    pPage->SetCheck(CPmxConnectionMSSQL::IDC_TLS_1_2, 1);
    int nShown = 0;
    m_pSourceView->m_fnModal = [&nShown](CPmxDialog& dialog) {
        if (dynamic_cast<CPmxDialogSelectedTables*>(&dialog) == nullptr)
            return -1;
        ++nShown;
        return IDCANCEL;
    };
    EXPECT_FALSE(m_pSource->OnNext(FALSE));
    EXPECT_EQ(1, nShown);
    EXPECT_EQ(0, m_pSource->GetCheck(CPmxStepSource::IDC_SELECTION_DONE));
    EXPECT_EQ(1, pPage->GetCheck(CPmxConnectionMSSQL::IDC_TLS_1_2));
    EXPECT_EQ(nullptr, m_pSettings->GetSourceStructure());
}

TEST_F(CPmxConnectionStepTest, TheSourceIsReadWithTheServersVersion)
{
    ReadSource();
    const CZxDatabaseInfo* pSource = m_pSettings->GetSourceStructure();
    ASSERT_NE(nullptr, pSource);
    EXPECT_EQ(4, pSource->GetTableCount());
    EXPECT_FALSE(pSource->GetVersion().IsEmpty());
}

TEST_F(CPmxConnectionStepTest, ASessionThatSelectsNoTableIsRefused)
{
    MakeSource();
    m_pSettings->SetSourceConnection(Sample());
    std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(DB_DB2_DUMP));
    pTarget->SetHandleSelectedObjects(TRUE);
    m_pSettings->SetTargetStructure(std::move(pTarget));
    CScriptedMessageBox boxes;
    int nShown = 0;
    m_pSourceView->m_fnModal = [&nShown](CPmxDialog& dialog) {
        if (dynamic_cast<CPmxDialogSelectedTables*>(&dialog) == nullptr)
            return -1;
        return ++nShown, IDOK;
    };

    EXPECT_FALSE(m_pSource->OnNext(TRUE));
    EXPECT_EQ(0, nShown);
    ASSERT_EQ(1u, boxes.GetCount());
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_SESSION_SELECTS_NO_TABLE), boxes.GetBoxes()[0].strText);
}

TEST_F(CPmxConnectionStepTest, TheDestinationDefaultsAwayFromTheSourcesKind)
{
    MakeDestination();
    std::unique_ptr<CZxDatabaseConnectionInfo> pDB2(g_ClassFactory.CreateDatabaseConnectionInfo(DB_DB2));
    m_pSettings->SetSourceConnection(std::move(pDB2));
    m_pDestination->OnActivate();
    EXPECT_EQ(1, m_pDestination->GetCurSel(CPmxStepDestination::IDC_KIND));

    m_pSettings->SetSourceConnection(Sample());
    m_pDestination->OnActivate();
    EXPECT_EQ(0, m_pDestination->GetCurSel(CPmxStepDestination::IDC_KIND));
}

TEST_F(CPmxConnectionStepTest, AScriptDestinationConvertsTheSourceAndWritesNothingYet)
{
    ReadSource();
    MakeDestination();
    const std::filesystem::path script = m_folder.Path("out/shop.sql");
    std::filesystem::create_directories(script.parent_path());
    auto pScript = std::make_unique<CZxDB2DumpDatabaseConnectionInfo>();
    pScript->SetOutputFileName(CString(script.string()));
    pScript->SetDatabaseName(u"SHOP");
    m_pSettings->SetDestinationConnection(std::move(pScript));

    // Through the page and back, as leaving the step does.
    m_pDestination->OnActivate();
    m_pDestination->OnDeactivate();
    ASSERT_NE(nullptr, m_pSettings->GetDestinationConnection());
    EXPECT_EQ(DB_DB2_DUMP, m_pSettings->GetDestinationConnection()->GetDBType());

    ASSERT_TRUE(m_pDestination->OnNext(FALSE)) << CZxCoreInfo::GetLastErrorString().ToUtf8();
    const CZxDatabaseInfo* pTarget = m_pSettings->GetTargetStructure();
    ASSERT_NE(nullptr, pTarget);
    EXPECT_EQ(DB_DB2_DUMP, pTarget->GetDBType());
    EXPECT_EQ(4, pTarget->GetTableCount());
    // A new session reads the tables the user chose, as its run in the window does.
    EXPECT_EQ(1, pTarget->GetHandleSelectedObjects());
    EXPECT_NE(nullptr, m_pSettings->GetDestinationStructure());
    EXPECT_FALSE(std::filesystem::exists(script));
    // The check left nothing beside it either.
    EXPECT_TRUE(std::filesystem::is_empty(script.parent_path()));
}

// A session's target either chooses the tables itself (its selection kept when it was saved) or
// preselects them in the dialog: known tables as the session had them, new ones by its
// automatic update.
TEST_F(CPmxConnectionStepTest, ASessionTargetChoosesTheTablesOrPreselectsThemInTheDialog)
{
    struct CCase
    {
        const char* pszName;
        int bHandleSelected;
        int nDialogs;
        std::vector<std::string> tables;
    };
    const CCase cases[] = {
        {"selection kept", 1, 0, {"customers", "orders"}},
        {"asked again", 0, 1, {"customers", "order_lines", "orders"}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        std::unique_ptr<CZxDatabaseInfo> pTarget = Target({{u"customers", 1}, {u"orders", 1}, {u"products", 0}});
        pTarget->SetAutoStructureUpdate(1);
        pTarget->SetHandleSelectedObjects(test.bHandleSelected);
        m_pSettings->SetTargetStructure(std::move(pTarget));
        m_pSettings->SetSourceStructure(nullptr);
        m_nSelectionsShown = 0;
        CScriptedMessageBox boxes;

        ReadSource();

        EXPECT_EQ(test.nDialogs, m_nSelectionsShown);
        // Read with the session's tables alone, the sample's view lacks one of its sources.
        EXPECT_EQ(test.bHandleSelected ? std::vector<std::string>{kViewWithoutLines} : std::vector<std::string>{},
                  boxes.GetTexts());
        ASSERT_NE(nullptr, m_pSettings->GetSourceStructure());
        EXPECT_EQ(test.tables, SelectedNames(*m_pSettings->GetSourceStructure()));
    }
}

// Row filters follow their table by source name, case ignored, whether the source has gained
// or lost tables since the earlier read.
TEST_F(CPmxConnectionStepTest, RowFiltersFollowTheirTableWhateverTheNumberOfTables)
{
    struct CCase
    {
        const char* pszName;
        std::vector<const char16_t*> earlier;
    };
    const CCase cases[] = {
        {"the source lost a table", {u"customers", u"products", u"ORDERS", u"order_lines", u"archive"}},
        {"the source gained tables", {u"ORDERS", u"archive"}},
        {"as many tables", {u"customers", u"products", u"ORDERS", u"order_lines"}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        std::unique_ptr<CZxDatabaseInfo> pEarlier(g_ClassFactory.CreateDatabaseInfo(DB_MSSQL));
        const std::unique_ptr<CZxFilterInfo> pFilter(g_ClassFactory.CreateFilterInfo(DB_MSSQL));
        pFilter->SetSQLQuery(u"total > 100");
        pFilter->SetUseSQLQuery(1);
        for (const char16_t* pszName : test.earlier)
        {
            CZxTableInfo* pTable = g_ClassFactory.CreateTableInfo(DB_MSSQL);
            pTable->SetName(pszName);
            pTable->SetSrcName(pszName);
            pEarlier->AddTable(pTable);
            if (CString(pszName) == u"ORDERS" || CString(pszName) == u"archive")
                pTable->SetFilter(pFilter.get());
        }
        m_pSettings->SetSourceStructure(std::move(pEarlier));

        ReadSource();

        const CZxDatabaseInfo* pSource = m_pSettings->GetSourceStructure();
        ASSERT_NE(nullptr, pSource);
        EXPECT_EQ(4, pSource->GetTableCount());
        for (const CZxTableInfo* pTable : pSource->GetTableInfos())
        {
            SCOPED_TRACE(pTable->GetSrcName().ToUtf8());
            if (pTable->GetSrcName() != u"orders")
            {
                EXPECT_EQ(nullptr, pTable->GetFilter());
                continue;
            }
            ASSERT_NE(nullptr, pTable->GetFilter());
            EXPECT_EQ(CString(u"total > 100"), pTable->GetFilter()->GetSQLQuery());
            EXPECT_EQ(1, pTable->GetFilter()->GetUseSQLQuery());
        }
    }
}

// The source's version is asked once its structure is read; a query that fails leaves it empty
// and the step goes on without a box.
TEST_F(CPmxConnectionStepTest, AFailingVersionQueryLeavesTheSourcesVersionEmpty)
{
    auto pCounting = std::make_shared<CCountingMSSQLKind>(0);
    g_ClassFactory.RegisterKind(pCounting);
    ReadSource();
    const int nMade = pCounting->GetMade();
    ASSERT_FALSE(m_pSettings->GetSourceStructure()->GetVersion().IsEmpty());

    // The same road again, the last connection (the version's) failing.
    g_ClassFactory.RegisterKind(std::make_shared<CCountingMSSQLKind>(nMade));
    m_pSettings->SetSourceStructure(nullptr);
    CScriptedMessageBox boxes;
    MakeSource();
    m_pSettings->SetSourceConnection(Sample());
    m_pSourceView->m_fnModal = [this](CPmxDialog& dialog) { return PressOK(dialog); };
    EXPECT_TRUE(m_pSource->OnNext(TRUE));

    EXPECT_EQ(0u, boxes.GetCount());
    const CZxDatabaseInfo* pSource = m_pSettings->GetSourceStructure();
    ASSERT_NE(nullptr, pSource);
    EXPECT_EQ(4, pSource->GetTableCount());
    EXPECT_EQ(CString(), pSource->GetVersion());
}

// A live destination is read as SkipReadDestStructure says; its version is asked only when the
// read left it out, and a failing query leaves it empty while the step goes on.
TEST_F(CPmxConnectionStepTest, TheDestinationIsReadAsTheSettingsSayAndItsVersionAskedWhenMissing)
{
    struct CCase
    {
        const char* pszName;
        int bSkipRead;
        const char16_t* pszReadVersion;
        std::optional<CString> version;
        int nQueries;
        const char16_t* pszVersion;
    };
    const CCase cases[] = {
        {"only the tables", 1, u"", CString(u"DB2/LINUXX8664 11.5.8.0"), 1, u"DB2/LINUXX8664 11.5.8.0"},
        {"the whole structure", 0, u"", CString(u"DB2/LINUXX8664 11.5.8.0"), 1, u"DB2/LINUXX8664 11.5.8.0"},
        {"the version read with it", 1, u"DB2/AIX64 11.1.4.6", CString(u"DB2/LINUXX8664 11.5.8.0"), 0, u"DB2/AIX64 11.1.4.6"},
        {"a failing version query", 1, u"", std::nullopt, 1, u""},
    };
    ReadSource();
    MakeDestination();
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        auto pServer = std::make_shared<CRecordedServer>();
        pServer->strReadVersion = test.pszReadVersion;
        pServer->version = test.version;
        g_ClassFactory.RegisterKind(std::make_shared<CRecordingDB2Kind>(pServer));
        m_pSettings->SetSkipReadDestStructure(test.bSkipRead);
        m_pSettings->SetDestinationConnection(DB2());
        m_pSettings->SetTargetStructure(nullptr);
        m_pSettings->SetDestinationStructure(nullptr);
        CScriptedMessageBox boxes;

        ASSERT_TRUE(m_pDestination->OnNext(TRUE)) << CZxCoreInfo::GetLastErrorString().ToUtf8();

        EXPECT_EQ(0u, boxes.GetCount());
        EXPECT_EQ(std::vector<int>{test.bSkipRead}, pServer->onlyTablesFlags);
        EXPECT_EQ(test.nQueries, pServer->nVersionQueries);
        ASSERT_NE(nullptr, m_pSettings->GetDestinationStructure());
        EXPECT_EQ(CString(test.pszVersion), m_pSettings->GetDestinationStructure()->GetVersion());
        const CZxDatabaseInfo* pTarget = m_pSettings->GetTargetStructure();
        ASSERT_NE(nullptr, pTarget);
        EXPECT_EQ(DB_DB2, pTarget->GetDBType());
        EXPECT_EQ(4, pTarget->GetTableCount());
    }
}

// The customization of the earlier target (a table's name, a table left out) is taken over
// while the destination keeps its kind, and dropped when the kind changes.
TEST_F(CPmxConnectionStepTest, AnUnchangedDestinationKindKeepsTheCustomization)
{
    ReadSource();
    MakeDestination();
    std::filesystem::create_directories(m_folder.Path("out"));
    m_pSettings->SetDestinationConnection(Script<CZxDB2DumpDatabaseConnectionInfo>("out/shop.sql"));
    ASSERT_TRUE(m_pDestination->OnNext(FALSE)) << CZxCoreInfo::GetLastErrorString().ToUtf8();
    CZxDatabaseInfo* pEarlier = m_pSettings->GetTargetStructure();
    ASSERT_NE(nullptr, pEarlier);
    pEarlier->FindTableBySrcName(u"orders")->SetName(u"ORDERS_RENAMED");
    pEarlier->FindTableBySrcName(u"products")->SetSelected(0);
    // "Read only the selected tables" stays as the user left it, whatever the kind.
    pEarlier->SetHandleSelectedObjects(0);

    struct CCase
    {
        const char* pszName;
        bool bScriptOfDB2;
        bool bKept;
    };
    const CCase cases[] = {
        {"the same kind", true, true},
        {"another kind", false, false},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        m_pSettings->SetDestinationConnection(test.bScriptOfDB2
                                                  ? Script<CZxDB2DumpDatabaseConnectionInfo>("out/shop.sql")
                                                  : Script<CZxMSSQLDumpDatabaseConnectionInfo>("out/shop.sql"));
        ASSERT_TRUE(m_pDestination->OnNext(FALSE)) << CZxCoreInfo::GetLastErrorString().ToUtf8();

        const CZxDatabaseInfo* pTarget = m_pSettings->GetTargetStructure();
        ASSERT_NE(nullptr, pTarget);
        EXPECT_EQ(test.bScriptOfDB2 ? DB_DB2_DUMP : DB_MSSQL_DUMP, pTarget->GetDBType());
        const CZxTableInfo* pOrders = pTarget->FindTableBySrcName(u"orders");
        ASSERT_NE(nullptr, pOrders);
        if (test.bKept)
            EXPECT_EQ(CString(u"ORDERS_RENAMED"), pOrders->GetName());
        else
            EXPECT_EQ(0, pOrders->GetName().CompareNoCase(u"orders")) << pOrders->GetName().ToUtf8();
        EXPECT_EQ(test.bKept ? 0 : 1, pTarget->FindTableBySrcName(u"products")->GetSelected());
        EXPECT_EQ(0, pTarget->GetHandleSelectedObjects());
    }
}

// Next on a script destination in real folders: an existing file keeps its bytes and its time
// and nothing is left beside it; a missing folder is refused with the engine's reason.
TEST_F(CPmxConnectionStepTest, AScriptDestinationsNextLeavesTheFolderAsItWasOrSaysWhyItCannot)
{
    ReadSource();
    MakeDestination();
    fs::create_directories(m_folder.Path("out"));
    m_folder.WriteBytes("out/old.sql", "-- kept\r\n");
    const fs::file_time_type oldTime = fs::last_write_time(m_folder.Path("out/old.sql")) - std::chrono::hours(48);
    fs::last_write_time(m_folder.Path("out/old.sql"), oldTime);

    struct CCase
    {
        const char* pszName;
        const char* pszFile;
        BOOL bResult;
    };
    const CCase cases[] = {
        {"an existing file", "out/old.sql", TRUE},
        {"a missing folder", "missing/new.sql", FALSE},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        m_pSettings->SetDestinationConnection(Script<CZxDB2DumpDatabaseConnectionInfo>(test.pszFile));
        m_pSettings->SetTargetStructure(nullptr);
        CScriptedMessageBox boxes;

        EXPECT_EQ(test.bResult, m_pDestination->OnNext(TRUE));

        if (test.bResult)
        {
            EXPECT_EQ(0u, boxes.GetCount());
            EXPECT_NE(nullptr, m_pSettings->GetTargetStructure());
            continue;
        }
        EXPECT_EQ(nullptr, m_pSettings->GetTargetStructure());
        ASSERT_EQ(1u, boxes.GetCount());
        const CScriptedMessageBox::CBox box = boxes.GetBoxes()[0];
        EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_DATABASE_NOT_CREATED).ToUtf8() +
                      "\n\nThe script cannot be written in the folder '" + m_folder.Path("missing").string() +
                      "': No such file or directory",
                  box.strText.ToUtf8());
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), box.nType);
        EXPECT_EQ(OrvaneMessages::GetCaption(), box.strCaption);
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.Path("out")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"old.sql"}, names);
    EXPECT_EQ("-- kept\r\n", m_folder.ReadBytes("out/old.sql"));
    EXPECT_EQ(oldTime, fs::last_write_time(m_folder.Path("out/old.sql")));
    EXPECT_FALSE(fs::exists(m_folder.Path("missing")));
}

// On the destination a session's kept selection names the tables as the target maps them; a
// target without it leaves the description's choice empty.
TEST_F(CPmxConnectionStepTest, ASessionTargetNamesTheDestinationsTablesByTheirMappedNames)
{
    struct CCase
    {
        const char* pszName;
        int bHandleSelected;
        std::vector<std::string> tables;
    };
    const CCase cases[] = {
        {"selection kept", 1, {"CUSTOMERS", "ORDERS_RENAMED"}},
        {"no selection kept", 0, {}},
    };
    ReadSource();
    MakeDestination();
    std::filesystem::create_directories(m_folder.Path("out"));
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        std::unique_ptr<CZxDatabaseInfo> pTarget = Target({{u"customers", 1}, {u"orders", 1}, {u"products", 0}});
        pTarget->FindTableBySrcName(u"orders")->SetName(u"ORDERS_RENAMED");
        pTarget->SetHandleSelectedObjects(test.bHandleSelected);
        m_pSettings->SetTargetStructure(std::move(pTarget));
        m_pSettings->SetDestinationConnection(Script<CZxDB2DumpDatabaseConnectionInfo>("out/shop.sql"));

        ASSERT_TRUE(m_pDestination->OnNext(FALSE)) << CZxCoreInfo::GetLastErrorString().ToUtf8();

        std::vector<std::string> names;
        const CMapStringToString* pSelected = m_pSettings->GetDestinationConnection()->GetSelectedTables();
        POSITION pos = pSelected->GetStartPosition();
        while (pos != nullptr)
        {
            CString strKey;
            CString strValue;
            pSelected->GetNextAssoc(pos, strKey, strValue);
            names.push_back(strKey.ToUtf8());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(test.tables, names);
    }
}

// The Destination step's kind: its first kind unless that is the source's, and always the kind
// of a destination description already made.
TEST_F(CPmxConnectionStepTest, TheDestinationShowsItsDescriptionsKindOrADefaultAwayFromTheSource)
{
    struct CCase
    {
        const char* pszName;
        int nSource;
        int nDestination;
        int nShown;
    };
    const CCase cases[] = {
        {"no source", 0, 0, DB_DB2},
        {"a DB2 source", DB_DB2, 0, DB_MSSQL},
        {"a SQL Server source", DB_MSSQL, 0, DB_DB2},
        {"a DB2 destination of a DB2 source", DB_DB2, DB_DB2, DB_DB2},
        {"a SQL Server script", DB_DB2, DB_MSSQL_DUMP, DB_MSSQL_DUMP},
    };
    MakeDestination();
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        m_pSettings->SetSourceConnection(
            std::unique_ptr<CZxDatabaseConnectionInfo>(test.nSource != 0 ? g_ClassFactory.CreateDatabaseConnectionInfo(
                                                                               static_cast<DBTypes>(test.nSource))
                                                                         : nullptr));
        m_pSettings->SetDestinationConnection(std::unique_ptr<CZxDatabaseConnectionInfo>(
            test.nDestination != 0 ? g_ClassFactory.CreateDatabaseConnectionInfo(static_cast<DBTypes>(test.nDestination))
                                   : nullptr));

        m_pDestination->OnActivate();

        ASSERT_NE(nullptr, m_pDestination->GetShownPage());
        EXPECT_EQ(test.nShown, m_pDestination->GetShownPage()->GetDBType());
    }
}

// A session of the sample saved with its table selection kept: Load lands on the Source step,
// whose Next asks for the tables again; Load and run passes the Source step without asking and
// reads the session's own tables.
TEST_F(CPmxConnectionStepTest, AfterLoadTheSourceStepAsksForTheTablesAndAfterLoadAndRunItDoesNot)
{
    std::unique_ptr<CZxDatabaseInfo> pTarget = Target({{u"customers", 1}, {u"orders", 1}, {u"products", 0}});
    pTarget->SetHandleSelectedObjects(TRUE);
    pTarget->SetAutoStructureUpdate(0);
    m_pSettings->SetTargetStructure(std::move(pTarget));
    m_pSettings->SetSourceConnection(Sample());
    m_pSettings->SetDestinationConnection(Script<CZxDB2DumpDatabaseConnectionInfo>("out/shop.sql"));
    ASSERT_TRUE(m_pSettings->SaveSession(u"Shop", FALSE));

    struct CCase
    {
        const char* pszName;
        UINT nCommand;
        int nLanding;
        int nDialogs;
        // The tables the dialog offers: every table of the source.
        const char* pszOffered;
        std::vector<std::string> tables;
    };
    // The dialog preselects as the session had it; the user takes that.
    const CCase cases[] = {
        {"load", CPmxStepSessions::IDC_LOAD, 2, 1, "4", {"customers", "orders"}},
        {"load and run", CPmxStepSessions::IDC_LOAD_AND_RUN, 5, 0, "", {"customers", "orders"}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        m_pSettings->NewSession();
        m_pSettings->GetSessionNames();
        CIdleRunner runner;
        CQuietWizardOwner owner;
        CPmxDeployment deployment;
        CPmxWizard wizard(*m_pSettings, runner, deployment, nullptr, owner);
        CFakeDialogView view(wizard);
        wizard.OnInitDialog();
        wizard.AddStep(std::make_unique<CFormStep>(m_pSettings.get(), 300, &wizard));
        auto pSessions = std::make_unique<CPmxStepSessions>(m_pSettings.get(), &wizard);
        CPmxStepSessions* pSessionsStep = pSessions.get();
        wizard.AddStep(std::move(pSessions));
        auto pSource = std::make_unique<CPmxStepSource>(m_pSettings.get(), &wizard);
        CPmxStepSource* pSourceStep = pSource.get();
        wizard.AddStep(std::move(pSource));
        wizard.AddStep(std::make_unique<CFormStep>(m_pSettings.get(), 450, &wizard));
        wizard.AddStep(std::make_unique<CFormStep>(m_pSettings.get(), 500, &wizard));
        wizard.AddStep(std::make_unique<CPmxStepExecution>(m_pSettings.get(), &wizard));
        wizard.CreateStepButtons();
        wizard.SetActiveStep(1, FALSE);
        m_nSelectionsShown = 0;
        m_strTablesOffered.clear();
        // The selection opens over the Source step's own window.
        auto* pSourceView = dynamic_cast<CFakeDialogView*>(pSourceStep->GetView());
        ASSERT_NE(nullptr, pSourceView);
        pSourceView->m_fnModal = [this](CPmxDialog& dialog) { return PressOK(dialog); };
        CScriptedMessageBox boxes;
        ASSERT_EQ(CString(u"Shop"), pSessionsStep->GetChosenName());

        pSessionsStep->OnCommand(test.nCommand);
        view.RunPosted();
        EXPECT_EQ(test.nLanding, wizard.GetCurrentIndex());
        // On the Source step the user goes on.
        if (wizard.GetCurrentIndex() == 2)
            wizard.OnCommand(CPmxWizard::IDC_NEXT);

        EXPECT_EQ(test.nDialogs, m_nSelectionsShown);
        EXPECT_EQ(test.pszOffered, m_strTablesOffered);
        EXPECT_EQ(std::vector<std::string>{kViewWithoutLines}, boxes.GetTexts());
        ASSERT_NE(nullptr, m_pSettings->GetSourceStructure());
        EXPECT_EQ(test.tables, SelectedNames(*m_pSettings->GetSourceStructure()));
        // The session's option is its own still, whichever way it was loaded.
        EXPECT_EQ(1, m_pSettings->GetTargetStructure()->GetHandleSelectedObjects());
        m_pSettings->SetSourceStructure(nullptr);
    }
}
} // namespace
