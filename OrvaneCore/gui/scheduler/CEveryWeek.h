/*
 * Declares a trigger page without data members of its own: the weekly values live in the trigger
 * passed in and in the controls, and the overrides move them between the two.
 */
#pragma once
#include "CTriggerPage.h"

// The weekly kind's page: every so many weeks, on the days ticked.
class CEveryWeek : public CTriggerPage
{
public:
    static constexpr UINT IDD = 800;
    static constexpr UINT IDC_MONDAY = 801;
    static constexpr UINT IDC_TUESDAY = 802;
    static constexpr UINT IDC_WEDNESDAY = 803;
    static constexpr UINT IDC_THURSDAY = 804;
    // Outside the run of the other ids, so a day's control cannot be computed from Monday's; the
    // table in the .cpp pairs each id with its day.
    static constexpr UINT IDC_FRIDAY = 658;
    static constexpr UINT IDC_SATURDAY = 805;
    static constexpr UINT IDC_SUNDAY = 806;
    static constexpr UINT IDC_WEEKS = 807;
    static constexpr UINT IDT_WRITE = 510;

    explicit CEveryWeek(CTriggerDialog* pOwner);

    void SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog& owner) const override;

protected:
    void ShowFields(const CSchedulerTrigger& trigger) override;
    bool ReadFields(CSchedulerTrigger& trigger, CString& strCause) const override;
    Change OnControl(UINT nId) override;
    bool IsNumber(UINT nId) const override { return nId == IDC_WEEKS; }
};
