#pragma once
#include <functional>
#include <thread>

#include "IPmxConfirmPort.h"
#include "IZxMessageBoxPort.h"

// The message boxes and questions of the window, safe from any thread: on the GUI thread they go
// to the window's own boxes; from another thread (a backend's message during a run) nothing ever
// waits for the user: a box's text goes to the run's log and the call answers the box's default
// button, and a question is answered No.
class CPmxGuiThreadPorts : public IZxMessageBoxPort, public IPmxConfirmPort
{
public:
    using CLogLine = std::function<void(const CString& strText)>;

    // Made on the GUI thread; both ports stay the caller's.
    CPmxGuiThreadPorts(IZxMessageBoxPort& boxes, IPmxConfirmPort& questions, CLogLine fnLog);

    // IDOK, or for a yes/no box IDYES unless the second button is the default.
    static int DefaultAnswer(UINT nType);

    int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) override;
    BOOL AskYesNo(const CString& strText, const CString& strCaption) override;

private:
    BOOL IsGuiThread() const { return std::this_thread::get_id() == m_guiThread; }

    IZxMessageBoxPort& m_boxes;
    IPmxConfirmPort& m_questions;
    CLogLine m_fnLog;
    std::thread::id m_guiThread;
};
