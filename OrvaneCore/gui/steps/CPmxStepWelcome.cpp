/*
 * Prepares the wizard's opening page once, in OnInitDialog: it sets the fonts of the four texts,
 * derives the title from the application's name and shows the link only if the deployment names a
 * product page.
 */
#include "CPmxStepWelcome.h"

#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "OrvaneMessages.h"

// The step keeps only a reference to the deployment, which must therefore outlive it.
CPmxStepWelcome::CPmxStepWelcome(CPmxSettings* pSettings, CPmxDialog* pParent, const CPmxDeployment& deployment)
    : CPmxWizardStep(pSettings, IDD, pParent), m_deployment(deployment), m_readMore(*this, IDC_READ_MORE, deployment)
{
}

// An id other than the three named gives the hint.
CPmxColorStatic& CPmxStepWelcome::GetStatic(UINT nId)
{
    switch (nId)
    {
    case IDC_TITLE:
        return m_title;
    case IDC_INTRO:
        return m_intro;
    case IDC_STEPS:
        return m_steps;
    default:
        return m_hint;
    }
}

CString CPmxStepWelcome::MakeTitle(const CString& strApplicationName)
{
    CString strTitle(strApplicationName);
    // A static control takes a single "&" as the mark of an access key; doubled, it is drawn as
    // one.
    strTitle.Replace(u"&", u"&&");
    for (const char16_t* pszMarker : {u"x86", u"x64"})
    {
        // In "Tool x64 Pro" the marker is found at 5 and four characters go, leaving "Tool Pro".
        // At most one marker is removed, with x86 tried first.
        const int nAt = strTitle.Find(pszMarker);
        if (nAt >= 0)
        {
            // The marker and the blank after it.
            strTitle.Delete(nAt, 4);
            break;
        }
    }
    return strTitle;
}

BOOL CPmxStepWelcome::OnInitDialog()
{
    // The dialog's own face (an empty name), in black; the hint keeps the dialog's size.
    constexpr COLORREF kBlack = 0;
    // 700 and 400 are the Windows font weights for bold and normal.
    m_title.SetTextFont(CString(), 32, kBlack, 700);
    m_intro.SetTextFont(CString(), 18, kBlack, 400);
    m_steps.SetTextFont(CString(), 18, kBlack, 400);
    m_hint.SetTextFont(CString(), 0, kBlack, 400);
    SetDlgItemText(IDC_TITLE, MakeTitle(CPmxSettings::kApplication));
    ShowControl(IDC_READ_MORE, !m_deployment.GetProductPage().IsEmpty());
    return TRUE;
}

CString CPmxStepWelcome::GetCaption()
{
    return OrvaneMessages::LoadString(OrvaneMessages::IDS_STEP_WELCOME);
}

UINT CPmxStepWelcome::GetHeaderBitmapID()
{
    return IDB_HEADER;
}

void CPmxStepWelcome::GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId)
{
    *pnTitleId = OrvaneMessages::IDS_HEADER_WELCOME_TITLE;
    *pnDescriptionId = OrvaneMessages::IDS_HEADER_WELCOME;
}

UINT CPmxStepWelcome::GetHelpContextID()
{
    return 0x20001;
}
