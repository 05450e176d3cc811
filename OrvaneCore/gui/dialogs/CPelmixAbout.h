#pragma once
#include "CPmxDialog.h"

class CPmxDeployment;

// Stand-in until the about box lands.
class CPelmixAbout : public CPmxDialog
{
public:
    enum { IDD = 2550 };
    CPelmixAbout(CPmxDialog* pParent, const CPmxDeployment&, const CString&) : CPmxDialog(IDD, pParent) {}
};
