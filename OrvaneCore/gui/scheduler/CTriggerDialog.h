#pragma once
#include "CEveryDay.h"
#include "CEveryMonth.h"
#include "CEveryWeek.h"
#include "COnceRun.h"
#include "CTriggerFields.h"
#include "ITriggerTab.h"
#include "gui/base/CPmxDialog.h"
#include "triggers/CSchedulerTrigger.h"

class CSchedulerManager;

// The task dialog's Trigger tab: the task's triggers listed by their texts, the start time, the
// kind and the kind's page for the trigger chosen in the list. Every change is written to the
// task as soon as it is made, a quick one (an up-down's step, a box, a kind) after a short delay
// so that several make one write. A write changes only what the page shows; the begin date, the
// end date, repetition, flags and the random delay stay as stored. A refused write is told with
// its cause and the page shows the stored trigger again. Start-up, logon and idle triggers are
// kept but never fire here: they show no kind and no page until a kind is chosen for them.
class CTriggerDialog : public CPmxDialog, public ITriggerTab
{
public:
    static constexpr UINT IDD = 600;
    static constexpr UINT IDC_LIST = 601;
    static constexpr UINT IDC_TIME = 602;
    static constexpr UINT IDC_KIND = 603;
    static constexpr UINT IDC_NEW = 604;
    static constexpr UINT IDC_DELETE = 605;
    static constexpr UINT IDC_ADVANCED = 606;
    static constexpr UINT IDT_KIND = 511;

    // The schedule kinds, as the kind combo's entries hold them: the four the combo offers, then
    // the event kinds, which it does not.
    enum Kind
    {
        KIND_NONE = 0,
        KIND_DAILY = 1,
        KIND_WEEKLY = 2,
        KIND_MONTHLY = 3,
        KIND_ONCE = 4,
        KIND_AT_SYSTEMSTART = 5,
        KIND_AT_LOGON = 6,
        KIND_ON_IDLE = 7,
    };
    // The task dialog's modes.
    static constexpr int MODE_EDIT = 1;
    static constexpr int MODE_NEW = 2;

    explicit CTriggerDialog(CPmxDialog* pParent);

    // The task whose triggers the page edits; in edit mode the list is filled and its first
    // trigger shown (before or after the page's form is made).
    void Init(CSchedulerManager& manager, int nMode, const CString& strTaskName);

    // The kind shown (KIND_NONE with no trigger chosen) and its page (none for the event kinds).
    int GetShownKind() const { return m_nKind; }
    CTriggerPage* GetShownPage();
    CTriggerPage& GetPage(int nKind);
    // The trigger the page and the time control describe; false with the reason when a field
    // cannot be converted.
    bool ReadTrigger(CSchedulerTrigger& trigger, CString& strCause);
    // Writes the shown trigger now (every pending change with it); false when it was refused,
    // which has been told.
    bool ApplyTrigger();
    CTriggerFields::CDay Today() const;

    // --- ITriggerTab: the task dialog's OK, Apply and Cancel.
    bool FlushPendingWrites() override;
    void StopTimers() override;

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnSelChange(UINT nId) override;
    void OnEditChange(UINT nId) override;
    void OnTimer(UINT nEvent) override;
    // Enter and Escape are the task dialog's.
    void OnOK() override {}
    void OnCancel() override {}

private:
    bool IsReady() const { return m_bFormMade && m_pManager != nullptr && m_nMode == MODE_EDIT; }
    bool HasPendingWrite();
    // Writes the shown trigger; a refusal is told with the message of the id and its cause.
    bool Write(int nFailureMessage);
    int FillList();
    void ShowTrigger(int nIndex);
    void ChangeKind();
    void AddNewTrigger(int nKind);
    void DeleteSelected();
    void OpenAdvanced();

    CEveryDay m_daily;
    CEveryWeek m_weekly;
    CEveryMonth m_monthly;
    COnceRun m_once;
    CSchedulerManager* m_pManager = nullptr;
    int m_nMode = 0;
    CString m_strTask;
    bool m_bFormMade = false;
    // The trigger the page shows, by its index in the task, as it is stored.
    int m_nShown = -1;
    CSchedulerTrigger m_stored;
    int m_nKind = KIND_NONE;
    bool m_bKindPending = false;
};
