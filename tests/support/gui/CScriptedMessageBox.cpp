/*
 * Installs itself as the port of CZxMessageBox and answers each box at once from a queue,
 * recording it first. One mutex guards both the queue and the records, so boxes may come from
 * other threads than the test's.
 */
#include "CScriptedMessageBox.h"

#include "CZxMessageBox.h"

CScriptedMessageBox::CScriptedMessageBox()
{
    CZxMessageBox::SetPort(this);
}

CScriptedMessageBox::~CScriptedMessageBox()
{
    // A port installed later by someone else is left in place.
    if (CZxMessageBox::GetPort() == this)
        CZxMessageBox::SetPort(nullptr);
}

void CScriptedMessageBox::Answer(int nAnswer)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_answers.push_back(nAnswer);
}

std::vector<CScriptedMessageBox::CBox> CScriptedMessageBox::GetBoxes() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_boxes;
}

std::vector<std::string> CScriptedMessageBox::GetTexts() const
{
    std::vector<std::string> texts;
    // GetBoxes returns a copy made under the lock, so the conversion runs without holding it.
    for (const CBox& box : GetBoxes())
        texts.push_back(box.strText.ToUtf8());
    return texts;
}

size_t CScriptedMessageBox::GetCount() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_boxes.size();
}

int CScriptedMessageBox::MessageBox(HWND, const CString& strText, const CString& strCaption, UINT nType)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_boxes.push_back({strText, strCaption, nType});
    if (!m_answers.empty())
    {
        const int nAnswer = m_answers.front();
        m_answers.pop_front();
        return nAnswer;
    }
    // The mask drops icon and default-button bits, so MB_YESNO with an icon still answers IDNO.
    switch (nType & MB_TYPEMASK)
    {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
        // The answer that changes nothing.
        return IDCANCEL;
    default:
        return IDOK;
    }
}

BOOL CScriptedMessageBox::AskYesNo(const CString& strText, const CString& strCaption)
{
    // Takes its answer from the same queue; with none queued the result is FALSE.
    return MessageBox(nullptr, strText, strCaption, MB_YESNO) == IDYES;
}
