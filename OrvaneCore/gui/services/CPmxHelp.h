#pragma once
#include "CString.h"
#include "PlatformTypes.h"

class CPmxDialog;

// Help by context number, in place of a compiled help file: the page "<context in upper-case
// hex>.html" of the help folder, opened in the desktop's browser through the dialog's view.
// The page is looked for first, so that a missing one is named at once rather than left to
// the browser; one the browser cannot open is named when the opener reports, with the cause
// its exit code tells and the page's path, so that a user without a desktop opens it by hand.
class CPmxHelp
{
public:
    // The page's path: the folder (with or without its closing "/") and the page name.
    static CString GetPagePath(const CString& strHelpFolder, UINT nContext);
    static void Show(CPmxDialog& owner, const CString& strHelpFolder, UINT nContext);
    // What the box says when the opener ended with the code (CPmxAddressOpener's).
    static CString GetOpenFailureText(const CString& strPage, int nExitCode);
};
