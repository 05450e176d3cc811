/*
 * Runs one whole copy from a source database to a destination: it creates the database, connects
 * both sides, prepares the change history when asked, then copies tables, functions and views, and
 * disconnects. OperationStart clones its arguments into members that the history store, slot
 * cache, row copier and passes reach through the reference to this object they are given. Each
 * step answers with an OperationResult; errors that allow the run to go on are gathered and turn a
 * success into OR_FINISHED_WITH_ERRORS. Once connecting has begun, every end of the run goes
 * through CopyDisconnect, which can still turn the result into a failure.
 */
#include "CZxCoreCopy.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "kinds/CZxCoreClassFactory.h"
#include "rows/CZxCoreDriverRowCopy.h"
#include "history/CZxCoreHistoryStore.h"
#include "kinds/CZxCoreMessages.h"
#include "CZxCoreTablePass.h"
#include "CZxCoreViews.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxException.h"
#include "CZxTableInfo.h"
#include "CZxWarning.h"
#include "workers/IZxCoreTableCopier.h"

namespace
{
// Kinds whose connections go to the database itself rather than to its server: the database
// step keeps their database name.
bool KeepsDatabaseName(DBTypes nDBType)
{
    static constexpr int s_kinds[] = {2, 4, 5, 10, 12, 13, 14, 16, 18, 21};
    return std::ranges::find(s_kinds, static_cast<int>(nDBType)) != std::end(s_kinds);
}

// Local time of now as "%c" with the characters a file name may not hold replaced by ".".
CString MakeRunTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char szText[128] = {};
    std::strftime(szText, sizeof szText, "%c", &local);
    CString strText = CString::FromUtf8(szText);
    // In the C locale a time of 10:15:30 becomes 10.15.30; the slash occurs in the date part of
    // other locales.
    strText.Replace(u"/", u".");
    strText.Replace(u":", u".");
    return strText;
}

// The steady clock does not jump when the system time is set, so the difference of two readings is
// a true duration. A single reading is not a time of day.
int64_t SecondsNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

CZxCoreCopy::CZxCoreCopy(HWND hWnd)
    : m_hWnd(hWnd), m_pHistory(std::make_unique<CZxCoreHistoryStore>(*this)), m_cache(*this)
{
}

// The helpers that reach the connections through this object are released first and the
// connections last; CopyDisconnect keeps the same order for the cache and the history.
CZxCoreCopy::~CZxCoreCopy()
{
    m_cache.FreeMapRecordsetDst();
    m_cache.FreeTableMap();
    m_pRowCopier.reset();
    m_pHistory->Release();
    DeleteConnections();
}

// A stored -1 asks for an automatic count: one thread per processor, within 1 and MAX_SLOTS, or a
// single thread if the destination takes no workers. hardware_concurrency may answer 0 when it
// cannot tell, which the clamp raises to 1. A stored 0 also means 1, and other values are returned
// as they are, so the caller still has to apply the limit of a single-handle destination.
int CZxCoreCopy::ResolveThreadsCount(int nStored, BOOL bDestinationTakesThreads)
{
    if (nStored == -1)
    {
        if (!bDestinationTakesThreads)
            return 1;
        const int nProcessors = static_cast<int>(std::thread::hardware_concurrency());
        return std::clamp(nProcessors, 1, CZxCoreSlotCache::MAX_SLOTS);
    }
    return nStored == 0 ? 1 : nStored;
}

// Workers need a target and a count from 2 to MAX_SLOTS. CopyConnect asks this before it opens
// extra connections, so the answer must be settled by then: it depends on m_nThreadsCount and
// m_pTarget, which OperationStart sets before the run.
BOOL CZxCoreCopy::GetUseWorkers() const
{
    // Only a run that replays the change history keeps to one thread: CleanHistoryAfterUse is on
    // in every new description, so on its own it would hold back the workers of plain copies.
    const bool bHistoryRun = m_pTarget && m_pTarget->GetWithTriggers() && m_pTarget->GetCleanHistoryAfterUse();
    return m_nThreadsCount >= 2 && m_nThreadsCount <= CZxCoreSlotCache::MAX_SLOTS && m_pTarget && !bHistoryRun
               ? TRUE
               : FALSE;
}

DBTypes CZxCoreCopy::GetSourceDBType() const
{
    return m_pSrcInfo ? m_pSrcInfo->GetDBType() : DB_UNKNOWN;
}

DBTypes CZxCoreCopy::GetDestinationDBType() const
{
    return m_pDstInfo ? m_pDstInfo->GetDBType() : DB_UNKNOWN;
}

// Slot 0 is the main connection and slot n is element n - 1 of the extra ones, so slot 3 reads
// m_extraSrc[2]. A slot out of range gives null, as does one within range that was not opened for
// this run. The connection stays owned by this object.
CZxDatabaseConnection* CZxCoreCopy::GetSourceConnection(int nSlot) const
{
    if (nSlot == 0)
        return m_pSrcConnection.get();
    return nSlot > 0 && nSlot < CZxCoreSlotCache::MAX_SLOTS ? m_extraSrc[nSlot - 1].get() : nullptr;
}

CZxDatabaseConnection* CZxCoreCopy::GetDestinationConnection(int nSlot) const
{
    if (nSlot == 0)
        return m_pDstConnection.get();
    return nSlot > 0 && nSlot < CZxCoreSlotCache::MAX_SLOTS ? m_extraDst[nSlot - 1].get() : nullptr;
}

// Matches on the source name, ignoring case, because a converted table may carry another name in
// the destination. The first match wins. The result points into the m_pSource clone and is valid
// until the next OperationStart or the end of this object.
CZxTableInfo* CZxCoreCopy::FindTableInfoSrc(CZxTableInfo* pTable) const
{
    if (pTable == nullptr || !m_pSource)
        return nullptr;
    POSITION pos = m_pSource->GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxTableInfo* pSource = m_pSource->GetTableInfos().GetNext(pos);
        if (pSource != nullptr && pSource->GetSrcName().CompareNoCase(pTable->GetSrcName()) == 0)
            return pSource;
    }
    return nullptr;
}

void CZxCoreCopy::ResetCounters()
{
    m_nInserted = 0;
    m_nUpdated = 0;
    m_nDeleted = 0;
}

// Only raises a flag and returns at once. Copy looks at the stop request between its steps, so the
// run ends at the next such point and still disconnects in order.
void CZxCoreCopy::OperationStop()
{
    m_report.SetStopRequest(TRUE);
}

// Without destination information the answer is the cautious one, a single handle. Both database
// kinds are read from the cloned connection infos, so OperationStart must set these before it
// asks.
BOOL CZxCoreCopy::IsSingleHandleDestination() const
{
    if (!m_pDstInfo)
        return TRUE;
    if (!CZxDatabaseInfo::IsThreadingSupported(GetSourceDBType(), GetDestinationDBType()))
        return TRUE;
    // A script takes workers only for chunks of a table, which need a source that reads ranges.
    return m_pDstInfo->IsFileWriter() && !g_ClassFactory.ReadsKeyRanges(GetSourceDBType()) ? TRUE : FALSE;
}

OperationResult CZxCoreCopy::OperationStart(CZxDatabaseConnectionInfo* pSrcInfo, CZxDatabaseConnectionInfo* pDstInfo,
                                            CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSource,
                                            ProgressCallback pProgress, ErrorCallback pError,
                                            MessageCallback pMessage)
{
    return OperationStart(pSrcInfo, pDstInfo, pTarget, pSource, pProgress, pError, pMessage, CZxCoreCopyOptions());
}

OperationResult CZxCoreCopy::OperationStart(CZxDatabaseConnectionInfo* pSrcInfo, CZxDatabaseConnectionInfo* pDstInfo,
                                            CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSource,
                                            ProgressCallback pProgress, ErrorCallback pError,
                                            MessageCallback pMessage, const CZxCoreCopyOptions& options)
{
    const int64_t nStart = SecondsNow();
    // The report is reset before anything can write to it. What an earlier run left is then
    // released in dependency order, helpers before connections and connections before the infos
    // and structures, so one object can serve several runs.
    m_report.BeginRun();
    m_report.SetCallbacks(pProgress, pError, pMessage);
    m_cache.FreeMapRecordsetDst();
    m_cache.FreeTableMap();
    m_pRowCopier.reset();
    m_pHistory = std::make_unique<CZxCoreHistoryStore>(*this);
    DeleteConnections();
    m_pTarget.reset();
    m_pSource.reset();
    m_pSrcInfo.reset();
    m_pDstInfo.reset();
    m_options = options;

    OperationResult nResult = OR_FAILURE;
    if (pSrcInfo == nullptr || pDstInfo == nullptr || pTarget == nullptr || pSource == nullptr)
    {
        m_report.WriteError(LoadCoreString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION));
    }
    else
    {
        // The run works on its own deep copies, so the caller may change or delete its objects
        // afterwards, and changes such as SetOperationMode do not reach them.
        m_pSource.reset(static_cast<CZxDatabaseInfo*>(pSource->Clone(0)));
        m_pTarget.reset(static_cast<CZxDatabaseInfo*>(pTarget->Clone(0)));
        m_pSrcInfo.reset(pSrcInfo->Clone());
        m_pDstInfo.reset(pDstInfo->Clone());
        m_nThreadsCount = ResolveThreadsCount(m_pTarget->GetThreadsCount(), !IsSingleHandleDestination());
        // Overrides a count that was stored explicitly: 4 stored threads are returned as 4 by
        // ResolveThreadsCount and drop to 1 here.
        if (IsSingleHandleDestination())
            m_nThreadsCount = 1;
        // A script takes its tables one after another, each in chunks put in order: whole tables
        // on workers of their own would interleave their statements.
        m_nChunkTable = m_pDstInfo->IsFileWriter() ? 1 : m_pTarget->GetChunkTable();
        if (!m_pTarget->GetLogsFolder().IsEmpty())
        {
            // The overload with an error code does not throw when the folder cannot be made, which
            // matters since RunGuarded's handlers are not in force yet; the run then goes on.
            std::error_code error;
            std::filesystem::create_directories(m_pTarget->GetLogsFolder().ToUtf8(), error);
        }
        m_strRunTimestamp = MakeRunTimestamp();
        nResult = RunGuarded();
    }
    // Whatever step saw the output fail, the run as a whole failed.
    if (m_report.GetRunFailed())
        nResult = OR_FAILURE;
    // Comes after the check of GetRunFailed, so the closing message agrees with the result that is
    // returned.
    CopyFinish(nResult);
    m_report.WriteMessage(CString(u"Total time elapsed - ") + CZxCoreCopyReport::FormatElapsed(SecondsNow() - nStart));
    return nResult;
}

// An output that failed makes the whole run fail through FailRun, even if the step that caught it
// lets the run continue; another error is only written to the report.
void CZxCoreCopy::ReportError(const CZxException& error)
{
    if (error.GetErrorClass() == CZxException::ErrorClass::OutputFailed)
        m_report.FailRun(error.GetErrMessage());
    else
        m_report.WriteError(error.GetErrMessage());
}

// Keeps exceptions of the run from reaching the caller of OperationStart. Copy disconnects by
// itself on its ordinary exits after connecting, but an exception skips that, so both handlers do
// it here. An unexpected CZxException is told with the general text rather than its own.
OperationResult CZxCoreCopy::RunGuarded()
{
    try
    {
        CopyStart();
        return Copy();
    }
    catch (const CZxException& error)
    {
        // A failed output that no step caught ends the run with its own error.
        if (error.GetErrorClass() == CZxException::ErrorClass::OutputFailed)
            m_report.FailRun(error.GetErrMessage());
        else
            m_report.WriteError(LoadCoreString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION));
        return CopyDisconnect(OR_FAILURE);
    }
    catch (...)
    {
        m_report.WriteError(LoadCoreString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION));
        return CopyDisconnect(OR_FAILURE);
    }
}

// One warning has a text of its own without a number; from two on the count is put into the plural
// text.
CString CZxCoreCopy::FormatSuccess(int nWarnings)
{
    if (nWarnings == 0)
        return LoadCoreString(CZxCoreMessages::IDS_PROCESS_SUCCEEDED);
    if (nWarnings == 1)
        return LoadCoreString(CZxCoreMessages::IDS_PROCESS_WITH_WARNING);
    return FormatCoreString(CZxCoreMessages::IDS_PROCESS_WITH_WARNINGS, nWarnings);
}

void CZxCoreCopy::CopyStart()
{
    m_report.SetProgress(0, 0);
    m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_PROCESS_STARTED));
    m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_SOURCE_DATABASE) +
                          m_pSrcInfo->GetDatabaseConnectionInfo() + u"\r\n");
    m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_DESTINATION_DATABASE) +
                          m_pDstInfo->GetDatabaseConnectionInfo() + u"\r\n");
}

// The steps share one total progress scale: 0 to 5 for the database, 5 to 10 for connecting, up to
// 95 for the data and 95 to 100 for the end. With triggers the history takes 10 to 15 and the data
// starts at 15. A step sets its part of the scale before it begins, and its own progress then runs
// from 0 to 100 within that part.
OperationResult CZxCoreCopy::Copy()
{
    m_pTarget->SetOperationMode(1);
    m_report.SetProgressTotalRange(0, 5);
    // No connection is held in the members at this point, so these two exits return without
    // CopyDisconnect.
    if (CopyCreateDatabase() != OR_SUCCESS)
        return OR_FAILURE;
    if (GetStopRequest())
        return OR_STOPPED;

    m_report.SetProgressTotalRange(5, 10);
    const OperationResult nConnect = CopyConnect();
    // From here on each exit goes through this. A failed connect needs it too, as the source may
    // be open when the destination fails.
    const auto end = [this](OperationResult nResult) { return CopyDisconnect(nResult); };
    if (nConnect != OR_SUCCESS)
        return end(nConnect);
    if (GetStopRequest())
        return end(OR_STOPPED);

    if (m_pTarget->GetWithTriggers())
    {
        m_report.SetProgressTotalRange(10, 15);
        const OperationResult nHistory = m_pHistory->CreateHistoryStoreEx();
        if (nHistory == OR_FAILURE || nHistory == OR_FINISHED_WITH_ERRORS)
            return end(nHistory);
        if (GetStopRequest())
            return end(OR_STOPPED);
        m_report.SetProgressTotalRange(15, 95);
    }
    else
        m_report.SetProgressTotalRange(10, 95);
    // The options may supply another row copier. It is made after the connections and the history,
    // and before the table pass.
    if (m_options.makeRowCopier)
        m_pRowCopier = m_options.makeRowCopier(*this);
    else
        m_pRowCopier = std::make_unique<CZxCoreDriverRowCopy>(*this);
    // Tables that finish with errors do not keep the functions and views from being copied. With
    // one selected table missing and all else successful, bErrors is TRUE and the run ends as
    // OR_FINISHED_WITH_ERRORS.
    BOOL bErrors = ReportMissingTables();
    const OperationResult nTables = CZxCoreTablePass(*this).CopyTablesThreadEx();
    if (nTables == OR_FAILURE || nTables == OR_STOPPED)
        return end(nTables);
    bErrors = bErrors || nTables == OR_FINISHED_WITH_ERRORS;
    if (GetStopRequest())
        return end(OR_STOPPED);

    CZxCoreViews views(*this);
    const OperationResult nFunctions = views.CopyFunctions();
    if (nFunctions == OR_STOPPED)
        return end(OR_STOPPED);
    const OperationResult nViews = views.CopyQuerys();
    if (nViews == OR_FAILURE || nViews == OR_STOPPED)
        return end(nViews);
    bErrors = bErrors || nFunctions == OR_FINISHED_WITH_ERRORS || nViews == OR_FINISHED_WITH_ERRORS;
    if (GetStopRequest())
        return end(OR_STOPPED);

    m_report.SetProgressTotalRange(95, 100);
    return end(bErrors ? OR_FINISHED_WITH_ERRORS : OR_SUCCESS);
}

// Writes one error per missing table and leaves the run going; the answer only tells Copy that the
// run cannot end as a plain success.
BOOL CZxCoreCopy::ReportMissingTables()
{
    for (const CString& strTable : m_pTarget->GetMissingTables())
    {
        CString strText;
        strText.Format(u"Table '%s' is selected, but the source database has no such table.", strTable);
        m_report.WriteError(strText);
    }
    return m_pTarget->GetMissingTables().empty() ? FALSE : TRUE;
}

// Uses a connection of its own that closes when the method ends, apart from the members that
// CopyConnect fills later. A kind that cannot create databases keeps the existing one and
// succeeds, and so does an existing database on a server when overwriting is off.
OperationResult CZxCoreCopy::CopyCreateDatabase()
{
    m_report.SetProgressOperationRange(0, 100);
    m_report.SetProgressOperation(0);
    const DBTypes nKind = GetDestinationDBType();
    if (!g_ClassFactory.IsServed(nKind))
    {
        m_report.WriteError(FormatCoreString(CZxCoreMessages::IDS_KIND_NOT_SERVED, static_cast<int>(nKind)));
        return OR_FAILURE;
    }
    const CString strName = m_pDstInfo->GetDatabaseName();
    if (!g_ClassFactory.CanCreateDatabase(nKind))
    {
        m_report.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_DATABASE_KEPT, m_pDstInfo->GetDatabaseNameShort()));
        m_report.SetProgressOperation(100);
        return OR_SUCCESS;
    }

    // The database may not exist yet, or may be about to be deleted, so the clone loses its name
    // and connects to the server alone. The real name was read into strName from the unchanged
    // info.
    std::unique_ptr<CZxDatabaseConnectionInfo> pServerInfo(m_pDstInfo->Clone());
    if (!KeepsDatabaseName(nKind))
        pServerInfo->SetDatabaseName(CString());
    const BOOL bFile = m_pDstInfo->IsFileWriter();
    const BOOL bOverwrite = m_pTarget->GetOverwriteDatabase();
    try
    {
        std::unique_ptr<CZxDatabaseConnection> pServer(g_ClassFactory.CreateDatabaseConnection(pServerInfo.get()));
        if (!pServer)
        {
            m_report.WriteError(FormatCoreString(CZxCoreMessages::IDS_KIND_NOT_SERVED, static_cast<int>(nKind)));
            return OR_FAILURE;
        }
        // A file is removed without asking ExistDB, while a server is asked first. Existence is
        // asked again below, so a database just deleted is created anew.
        if (bOverwrite && (bFile || pServer->ExistDB(strName)))
        {
            m_report.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_REMOVING_DATABASE, strName));
            pServer->DeleteDB(strName, m_pTarget->GetCloseExistingConnections());
            m_report.SetProgressOperation(50);
        }
        if (bFile || !pServer->ExistDB(strName))
        {
            m_report.WriteMessage(
                FormatCoreString(CZxCoreMessages::IDS_CREATING_DATABASE, m_pDstInfo->GetDatabaseNameShort()));
            // For a server this holds whenever it is reached. A script calls NewDB if it is
            // overwritten or if its kind creates the database in the script; otherwise only the
            // message is written.
            if (!bFile || bOverwrite || g_ClassFactory.ScriptCreatesDatabase(nKind))
                pServer->NewDB(strName);
            m_report.SetProgressOperation(100);
        }
    }
    catch (const CZxException& error)
    {
        ReportError(error);
        return OR_FAILURE;
    }
    return OR_SUCCESS;
}

// Opens the main connection first and then nExtra more from the same info, as elements 0 to nExtra
// - 1. With 3 threads nExtra is 2, which fills slots 1 and 2. FALSE means the factory does not
// serve the kind; a connection error arrives as an exception, which CopyConnect catches.
BOOL CZxCoreCopy::ConnectSide(CZxDatabaseConnectionInfo* pInfo, std::unique_ptr<CZxDatabaseConnection>& pMain,
                              std::array<std::unique_ptr<CZxDatabaseConnection>, CZxCoreSlotCache::MAX_SLOTS - 1>& extra,
                              int nExtra)
{
    pMain.reset(g_ClassFactory.CreateDatabaseConnection(pInfo));
    if (!pMain)
    {
        m_report.WriteError(FormatCoreString(CZxCoreMessages::IDS_KIND_NOT_SERVED, static_cast<int>(pInfo->GetDBType())));
        return FALSE;
    }
    for (int n = 0; n < nExtra; ++n)
        extra[n].reset(g_ClassFactory.CreateDatabaseConnection(pInfo));
    return TRUE;
}

OperationResult CZxCoreCopy::CopyConnect()
{
    m_report.SetProgressOperationRange(0, 100);
    m_report.SetProgressOperation(0);
    DeleteConnections();
    // Extra connections serve workers only.
    const int nExtra = GetUseWorkers() ? m_nThreadsCount - 1 : 0;
    try
    {
        m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_CONNECTING_SOURCE));
        if (!ConnectSide(m_pSrcInfo.get(), m_pSrcConnection, m_extraSrc, nExtra))
            return OR_FAILURE;
        m_report.SetProgressOperation(50);
        m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_CONNECTING_DESTINATION));
        if (!ConnectSide(m_pDstInfo.get(), m_pDstConnection, m_extraDst, nExtra))
            return OR_FAILURE;
        m_report.SetProgressOperation(100);
    }
    catch (const CZxException& error)
    {
        ReportError(error);
        return OR_FAILURE;
    }
    return OR_SUCCESS;
}

void CZxCoreCopy::DeleteConnections()
{
    for (auto& pConnection : m_extraSrc)
        pConnection.reset();
    m_pSrcConnection.reset();
    for (auto& pConnection : m_extraDst)
        pConnection.reset();
    m_pDstConnection.reset();
}

// Also works after a partial connect, since resetting an empty pointer does nothing. Cached
// recordsets, the table map and the history are released while the connections are still open,
// then the destination is told the outcome, and only then do the connections close, the source
// before the destination.
OperationResult CZxCoreCopy::CopyDisconnect(OperationResult nResult)
{
    m_report.SetProgressOperationRange(0, 100);
    m_report.SetProgressOperation(0);
    m_cache.FreeMapRecordsetDst();
    m_cache.FreeTableMap();
    m_pHistory->Release();
    // Told once nothing more is written to it, so a script's last line is its last.
    nResult = EndDestination(nResult);
    m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_CLOSING_CONNECTIONS));
    for (auto& pConnection : m_extraSrc)
        pConnection.reset();
    m_pSrcConnection.reset();
    m_report.SetProgressOperation(50);
    for (auto& pConnection : m_extraDst)
        pConnection.reset();
    m_pDstConnection.reset();
    m_report.SetProgressOperation(100);
    return nResult;
}

// The destination learns how the run went before it closes. Its own failure here replaces even a
// success with OR_FAILURE; without a connection the result passes through unchanged.
OperationResult CZxCoreCopy::EndDestination(OperationResult nResult)
{
    if (!m_pDstConnection)
        return nResult;
    try
    {
        m_pDstConnection->EndOperation(nResult);
    }
    catch (const CZxException& error)
    {
        // A failed output that ended the run already was its one error.
        ReportError(error);
        return OR_FAILURE;
    }
    return nResult;
}

// Writes exactly one closing message for the result. Warnings change only the text of a success,
// so a run with warnings still returns OR_SUCCESS.
void CZxCoreCopy::CopyFinish(OperationResult nResult)
{
    m_report.SetProgress(0, 0);
    switch (nResult)
    {
    case OR_SUCCESS:
        m_report.WriteMessage(FormatSuccess(CZxWarning::GetCount()));
        break;
    case OR_FAILURE:
        m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_PROCESS_FAILED));
        break;
    case OR_FINISHED_WITH_ERRORS:
        m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_PROCESS_WITH_ERRORS));
        break;
    case OR_STOPPED:
        m_report.WriteMessage(LoadCoreString(CZxCoreMessages::IDS_PROCESS_ABORTED));
        break;
    default:
        m_report.WriteMessage(CString());
        break;
    }
}
