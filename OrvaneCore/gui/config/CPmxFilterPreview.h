#pragma once
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "CString.h"
#include "CZxCorePreview.h"
#include "PlatformTypes.h"

class CZxFilterInfo;
class CPmxDialog;
class IPmxDialogView;
class IPmxPreviewRequests;

// The rows of the filter editor's preview as its list asks for them: the row count, one
// column per field of the statement's rows, and cells by page. A cell whose page is not held
// shows empty and asks for the page, which is read on a worker while the list goes on; the page
// comes back through the dialog's view as a posted call on the GUI thread. One page is read at a
// time: while one is read only the page asked for last waits, so scrolling far reads only where
// the list stops. At most kMaxPages pages are held, the least recently used given up first.
// Each Refresh starts a new generation: a page of an earlier one is dropped when it arrives. A
// page that cannot be read shows empty cells and its message is told once per generation.
class CPmxFilterPreview
{
public:
    static constexpr int kMaxPages = 10;

    explicit CPmxFilterPreview(IPmxPreviewRequests& requests);
    CPmxFilterPreview(const CPmxFilterPreview&) = delete;
    CPmxFilterPreview& operator=(const CPmxFilterPreview&) = delete;
    // Pages still on their way are dropped.
    ~CPmxFilterPreview();

    // The view pages are posted through, null once it is going: set and cleared on the GUI thread.
    void SetView(IPmxDialogView* pView);
    // The list's side: told the rows of a page that arrived (first and last row).
    void SetRowsArrived(std::function<void(long nFirst, long nLast)> fnArrived) { m_fnArrived = std::move(fnArrived); }
    // The dialog's side: told the message of a page that could not be read.
    void SetPageFailed(std::function<void(const CString& strError)> fnFailed) { m_fnFailed = std::move(fnFailed); }

    // Opens the statement (see IPmxPreviewRequests::Open); FALSE with the message, the preview
    // then empty.
    BOOL Refresh(CPmxDialog& owner, const CZxFilterInfo& filter, const CString& strStatement, CString& rstrError);
    // Nothing to show; pages on their way are dropped.
    void Clear();

    long GetRowCount() const { return m_nRowCount; }
    int GetColumnCount() const { return static_cast<int>(m_titles.size()); }
    CString GetColumnTitle(int nColumn) const;
    // The cell's text; empty while its page is not held, which is then asked for.
    CString GetCell(long nRow, int nColumn);
    // Whether the row's page is held (or failed): its cells show what they are.
    BOOL IsRowKnown(long nRow) const;
    int GetPagesHeld() const { return static_cast<int>(m_pages.size()); }

private:
    using CRows = std::vector<std::vector<CString>>;
    // What a page read reaches on the GUI thread: the preview while it lives.
    struct CMailbox
    {
        std::mutex lock;
        IPmxDialogView* pView = nullptr;     // under lock
        CPmxFilterPreview* pOwner = nullptr; // GUI thread only
    };

    static long PageStart(long nRow);
    void Keep(long nStart, CRows rows);
    void Want(long nStart);
    void StartRead(long nStart);
    void OnPage(int nGeneration, CZxCorePreviewPage page);

    IPmxPreviewRequests& m_requests;
    std::shared_ptr<CMailbox> m_pMailbox;
    std::function<void(long nFirst, long nLast)> m_fnArrived;
    std::function<void(const CString& strError)> m_fnFailed;
    int m_nGeneration = 0;
    long m_nRowCount = 0;
    std::vector<CString> m_titles;
    std::map<long, CRows> m_pages;
    // Page starts, the most recently used first.
    std::list<long> m_recent;
    std::set<long> m_failed;
    long m_nReading = -1;
    long m_nWanted = -1;
    BOOL m_bFailureTold = FALSE;
};
