#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CFakeCopyFixture.h"

using testing::HasSubstr;

namespace
{
// More rows than the reader may read ahead, so that it also waits for the writer and is ended
// while it waits.
constexpr long READ_AHEAD_ROWS = 5000;
// Pages of the source and batches of the destination, so that each case knows where it ends.
constexpr int READ_AHEAD_PAGE = 100;

// Whole runs whose copy reads the next rows while it writes the last ones: a stop, a failed
// write and a source that fails in the middle of a table each end the run as a copy that reads
// and writes in turn would end it. One error at most, reported once; no line claiming the run
// completed; and every row counted is a row the destination holds.
class CZxCoreCopyReadAheadTest : public CFakeCopyFixture
{
protected:
    void SetUp() override
    {
        CFakeCopyFixture::SetUp();
        m_target.SetMaxQuant(READ_AHEAD_PAGE);
        auto lock = m_pServer->Lock();
        CFakeTable* pTable = m_pServer->Database(u"src").FindTable(u"customer");
        for (long nId = 1; nId <= READ_AHEAD_ROWS; ++nId)
            pTable->rows.push_back({CZxVariant(nId, DT_NUMBER), CZxVariant(nId * 7, DT_NUMBER)});
    }

    long Landed()
    {
        auto lock = m_pServer->Lock();
        const CFakeTable* pTable = m_pServer->Database(u"dst").FindTable(u"customer");
        return pTable == nullptr ? 0 : static_cast<long>(pTable->rows.size());
    }

    // The " Inserted: n." line of the customer table's summary.
    CString InsertedLine() const
    {
        bool bCustomer = false;
        for (const CString& strMessage : m_recorder.messages)
        {
            if (strMessage.Find(u"Copying data for table ") == 0)
                bCustomer = strMessage == CString(u"Copying data for table 'customer'.");
            else if (bCustomer && strMessage.Find(u" Inserted: ") == 0)
                return strMessage;
        }
        return CString();
    }
};

struct CReadAheadCase
{
    const char* pszName;
    int bBulk;
    // The fault: on the destination's writes of the customer rows or on the source's pages.
    const char* pszCall;
    long nPassingCalls;
    bool bOutputFailed;
    bool bStop;   // a stop asked for during the call instead of a failure
    OperationResult nResult;
    long nLanded;
    const char* pszError;   // the one error, or null for none
    const char16_t* pszLast;   // the run's closing line
};

TEST_F(CZxCoreCopyReadAheadTest, AStopAFailedWriteAndAFailingSourceEndTheCopyOnceWithTrueCounts)
{
    const CReadAheadCase cases[] = {
        // Asked for during the third write: that write lands, no later row is written.
        {"stop, single rows", 0, "Update customer", 2, false, true, OR_STOPPED, 3, nullptr, u"Process aborted by user."},
        {"stop, bulk", 1, "Update customer", 2, false, true, OR_STOPPED, 300, nullptr, u"Process aborted by user."},
        // The output cannot take the third write: the run ends at once.
        {"failed write, single rows", 0, "Update customer", 2, true, false, OR_FAILURE, 2,
         "Injected failure: Update customer", u"Process failed."},
        {"failed write, bulk", 1, "Update customer", 2, true, false, OR_FAILURE, 200,
         "Injected failure: Update customer", u"Process failed."},
        // The fourth page cannot be read: the three before it land, the table ends with the error.
        {"failing source, single rows", 0, "GetNextRecordset customer", 3, false, false, OR_FINISHED_WITH_ERRORS, 300,
         "Injected failure: GetNextRecordset customer",
         u"Process completed, but several errors occurred during operation."},
        {"failing source, bulk", 1, "GetNextRecordset customer", 3, false, false, OR_FINISHED_WITH_ERRORS, 300,
         "Injected failure: GetNextRecordset customer",
         u"Process completed, but several errors occurred during operation."},
    };
    static CZxCoreCopy* s_pDriver = nullptr;
    s_pDriver = &m_driver;
    for (const CReadAheadCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pServer->Drop(u"dst");
        m_recorder.errors.clear();
        m_recorder.messages.clear();
        m_target.SetBulkInsert(c.bBulk);
        // "orders" has no rows; only the customer's are copied.
        long nCalls = 0;
        if (c.bStop)
        {
            m_pServer->SetFault(CFakeServer::CFault());
            m_pServer->SetCallHook([&nCalls, &c](const std::string& strCall) {
                if (strCall == c.pszCall && ++nCalls == c.nPassingCalls + 1)
                    s_pDriver->OperationStop();
            });
        }
        else
        {
            m_pServer->SetCallHook(nullptr);
            CFakeServer::CFault fault{{}, {c.pszCall}, c.nPassingCalls, "HY000"};
            fault.bOutputFailed = c.bOutputFailed;
            m_pServer->SetFault(fault);
        }

        // The driver's count goes on from run to run.
        const auto nCountedBefore = m_driver.GetCountInsertedDst();

        EXPECT_EQ(Run(), c.nResult) << m_recorder.Describe();

        m_pServer->SetCallHook(nullptr);
        EXPECT_EQ(Landed(), c.nLanded) << m_recorder.Describe();
        EXPECT_EQ(m_driver.GetCountInsertedDst() - nCountedBefore, c.nLanded) << m_recorder.Describe();
        CString strInserted;
        strInserted.Format(u" Inserted: %ld.", c.nLanded);
        EXPECT_THAT(InsertedLine().ToUtf8(), HasSubstr(strInserted.ToUtf8())) << m_recorder.Describe();
        if (c.pszError == nullptr)
            EXPECT_TRUE(m_recorder.errors.empty()) << m_recorder.Describe();
        else
            EXPECT_EQ(m_recorder.errors, std::vector<CString>{CString::FromUtf8(c.pszError)}) << m_recorder.Describe();
        EXPECT_TRUE(m_recorder.HasMessage(c.pszLast)) << m_recorder.Describe();
        EXPECT_FALSE(m_recorder.HasMessage(u"Process completed successfully.")) << m_recorder.Describe();
        EXPECT_EQ(m_pServer->GetLiveConnections(), 0);
    }
}

// Without a fault the rows read ahead all land once, in the source's order, in both modes.
TEST_F(CZxCoreCopyReadAheadTest, EveryRowLandsOnceInTheSourcesOrder)
{
    for (int bBulk : {0, 1})
    {
        SCOPED_TRACE(bBulk);
        m_pServer->Drop(u"dst");
        m_recorder.messages.clear();
        m_target.SetBulkInsert(bBulk);

        EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();

        auto lock = m_pServer->Lock();
        const CFakeTable* pTable = m_pServer->Database(u"dst").FindTable(u"customer");
        ASSERT_NE(pTable, nullptr);
        ASSERT_EQ(static_cast<long>(pTable->rows.size()), READ_AHEAD_ROWS);
        for (long nId = 1; nId <= READ_AHEAD_ROWS; ++nId)
        {
            const auto& row = pTable->rows[static_cast<std::size_t>(nId - 1)];
            ASSERT_EQ(row[0].GetLong(), nId);
            ASSERT_EQ(row[1].GetLong(), nId * 7);
        }
        EXPECT_TRUE(m_recorder.HasMessage(u"Process completed successfully."));
    }
}
} // namespace
