/*
 * Pairs each page with the entry at the same index in the owner dialog's control, both added
 * together in AddTab. The current index is held here and Show copies it to the control, whether
 * the program or the user asked for the change. The pages are plain pointers that are not deleted
 * here.
 */
#include "CXTabCtrl.h"

#include "gui/base/CPmxDialog.h"

CXTabCtrl::CXTabCtrl(CPmxDialog& owner, UINT nId) : m_owner(owner), m_nId(nId)
{
}

int CXTabCtrl::AddTab(CPmxDialog* pPage, const CString& strCaption)
{
    m_pages.push_back(pPage);
    m_owner.AddItem(m_nId, strCaption, 1);
    // m_nCurrent starts at -1, so only the first tab added selects itself.
    if (m_nCurrent < 0)
        m_nCurrent = 0;
    Show();
    return GetCount() - 1;
}

void CXTabCtrl::EnableTab(int nIndex, BOOL bEnabled)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_owner.GetControl(m_nId).m_items[static_cast<std::size_t>(nIndex)].nData = bEnabled ? 1 : 0;
    Show();
}

BOOL CXTabCtrl::IsTabEnabled(int nIndex) const
{
    const CPmxControlState* pState = m_owner.FindControl(m_nId);
    if (pState == nullptr || nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    return pState->m_items[static_cast<std::size_t>(nIndex)].nData != 0 ? TRUE : FALSE;
}

BOOL CXTabCtrl::SelectTab(int nIndex)
{
    // This comes before the enabled check, so the current tab answers TRUE even after it was
    // disabled.
    if (nIndex == m_nCurrent)
        return TRUE;
    if (!IsTabEnabled(nIndex))
        return FALSE;
    m_nCurrent = nIndex;
    Show();
    return TRUE;
}

CPmxDialog* CXTabCtrl::GetPage(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_pages[static_cast<std::size_t>(nIndex)] : nullptr;
}

int CXTabCtrl::FindTab(const CPmxDialog* pPage) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (pPage != nullptr && m_pages[static_cast<std::size_t>(i)] == pPage)
            return i;
    }
    return -1;
}

BOOL CXTabCtrl::OnUserSelect()
{
    const int nChosen = m_owner.GetCurSel(m_nId);
    if (nChosen == m_nCurrent)
        return FALSE;
    if (!SelectTab(nChosen))
    {
        // The control already holds the refused choice, so the old index is written over it.
        Show();
        return FALSE;
    }
    return TRUE;
}

void CXTabCtrl::Show()
{
    m_owner.SetCurSel(m_nId, m_nCurrent);
}
