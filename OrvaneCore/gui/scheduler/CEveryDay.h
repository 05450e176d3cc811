/*
 * Declares the trigger page with a single number field, the days between runs, by overriding the
 * hooks of CTriggerPage that start, show and read a trigger and classify its controls.
 */
#pragma once
#include "CTriggerPage.h"

// The daily kind's page: the task runs every so many days.
class CEveryDay : public CTriggerPage
{
public:
    static constexpr UINT IDD = 720;
    static constexpr UINT IDC_DAYS = 721;
    static constexpr UINT IDT_WRITE = 500;

    explicit CEveryDay(CTriggerDialog* pOwner);

    void SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog& owner) const override;

protected:
    void ShowFields(const CSchedulerTrigger& trigger) override;
    bool ReadFields(CSchedulerTrigger& trigger, CString& strCause) const override;
    Change OnControl(UINT nId) override;
    bool IsNumber(UINT nId) const override { return nId == IDC_DAYS; }
};
