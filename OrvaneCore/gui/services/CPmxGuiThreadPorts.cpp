/*
 * Compares the calling thread with the one that constructed the object: on a match the call goes
 * on to the window's ports, otherwise the answer is worked out here without asking the user.
 */
#include "CPmxGuiThreadPorts.h"

CPmxGuiThreadPorts::CPmxGuiThreadPorts(IZxMessageBoxPort& boxes, IPmxConfirmPort& questions, CLogLine fnLog)
    : m_boxes(boxes), m_questions(questions), m_fnLog(std::move(fnLog)), m_guiThread(std::this_thread::get_id())
{
}

int CPmxGuiThreadPorts::DefaultAnswer(UINT nType)
{
    // The type packs buttons, icon and default button into one number, so the button set is
    // isolated first; MB_YESNO | MB_DEFBUTTON2 gives IDNO.
    const UINT nButtons = nType & MB_TYPEMASK;
    const bool bSecond = (nType & MB_DEFBUTTON2) != 0;
    if (nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL)
        return bSecond ? IDNO : IDYES;
    if (nButtons == MB_OKCANCEL)
        return bSecond ? IDCANCEL : IDOK;
    return IDOK;
}

int CPmxGuiThreadPorts::MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType)
{
    if (IsGuiThread())
        return m_boxes.MessageBox(hParent, strText, strCaption, nType);
    if (m_fnLog)
        m_fnLog(strCaption.IsEmpty() ? strText : strCaption + u": " + strText);
    return DefaultAnswer(nType);
}

BOOL CPmxGuiThreadPorts::AskYesNo(const CString& strText, const CString& strCaption)
{
    return IsGuiThread() ? m_questions.AskYesNo(strText, strCaption) : FALSE;
}
