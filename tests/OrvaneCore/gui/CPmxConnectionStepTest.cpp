/*
 * Runs the Source and Destination steps without a window, from a chosen connection to a read
 * source structure and a converted target structure. A CFakeDialogView is attached to each step
 * and its m_fnModal answers the dialogs the step opens, while CScriptedMessageBox collects the
 * messages. Both steps share one CPmxSettings: a test puts a connection there, OnNext works from
 * it and leaves the structures there. The order counts: the settings are loaded before a step is
 * made, and the source is read before the script destination converts it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "CFakeDialogView.h"
#include "CPmxConnection.h"
#include "CPmxDialogSelectedTables.h"
#include "CPmxSettings.h"
#include "CPmxStepDestination.h"
#include "CPmxStepSource.h"
#include "CScriptedMessageBox.h"
#include "CShellSessionFixture.h"
#include "CZxCoreClassFactory.h"
#include "CZxCoreInfo.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "ZxCoreOrvane.h"

namespace
{
// The Source and Destination steps over the real engine: the sample database through the SQL
// Server backend's generic ODBC road (the SQLite driver), a DB2 script in a private folder.
class CPmxConnectionStepTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        ASSERT_NE(ZxCoreInit(CString()), 0);
        // The driver name is static, so it outlives the test. The old one is kept here and put
        // back in TearDown, or later tests in the same process would run on SQLite3.
        m_strSavedDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(u"SQLite3");
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->Load();
    }
    void TearDown() override
    {
        // Each view was built on a reference to its step, and each step on a pointer to the
        // settings, so they go in that order: views, steps, settings.
        m_pDestinationView.reset();
        m_pSourceView.reset();
        m_pDestination.reset();
        m_pSource.reset();
        m_pSettings.reset();
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedDriver);
        CShellSessionFixture::TearDown();
    }
    // Gives a new SQL Server connection on each call, whose database name is the path of the
    // sample file. That works only while the SQLite3 driver from SetUp is in force.
    static std::unique_ptr<CZxDatabaseConnectionInfo> Sample()
    {
        std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(DB_MSSQL));
        pInfo->SetDatabaseName(ORVANE_SAMPLE_DB_FILE);
        return pInfo;
    }
    void MakeSource()
    {
        m_pSource = std::make_unique<CPmxStepSource>(m_pSettings.get(), nullptr);
        // The view is attached before OnInitDialog, so the step already has it while it sets
        // itself up.
        m_pSourceView = std::make_unique<CFakeDialogView>(*m_pSource);
        m_pSource->OnInitDialog();
    }
    void MakeDestination()
    {
        m_pDestination = std::make_unique<CPmxStepDestination>(m_pSettings.get(), nullptr);
        m_pDestinationView = std::make_unique<CFakeDialogView>(*m_pDestination);
        m_pDestination->OnInitDialog();
    }
    // The source read as the Source step leaves it, every table chosen.
    void ReadSource()
    {
        MakeSource();
        m_pSettings->SetSourceConnection(Sample());
        m_pSourceView->m_fnModal = [](CPmxDialog& dialog) {
            // Only the table selection is confirmed. Another dialog gets -1, so an unexpected one
            // is not accepted by accident.
            return dynamic_cast<CPmxDialogSelectedTables*>(&dialog) != nullptr ? IDOK : -1;
        };
        // A fatal failure here ends this helper alone and the calling test runs on, so a test that
        // needs the structure asserts it for itself.
        ASSERT_TRUE(m_pSource->OnNext(FALSE));
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CPmxStepSource> m_pSource;
    std::unique_ptr<CPmxStepDestination> m_pDestination;
    std::unique_ptr<CFakeDialogView> m_pSourceView;
    std::unique_ptr<CFakeDialogView> m_pDestinationView;
    CString m_strSavedDriver;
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
        // Side 0 is the source and side 1 the destination, and every page of a step has to carry
        // its step's side.
        EXPECT_EQ(sides, std::vector<int>(test.kinds.size(), test.pStep == m_pSource.get() ? 0 : 1));
    }
}

TEST_F(CPmxConnectionStepTest, WithoutAKindTheSourceStepSaysSo)
{
    // No connection is put into the settings, so the step has no kind to go on. It has to stay and
    // give exactly one message.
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
    // The box starts ticked, so the 0 read at the end shows that cancelling the selection cleared
    // it.
    m_pSource->SetCheck(CPmxStepSource::IDC_SELECTION_DONE, 1);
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
    // A source whose table selection was cancelled leaves no structure behind for the later steps.
    EXPECT_EQ(nullptr, m_pSettings->GetSourceStructure());
}

TEST_F(CPmxConnectionStepTest, TheSourceIsReadWithTheServersVersion)
{
    ReadSource();
    const CZxDatabaseInfo* pSource = m_pSettings->GetSourceStructure();
    ASSERT_NE(nullptr, pSource);
    // Four is the table count of the sample database, and the script test below expects the same
    // four after the conversion.
    EXPECT_EQ(4, pSource->GetTableCount());
    EXPECT_FALSE(pSource->GetVersion().IsEmpty());
}

TEST_F(CPmxConnectionStepTest, ASessionThatSelectsNoTableIsRefused)
{
    MakeSource();
    m_pSettings->SetSourceConnection(Sample());
    std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(DB_DB2_DUMP));
    // This target stands for a loaded session: it handles selected objects but holds no table, so
    // there is nothing in it to select.
    pTarget->SetHandleSelectedObjects(TRUE);
    m_pSettings->SetTargetStructure(std::move(pTarget));
    CScriptedMessageBox boxes;
    int nShown = 0;
    m_pSourceView->m_fnModal = [&nShown](CPmxDialog& dialog) {
        if (dynamic_cast<CPmxDialogSelectedTables*>(&dialog) == nullptr)
            return -1;
        // The selection would be confirmed if it came up, so the refusal below can't be the result
        // of a cancel.
        return ++nShown, IDOK;
    };

    EXPECT_FALSE(m_pSource->OnNext(TRUE));
    // The step refuses before it opens the table selection, not after it.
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
    // The numbers are places in the destination's list, DB2 at 0 and SQL Server at 1. A DB2 source
    // therefore gives 1, and the SQL Server sample gives 0 below.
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
    // Only the folder is made. It starts empty, so anything found in it at the end would come from
    // the step.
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
    // A script has no server to read, yet the settings must hold a destination structure as well
    // as the converted target.
    EXPECT_NE(nullptr, m_pSettings->GetDestinationStructure());
    EXPECT_FALSE(std::filesystem::exists(script));
    // The check left nothing beside it either.
    EXPECT_TRUE(std::filesystem::is_empty(script.parent_path()));
}
} // namespace
