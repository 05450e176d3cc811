#pragma once
#include <functional>
#include <memory>
#include <thread>

#include "CString.h"
#include "CStringList.h"
#include "IZxMessageBoxPort.h"
#include "PlatformTypes.h"

class CZxCorePreview;
struct CZxCorePreviewPage;
class CZxDatabaseConnection;
class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxFilterInfo;
class IZxWaitDialogPort;

// Connection checks, database creation, structure reading, catalog lists and the opening of a
// row filter's preview, each done on a worker thread while the calling thread shows the given
// wait dialog (or, without one, simply waits); a preview's further pages are read on workers of
// their own, which nobody waits for. Connections are made through g_ClassFactory. Each request keeps its own state; the
// last error, a number and a text shared by every instance, is that of the request that ended
// last. With the show-error flag a failed request also shows its text in an error box (through
// CZxMessageBox) owned by the parent window, under the caller's caption.
class CZxCoreInfo
{
public:
    // Error number of a request whose kind the factory does not serve, or that failed in a way
    // the backend did not report (with message 116).
    static constexpr int ERROR_NO_CONNECTION = -1;

    // strCaption titles the error boxes: the program's, so a failure reads as the program's own;
    // empty gives the engine's version text.
    explicit CZxCoreInfo(HWND hWndParent, const CString& strCaption = CString());
    CZxCoreInfo(const CZxCoreInfo&) = delete;
    CZxCoreInfo& operator=(const CZxCoreInfo&) = delete;
    ~CZxCoreInfo();

    // Nonzero when a connection could be opened.
    BOOL CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog);
    // Nonzero when the described database exists or was created. Kinds whose connection goes to
    // a server connect without the database name, then create the database when it is missing.
    // A script destination opens no connection and writes nothing into its file: its folder
    // must take a new file and an existing file must be writable.
    BOOL CheckCreation(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog);
    // A copy of the database's structure (only its tables when bOnlyTables), owned by the
    // caller; null after an error.
    std::unique_ptr<CZxDatabaseInfo> GetDatabaseStructure(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError,
                                                          IZxWaitDialogPort* pDialog, BOOL bOnlyTables);
    // The server's databases, or the described database's schemas, owned by the caller; empty
    // for a kind without a catalog (the script kinds) or one not served; null after an error.
    std::unique_ptr<CStringList> GetDatabaseList(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError,
                                                 IZxWaitDialogPort* pDialog);
    std::unique_ptr<CStringList> GetSchemaList(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError,
                                               IZxWaitDialogPort* pDialog);

    // The server's version text; empty after an error (GetLastError tells which).
    CString GetDBMSVersion(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog);
    // TRUE when the described database (its schema, where the kind has one) lists a table: the
    // list the structure reader starts from, asked of the catalog. FALSE for none or after an
    // error (GetLastError tells which).
    BOOL HasTables(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog);

    // Opens the preview of a row filter's statement over the source table (CZxCorePreview::Open:
    // the objects made, the rows counted, the first page read) on the worker while the dialog
    // shows. FALSE after an error (GetLastError tells which), the preview then empty.
    BOOL OpenPreview(CZxCorePreview& preview, CZxDatabaseConnectionInfo* pSource, const CString& strTable,
                     const CZxFilterInfo& filter, const CString& strStatement, BOOL bShowError,
                     IZxWaitDialogPort* pDialog);
    // Reads the page of rows from nStart on a worker of its own and returns at once; fnDeliver
    // gets the page (or the server's message) on that worker, where the caller hands it to its
    // own thread. The worker holds the preview until the read ends, so the last owner to let it
    // go may be the worker, which then releases its objects: a caller never waits for a read.
    // FALSE when no worker could be started (fnDeliver is not called).
    static BOOL ReadPreviewPage(std::shared_ptr<CZxCorePreview> pPreview, long nStart,
                                std::function<void(CZxCorePreviewPage page)> fnDeliver);

    // 0 after a request that succeeded, else the backend's error number or ERROR_NO_CONNECTION.
    static int GetLastError();
    static CString GetLastErrorString();

protected:
    // The body of a request, run on the worker thread: FALSE when no connection object could be
    // made; a backend's failure is thrown.
    using CWork = std::function<BOOL()>;

    // Runs fnWork on a worker thread while the dialog shows, closes the dialog when the work is
    // over, keeps the outcome as the last error and shows the error box when asked. TRUE when
    // the work succeeded.
    BOOL RunRequest(const CWork& fnWork, BOOL bShowError, IZxWaitDialogPort* pDialog);

    static BOOL CheckConnectionWork(CZxDatabaseConnectionInfo* pInfo);
    static BOOL CheckCreationWork(CZxDatabaseConnectionInfo* pInfo);
    static BOOL GetDatabaseStructureWork(CZxDatabaseConnectionInfo* pInfo, BOOL bOnlyTables,
                                         std::unique_ptr<CZxDatabaseInfo>& rpStructure);

private:
    // Runs fnAsk on a connection made for the description, on the worker; a script answers
    // nothing and is never opened.
    BOOL RunOnServer(CZxDatabaseConnectionInfo* pInfo, BOOL bShowError, IZxWaitDialogPort* pDialog,
                     const std::function<BOOL(CZxDatabaseConnection& connection)>& fnAsk);
    // Starts the worker thread; FALSE when the system has none to give.
    static BOOL StartWorker(std::jthread& rWorker, std::function<void()> fnBody);
    // Runs fnWork and tells how it ended: 0 and an empty text on success, else the error.
    static BOOL RunWork(const CWork& fnWork, int& rnError, CString& rstrError);
    static void SetLastError(int nError, const CString& strError);

    HWND m_hWndParent;
    CString m_strCaption;
};
