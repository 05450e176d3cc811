#pragma once
#include <functional>

#include "PlatformTypes.h"

// The logic of a button drawn as one of three pictures: normal, pressed while held down, hover
// while the mouse is over it. The pictures are named by their resource numbers; until they are
// set the button draws nothing of its own. Whether it is held down is the widget's to say.
class CPmxPicHoverButton
{
public:
    explicit CPmxPicHoverButton(UINT nId) : m_nId(nId) {}
    CPmxPicHoverButton(const CPmxPicHoverButton&) = delete;
    CPmxPicHoverButton& operator=(const CPmxPicHoverButton&) = delete;

    UINT GetID() const { return m_nId; }
    // The button takes nWidth x nHeight pixels from here on.
    void SetBitmaps(UINT nNormal, UINT nPressed, UINT nHover, int nWidth, int nHeight);
    BOOL HasBitmaps() const { return m_bBitmapsSet; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    void OnMouseEnter();
    void OnMouseLeave();
    // The picture to draw: pressed while held down, else hover while hovered, else normal;
    // 0 before SetBitmaps.
    UINT GetBitmapToDraw(BOOL bPressed) const;

    // Called when the picture to draw or the size changes; the widget repaints.
    void SetRedraw(std::function<void()> fnRedraw) { m_fnRedraw = std::move(fnRedraw); }

private:
    void Redraw() const;

    UINT m_nId;
    BOOL m_bBitmapsSet = FALSE;
    BOOL m_bHover = FALSE;
    UINT m_nNormal = 0;
    UINT m_nPressed = 0;
    UINT m_nHover = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::function<void()> m_fnRedraw;
};
