#pragma once
#include "gui/services/CPmxDeployment.h"
#include "gui/base/CPmxDialog.h"
#include "gui/controls/CPmxHyperLink.h"
#include "CString.h"

// The news of a newer version, in a modeless window over the main one, so that it never stops
// what the user is doing: the latest version, this one, the news lines as plain text (a reply
// can put no link or picture into the window), and a link to the product page when the
// installation names one. It is a titled child of the main window and closes with it.
//
// Controls: 2951 the latest version, 2952 this version, 2953 the news, 2954 the "Read more..."
// link, 2955 and 2956 the captions of the two versions, 2957 the news' caption, IDOK Close.
class CPmxVersionNews : public CPmxDialog
{
public:
    static constexpr UINT IDD = 2950;
    static constexpr UINT IDC_LATEST_VERSION = 2951;
    static constexpr UINT IDC_CURRENT_VERSION = 2952;
    static constexpr UINT IDC_NEWS = 2953;
    static constexpr UINT IDC_READ_MORE = 2954;
    static constexpr UINT IDC_LATEST_CAPTION = 2955;
    static constexpr UINT IDC_CURRENT_CAPTION = 2956;
    static constexpr UINT IDC_NEWS_CAPTION = 2957;

    CPmxVersionNews(CPmxDialog* pParent, const CPmxDeployment& deployment, const CString& strLatestVersion,
                    const CString& strCurrentVersion, const CString& strNews);

    CPmxHyperLink& GetReadMoreLink() { return m_readMore; }

    BOOL OnInitDialog() override;

private:
    CPmxDeployment m_deployment;
    CString m_strLatestVersion;
    CString m_strCurrentVersion;
    CString m_strNews;
    CPmxHyperLink m_readMore;
};
