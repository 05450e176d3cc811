/*
 * Runs whole copies through CZxCoreCopy from a registered test kind to a test or script
 * destination, and judges them by their result and by what the recorder collected. The fixture
 * registers the kind before a test and holds the source, its structure and the recorder, while Run
 * makes a new driver for each copy. The outcome is read from the next-to-last message, because the
 * elapsed time is told after it. Warnings reach the run through a recording port that a test must
 * create before anything is reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCopyRunRecorder.h"
#include "CCopyTestFamilies.h"
#include "CRecordingWarningPort.h"
#include "CTempFolder.h"
#include "corekind/CTestCoreConnectionInfo.h"
#include "corekind/CTestCoreKind.h"
#include "CTestDatabaseInfo.h"
#include "CTestQueryInfo.h"
#include "kinds/CZxCoreClassFactory.h"
#include "driver/CZxCoreCopy.h"
#include "CZxTableInfo.h"
#include "CZxWarning.h"
#include "kinds/ZxCoreOrvane.h"

using testing::HasSubstr;

namespace
{
class CZxCoreCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no copy starts on a core
        // that did not initialise.
        ASSERT_NE(ZxCoreInit(CString()), 0);
        m_pState = std::make_shared<CTestCoreKindState>();
        g_ClassFactory.RegisterKind(std::make_shared<CTestCoreKind>(DB_TEST_KIND, m_pState));
        m_source.SetDatabaseName(u"src");
    }
    // The factory is global: without this the test kind would still be registered for later tests
    // in the same process.
    void TearDown() override { g_ClassFactory.RestoreDefaultKinds(); }

    // The recorder keeps adding to its lists, so a test that runs more than once must clear them
    // itself.
    OperationResult Run(CZxDatabaseConnectionInfo& destination, CZxDatabaseInfo& target)
    {
        CZxCoreCopy driver;
        return driver.OperationStart(&m_source, &destination, &target, &m_sourceStructure, m_recorder.Progress(),
                                     m_recorder.Error(), m_recorder.Message());
    }

    // Shared with the registered kind, so a test can see after a run which connections were made.
    std::shared_ptr<CTestCoreKindState> m_pState;
    CTestCoreConnectionInfo m_source{DB_TEST_KIND};
    CTestDatabaseInfo m_sourceStructure;
    CCopyRunRecorder m_recorder;
    CTempFolder m_folder;
};

TEST_F(CZxCoreCopyTest, UnservedDestinationFailsNamingTheKindWithoutConnecting)
{
    CTestCoreConnectionInfo destination(DB_MYSQL, u"dst");
    CTestDatabaseInfo target;
    EXPECT_EQ(Run(destination, target), OR_FAILURE);
    EXPECT_THAT(m_recorder.errors, testing::ElementsAre(CString(u"No backend serves database kind 1.")));
    // The size is unsigned: with fewer than two messages, size() - 2 would wrap round and index
    // outside the list.
    ASSERT_GE(m_recorder.messages.size(), 2u);
    EXPECT_EQ(m_recorder.messages[m_recorder.messages.size() - 2], CString(u"Process failed."));
    // The text ends before the last digit of the seconds, so runs of up to nine seconds match.
    EXPECT_THAT(m_recorder.messages.back().ToUtf8(), HasSubstr("Total time elapsed - 00:00:0"));
    EXPECT_TRUE(m_pState->connectedNames.empty());
}

TEST_F(CZxCoreCopyTest, ScriptDestinationGetsTheTablesInKeyOrder)
{
    CCopyWorkedExample<CCopyMSSQLFamily> example;
    CZxMSSQLDumpDatabaseConnectionInfo destination;
    destination.SetDatabaseName(u"shop");
    destination.SetOutputFileName(m_folder.PathText("shop.sql"));
    // The test source kind has tables to describe but none to read rows from.
    POSITION pos = example.GetDatabase().GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
        example.GetDatabase().GetTableInfos().GetNext(pos)->SetCopyData(0);
    EXPECT_EQ(Run(destination, example.GetDatabase()), OR_SUCCESS) << m_recorder.Describe();
    const std::string strScript = m_folder.ReadBytes("shop.sql");
    const auto nCustomer = strScript.find("CREATE TABLE [customer]");
    const auto nOrders = strScript.find("CREATE TABLE [orders]");
    // Both finds are checked first: npos is the largest value, so a missing "orders" would
    // otherwise pass the comparison below.
    ASSERT_NE(nCustomer, std::string::npos) << strScript;
    ASSERT_NE(nOrders, std::string::npos) << strScript;
    EXPECT_LT(nCustomer, nOrders);
    EXPECT_EQ(m_recorder.messages[m_recorder.messages.size() - 2], CString(u"Process completed successfully."));
}

// A run that went through sums up the warnings told to the run's port, those before the engine
// started (a session's structure read) among them, instead of claiming plain success.
TEST_F(CZxCoreCopyTest, TheLastLineOfASuccessCountsTheRunsWarnings)
{
    // None, one and several each have their own wording, with "warning" for 1 and "warnings" for
    // 3.
    const struct
    {
        int nBefore;
        const char16_t* pszLast;
    } cases[] = {
        {0, u"Process completed successfully."},
        {1, u"Process completed with 1 warning; see the log."},
        {3, u"Process completed with 3 warnings; see the log."},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.nBefore);
        // Without this the size check below could pass on the lines of the case before.
        m_recorder.messages.clear();
        // A new port for each case, so the third expects its own 3 warnings and not the 4 reported
        // so far.
        const CRecordingWarningPort port;
        for (int n = 0; n < test.nBefore; ++n)
            CZxWarning::Report(u"The key pk of table t is left out.");
        CTestCoreConnectionInfo destination(DB_TEST_KIND, u"dst");
        CTestDatabaseInfo target;
        EXPECT_EQ(Run(destination, target), OR_SUCCESS) << m_recorder.Describe();
        ASSERT_GE(m_recorder.messages.size(), 2u);
        EXPECT_EQ(m_recorder.messages[m_recorder.messages.size() - 2], CString(test.pszLast));
    }
}

// A view the destination has no writer for is left out with a warning, which the last line
// counts.
TEST_F(CZxCoreCopyTest, AViewWithoutAWriterIsAWarning)
{
    const CRecordingWarningPort port;
    CTestCoreConnectionInfo destination(DB_TEST_KIND, u"dst");
    CTestDatabaseInfo target;
    auto* pView = new CTestQueryInfo();
    pView->SetName(u"v_totals");
    pView->SetSelected(1);
    target.AddQuery(pView);
    EXPECT_EQ(Run(destination, target), OR_SUCCESS) << m_recorder.Describe();
    // Comparing the whole list also proves that the view is reported once and nothing else is.
    EXPECT_EQ(port.GetTexts(), std::vector<std::string>{"'v_totals' is left out: the destination has no writer for it."});
    ASSERT_GE(m_recorder.messages.size(), 2u);
    EXPECT_EQ(m_recorder.messages[m_recorder.messages.size() - 2], CString(u"Process completed with 1 warning; see the log."));
}
} // namespace
