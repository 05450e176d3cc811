#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// Opaque handle of a front-end window, the owner of a message box; null for none.
using HWND = void*;

// Message-box styles and answers, with the values the system's front ends know them by.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message boxes raised inside the libraries (an exception reporting itself, for instance) are
// shown by whichever front end installs this port through CZxMessageBox::SetPort.
class IZxMessageBoxPort
{
public:
    virtual ~IZxMessageBoxPort() = default;
    // Shows the text and waits for the user; returns the answer (IDOK, ...).
    virtual int MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType) = 0;
};
