#pragma once
#include <functional>

#include "CString.h"
#include "PlatformTypes.h"
#include "PmxColorRef.h"

// The logic of a text shown in a colour and font of its own (the about box's product name and
// notices): the face, pixel height, weight and colour the dialog chose. The text itself stays in
// the owner's control state like any static's; the widget reads the look from here.
class CPmxColorStatic
{
public:
    static constexpr char16_t kDefaultFace[] = u"Arial";
    static constexpr int kDefaultHeight = 14;
    static constexpr int kDefaultWeight = 400;

    explicit CPmxColorStatic(UINT nId) : m_nId(nId) {}
    CPmxColorStatic(const CPmxColorStatic&) = delete;
    CPmxColorStatic& operator=(const CPmxColorStatic&) = delete;

    UINT GetID() const { return m_nId; }
    // nHeight in pixels; nWeight 100 to 900 (400 normal, 700 bold).
    void SetTextFont(const CString& strFace, int nHeight, COLORREF crColor, int nWeight);

    const CString& GetFaceName() const { return m_strFace; }
    int GetHeight() const { return m_nHeight; }
    int GetWeight() const { return m_nWeight; }
    COLORREF GetTextColor() const { return m_crColor; }

    // Called when the look changes; the widget restyles itself.
    void SetRedraw(std::function<void()> fnRedraw) { m_fnRedraw = std::move(fnRedraw); }

private:
    UINT m_nId;
    CString m_strFace = kDefaultFace;
    int m_nHeight = kDefaultHeight;
    int m_nWeight = kDefaultWeight;
    COLORREF m_crColor = 0;
    std::function<void()> m_fnRedraw;
};
