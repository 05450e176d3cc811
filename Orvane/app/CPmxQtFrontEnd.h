#pragma once
#include "IPmxConfirmPort.h"
#include "app/IPmxFrontEnd.h"
#include "IZxMessageBoxPort.h"

// The window system of the interactive program: Qt's message boxes, the main window and the
// desktop's browser. Made once a QApplication exists.
class CPmxQtFrontEnd : public IPmxFrontEnd, public IZxMessageBoxPort, public IPmxConfirmPort
{
public:
    CPmxQtFrontEnd();

    int RunMainWindow(CPelmixDlg& dialog) override;
    IZxMessageBoxPort& GetMessageBoxPort() override { return *this; }
    IPmxConfirmPort& GetConfirmPort() override { return *this; }
    void ShowError(const CString& strText) override;
    void ShowInformation(const CString& strText) override;
    BOOL AskYesNo(const CString& strText) override;
    void OpenAddress(const CString& strAddress) override;

    int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) override;
    BOOL AskYesNo(const CString& strText, const CString& strCaption) override;
};
