#pragma once
#include "CString.h"
#include "PlatformTypes.h"

class CPmxDialog;

// Help by context: the page "<context in hex>.html" of the help folder, opened in the desktop's
// browser. A missing page, or one the browser cannot open, is said by name.
class CPmxHelp
{
public:
    static void Show(CPmxDialog& owner, const CString& strHelpFolder, UINT nContext);
};
