#pragma once
#include "gui/base/CPmxDialog.h"
#include "CString.h"
#include "PlatformTypes.h"

class CPmxSettings;
class IPmxRunObserver;

// One page of the wizard: a dialog embedded in it that answers the wizard's fixed protocol. Every
// step reads and writes the working session through the settings. As an embedded page it never
// closes itself: Escape and Enter are taken, F1 goes on to the wizard.
class CPmxWizardStep : public CPmxDialog
{
public:
    CPmxWizardStep(CPmxSettings* pSettings, UINT nIDTemplate, CPmxDialog* pParent);

    CPmxSettings* GetSettings() const { return m_pSettings; }
    // Whether the wizard shows this step now: a step validated as the user leaves it, rather
    // than in passing on a jump over it.
    BOOL IsCurrentStep() const;

    virtual CString GetName();
    // The text of the step's navigation button.
    virtual CString GetCaption();
    virtual UINT GetHeaderBitmapID();
    virtual void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId);
    virtual UINT GetHelpContextID();
    // FALSE keeps the wizard on this step (the step has said why).
    virtual BOOL OnNext(BOOL bInteractive);
    // Called before the step is shown.
    virtual void OnActivate();
    // Asked of the current step before another is shown, before OnDeactivate: FALSE keeps the
    // wizard on it (the step has said why), so an edit not yet taken is never lost.
    virtual BOOL CanLeave();
    // Called on the current step before another is shown.
    virtual void OnDeactivate();
    // Called on the shown step after the user took new program settings: a step that shows
    // what they point at (the sessions of the working folder) shows it again.
    virtual void OnSettingsChanged();
    // Hands what the user changed on the step to the working session without leaving it, as the
    // window does before it asks whether to save the session; FALSE when an edit cannot be taken
    // (the step has said why). A step whose edits reach the session at once has nothing to do.
    virtual BOOL StoreEdits();
    // Whether this is the step that runs the conversion: Next on it commits the run.
    virtual BOOL RunsConversion() const;
    // The step that runs the conversion prepares its run and answers the observer of it, or
    // null when it declines (it says why); the others answer null.
    virtual IPmxRunObserver* PrepareRun();

    BOOL PreTranslateKey(int nKey) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    CPmxSettings* m_pSettings;
};
