#pragma once
#include <functional>

#include "gui/base/CPmxDialog.h"

// The prompt for a new name of an object whose name holds characters the destination does not
// take: it shows the object's name, offers the cleaned-up proposal for editing, and lets the
// user apply the proposals to all further objects at once. Names are kept in members and put
// on the controls in OnInitDialog, since the view's form texts replace the state before that.
class CPmxEditNameDlg : public CPmxDialog
{
public:
    static constexpr UINT IDD = 1580;
    static constexpr UINT IDC_NAME = 1581;
    static constexpr UINT IDC_OK_FOR_ALL = 1582;
    static constexpr UINT IDC_PROMPT = 1583;

    explicit CPmxEditNameDlg(CPmxDialog* pParent);

    // The object's current name (shown in the prompt) and the name proposed for it.
    void SetNames(const CString& strObject, const CString& strProposed);
    // Asked on either OK with the typed name: the reason it cannot be given, which the prompt
    // tells while it stays open, or an empty text to take it. Without one every name passes.
    void SetNameCheck(std::function<CString(const CString& strName)> fnCheck) { m_fnCheck = std::move(fnCheck); }
    // The name as the user left it on OK; the proposal otherwise.
    CString GetName() const { return m_strName; }
    // 1 when the dialog ended with "OK for all".
    int GetApplyToAll() const { return m_nApplyToAll; }

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnEditChange(UINT nId) override;
    void OnOK() override;

private:
    // An object cannot be given an empty name, so neither OK takes one.
    void EnableOk();
    // Takes the typed name unless the check refuses it; then the refusal is told, the name
    // taken before shows again and the field has the focus.
    BOOL TakeName();

    CString m_strName;
    CString m_strPrompt;
    int m_nApplyToAll = 0;
    std::function<CString(const CString& strName)> m_fnCheck;
};
