/*
 * Fills each of the two lists with its single fixed entry, selects it and disables the control, so
 * the value can be seen but not changed.
 */
#include "CShedulerSettingsDialog.h"

namespace
{
constexpr char16_t kNoSkin[] = u"<None>";
constexpr char16_t kBuiltInLanguage[] = u"English";
} // namespace

CShedulerSettingsDialog::CShedulerSettingsDialog(CPmxDialog* pParent) : CPmxDialog(IDD, pParent)
{
}

BOOL CShedulerSettingsDialog::OnInitDialog()
{
    ShowOnly(IDC_SKIN, kNoSkin);
    ShowOnly(IDC_LANGUAGE, kBuiltInLanguage);
    return TRUE;
}

void CShedulerSettingsDialog::ShowOnly(UINT nId, const CString& strEntry)
{
    // Emptied first, so a repeated call does not add the entry twice.
    ResetContent(nId);
    AddItem(nId, strEntry);
    SetCurSel(nId, 0);
    EnableControl(nId, FALSE);
}
