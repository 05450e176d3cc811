#pragma once
#include "CTriggerPage.h"

// The monthly kind's page: a day of the month, or a weekday of a week of the month (the third
// Wednesday), in the months ticked. The day and the weekday replace one bit of the trigger's
// mask, the lowest, so that further days the trigger holds stay.
class CEveryMonth : public CTriggerPage
{
public:
    static constexpr UINT IDD = 750;
    static constexpr UINT IDC_WHICH_WEEK = 751;
    static constexpr UINT IDC_WEEKDAY = 752;
    static constexpr UINT IDC_MARCH = 753;
    static constexpr UINT IDC_APRIL = 754;
    static constexpr UINT IDC_MAY = 755;
    static constexpr UINT IDC_JANUARY = 756;
    static constexpr UINT IDC_JUNE = 757;
    static constexpr UINT IDC_FEBRUARY = 758;
    static constexpr UINT IDC_SEPTEMBER = 759;
    static constexpr UINT IDC_OCTOBER = 760;
    static constexpr UINT IDC_NOVEMBER = 761;
    static constexpr UINT IDC_JULY = 762;
    static constexpr UINT IDC_AUGUST = 763;
    static constexpr UINT IDC_DECEMBER = 764;
    static constexpr UINT IDC_DAY_MODE = 765;
    static constexpr UINT IDC_WEEK_MODE = 766;
    static constexpr UINT IDC_DAY = 767;
    static constexpr UINT IDT_WRITE = 515;

    explicit CEveryMonth(CTriggerDialog* pOwner);

    void SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog& owner) const override;

protected:
    void MakeControls() override;
    void ShowFields(const CSchedulerTrigger& trigger) override;
    bool ReadFields(CSchedulerTrigger& trigger, CString& strCause) const override;
    Change OnControl(UINT nId) override;
    bool IsNumber(UINT nId) const override { return nId == IDC_DAY; }

private:
    void ShowMode(bool bWeekMode);
    // Switches the kept trigger to the other mode with only the day or weekday shown.
    Change SwitchMode(bool bWeekMode);
    WORD ReadMonths(WORD wKept) const;

    bool m_bWeekMode = false;
};
