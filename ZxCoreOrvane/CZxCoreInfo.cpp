/*
 * Runs database requests on worker threads and turns every outcome into a result, an error number
 * and a text. A public request wraps its work in a lambda and passes it to RunRequest, which
 * starts the worker, shows the dialog, joins, stores the last error and shows the error box if
 * asked. RunWork is the one place where exceptions from the work become error values. Preview
 * pages take another path: a detached worker delivers the page and its error through a callback
 * and leaves the last error alone.
 */
#include "CZxCoreInfo.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "CZxCorePreview.h"
#include "kinds/CZxCoreClassFactory.h"
#include "kinds/CZxCoreMessages.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "run/CZxCoreCopyReport.h"
#include "CZxException.h"
#include "CZxMessageBox.h"
#include "backend/CZxTableSet.h"
#include "IZxWaitDialogPort.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// The last error of every instance, written when a request ends.
std::mutex g_lastErrorLock;
int g_nLastError = 0;          // under g_lastErrorLock
CString g_strLastError;        // under g_lastErrorLock

// Kinds whose connection goes to a server when no database is named, so that a missing
// database can be created there.
BOOL ConnectsToServer(DBTypes nDBType)
{
    switch (nDBType)
    {
    case DB_MYSQL:
    case DB_POSTGRESQL:
    case DB_MSSQL:
    case DB_MSSQL_AZURE:
    case DB_MSSQL_ODBC:
        return TRUE;
    // A kind not listed above keeps its database name when CheckCreationWork connects. A new
    // server kind must be added to the list to connect without one.
    default:
        return FALSE;
    }
}
} // namespace

CZxCoreInfo::CZxCoreInfo(HWND hWndParent, const CString& strCaption)
    : m_hWndParent(hWndParent),
      m_strCaption(strCaption.IsEmpty() ? LoadCoreString(CZxCoreMessages::IDS_VERSION) : strCaption)
{
}

CZxCoreInfo::~CZxCoreInfo() = default;

BOOL CZxCoreInfo::CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog)
{
    return RunRequest([pInfo] { return CheckConnectionWork(pInfo); }, bShowError, pDialog);
}

BOOL CZxCoreInfo::CheckCreation(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog)
{
    return RunRequest([pInfo] { return CheckCreationWork(pInfo); }, bShowError, pDialog);
}

std::unique_ptr<CZxDatabaseInfo> CZxCoreInfo::GetDatabaseStructure(CZxDatabaseConnectionInfo* pInfo,
                                                                   BOOL bShowError, IZxWaitDialogPort* pDialog,
                                                                   BOOL bOnlyTables)
{
    // Filled by the worker through a reference. Reading it after RunRequest needs no lock, because
    // the worker has been joined by then.
    std::unique_ptr<CZxDatabaseInfo> pStructure;
    const BOOL bDone = RunRequest(
        [&] { return GetDatabaseStructureWork(pInfo, bOnlyTables, pStructure); }, bShowError, pDialog);
    return bDone ? std::move(pStructure) : nullptr;
}

std::unique_ptr<CStringList> CZxCoreInfo::GetDatabaseList(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError,
                                                          IZxWaitDialogPort* pDialog)
{
    auto pList = std::make_unique<CStringList>();
    const BOOL bDone = RunRequest(
        [&] {
            g_ClassFactory.GetDatabaseList(pInfo, *pList);
            return TRUE;
        },
        bShowError, pDialog);
    // A list left partly filled by a failed read is dropped, so the caller never takes it for the
    // complete one.
    return bDone ? std::move(pList) : nullptr;
}

std::unique_ptr<CStringList> CZxCoreInfo::GetSchemaList(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError,
                                                        IZxWaitDialogPort* pDialog)
{
    auto pList = std::make_unique<CStringList>();
    const BOOL bDone = RunRequest(
        [&] {
            g_ClassFactory.GetSchemaList(pInfo, *pList);
            return TRUE;
        },
        bShowError, pDialog);
    return bDone ? std::move(pList) : nullptr;
}

CString CZxCoreInfo::GetDBMSVersion(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog)
{
    CString strVersion;
    // The result is not needed here: the text stays empty on failure. It also stays empty for a
    // script, where the request succeeds and the last error is 0.
    RunOnServer(pInfo, bShowError, pDialog, [&](CZxDatabaseConnection& connection) {
        strVersion = connection.GetDBMSVersion();
        return TRUE;
    });
    return strVersion;
}

BOOL CZxCoreInfo::HasTables(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog)
{
    BOOL bHasTables = FALSE;
    RunOnServer(pInfo, bShowError, pDialog, [&](CZxDatabaseConnection& connection) {
        // Made inside the callback so that it is destroyed before the connection it reads from,
        // which RunOnServer owns.
        const std::unique_ptr<CZxTableSet> pTables(g_ClassFactory.CreateTableSet(&connection, pInfo->GetDBType()));
        if (!pTables)
            return FALSE;
        pTables->MoveFirst();
        // One row is enough for the answer, so the list is not read to its end.
        bHasTables = !pTables->GetEOF();
        return TRUE;
    });
    return bHasTables;
}

BOOL CZxCoreInfo::OpenPreview(CZxCorePreview& preview, CZxDatabaseConnectionInfo* pSource, const CString& strTable,
                              const CZxFilterInfo& filter, const CString& strStatement, BOOL bShowError,
                              IZxWaitDialogPort* pDialog)
{
    return RunRequest(
        [&] {
            // The same lock guards page reads, so opening waits for a running read of this preview
            // to finish.
            const std::lock_guard lock(preview.GetLock());
            preview.Open(pSource, strTable, filter, strStatement);
            return TRUE;
        },
        bShowError, pDialog);
}

BOOL CZxCoreInfo::ReadPreviewPage(std::shared_ptr<CZxCorePreview> pPreview, long nStart,
                                  std::function<void(CZxCorePreviewPage page)> fnDeliver)
{
    if (!pPreview)
        return FALSE;
    // The lambda is mutable because it later resets its own reference to the preview and changes
    // its captures.
    auto fnRead = [pPreview = std::move(pPreview), nStart, fnDeliver = std::move(fnDeliver)]() mutable {
        CZxCorePreviewPage page;
        page.nStart = nStart;
        {
            // This inner scope releases the lock before the reference is dropped below; the lock
            // comes from the preview and must not be held while the preview is destroyed.
            const std::lock_guard lock(pPreview->GetLock());
            int nError = 0;
            // The error goes into the page itself, so a background read cannot overwrite the last
            // error of a request.
            page.bFailed = !RunWork(
                [&] {
                    page.rows = pPreview->ReadPage(nStart);
                    return TRUE;
                },
                nError, page.strError);
        }
        // The last owner may be this worker: the preview's objects go here, not on the caller.
        pPreview.reset();
        // Called with the lock released and the preview let go, so a slow receiver delays neither
        // another read nor the release. It runs outside RunWork, so it must not throw.
        fnDeliver(std::move(page));
    };
    try
    {
        std::thread(std::move(fnRead)).detach();
        return TRUE;
    }
    catch (const std::system_error&)
    {
        return FALSE;
    }
}

BOOL CZxCoreInfo::RunOnServer(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog,
                              const std::function<BOOL(CZxDatabaseConnection& connection)>& fnAsk)
{
    return RunRequest(
        [&] {
            // A script has no server and holds nothing before its run; opening one would write
            // its file.
            if (pInfo != nullptr && pInfo->IsFileWriter())
                return TRUE;
            // The connection lives only while fnAsk runs, so the callback must copy out whatever
            // it wants to keep. A null connection gives FALSE, which RunWork reports as the
            // general error.
            const std::unique_ptr<CZxDatabaseConnection> pConnection(g_ClassFactory.CreateDatabaseConnection(pInfo));
            return pConnection ? fnAsk(*pConnection) : FALSE;
        },
        bShowError, pDialog);
}

int CZxCoreInfo::GetLastError()
{
    std::lock_guard lock(g_lastErrorLock);
    return g_nLastError;
}

CString CZxCoreInfo::GetLastErrorString()
{
    std::lock_guard lock(g_lastErrorLock);
    return g_strLastError;
}

void CZxCoreInfo::SetLastError(int nError, const CString& strError)
{
    std::lock_guard lock(g_lastErrorLock);
    g_nLastError = nError;
    g_strLastError = strError;
}

BOOL CZxCoreInfo::RunRequest(const CWork& fnWork, BOOL bShowError, IZxWaitDialogPort* pDialog)
{
    // Stays the general error when no worker can be started.
    BOOL bDone = FALSE;
    int nError = ERROR_NO_CONNECTION;
    CString strError = LoadCoreString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION);
    // Joined however the dialog ends, so the worker never outlives what it writes to.
    std::jthread worker;
    const BOOL bStarted = StartWorker(worker, [&] {
        bDone = RunWork(fnWork, nError, strError);
        // The dialog ends whether it already shows or not: the hand-off never waits for it.
        if (pDialog != nullptr)
            pDialog->Close();
    });
    if (bStarted)
    {
        if (pDialog != nullptr)
            pDialog->DoModal();
        // The worker writes bDone, nError and strError without a lock, so they may be read only
        // after this join. Without a dialog, this is where the caller waits.
        worker.join();
    }
    // Stored before the error box opens, so the outcome can already be queried while the box is
    // showing.
    SetLastError(nError, strError);
    if (bShowError && !bDone)
        CZxMessageBox::Show(m_hWndParent, strError, m_strCaption, MB_ICONERROR);
    return bDone;
}

BOOL CZxCoreInfo::StartWorker(std::jthread& rWorker, std::function<void()> fnBody)
{
    try
    {
        // The thread constructor throws std::system_error when no thread can be started; rWorker
        // then stays empty and RunRequest keeps its preset error.
        rWorker = std::jthread(std::move(fnBody));
        return TRUE;
    }
    catch (const std::system_error&)
    {
        return FALSE;
    }
}

BOOL CZxCoreInfo::RunWork(const CWork& fnWork, int& rnError, CString& rstrError)
{
    try
    {
        // A FALSE result carries no reason of its own, so it falls through to the end and gets the
        // same general error, -1, as an unknown exception.
        if (fnWork())
        {
            rnError = 0;
            rstrError.Empty();
            return TRUE;
        }
    }
    catch (const CZxException& e)
    {
        // The backend's own number and text are kept, and the early return stops the general error
        // from replacing them.
        rnError = e.GetErrNumber();
        rstrError = e.GetErrMessage();
        return FALSE;
    }
    catch (...)
    {
        // Anything else is the engine's own failure, reported with the general error below.
    }
    rnError = ERROR_NO_CONNECTION;
    rstrError = LoadCoreString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION);
    return FALSE;
}

BOOL CZxCoreInfo::CheckConnectionWork(CZxDatabaseConnectionInfo* pInfo)
{
    // Opening is the whole test: the connection is released again as soon as this function
    // returns.
    std::unique_ptr<CZxDatabaseConnection> pConnection(g_ClassFactory.CreateDatabaseConnection(pInfo));
    return pConnection ? TRUE : FALSE;
}

BOOL CZxCoreInfo::CheckCreationWork(CZxDatabaseConnectionInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    // A script opens no connection and writes nothing into its file here: the library that
    // writes it checks that it could.
    if (pInfo->IsFileWriter())
    {
        // TRUE follows whatever the check does, so only an exception thrown by it makes the
        // request fail.
        pInfo->CheckOutputFile();
        return TRUE;
    }
    // Works on a copy because the name may be cleared for connecting, while pInfo must keep it for
    // the lookup below. For a MySQL description naming "shop", the copy connects with no name,
    // then "shop" is looked up and created if missing.
    const std::unique_ptr<CZxDatabaseConnectionInfo> pServerInfo(pInfo->Clone());
    if (ConnectsToServer(pServerInfo->GetDBType()))
        pServerInfo->SetDatabaseName(CString());
    const std::unique_ptr<CZxDatabaseConnection> pConnection(g_ClassFactory.CreateDatabaseConnection(pServerInfo.get()));
    if (!pConnection)
        return FALSE;
    const CString strName = pInfo->GetDatabaseName();
    if (!pConnection->ExistDB(strName))
        pConnection->NewDB(strName);
    return TRUE;
}

BOOL CZxCoreInfo::GetDatabaseStructureWork(CZxDatabaseConnectionInfo* pInfo, BOOL bOnlyTables,
                                           std::unique_ptr<CZxDatabaseInfo>& rpStructure)
{
    // A script holds nothing before its run, and opening one would write its file: its
    // structure is an empty database of its kind.
    if (pInfo != nullptr && pInfo->IsFileWriter())
    {
        rpStructure.reset(g_ClassFactory.CreateDatabaseInfo(pInfo->GetDBType()));
        if (!rpStructure)
            return FALSE;
        // With no source to read, the name and the source name both start as the name in the
        // description.
        rpStructure->SetName(pInfo->GetDatabaseName());
        rpStructure->SetSrcName(pInfo->GetDatabaseName());
        return TRUE;
    }
    const std::unique_ptr<CZxDatabaseConnection> pConnection(g_ClassFactory.CreateDatabaseConnection(pInfo));
    if (!pConnection)
        return FALSE;
    // The structure read stays the connection's: keep a copy of it.
    CZxDatabaseInfo* pRead = pConnection->GetDatabaseInfo(0, bOnlyTables);
    if (pRead == nullptr)
        return FALSE;
    // The copy must be made while pConnection is alive, since the original goes away with it.
    std::unique_ptr<CZxObjectInfo> pCopy(pRead->Clone(0));
    auto* pStructure = dynamic_cast<CZxDatabaseInfo*>(pCopy.get());
    if (pStructure == nullptr)
        return FALSE;
    // Released only after the cast has succeeded, so on a failed cast pCopy still deletes the
    // object. From here to the reset nothing can throw, and ownership passes on intact.
    pCopy.release();
    rpStructure.reset(pStructure);
    return TRUE;
}
