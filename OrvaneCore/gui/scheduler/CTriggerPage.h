#pragma once
#include "CString.h"
#include "gui/base/CPmxDialog.h"
#include "triggers/CSchedulerTrigger.h"

class CTriggerDialog;

// One kind's editor page on the trigger page: it keeps a copy of the trigger it shows and gives
// it back with only its own fields changed, so that what the page cannot show (the begin and end
// dates, repetition, flags, day bits beyond its controls) survives an edit. A step of an up-down
// or another quick change waits for the page's short timer, so that several clicks make one
// write; text typed into an up-down's edit waits until the edit is left, or the task dialog's OK.
class CTriggerPage : public CPmxDialog
{
public:
    static constexpr UINT WRITE_DELAY_MS = 250;

    // nTimer: the page's timer; 0 for a page whose changes are written at once.
    CTriggerPage(UINT nIDTemplate, CTriggerDialog* pOwner, UINT nTimer);

    // Shows the trigger and keeps it; a pending write is dropped (it was for another trigger).
    void Fill(const CSchedulerTrigger& trigger);
    // The kept trigger with the page's fields written into it; false with the reason when a field
    // holds no value the trigger can take.
    bool Read(CSchedulerTrigger& trigger, CString& strCause) const;
    // The fields of a new trigger of this page's kind, written into the trigger (its type too).
    virtual void SetNewFields(CSchedulerTrigger& trigger, const CTriggerDialog& owner) const = 0;

    // Whether a change waits to be written: the timer runs, or a typed value is not written yet.
    bool HasPendingWrite() const { return m_bPending; }
    // Stops the timer and forgets the pending change (the owner writes it, or drops it).
    void StopTimer();

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnSelChange(UINT nId) override;
    void OnEditChange(UINT nId) override;
    void OnKillFocus(UINT nId) override;
    void OnTimer(UINT nEvent) override;
    // Enter and Escape on a page close nothing.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    virtual void ShowFields(const CSchedulerTrigger& trigger) = 0;
    virtual bool ReadFields(CSchedulerTrigger& trigger, CString& strCause) const = 0;
    // Makes the page's controls, before anything is shown.
    virtual void MakeControls() {}
    // How the page takes a click or a choice: written later, at once, or not at all.
    enum class Change
    {
        None,
        Later,
        AtOnce,
    };
    virtual Change OnControl(UINT nId) = 0;
    // Whether the id is an up-down's edit, whose typed text waits until it is left.
    virtual bool IsNumber(UINT nId) const = 0;

    CSchedulerTrigger& Kept() { return m_trigger; }
    void Take(Change change);

private:
    CTriggerDialog* m_pOwner;
    UINT m_nTimer;
    CSchedulerTrigger m_trigger;
    bool m_bPending = false;
};
