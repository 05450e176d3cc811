#pragma once
#include "CTriggerPage.h"

// The once kind's page: the day the task runs; its start time is the trigger page's.
class COnceRun : public CTriggerPage
{
public:
    static constexpr UINT IDD = 820;
    static constexpr UINT IDC_DATE = 821;

    explicit COnceRun(CTriggerDialog* pOwner);

    // Today, as a new once trigger begins.
    void SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog& owner) const override;

protected:
    void ShowFields(const CSchedulerTrigger& trigger) override;
    bool ReadFields(CSchedulerTrigger& trigger, CString& strCause) const override;
    Change OnControl(UINT nId) override;
    bool IsNumber(UINT) const override { return false; }
};
