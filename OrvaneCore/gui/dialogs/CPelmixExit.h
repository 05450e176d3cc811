#pragma once
#include "gui/base/CPmxDialog.h"

// The question the main dialog asks before the program exits, with the choice never to be asked
// again. The form gives the question as a format that takes the application's name.
class CPelmixExit : public CPmxDialog
{
public:
    static constexpr UINT IDD = 2650;
    static constexpr UINT IDC_DO_NOT_ASK_AGAIN = 2651;
    static constexpr UINT IDC_ICON = 2652;
    static constexpr UINT IDC_TEXT = 2653;

    explicit CPelmixExit(CPmxDialog* pParent);

    // 1 when the box was ticked as the user confirmed; the main dialog reads it after DoModal.
    int GetDoNotAskAgain() const { return m_nDoNotAskAgain; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nDoNotAskAgain = 0;
};
