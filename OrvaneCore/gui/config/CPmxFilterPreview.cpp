/*
 * Serves the cells of a preview list from a small store of pages and reads missing pages in the
 * background. GetCell finds the page or asks for it through Want, StartRead hands the read to the
 * request port, and the answer is posted back to OnPage, which stores it and starts the waiting
 * read. The mailbox, shared with the reads under way, lets an answer arrive after the preview has
 * gone.
 */
#include "CPmxFilterPreview.h"

#include <algorithm>

#include "backend/CZxRecordset.h"
#include "gui/base/IPmxDialogView.h"
#include "gui/config/IPmxPreviewRequests.h"

CPmxFilterPreview::CPmxFilterPreview(IPmxPreviewRequests& requests)
    : m_requests(requests), m_pMailbox(std::make_shared<CMailbox>())
{
    m_pMailbox->pOwner = this;
}

// Clearing the view stops workers from posting more; clearing the owner turns calls already posted
// into no-ops.
CPmxFilterPreview::~CPmxFilterPreview()
{
    SetView(nullptr);
    m_pMailbox->pOwner = nullptr;
}

void CPmxFilterPreview::SetView(IPmxDialogView* pView)
{
    const std::lock_guard lock(m_pMailbox->lock);
    m_pMailbox->pView = pView;
}

long CPmxFilterPreview::PageStart(long nRow)
{
    // Whole division rounds down to the page's first row: if a page held 100 rows, row 250 would
    // give 200.
    return nRow / CZxRecordset::DEFAULT_PAGE_SIZE * CZxRecordset::DEFAULT_PAGE_SIZE;
}

void CPmxFilterPreview::Clear()
{
    ++m_nGeneration;
    m_nRowCount = 0;
    m_titles.clear();
    m_pages.clear();
    m_recent.clear();
    m_failed.clear();
    // An earlier read may still be running; the raised generation makes OnPage drop its answer, so
    // a new read need not wait for it.
    m_nReading = -1;
    m_nWanted = -1;
    m_bFailureTold = FALSE;
}

BOOL CPmxFilterPreview::Refresh(CPmxDialog& owner, const CZxFilterInfo& filter, const CString& strStatement,
                                CString& rstrError)
{
    Clear();
    IPmxPreviewRequests::COpened opened;
    if (!m_requests.Open(owner, filter, strStatement, opened, rstrError))
        return FALSE;
    m_nRowCount = opened.nRows;
    m_titles = std::move(opened.titles);
    Keep(0, std::move(opened.firstPage));
    return TRUE;
}

CString CPmxFilterPreview::GetColumnTitle(int nColumn) const
{
    return nColumn >= 0 && nColumn < GetColumnCount() ? m_titles[static_cast<std::size_t>(nColumn)] : CString();
}

BOOL CPmxFilterPreview::IsRowKnown(long nRow) const
{
    const long nStart = PageStart(nRow);
    return m_pages.count(nStart) != 0 || m_failed.count(nStart) != 0;
}

CString CPmxFilterPreview::GetCell(long nRow, int nColumn)
{
    if (nRow < 0 || nRow >= m_nRowCount || nColumn < 0)
        return CString();
    const long nStart = PageStart(nRow);
    const auto it = m_pages.find(nStart);
    if (it == m_pages.end())
    {
        if (m_failed.count(nStart) == 0)
            Want(nStart);
        return CString();
    }
    // Moves the page to the front, so that Keep gives up others first.
    m_recent.remove(nStart);
    m_recent.push_front(nStart);
    const CRows& rows = it->second;
    const auto nIndex = static_cast<std::size_t>(nRow - nStart);
    if (nIndex >= rows.size() || static_cast<std::size_t>(nColumn) >= rows[nIndex].size())
        return CString();
    return rows[nIndex][static_cast<std::size_t>(nColumn)];
}

void CPmxFilterPreview::Keep(long nStart, CRows rows)
{
    m_pages[nStart] = std::move(rows);
    m_recent.remove(nStart);
    m_recent.push_front(nStart);
    // The page just stored is at the front of the list, so it is not the one given up.
    while (static_cast<int>(m_pages.size()) > kMaxPages)
    {
        m_pages.erase(m_recent.back());
        m_recent.pop_back();
    }
}

void CPmxFilterPreview::Want(long nStart)
{
    if (nStart == m_nReading)
        return;
    if (m_nReading >= 0)
    {
        m_nWanted = nStart;
        return;
    }
    StartRead(nStart);
}

void CPmxFilterPreview::StartRead(long nStart)
{
    m_nReading = nStart;
    m_nWanted = -1;
    const int nGeneration = m_nGeneration;
    std::shared_ptr<CMailbox> pMailbox = m_pMailbox;
    // The callback holds the mailbox, not the preview, which may be destroyed before the read
    // ends.
    m_requests.ReadPage(nStart, [pMailbox, nGeneration](CZxCorePreviewPage page) {
        const std::lock_guard lock(pMailbox->lock);
        if (pMailbox->pView == nullptr)
            return;
        pMailbox->pView->Post([pMailbox, nGeneration, page = std::move(page)]() mutable {
            if (pMailbox->pOwner != nullptr)
                pMailbox->pOwner->OnPage(nGeneration, std::move(page));
        });
    });
}

void CPmxFilterPreview::OnPage(int nGeneration, CZxCorePreviewPage page)
{
    // Must come before m_nReading is reset, since that may already belong to a read of the present
    // generation.
    if (nGeneration != m_nGeneration)
        return;
    m_nReading = -1;
    const long nStart = page.nStart;
    if (page.bFailed)
    {
        // A failed page is not asked for again until Clear empties the set.
        m_failed.insert(nStart);
        if (!m_bFailureTold && m_fnFailed)
        {
            m_bFailureTold = TRUE;
            m_fnFailed(page.strError);
        }
    }
    else
        Keep(nStart, std::move(page.rows));
    if (m_fnArrived)
        m_fnArrived(nStart, std::min(m_nRowCount, nStart + CZxRecordset::DEFAULT_PAGE_SIZE) - 1);
    if (m_nWanted >= 0 && m_pages.count(m_nWanted) == 0 && m_failed.count(m_nWanted) == 0)
        StartRead(m_nWanted);
}
