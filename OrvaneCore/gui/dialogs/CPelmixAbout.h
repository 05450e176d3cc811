#pragma once
#include "gui/controls/CPmxColorStatic.h"
#include "gui/services/CPmxDeployment.h"
#include "gui/base/CPmxDialog.h"
#include "gui/controls/CPmxHyperLink.h"
#include "gui/controls/CPmxPicHoverButton.h"
#include "CString.h"

// The about box: the product's name and version over the about picture, a legal notice, and
// the ways to reach the maker that the installation names (the support address, the product
// page, the home page). A control whose address the installation leaves out is hidden, so no
// link leads nowhere. F1 opens its help page.
//
// Controls: 2551 product name, 2552 version, 2553 the version's caption, 2554 what the program
// does, 2555 and 2556 the captions of the support link (2563) and the product-page link
// (2562), 2869 the home-page button, 2564 the skin component's button (never shown: there is
// no skin component), 2911 the legal notice, IDOK the OK button.
class CPelmixAbout : public CPmxDialog
{
public:
    static constexpr UINT IDD = 2550;
    static constexpr UINT IDC_PRODUCT_NAME = 2551;
    static constexpr UINT IDC_VERSION = 2552;
    static constexpr UINT IDC_VERSION_CAPTION = 2553;
    static constexpr UINT IDC_DESCRIPTION = 2554;
    static constexpr UINT IDC_SUPPORT_CAPTION = 2555;
    static constexpr UINT IDC_PRODUCT_PAGE_CAPTION = 2556;
    static constexpr UINT IDC_PRODUCT_PAGE = 2562;
    static constexpr UINT IDC_SUPPORT = 2563;
    static constexpr UINT IDC_SKIN = 2564;
    static constexpr UINT IDC_HOME_PAGE = 2869;
    static constexpr UINT IDC_LEGAL_NOTICE = 2911;

    static constexpr UINT kHelpContext = 0x20022;
    // The pictures: the program's icon, the background and the home-page button's three states.
    static constexpr UINT kIcon = 6000;
    static constexpr UINT kBackground = 6150;
    static constexpr UINT kHomePageNormal = 6151;
    static constexpr UINT kHomePagePressed = 6152;
    static constexpr UINT kHomePageHover = 6153;
    static constexpr int kHomePageWidth = 140;
    static constexpr int kHomePageHeight = 30;

    CPelmixAbout(CPmxDialog* pParent, const CPmxDeployment& deployment, const CString& strHelpFolder);

    // The application's name as the box shows it: without its " x86" or " x64" marker, and
    // with each "&" doubled, since a static takes a single one for a mnemonic.
    static CString GetProductName(const CString& strApplication);

    CPmxColorStatic& GetProductNameStatic() { return m_productName; }
    CPmxColorStatic& GetVersionStatic() { return m_version; }
    CPmxColorStatic& GetLegalNoticeStatic() { return m_legalNotice; }
    CPmxHyperLink& GetSupportLink() { return m_supportLink; }
    CPmxHyperLink& GetProductPageLink() { return m_productPageLink; }
    CPmxPicHoverButton& GetHomePageButton() { return m_homePageButton; }
    CPmxPicHoverButton& GetSkinButton() { return m_skinButton; }

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    BOOL PreTranslateKey(int nKey) override;

private:
    void ShowSupport();
    void ShowProductPage();
    void ShowHomePage();
    void OpenHomePage();

    CPmxDeployment m_deployment;
    CString m_strHelpFolder;
    CPmxColorStatic m_productName{IDC_PRODUCT_NAME};
    CPmxColorStatic m_version{IDC_VERSION};
    CPmxColorStatic m_legalNotice{IDC_LEGAL_NOTICE};
    CPmxHyperLink m_supportLink;
    CPmxHyperLink m_productPageLink;
    CPmxPicHoverButton m_homePageButton{IDC_HOME_PAGE};
    CPmxPicHoverButton m_skinButton{IDC_SKIN};
};
