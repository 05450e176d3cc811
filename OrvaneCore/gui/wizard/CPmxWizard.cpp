/*
 * Owns the steps and decides which one is current, with m_nCurrent at -1 until the first
 * activation. Steps are added first, then CreateStepButtons labels their buttons and opens step 0.
 * Button commands arrive in OnCommand and lead either to SetActiveStep, which validates and
 * switches, or to Commit, which locks navigation and starts the runner. OnRunEnded undoes that
 * lock. Messages to the owner about the session name and closing are queued when a view exists and
 * called directly otherwise.
 */
#include "CPmxWizard.h"

#include "gui/dialogs/CPelmixAbout.h"
#include "gui/dialogs/CPelmixSettings.h"
#include "gui/services/CPmxHelp.h"
#include "settings/CPmxSettings.h"
#include "CPmxWizardStep.h"
#include "gui/base/IPmxDialogView.h"
#include "runner/IPmxRunner.h"
#include "IPmxWizardOwner.h"
#include "OrvaneMessages.h"

CPmxWizard::CPmxWizard(CPmxSettings& settings, IPmxRunner& runner, const CPmxDeployment& deployment,
                       CPmxDialog* pParent, IPmxWizardOwner& owner)
    : CPmxDialog(IDD, pParent), m_settings(settings), m_runner(runner), m_deployment(deployment), m_owner(owner)
{
}

CPmxWizard::~CPmxWizard() = default;

BOOL CPmxWizard::OnInitDialog()
{
    static constexpr struct
    {
        UINT nId;
        int nText;
    } kButtons[] = {
        {IDC_BACK, OrvaneMessages::IDS_WIZARD_BACK},     {IDC_NEXT, OrvaneMessages::IDS_WIZARD_NEXT},
        {IDC_CANCEL, OrvaneMessages::IDS_WIZARD_CANCEL}, {IDC_HELP, OrvaneMessages::IDS_WIZARD_HELP},
        {IDC_ABOUT, OrvaneMessages::IDS_WIZARD_ABOUT},   {IDC_SETTINGS, OrvaneMessages::IDS_WIZARD_SETTINGS},
    };
    for (const auto& button : kButtons)
        SetDlgItemText(button.nId, OrvaneMessages::LoadString(button.nText));
    return TRUE;
}

void CPmxWizard::AddStep(std::unique_ptr<CPmxWizardStep> pStep)
{
    // The move leaves pStep empty, so the raw pointer is taken first; the vector owns the step by
    // the time its page is made.
    CPmxWizardStep* pAdded = pStep.get();
    m_steps.push_back(std::move(pStep));
    // A step without a form keeps an empty page; its logic still answers the protocol.
    pAdded->Create();
}

void CPmxWizard::CreateStepButtons()
{
    // Button ids follow the step index: step 0 has 210, step 3 has 213. OnCommand turns the id
    // back the same way.
    for (int i = 0; i < GetStepCount(); ++i)
        SetDlgItemText(IDC_FIRST_STEP + i, m_steps[i]->GetCaption());
    if (!m_steps.empty())
        SetActiveStep(0, FALSE);
}

CPmxWizardStep* CPmxWizard::GetStep(int nIndex) const
{
    // An index outside the list, including the starting -1, gives null, which callers use as the
    // sign that no step is current.
    return nIndex >= 0 && nIndex < GetStepCount() ? m_steps[nIndex].get() : nullptr;
}

int CPmxWizard::FindStepIndex(const std::function<bool(const CPmxWizardStep& step)>& fnIsStep) const
{
    for (int i = 0; i < GetStepCount(); ++i)
    {
        if (fnIsStep(*m_steps[i]))
            return i;
    }
    return -1;
}

void CPmxWizard::SetActiveStep(int nIndex, BOOL bStopOnFailure)
{
    if (nIndex < 0 || nIndex >= GetStepCount())
        return;
    const int nOld = m_nCurrent;
    CPmxWizardStep* pCurrent = GetStep(nOld);
    // Asked before anything changes, so a refusal leaves the current step active and untouched.
    // Activating the same step again does not ask.
    if (pCurrent != nullptr && nIndex != nOld && !pCurrent->CanLeave())
        return;
    if (pCurrent != nullptr)
        pCurrent->OnDeactivate();
    int nTarget = nIndex;
    for (int i = 0; i < GetStepCount(); ++i)
    {
        // Moving forward validates every step from the current one up to the one before the target.
        if (i == nTarget || i < nOld || i >= nTarget)
            continue;
        // Going from step 1 to step 4 validates 1, 2 and 3. If 2 fails and bStopOnFailure is set,
        // the target becomes 2 and step 3 is skipped by the test above. Going back, from 4 to 2,
        // validates nothing.
        if (!m_steps[i]->OnNext(TRUE) && bStopOnFailure)
            nTarget = i;
    }
    CPmxWizardStep* pTarget = m_steps[nTarget].get();
    // When validation stops at the step the user was on, that step has been deactivated above and
    // is activated again here.
    pTarget->OnActivate();
    SetBold(IDC_FIRST_STEP + nTarget, TRUE);
    m_header.SetBitmap(pTarget->GetHeaderBitmapID());
    UINT nTitleId = 0;
    UINT nDescriptionId = 0;
    pTarget->GetHeaderText(&nTitleId, &nDescriptionId);
    m_header.SetTexts(nTitleId, nDescriptionId);
    // Set only after OnActivate, so GetCurrentIndex still gives the old step during that call.
    // UpdateButtons reads it and must come later.
    m_nCurrent = nTarget;
    if (nOld != nTarget && nOld >= 0)
        SetBold(IDC_FIRST_STEP + nOld, FALSE);
    UpdateButtons();
    // The view shows the current page and the header again.
    Changed(0);
}

void CPmxWizard::UpdateButtons()
{
    EnableControl(IDC_BACK, m_nCurrent != 0);
    const BOOL bCommits = IsRunStep(m_nCurrent);
    // Next is greyed on the last step unless that step runs the conversion; with seven steps,
    // index 6 is the last.
    EnableControl(IDC_NEXT, bCommits || m_nCurrent != GetStepCount() - 1);
    const int nNext = bCommits ? OrvaneMessages::IDS_WIZARD_COMMIT : OrvaneMessages::IDS_WIZARD_NEXT;
    SetDlgItemText(IDC_NEXT, OrvaneMessages::LoadString(nNext));
}

void CPmxWizard::SetNavigationEnabled(BOOL bEnable)
{
    for (int i = 0; i < GetStepCount(); ++i)
        EnableControl(IDC_FIRST_STEP + i, bEnable);
    // The run reads the folders and switches as it goes: they stay as they were until it ends.
    EnableControl(IDC_SETTINGS, bEnable);
    if (bEnable)
    {
        // Back and Next depend on the current step, so they are worked out again instead of simply
        // enabled; otherwise Back would come alive on step 0.
        UpdateButtons();
        return;
    }
    EnableControl(IDC_BACK, FALSE);
    EnableControl(IDC_NEXT, FALSE);
}

void CPmxWizard::SetSessionName(const CString& strName)
{
    // Stored before the owner is told, since a queued call runs later and reads the name then.
    // After two quick changes both calls see the newer name.
    m_strSessionName = strName;
    IPmxWizardOwner* pOwner = &m_owner;
    if (IPmxDialogView* pView = GetView())
        pView->Post([pOwner] { pOwner->OnSessionNameChanged(); });
    else
        pOwner->OnSessionNameChanged();
}

void CPmxWizard::ShowHelp()
{
    if (CPmxWizardStep* pStep = GetStep(m_nCurrent))
        CPmxHelp::Show(*this, m_settings.GetHelpFilePath(), pStep->GetHelpContextID());
}

BOOL CPmxWizard::IsRunning() const
{
    return m_runner.IsRunning();
}

BOOL CPmxWizard::StoreCurrentEdits()
{
    CPmxWizardStep* pStep = GetStep(m_nCurrent);
    return pStep == nullptr || pStep->StoreEdits();
}

void CPmxWizard::OnCommand(UINT nId)
{
    // A greyed control takes no command, whoever sends it.
    if (!IsControlEnabled(nId))
        return;
    switch (nId)
    {
    case IDC_BACK:
        if (m_nCurrent > 0)
            SetActiveStep(m_nCurrent - 1, FALSE);
        return;
    case IDC_NEXT:
        if (IsRunStep(m_nCurrent))
            Commit();
        else
            SetActiveStep(m_nCurrent + 1, TRUE);
        return;
    case IDC_CANCEL:
        OnCancelCommand();
        return;
    case IDC_HELP:
        ShowHelp();
        return;
    case IDC_ABOUT:
    {
        CPelmixAbout about(this, m_deployment, m_settings.GetHelpFilePath());
        about.DoModal();
        return;
    }
    case IDC_SETTINGS:
    {
        CPelmixSettings settings(this, m_settings);
        if (settings.DoModal() == IDOK && GetStep(m_nCurrent) != nullptr)
            GetStep(m_nCurrent)->OnSettingsChanged();
        return;
    }
    default:
        break;
    }
    if (nId >= IDC_FIRST_STEP && nId <= IDC_LAST_STEP && static_cast<int>(nId - IDC_FIRST_STEP) != m_nCurrent)
        SetActiveStep(static_cast<int>(nId - IDC_FIRST_STEP), TRUE);
}

void CPmxWizard::OnCancelCommand()
{
    // During a run Cancel means stop, and the window stays open. The buttons are not restored here
    // but in OnRunEnded, once the run is over.
    if (m_runner.IsRunning())
    {
        if (MessageBox(OrvaneMessages::IDS_CONFIRM_STOP_RUN, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
            m_runner.Stop();
        return;
    }
    IPmxWizardOwner* pOwner = &m_owner;
    if (IPmxDialogView* pView = GetView())
        pView->Post([pOwner] { pOwner->OnCloseRequested(); });
    else
        pOwner->OnCloseRequested();
}

BOOL CPmxWizard::IsRunStep(int nIndex) const
{
    const CPmxWizardStep* pStep = GetStep(nIndex);
    return pStep != nullptr && pStep->RunsConversion();
}

void CPmxWizard::Commit()
{
    // m_nCurrent is a valid index here, because OnCommand calls Commit only after IsRunStep has
    // found a step there.
    IPmxRunObserver* pStepObserver = m_steps[m_nCurrent]->PrepareRun();
    // The step declined the run (it has said why).
    if (pStepObserver == nullptr)
        return;
    SetNavigationEnabled(FALSE);
    SetDlgItemText(IDC_CANCEL, OrvaneMessages::LoadString(OrvaneMessages::IDS_WIZARD_STOP));
    // The runner gets a plain pointer, so the observer is kept in a member. It stays there after
    // the run ends, until the next Commit replaces it.
    m_pRunObserver = std::make_unique<CPmxWizardRunObserver>(*this, *pStepObserver);
    try
    {
        m_runner.Start(m_pRunObserver.get());
    }
    catch (...)
    {
        // A run that could not start sends no end of its own to rely on, so navigation and the
        // Cancel text are restored here before the exception goes on.
        OnRunEnded();
        throw;
    }
}

void CPmxWizard::OnRunEnded()
{
    SetNavigationEnabled(TRUE);
    SetDlgItemText(IDC_CANCEL, OrvaneMessages::LoadString(OrvaneMessages::IDS_WIZARD_CANCEL));
    m_owner.OnRunEnded();
}

BOOL CPmxWizard::PreTranslateKey(int nKey)
{
    if (nKey == VK_F1)
    {
        ShowHelp();
        return TRUE;
    }
    // Escape and Enter are reported as handled, so neither goes on to a dialog default.
    return nKey == VK_ESCAPE || nKey == VK_RETURN;
}

void CPmxWizard::OnOK()
{
}

void CPmxWizard::OnCancel()
{
}
