#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "gui/base/CPmxDialog.h"
#include "CPmxWizardHeader.h"
#include "CPmxWizardRunObserver.h"
#include "CString.h"
#include "PlatformTypes.h"

class CPmxDeployment;
class CPmxSettings;
class CPmxWizardStep;
class IPmxRunner;
class IPmxWizardOwner;

// The wizard that carries the whole interactive road of a conversion: a header, one navigation
// button per step, the current step's page and the command buttons. It moves between steps,
// validating each step the user moves forward past, starts the run from the step that runs the
// conversion and asks to stop it on Cancel. A run's end reaches it as a queued call on the GUI thread.
class CPmxWizard : public CPmxDialog
{
public:
    enum
    {
        IDC_BACK = 201,
        IDC_NEXT = 202,
        IDC_CANCEL = 203,
        IDC_HELP = 204,
        IDC_ABOUT = 205,
        IDC_SETTINGS = 206,
        IDC_FIRST_STEP = 210,
        IDC_LAST_STEP = 310,
        IDC_HEADER = 250,
        // The wizard's form in the main window.
        IDD = 1,
    };

    CPmxWizard(CPmxSettings& settings, IPmxRunner& runner, const CPmxDeployment& deployment, CPmxDialog* pParent,
               IPmxWizardOwner& owner);
    ~CPmxWizard() override;

    BOOL OnInitDialog() override;

    // Appends the step and makes its page.
    void AddStep(std::unique_ptr<CPmxWizardStep> pStep);
    // After the steps: their navigation buttons, then the first step without validation.
    void CreateStepButtons();
    void SetActiveStep(int nIndex, BOOL bStopOnFailure);

    int GetStepCount() const { return static_cast<int>(m_steps.size()); }
    int GetCurrentIndex() const { return m_nCurrent; }
    CPmxWizardStep* GetStep(int nIndex) const;
    // The index of the first step the predicate knows, -1 when the wizard has none: a step
    // moves the wizard to another step by what that step is, whichever steps come before it.
    int FindStepIndex(const std::function<bool(const CPmxWizardStep& step)>& fnIsStep) const;
    CPmxWizardHeader& GetHeader() { return m_header; }
    void SetSessionName(const CString& strName);
    const CString& GetSessionName() const { return m_strSessionName; }
    void ShowHelp();
    BOOL IsRunning() const;
    // The current step hands its edits to the working session and stays; FALSE when it cannot.
    BOOL StoreCurrentEdits();

    // The run's end, on the GUI thread.
    void OnRunEnded();

    void OnCommand(UINT nId) override;
    BOOL PreTranslateKey(int nKey) override;
    // The wizard is a page of the main window: it never closes itself.
    void OnOK() override;
    void OnCancel() override;

private:
    void OnCancelCommand();
    // Next on the step that runs the conversion commits it, whether a step follows or not.
    BOOL IsRunStep(int nIndex) const;
    void Commit();
    void SetNavigationEnabled(BOOL bEnable);
    void UpdateButtons();

    CPmxSettings& m_settings;
    IPmxRunner& m_runner;
    const CPmxDeployment& m_deployment;
    IPmxWizardOwner& m_owner;
    CString m_strSessionName;
    CPmxWizardHeader m_header;
    std::vector<std::unique_ptr<CPmxWizardStep>> m_steps;
    std::unique_ptr<CPmxWizardRunObserver> m_pRunObserver;
    int m_nCurrent = -1;
};
