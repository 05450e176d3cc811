/*
 * Turns control events on a kind's page into writes of its trigger. The derived page's OnControl
 * classes a click or choice, and Take then has the owner apply the trigger or marks it pending and
 * starts the timer. Typed numbers skip the timer and wait for the focus to leave.
 */
#include "CTriggerPage.h"

#include "CTriggerDialog.h"
#include "gui/base/IPmxDialogView.h"

CTriggerPage::CTriggerPage(UINT nIDTemplate, CTriggerDialog* pOwner, UINT nTimer)
    : CPmxDialog(nIDTemplate, pOwner), m_pOwner(pOwner), m_nTimer(nTimer)
{
}

BOOL CTriggerPage::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    MakeControls();
    return TRUE;
}

void CTriggerPage::Fill(const CSchedulerTrigger& trigger)
{
    StopTimer();
    m_trigger = trigger;
    ShowFields(trigger);
}

bool CTriggerPage::Read(CSchedulerTrigger& trigger, CString& strCause) const
{
    trigger = m_trigger;
    return ReadFields(trigger, strCause);
}

void CTriggerPage::StopTimer()
{
    m_bPending = false;
    if (m_nTimer != 0 && GetView() != nullptr)
        GetView()->KillTimer(m_nTimer);
}

void CTriggerPage::Take(Change change)
{
    if (change == Change::AtOnce || (change == Change::Later && m_nTimer == 0))
    {
        m_pOwner->ApplyTrigger();
        return;
    }
    if (change != Change::Later)
        return;
    m_bPending = true;
    // Setting a running timer again restarts its delay: clicks at 0, 100 and 200 ms give one write
    // at about 450 ms.
    if (GetView() != nullptr)
        GetView()->SetTimer(m_nTimer, WRITE_DELAY_MS);
}

void CTriggerPage::OnCommand(UINT nId)
{
    Take(OnControl(nId));
}

void CTriggerPage::OnSelChange(UINT nId)
{
    Take(OnControl(nId));
}

void CTriggerPage::OnEditChange(UINT nId)
{
    if (IsNumber(nId))
    {
        // Taken when the edit is left, at the next write or at the task dialog's OK.
        m_bPending = true;
        return;
    }
    Take(OnControl(nId));
}

void CTriggerPage::OnKillFocus(UINT nId)
{
    if (IsNumber(nId) && m_bPending)
        Take(Change::AtOnce);
}

void CTriggerPage::OnTimer(UINT nEvent)
{
    if (nEvent != m_nTimer)
        return;
    // A timer repeats until it is killed, so it is stopped first and cannot fire again while a
    // refusal is being told.
    StopTimer();
    m_pOwner->ApplyTrigger();
}
