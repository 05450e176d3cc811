#pragma once
#include <functional>

#include "CString.h"
#include "IZxMessageBoxPort.h"
#include "PlatformTypes.h"

class CPmxDialog;

// Everything a dialog's logic asks of the window that shows it, so that the logic runs and is
// tested without a display: the Qt view implements it in the program, a recording fake in tests.
class IPmxDialogView
{
public:
    virtual ~IPmxDialogView() = default;

    // A control's state changed (0: the title or several controls); the view shows it again.
    virtual void OnControlChanged(UINT nId) = 0;
    // Ends a modal dialog with the result; hides a modeless one.
    virtual void EndDialog(int nResult) = 0;
    virtual void SetFocus(UINT nId) = 0;
    // A repeating timer that calls the logic's OnTimer with the event number until killed.
    virtual void SetTimer(UINT nEvent, UINT nElapseMs) = 0;
    virtual void KillTimer(UINT nEvent) = 0;
    // Shows a dialog modally over this one and gives its result; a template that no form shows
    // is refused with the view's error naming it.
    virtual int DoModal(CPmxDialog& dialog) = 0;
    // Makes the dialog's form a page inside this view, or a modeless window over it when the
    // form is a window of its own, and runs its OnInitDialog; FALSE when no form shows that
    // template.
    virtual BOOL CreateChild(CPmxDialog& dialog) = 0;
    // The folder or file the user picked; empty when cancelled.
    virtual CString PickFolder(const CString& strTitle, const CString& strStart) = 0;
    virtual CString PickFile(const CString& strTitle, const CString& strFilter, const CString& strStart, BOOL bSave) = 0;
    // Opens the address in the desktop's program for it, never blocking; fnDone later gets the
    // opener's exit code on the GUI thread (0 opened).
    virtual void OpenAddress(const CString& strAddress, std::function<void(int nExitCode)> fnDone) = 0;
    // Runs the call later on the GUI thread; dropped when the view is gone by then. Callable
    // from any thread.
    virtual void Post(std::function<void()> fnCall) = 0;
    // The window, as the engine's requests take their parent (a QWidget* in the program).
    virtual HWND GetWindowHandle() = 0;
};
