#pragma once
#include <exception>

#include "gui/wizard/CPmxWizardStep.h"
#include "CString.h"

class CPmxWizard;

// The step that lists the saved sessions with what each one connects, and starts a new
// session, loads one, loads one and goes straight on to the run, or deletes one. It moves the
// wizard to the step it means by what that step is, never by its place, since the steps the
// window holds vary.
class CPmxStepSessions : public CPmxWizardStep
{
public:
    enum
    {
        IDD = 350,
        IDC_SESSIONS = 352,
        IDC_LOAD = 353,
        IDC_NEW = 354,
        IDC_DELETE = 355,
        IDC_LOAD_AND_RUN = 356,
        IDC_SOURCE_TEXT = 357,
        IDC_DESTINATION_TEXT = 358,
        IDB_HEADER = 6202,
        // The form of the Source step, which New and Load go on to.
        IDD_SOURCE_STEP = 400,
    };

    CPmxStepSessions(CPmxSettings* pSettings, CPmxWizard* pWizard);

    CString GetCaption() override;
    UINT GetHeaderBitmapID() override;
    void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId) override;
    UINT GetHelpContextID() override;
    void OnActivate() override;
    // The sessions of a new working folder are listed at once.
    void OnSettingsChanged() override;

    void OnCommand(UINT nId) override;
    void OnSelChange(UINT nId) override;

    // The chosen session's name; empty when the list holds none.
    CString GetChosenName() const;

private:
    void RefreshList();
    void ShowInformation(const CString& strName);
    void OnNew();
    void OnLoad(BOOL bRun);
    void OnDelete();
    // Moves the wizard, once this handler has returned, to its step with that form; without
    // such a step the wizard stays here.
    void GoToStep(UINT nTemplateId);
    void ShowFailure(int nTextId, const CString& strName, const std::exception& e);

    CPmxWizard* m_pWizard;
};
