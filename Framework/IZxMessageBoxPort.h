#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// Opaque handle of a front-end window, the owner of a message box; null for none.
using HWND = void*;

// Message-box styles and answers, with the values the system's front ends know them by.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr int IDOK = 1;

// Message boxes raised inside the libraries (an exception reporting itself, for instance) are
// shown by whichever front end installs this port through CZxMessageBox::SetPort.
class IZxMessageBoxPort
{
public:
    virtual ~IZxMessageBoxPort() = default;
    // Shows the text and waits for the user; returns the answer (IDOK, ...).
    virtual int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) = 0;
};
