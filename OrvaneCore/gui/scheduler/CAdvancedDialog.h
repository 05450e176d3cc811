#pragma once
#include "CString.h"
#include "gui/base/CPmxDialog.h"
#include "triggers/CSchedulerTrigger.h"

class CSchedulerManager;

// The advanced settings of one trigger: its end date and its repetition within a day, with
// stopping the run at the end of the repetition. OK writes the trigger with only these changed
// (the disabled flag and everything else stay); a refusal keeps the dialog open.
class CAdvancedDialog : public CPmxDialog
{
public:
    static constexpr UINT IDD = 650;
    static constexpr UINT IDC_END_DATE = 651;
    static constexpr UINT IDC_HAS_END_DATE = 654;
    static constexpr UINT IDC_REPEAT = 655;
    static constexpr UINT IDC_KILL_AT_END = 657;
    static constexpr UINT IDC_INTERVAL = 659;
    static constexpr UINT IDC_DURATION = 660;
    // The most minutes either number takes: a week.
    static constexpr int MAX_MINUTES = 10080;

    CAdvancedDialog(CPmxDialog* pParent, CSchedulerManager& manager, const CString& strTaskName, int nIndex,
                    const CSchedulerTrigger& trigger);

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnOK() override;

private:
    void EnableEndDate();
    void EnableRepetition();
    // The trigger with the dialog's fields; false when one is refused (told already).
    bool ReadFields(CSchedulerTrigger& trigger);

    CSchedulerManager& m_manager;
    CString m_strTask;
    int m_nIndex;
    CSchedulerTrigger m_trigger;
};
