/*
 * Shows the scheduler's notes in a list control of the owner dialog and keeps no copy: GetLines
 * reads them back from the control's own items.
 */
#include "CActionLogCtrl.h"

#include "gui/base/CPmxDialog.h"
#include "OrvaneMessages.h"

CActionLogCtrl::CActionLogCtrl(CPmxDialog& owner, UINT nId) : m_owner(owner), m_nId(nId)
{
}

void CActionLogCtrl::SetLines(const std::vector<CString>& lines)
{
    m_owner.SetDlgItemText(m_nId, OrvaneMessages::LoadString(OrvaneMessages::IDS_TASK_NOTES));
    // An unchanged set of lines leaves the list as it is, without a reset and refill.
    if (lines == GetLines())
        return;
    m_owner.ResetContent(m_nId);
    for (const CString& strLine : lines)
        m_owner.AddItem(m_nId, strLine);
}

std::vector<CString> CActionLogCtrl::GetLines() const
{
    std::vector<CString> lines;
    if (const CPmxControlState* pState = m_owner.FindControl(m_nId))
    {
        for (const CPmxControlState::CItem& item : pState->m_items)
            lines.push_back(item.strText);
    }
    return lines;
}
