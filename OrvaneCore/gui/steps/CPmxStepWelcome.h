#pragma once
#include "gui/controls/CPmxColorStatic.h"
#include "gui/controls/CPmxHyperLink.h"
#include "gui/wizard/CPmxWizardStep.h"

class CPmxDeployment;

// The first step: the product's title over a picture, a few words on what the wizard does and a
// "Read more..." link to the product's page (hidden when the installation names none).
class CPmxStepWelcome : public CPmxWizardStep
{
public:
    enum
    {
        IDD = 300,
        IDC_INTRO = 301,
        IDC_STEPS = 302,
        IDC_HINT = 304,
        IDC_READ_MORE = 305,
        IDC_TITLE = 3506,
        IDB_BACKGROUND = 6200,
        IDB_HEADER = 6201,
    };

    CPmxStepWelcome(CPmxSettings* pSettings, CPmxDialog* pParent, const CPmxDeployment& deployment);

    // The program's name as the title shows it: "&" doubled, the " x86" or " x64" marker gone.
    static CString MakeTitle(const CString& strApplicationName);

    CPmxColorStatic& GetStatic(UINT nId);
    CPmxHyperLink& GetReadMoreLink() { return m_readMore; }

    BOOL OnInitDialog() override;
    CString GetCaption() override;
    UINT GetHeaderBitmapID() override;
    void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId) override;
    UINT GetHelpContextID() override;

private:
    const CPmxDeployment& m_deployment;
    CPmxColorStatic m_title{IDC_TITLE};
    CPmxColorStatic m_intro{IDC_INTRO};
    CPmxColorStatic m_steps{IDC_STEPS};
    CPmxColorStatic m_hint{IDC_HINT};
    CPmxHyperLink m_readMore;
};
