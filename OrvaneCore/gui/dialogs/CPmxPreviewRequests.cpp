/*
 * Opens a filtered preview of one table and serves its pages from it. A page can be read only
 * after an Open that succeeded; before that, ReadPage answers through the same callback with a
 * failed page.
 */
#include "CPmxPreviewRequests.h"

#include "CZxCoreInfo.h"
#include "OrvaneMessages.h"
#include "gui/dialogs/CWaitDlg.h"

CPmxPreviewRequests::CPmxPreviewRequests(CZxDatabaseConnectionInfo* pSource, const CString& strTable)
    : m_pSource(pSource), m_strTable(strTable)
{
}

BOOL CPmxPreviewRequests::Open(CPmxDialog& owner, const CZxFilterInfo& filter, const CString& strStatement,
                               COpened& rOpened, CString& rstrError)
{
    // The former preview goes first, so a failed Open leaves none and no page of the old filter
    // can be served under the new one.
    m_pPreview.reset();
    auto pPreview = std::make_shared<CZxCorePreview>();
    CZxCoreInfo info(owner.GetWindowHandle(), OrvaneMessages::GetCaption());
    CWaitDlg wait(&owner, OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_READING_PREVIEW));
    if (!info.OpenPreview(*pPreview, m_pSource, m_strTable, filter, strStatement, FALSE, &wait))
    {
        rstrError = CZxCoreInfo::GetLastErrorString();
        return FALSE;
    }
    rOpened.nRows = pPreview->GetRecordCount();
    rOpened.titles = pPreview->GetColumnTitles();
    rOpened.firstPage = pPreview->GetFirstPage();
    m_pPreview = std::move(pPreview);
    return TRUE;
}

void CPmxPreviewRequests::ReadPage(long nStart, std::function<void(CZxCorePreviewPage page)> fnDeliver)
{
    // fnDeliver is passed without a move because the fallback below still calls it.
    if (m_pPreview && CZxCoreInfo::ReadPreviewPage(m_pPreview, nStart, fnDeliver))
        return;
    CZxCorePreviewPage page;
    page.nStart = nStart;
    page.bFailed = TRUE;
    page.strError = OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_NO_PREVIEW);
    fnDeliver(std::move(page));
}
