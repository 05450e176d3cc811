#pragma once
#include "PlatformTypes.h"

// A colour as the dialogs' logic gives it: red in the low byte, then green, then blue
// (0x00BBGGRR), so that the colours written as RGB(r, g, b) read as they do on Windows.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE nRed, BYTE nGreen, BYTE nBlue)
{
    return static_cast<COLORREF>(nRed) | (static_cast<COLORREF>(nGreen) << 8) | (static_cast<COLORREF>(nBlue) << 16);
}

constexpr BYTE GetRValue(COLORREF crColor)
{
    return static_cast<BYTE>(crColor & 0xFF);
}

constexpr BYTE GetGValue(COLORREF crColor)
{
    return static_cast<BYTE>((crColor >> 8) & 0xFF);
}

constexpr BYTE GetBValue(COLORREF crColor)
{
    return static_cast<BYTE>((crColor >> 16) & 0xFF);
}
