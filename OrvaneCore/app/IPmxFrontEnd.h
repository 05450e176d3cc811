#pragma once
#include "CString.h"
#include "IPmxConfirmPort.h"
#include "IZxMessageBoxPort.h"
#include "PlatformTypes.h"

class CPelmixDlg;

// The interactive program's window system as start-up needs it; the Qt front end in the program,
// a recording one in tests. Without a front end the program has no display.
class IPmxFrontEnd
{
public:
    virtual ~IPmxFrontEnd() = default;
    // Runs the main window until it closes.
    virtual int RunMainWindow(CPelmixDlg& dialog) = 0;
    // The window's own boxes and questions, used on the GUI thread only.
    virtual IZxMessageBoxPort& GetMessageBoxPort() = 0;
    virtual IPmxConfirmPort& GetConfirmPort() = 0;
    // A box with the program's caption.
    virtual void ShowError(const CString& strText) = 0;
    virtual void ShowInformation(const CString& strText) = 0;
    virtual BOOL AskYesNo(const CString& strText) = 0;
    // Opens the address in the desktop's browser and returns at once.
    virtual void OpenAddress(const CString& strAddress) = 0;
};
