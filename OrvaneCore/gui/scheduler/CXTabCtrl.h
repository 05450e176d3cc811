#pragma once
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CPmxDialog;

// The tabs of a dialog's tab control, one page each: the control's state holds a tab's caption
// as an entry (its number 1 while the tab is enabled, 0 while not) and the current tab as the
// selection, so the view shows both. A disabled tab refuses to be selected, by the program or by
// the user, and the tab selected before stays.
class CXTabCtrl
{
public:
    CXTabCtrl(CPmxDialog& owner, UINT nId);

    // The page may be null: the tab then shows an empty place. The first tab is selected.
    int AddTab(CPmxDialog* pPage, const CString& strCaption);
    void EnableTab(int nIndex, BOOL bEnabled);
    BOOL IsTabEnabled(int nIndex) const;
    // TRUE when the tab is the current one afterwards.
    BOOL SelectTab(int nIndex);
    int GetCurSel() const { return m_nCurrent; }
    int GetCount() const { return static_cast<int>(m_pages.size()); }
    CPmxDialog* GetPage(int nIndex) const;
    // The tab of the page; -1 when none shows it.
    int FindTab(const CPmxDialog* pPage) const;
    // The user chose a tab (the control's state holds it): a disabled one gives the choice back.
    // TRUE when the current tab changed.
    BOOL OnUserSelect();

private:
    void Show();

    CPmxDialog& m_owner;
    UINT m_nId;
    std::vector<CPmxDialog*> m_pages;
    int m_nCurrent = -1;
};
