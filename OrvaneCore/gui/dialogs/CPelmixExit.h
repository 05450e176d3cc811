#pragma once
#include "CPmxDialog.h"

// Stand-in until the exit confirmation lands.
class CPelmixExit : public CPmxDialog
{
public:
    enum { IDD = 2650, IDC_DO_NOT_ASK = 2651 };
    explicit CPelmixExit(CPmxDialog* pParent) : CPmxDialog(IDD, pParent) {}
    BOOL GetDoNotAskAgain() const { return GetCheck(IDC_DO_NOT_ASK); }
};
