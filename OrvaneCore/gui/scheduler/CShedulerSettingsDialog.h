#pragma once
#include "gui/base/CPmxDialog.h"

// The scheduler step's settings: the skin and the language, each the one choice this program
// has ("<None>", "English"), shown disabled as the program settings dialog shows them. Nothing
// is stored.
class CShedulerSettingsDialog : public CPmxDialog
{
public:
    static constexpr UINT IDD = 710;
    static constexpr UINT IDC_SKIN = 711;
    static constexpr UINT IDC_LANGUAGE = 712;

    explicit CShedulerSettingsDialog(CPmxDialog* pParent);

    BOOL OnInitDialog() override;

private:
    void ShowOnly(UINT nId, const CString& strEntry);
};
