/*
 * Lets a test set up a row copy, run it and read what it did, without a real database. The test
 * fills the databases and the target structure and may set a destination maker or a row limit; the
 * copy then calls the overrides, and the getters report counts and texts afterwards. A host suits
 * one run, since nothing here clears the counters, the stop flag or the failure flag.
 */
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CMemoryDatabase.h"
#include "CMemoryRecordset.h"
#include "CMemoryTableObject.h"
#include "CTestDatabaseInfo.h"
#include "run/IZxCoreRowCopyHost.h"

// The operation a row copy runs in, for tests: a target structure, a source and a destination
// in-memory database, per-slot backend objects, counters and the outputs gathered. The memory
// kind is registered in the engine's factory under both kinds for the host's lifetime.
class CRowCopyTestHost : public IZxCoreRowCopyHost
{
public:
    CRowCopyTestHost(DBTypes nSrcType = DB_DB2, DBTypes nDstType = DB_DB2);
    ~CRowCopyTestHost() override;

    CTestDatabaseInfo& GetTarget() { return m_target; }
    // The source structure FindTableInfoSrc looks in (by source name).
    CTestDatabaseInfo& GetSourceStructure() { return m_sourceStructure; }
    CMemoryDatabase& GetSourceDatabase() { return *m_pSource; }
    CMemoryDatabase& GetDestinationDatabase() { return *m_pDestination; }
    // Makes the destination recordsets instead of the memory kind's own: for a destination that
    // behaves as another kind's would.
    using CRecordsetMaker = std::function<std::unique_ptr<CZxRecordset>(CMemoryTableObject& table)>;
    // Set this before the copy starts: it is read without a lock, and a recordset already made is
    // reused until its slot changes table or frees it.
    void SetDestinationMaker(CRecordsetMaker makeDestination) { m_makeDestination = std::move(makeDestination); }
    // Stops the run once that many rows were inserted (0: never).
    void StopAfterInserted(long nRows) { m_nStopAfter = nRows; }
    // Sets the same flag as the row limit and FailRun; GetRunFailed tells a failure from the other
    // two.
    void RequestStop() { m_bStop = 1; }
    long GetInserted() const { return m_nInserted; }
    long GetUpdated() const { return m_nUpdated; }
    long GetDeleted() const { return m_nDeleted; }
    std::vector<CString> GetErrors() const;
    std::vector<CString> GetMessages() const;
    int GetProgressSteps() const { return m_nProgressSteps; }
    int GetLastPercent() const { return m_nLastPercent; }

    CZxDatabaseInfo* GetTargetStructure() override { return &m_target; }
    CZxTableInfo* FindTableInfoSrc(CZxTableInfo* pTable) override;
    DBTypes GetDBTypeSrc() override { return m_nSrcType; }
    DBTypes GetDBTypeDst() override { return m_nDstType; }
    CZxDatabaseConnection* GetConnectionSrc(int nSlot) override;
    CZxDatabaseConnection* GetConnectionDst(int nSlot) override;
    CZxTable* GetTableSrc(CZxTableInfo* pTable, int nSlot) override;
    CZxTable* GetTableDst(CZxTableInfo* pTable, int nSlot) override;
    CZxRecordset* GetRecordsetDst(CZxTable* pTable, DBTypes nDBType, int nSlot, CZxFilterInfo* pFilter) override;
    void FreeRecordsetDst(int nSlot) override;
    int GetStopRequest() override;
    void AddCountInsertedDst(int nCount) override { m_nInserted += nCount; }
    void AddCountUpdatedDst(int nCount) override { m_nUpdated += nCount; }
    void AddCountDeletedDst(int nCount) override { m_nDeleted += nCount; }
    void WriteError(const CString& strText) override;
    void WriteMessage(const CString& strText) override;
    void FailRun(const CString& strError) override;
    bool GetRunFailed() const { return m_bRunFailed; }
    // The range is ignored, so GetLastPercent gives the value of the last call unscaled.
    void SetProgressOperationRange(int, int) override {}
    void SetProgressOperation(int nPercent) override { m_nLastPercent = nPercent; }
    void SetProgressOperation() override { ++m_nProgressSteps; }
    // A fixed text, so output that contains it does not change from run to run.
    CString GetRunTimestamp() override { return CString(u"Sat Dec 12 20.17.33 2026"); }

private:
    // The maps own the table objects, and pRecordset is made from one of them; declared after the
    // maps, it is destroyed before them.
    struct CSlot
    {
        std::map<std::u16string, std::unique_ptr<CMemoryTableObject>> source;
        std::map<std::u16string, std::unique_ptr<CMemoryTableObject>> destination;
        std::unique_ptr<CZxRecordset> pRecordset;
        // Stays set after FreeRecordsetDst, so it means something only while pRecordset is not
        // null.
        CZxTable* pRecordsetTable = nullptr;
    };
    static CZxTable* GetTable(std::map<std::u16string, std::unique_ptr<CMemoryTableObject>>& tables,
                              CMemoryDatabase& database, const CString& strName);

    DBTypes m_nSrcType;
    DBTypes m_nDstType;
    CTestDatabaseInfo m_target;
    CTestDatabaseInfo m_sourceStructure;
    // Both databases must stay above the connections, whose initializers read these pointers:
    // members are initialized in declaration order.
    std::shared_ptr<CMemoryDatabase> m_pSource = std::make_shared<CMemoryDatabase>();
    std::shared_ptr<CMemoryDatabase> m_pDestination = std::make_shared<CMemoryDatabase>();
    CMemoryConnection m_srcConnection{m_pSource};
    CMemoryConnection m_dstConnection{m_pDestination};
    // Slots 0 to 15; the index is not checked, so a higher slot number would reach past the array.
    std::array<CSlot, 16> m_slots;
    CRecordsetMaker m_makeDestination;
    std::atomic<long> m_nInserted{0};
    std::atomic<long> m_nUpdated{0};
    std::atomic<long> m_nDeleted{0};
    std::atomic<long> m_nStopAfter{0};
    std::atomic<int> m_bStop{0};
    // Kept apart from m_bStop, because a stop asked for by a test or by the row limit is not a
    // failed run.
    std::atomic<bool> m_bRunFailed{false};
    std::atomic<int> m_nProgressSteps{0};
    std::atomic<int> m_nLastPercent{0};
    // Mutable so that the const getters can lock it too; it guards both lists below.
    mutable std::mutex m_outputLock;
    std::vector<CString> m_errors;
    std::vector<CString> m_messages;
};
