#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "CString.h"
#include "run/CZxCoreCopyReport.h"
#include "run/CZxCoreSlotCache.h"
#include "DBTypes.h"
#include "run/IZxCoreRun.h"
#include "IZxMessageBoxPort.h"

class CZxCoreHistoryStore;
class CZxDatabaseConnection;
class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxException;
class CZxTableInfo;
class IZxCoreTableCopier;
class CZxCoreCopy;

// What a caller may add to an operation beyond the seven arguments every caller gives.
struct CZxCoreCopyOptions
{
    // Makes the row copy that the table pass calls for every table with CopyData; empty for the
    // engine's own. The copier lives for the run and is handed the driver.
    std::function<std::unique_ptr<IZxCoreTableCopier>(CZxCoreCopy&)> makeRowCopier;
};

// Runs one whole operation from a source database to a destination (a live database or a
// script file): creates the destination database when asked, connects, hands the tables to the
// table pass (order, drop, empty, create structure, rows), creates functions and views, closes
// everything and sums the run up as an OperationResult (0 success, 1 failure, 2 finished with
// errors, 3 stopped). The caller keeps what it passes; the driver works on clones. One driver
// runs one operation at a time, on the caller's thread; OperationStop may come from any thread.
//
// The public members below the operation itself are the run's shared state, which the passes of
// the run (table pass, structure operations, views, history, row copy) reach through IZxCoreRun
// while it is under way.
class CZxCoreCopy : public IZxCoreRun
{
public:
    explicit CZxCoreCopy(HWND hWnd = nullptr);
    CZxCoreCopy(const CZxCoreCopy&) = delete;
    CZxCoreCopy& operator=(const CZxCoreCopy&) = delete;
    ~CZxCoreCopy() override;

    // Source description, destination description, target (destination) structure, source
    // structure, then the three callbacks (any may be null).
    OperationResult OperationStart(CZxDatabaseConnectionInfo* pSrcInfo, CZxDatabaseConnectionInfo* pDstInfo,
                                   CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSource, ProgressCallback pProgress,
                                   ErrorCallback pError, MessageCallback pMessage, const CZxCoreCopyOptions& options);
    OperationResult OperationStart(CZxDatabaseConnectionInfo* pSrcInfo, CZxDatabaseConnectionInfo* pDstInfo,
                                   CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSource, ProgressCallback pProgress,
                                   ErrorCallback pError, MessageCallback pMessage);
    // Asks the running operation to stop at its next check; returns at once.
    void OperationStop();

    // --- the run's shared state (IZxCoreRun)

    CZxCoreCopyReport& GetReport() override { return m_report; }
    CZxCoreSlotCache& GetCache() override { return m_cache; }
    BOOL GetStopRequest() const override { return m_report.GetStopRequest(); }
    void WriteError(const CString& strError) override { m_report.WriteError(strError); }
    void WriteMessage(const CString& strMessage) override { m_report.WriteMessage(strMessage); }
    void ReportError(const CZxException& error) override;

    // The clones of the run (null before the first run).
    CZxDatabaseInfo* GetTarget() const override { return m_pTarget.get(); }
    CZxDatabaseInfo* GetSource() const { return m_pSource.get(); }
    CZxDatabaseConnectionInfo* GetSourceInfo() const override { return m_pSrcInfo.get(); }
    CZxDatabaseConnectionInfo* GetDestinationInfo() const override { return m_pDstInfo.get(); }
    DBTypes GetSourceDBType() const override;
    DBTypes GetDestinationDBType() const override;
    CZxDatabaseConnection* GetSourceConnection(int nSlot) const override;
    CZxDatabaseConnection* GetDestinationConnection(int nSlot) const override;

    // Threads of the run as resolved at its start (-1 became the processor count, capped at 16,
    // where the destination takes threads, else 1; 0 became 1). Other values stay as stored; only
    // 2 to 16 make workers run.
    int GetThreadsCount() const override { return m_nThreadsCount; }
    BOOL GetUseWorkers() const override;
    int GetChunkTable() const override { return m_nChunkTable; }
    CString GetRunTimestamp() const override { return m_strRunTimestamp; }

    CZxTableInfo* FindTableInfoSrc(CZxTableInfo* pTable) const override;

    void AddCountInsertedDst(int64_t n) override { m_nInserted += n; }
    void AddCountUpdatedDst(int64_t n) override { m_nUpdated += n; }
    void AddCountDeletedDst(int64_t n) override { m_nDeleted += n; }
    int64_t GetCountInsertedDst() const { return m_nInserted; }
    int64_t GetCountUpdatedDst() const { return m_nUpdated; }
    int64_t GetCountDeletedDst() const { return m_nDeleted; }
    void ResetCounters();

    IZxCoreTableCopier* GetRowCopier() const override { return m_pRowCopier.get(); }
    CZxCoreHistoryStore& GetHistoryStore() override { return *m_pHistory; }

    // The last line of a run that went through: its warnings counted when it had any (those
    // told to the port the run installed, CZxWarning::GetCount), so that what was left out or
    // changed is never summed up as plain success.
    static CString FormatSuccess(int nWarnings);
    // Threads a stored count means for a run between these kinds (see GetThreadsCount).
    static int ResolveThreadsCount(int nStored, BOOL bDestinationTakesThreads);

protected:
    // Progress 0, the start line and both descriptions.
    void CopyStart();
    // The phases; each returns the run's result.
    OperationResult Copy();
    OperationResult CopyCreateDatabase();
    OperationResult CopyConnect();
    // Ends the destination's part of the run (a script's last line) and closes every
    // connection; the run's result, or OR_FAILURE when the destination could not end.
    OperationResult CopyDisconnect(OperationResult nResult);
    void CopyFinish(OperationResult nResult);
    // Whether the run takes one handle only: the kinds take no worker threads, or the
    // destination is a file and the source cannot read the ranges of a table's chunks.
    BOOL IsSingleHandleDestination() const;

private:
    // Connects the main and the extra connections of one side; FALSE, reported, when the kind
    // is not served.
    BOOL ConnectSide(CZxDatabaseConnectionInfo* pInfo, std::unique_ptr<CZxDatabaseConnection>& pMain,
                     std::array<std::unique_ptr<CZxDatabaseConnection>, CZxCoreSlotCache::MAX_SLOTS - 1>& extra,
                     int nExtra);
    void DeleteConnections();
    // The tables selected in the session that the source no longer has, each an error; TRUE
    // when there was any.
    BOOL ReportMissingTables();
    OperationResult EndDestination(OperationResult nResult);
    OperationResult RunGuarded();

    HWND m_hWnd;
    CZxCoreCopyReport m_report;
    int m_nThreadsCount = 1;
    int m_nChunkTable = 0;
    std::unique_ptr<CZxDatabaseConnectionInfo> m_pSrcInfo;
    std::unique_ptr<CZxDatabaseConnectionInfo> m_pDstInfo;
    std::unique_ptr<CZxDatabaseInfo> m_pTarget;
    std::unique_ptr<CZxDatabaseInfo> m_pSource;
    std::unique_ptr<CZxDatabaseConnection> m_pSrcConnection;
    std::unique_ptr<CZxDatabaseConnection> m_pDstConnection;
    std::array<std::unique_ptr<CZxDatabaseConnection>, CZxCoreSlotCache::MAX_SLOTS - 1> m_extraSrc;
    std::array<std::unique_ptr<CZxDatabaseConnection>, CZxCoreSlotCache::MAX_SLOTS - 1> m_extraDst;
    std::atomic<int64_t> m_nInserted{0};
    std::atomic<int64_t> m_nUpdated{0};
    std::atomic<int64_t> m_nDeleted{0};
    CString m_strRunTimestamp;
    CZxCoreCopyOptions m_options;
    std::unique_ptr<IZxCoreTableCopier> m_pRowCopier;
    // Its table objects hang on the main connections, so it goes before them.
    std::unique_ptr<CZxCoreHistoryStore> m_pHistory;
    // Declared last, so destroyed first: it frees backend objects that hang on the connections.
    CZxCoreSlotCache m_cache;
};
