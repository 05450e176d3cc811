/*
 * Fills the about form from the deployment data as it opens, and routes its home-page button and
 * F1. OnInitDialog runs the base first, sets fonts and texts, then leaves each contact address to
 * its own Show method, which hides the controls when the address is empty. The two links get their
 * URL at that point, while the home page address is read again at each click.
 */
#include "CPelmixAbout.h"

#include "gui/services/CPmxHelp.h"
#include "settings/CPmxSettings.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"
#include "OrvaneVersion.h"

namespace
{
constexpr char16_t kFace[] = u"TAHOMA";
constexpr COLORREF kNameColor = RGB(9, 18, 51);
constexpr COLORREF kVersionColor = RGB(37, 110, 180);
constexpr COLORREF kNoticeColor = RGB(80, 92, 104);
} // namespace

CPelmixAbout::CPelmixAbout(CPmxDialog* pParent, const CPmxDeployment& deployment, const CString& strHelpFolder)
    : CPmxDialog(IDD, pParent), m_deployment(deployment), m_strHelpFolder(strHelpFolder),
      m_supportLink(*this, IDC_SUPPORT, deployment), m_productPageLink(*this, IDC_PRODUCT_PAGE, deployment)
{
}

// The leading space is part of each marker, so removing one leaves no gap at the end: "Foo & Bar
// x64" becomes "Foo & Bar" and then "Foo && Bar".
CString CPelmixAbout::GetProductName(const CString& strApplication)
{
    CString strName = strApplication;
    strName.Replace(u" x86", u"");
    strName.Replace(u" x64", u"");
    strName.Replace(u"&", u"&&");
    return strName;
}

BOOL CPelmixAbout::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    SetWindowText(OrvaneMessages::GetCaption());
    m_productName.SetTextFont(kFace, 26, kNameColor, 700);
    SetDlgItemText(IDC_PRODUCT_NAME, GetProductName(CPmxSettings::kApplication));
    m_version.SetTextFont(kFace, 14, kVersionColor, 700);
    SetDlgItemText(IDC_VERSION, kOrvaneVersion);
    m_legalNotice.SetTextFont(kFace, 11, kNoticeColor, 400);
    ShowSupport();
    ShowProductPage();
    ShowHomePage();
    ShowControl(IDC_SKIN, FALSE);
    return TRUE;
}

void CPelmixAbout::ShowSupport()
{
    const CString& strMail = m_deployment.GetSupportMail();
    ShowControl(IDC_SUPPORT_CAPTION, !strMail.IsEmpty());
    ShowControl(IDC_SUPPORT, !strMail.IsEmpty());
    if (strMail.IsEmpty())
        return;
    SetDlgItemText(IDC_SUPPORT, CPmxHyperLink::AsStaticText(strMail));
    // The scheme goes only into the URL; the static shows the bare address, in the form
    // AsStaticText gives it.
    m_supportLink.SetURL(u"mailto:" + strMail);
}

void CPelmixAbout::ShowProductPage()
{
    const CString& strPage = m_deployment.GetProductPage();
    ShowControl(IDC_PRODUCT_PAGE_CAPTION, !strPage.IsEmpty());
    ShowControl(IDC_PRODUCT_PAGE, !strPage.IsEmpty());
    if (!strPage.IsEmpty())
        m_productPageLink.SetURL(strPage);
}

void CPelmixAbout::ShowHomePage()
{
    ShowControl(IDC_HOME_PAGE, !m_deployment.GetHomePage().IsEmpty());
    m_homePageButton.SetBitmaps(kHomePageNormal, kHomePagePressed, kHomePageHover, kHomePageWidth, kHomePageHeight);
}

void CPelmixAbout::OnCommand(UINT nId)
{
    if (nId == IDC_HOME_PAGE)
        OpenHomePage();
    else
        CPmxDialog::OnCommand(nId);
}

void CPelmixAbout::OpenHomePage()
{
    IPmxDialogView* pView = GetView();
    if (pView == nullptr || m_deployment.GetHomePage().IsEmpty())
        return;
    // The outcome arrives through the callback, which shows its message on this dialog, so the
    // dialog must still exist when it runs. An exit code of 0 stays silent.
    pView->OpenAddress(m_deployment.GetHomePage(), [this](int nExitCode) {
        if (nExitCode != 0)
            MessageBox(CPmxHyperLink::GetOpenFailureText(nExitCode), MB_OK | MB_ICONEXCLAMATION);
    });
}

BOOL CPelmixAbout::PreTranslateKey(int nKey)
{
    if (nKey != VK_F1)
        return CPmxDialog::PreTranslateKey(nKey);
    // TRUE afterwards marks F1 as handled; other keys keep the base dialog's treatment.
    CPmxHelp::Show(*this, m_strHelpFolder, kHelpContext);
    return TRUE;
}
