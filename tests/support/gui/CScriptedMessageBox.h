#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "CString.h"
#include "IPmxConfirmPort.h"
#include "IZxMessageBoxPort.h"

// The user at the message boxes in tests: installed as the libraries' box port (and available
// as the session manager's confirm port) while it lives; records every box and answers from a
// script, then with the default answer (IDOK, IDNO for a yes/no question, IDCANCEL for a
// yes/no/cancel one).
class CScriptedMessageBox : public IZxMessageBoxPort, public IPmxConfirmPort
{
public:
    struct CBox
    {
        CString strText;
        CString strCaption;
        UINT nType = 0;
    };

    CScriptedMessageBox();
    ~CScriptedMessageBox() override;

    void Answer(int nAnswer);
    std::vector<CBox> GetBoxes() const;
    // The texts of the boxes shown, in order, as UTF-8.
    std::vector<std::string> GetTexts() const;
    size_t GetCount() const;

    int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) override;
    BOOL AskYesNo(const CString& strText, const CString& strCaption) override;

private:
    mutable std::mutex m_lock;
    std::deque<int> m_answers;
    std::vector<CBox> m_boxes;
};
