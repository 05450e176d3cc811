#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <functional>
#include <map>
#include <vector>

#include "CString.h"
#include "gui/base/IPmxDialogView.h"

// The window of a dialog's logic in tests: records what the logic asks (changed controls, the
// end, focus, timers, addresses), answers sub-dialogs with a scripted function, keeps posted
// calls until the test runs them, and makes pages of dialogs given to CreateChild (with their
// own fake view) so that their OnInitDialog runs as in the program.
class CFakeDialogView : public IPmxDialogView
{
public:
    // Pages made by CreateChild post into their root's queue, as one GUI thread serves them all.
    explicit CFakeDialogView(CPmxDialog& dialog, CFakeDialogView* pRoot = nullptr);
    ~CFakeDialogView() override;

    // The answer of a sub-dialog shown modally; by default -1 (no form).
    std::function<int(CPmxDialog& dialog)> m_fnModal;
    // The user at a file picker: gets what the logic passed, answers the path (empty: cancelled).
    std::function<CString(const CString& strTitle, const CString& strFilter, const CString& strStart, BOOL bSave)>
        m_fnPickFile;
    // The user at the folder picker: gets the title and the start, answers the folder (empty:
    // cancelled).
    std::function<CString(const CString& strTitle, const CString& strStart)> m_fnPickFolder;
    // Addresses opened; when m_bRealOpener is set they go to the real xdg-open on PATH.
    std::vector<CString> m_addresses;
    bool m_bRealOpener = false;
    std::vector<int> m_endResults;
    std::vector<UINT> m_changed;
    std::vector<UINT> m_focus;
    std::map<UINT, UINT> m_timers;
    std::vector<CPmxDialog*> m_children;

    // Runs the posted calls (also those posted while running), in order; returns how many.
    int RunPosted();
    // Waits for the openers started so far, then runs what they posted.
    int FinishOpeners();
    size_t PostedCount() const;

    void OnControlChanged(UINT nId) override;
    void EndDialog(int nResult) override;
    void SetFocus(UINT nId) override;
    void SetTimer(UINT nEvent, UINT nElapseMs) override;
    void KillTimer(UINT nEvent) override;
    int DoModal(CPmxDialog& dialog) override;
    BOOL CreateChild(CPmxDialog& dialog) override;
    CString PickFolder(const CString& strTitle, const CString& strStart) override;
    CString PickFile(const CString& strTitle, const CString& strFilter, const CString& strStart, BOOL bSave) override;
    void OpenAddress(const CString& strAddress, std::function<void(int nExitCode)> fnDone) override;
    void Post(std::function<void()> fnCall) override;
    HWND GetWindowHandle() override { return this; }

private:
    CPmxDialog& m_dialog;
    CFakeDialogView* m_pRoot;
    std::vector<std::unique_ptr<CFakeDialogView>> m_childViews;
    mutable std::mutex m_postLock;
    std::deque<std::function<void()>> m_posted;
};
