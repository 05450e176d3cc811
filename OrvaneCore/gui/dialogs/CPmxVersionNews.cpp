#include "CPmxVersionNews.h"

#include "OrvaneMessages.h"

CPmxVersionNews::CPmxVersionNews(CPmxDialog* pParent, const CPmxDeployment& deployment, const CString& strLatestVersion,
                                 const CString& strCurrentVersion, const CString& strNews)
    : CPmxDialog(IDD, pParent), m_deployment(deployment), m_strLatestVersion(strLatestVersion),
      m_strCurrentVersion(strCurrentVersion), m_strNews(strNews), m_readMore(*this, IDC_READ_MORE, m_deployment)
{
}

BOOL CPmxVersionNews::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    SetWindowText(OrvaneMessages::GetCaption());
    SetDlgItemText(IDC_LATEST_VERSION, m_strLatestVersion);
    SetBold(IDC_LATEST_VERSION, TRUE);
    SetDlgItemText(IDC_CURRENT_VERSION, m_strCurrentVersion);
    // The lines end in CR LF as the reply's news is kept; an edit shows a line break as LF.
    CString strNews = m_strNews;
    strNews.Replace(u"\r\n", u"\n");
    SetDlgItemText(IDC_NEWS, strNews);
    SetReadOnly(IDC_NEWS, TRUE);
    // The link's text is its address: the installation's product page.
    SetDlgItemText(IDC_READ_MORE, CPmxHyperLink::kReadMore);
    ShowControl(IDC_READ_MORE, !m_deployment.GetProductPage().IsEmpty());
    return TRUE;
}
