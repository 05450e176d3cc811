#pragma once
#include <map>
#include <vector>

#include "CPmxControlState.h"
#include "CString.h"
#include "IZxMessageBoxPort.h"
#include "PlatformTypes.h"

class IPmxDialogView;

// The logic of every dialog, wizard step and page: its controls' state by their ids, the events
// the view reports by id, and every way out (messages, sub-dialogs, timers, addresses) through
// the view port, so that behaviour is tested without a display. The view first copies its form's
// texts into the state (as a dialog template gives them), then calls OnInitDialog.
class CPmxDialog
{
public:
    // Keys the logic may claim before the view handles them.
    enum Key
    {
        VK_RETURN = 0x0D,
        VK_ESCAPE = 0x1B,
        VK_SPACE = 0x20,
        VK_F1 = 0x70,
    };

    CPmxDialog() = default;
    CPmxDialog(UINT nIDTemplate, CPmxDialog* pParent);
    CPmxDialog(const CPmxDialog&) = delete;
    CPmxDialog& operator=(const CPmxDialog&) = delete;
    virtual ~CPmxDialog();

    // The form that shows this dialog; a wizard step answers its page's.
    virtual UINT GetTemplateID() const { return m_nIDTemplate; }
    CPmxDialog* GetParent() const { return m_pParent; }

    // --- the view; a dialog without one does nothing visible and its sub-dialogs end with -1.
    void AttachView(IPmxDialogView* pView) { m_pView = pView; }
    IPmxDialogView* GetView() const { return m_pView; }
    HWND GetWindowHandle() const;

    // Shows this dialog modally over its parent's view: the result, or -1 when it cannot show.
    int DoModal();
    // Makes this dialog's form a page inside its parent's view (a modeless window when the form
    // is a window of its own); FALSE when it has no form.
    BOOL Create();

    // --- controls. A control the view does not show is still kept, so logic runs without one.
    CPmxControlState& GetControl(UINT nId);
    const CPmxControlState* FindControl(UINT nId) const;
    CString GetTitle() const { return m_strTitle; }
    void SetWindowText(const CString& strTitle);
    CString GetDlgItemText(UINT nId) const;
    void SetDlgItemText(UINT nId, const CString& strText);
    void EnableControl(UINT nId, BOOL bEnable);
    BOOL IsControlEnabled(UINT nId) const;
    void ShowControl(UINT nId, BOOL bShow);
    BOOL IsControlVisible(UINT nId) const;
    void SetReadOnly(UINT nId, BOOL bReadOnly);
    void SetCheck(UINT nId, int nCheck);
    int GetCheck(UINT nId) const;
    void SetBold(UINT nId, BOOL bBold);
    void ResetContent(UINT nId);
    int AddItem(UINT nId, const CString& strText, INT_PTR nData = 0, int nImage = -1);
    void SetCurSel(UINT nId, int nIndex);
    int GetCurSel(UINT nId) const;
    void SetRange(UINT nId, int nMin, int nMax);
    void SetPos(UINT nId, int nPos);
    int GetPos(UINT nId) const;
    void SetLineSize(UINT nId, int nSize);
    void SetPageSize(UINT nId, int nSize);

    // The command arrives later, queued on the GUI thread, as a posted command does: a step
    // moves the wizard this way once its own handler has returned.
    void PostCommand(UINT nId);

    // --- events from the view, by control id
    virtual BOOL OnInitDialog();
    // A button (or check box) was clicked, a command posted, or a slider's position applied: at
    // the release of a drag and after each key or page move, never during a drag (the state
    // already holds the check state or the position).
    virtual void OnCommand(UINT nId);
    // The user changed the selection of a list or combo box (the state already holds it).
    virtual void OnSelChange(UINT nId);
    // The user edited a text (the state already holds it).
    virtual void OnEditChange(UINT nId);
    // The user left a text for another control of this dialog (Tab or a click); a drop-down list
    // or another window taking the focus is no leaving.
    virtual void OnKillFocus(UINT nId);
    virtual void OnTimer(UINT nEvent);
    // A key before the view handles it; TRUE when the logic took it.
    virtual BOOL PreTranslateKey(int nKey);
    // Enter and Escape, or OK and Cancel: end the dialog by default.
    virtual void OnOK();
    virtual void OnCancel();
    // The window's close button: as Cancel by default.
    virtual void OnClose();

    // --- the view's side: copies of what the user did, without an event.
    void StoreText(UINT nId, const CString& strText);
    void StoreCheck(UINT nId, int nCheck);
    void StoreCurSel(UINT nId, int nIndex);
    // A slider's position as the user left it.
    void StorePos(UINT nId, int nPos);
    void StoreTitle(const CString& strTitle) { m_strTitle = strTitle; }

    // A box with the program's caption; the answer (IDOK, IDYES, ...).
    int MessageBox(const CString& strText, UINT nType);
    int MessageBox(int nStringId, UINT nType);

protected:
    void EndDialog(int nResult);
    void Changed(UINT nId);

private:
    UINT m_nIDTemplate = 0;
    CPmxDialog* m_pParent = nullptr;
    IPmxDialogView* m_pView = nullptr;
    CString m_strTitle;
    std::map<UINT, CPmxControlState> m_controls;
};
