/*
 * Picks one of three picture numbers from the hover state kept here and the pressed state the
 * caller passes in, asking for a repaint after each change.
 */
#include "CPmxPicHoverButton.h"

void CPmxPicHoverButton::SetBitmaps(UINT nNormal, UINT nPressed, UINT nHover, int nWidth, int nHeight)
{
    m_nNormal = nNormal;
    m_nPressed = nPressed;
    m_nHover = nHover;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bBitmapsSet = TRUE;
    Redraw();
}

void CPmxPicHoverButton::OnMouseEnter()
{
    m_bHover = TRUE;
    Redraw();
}

void CPmxPicHoverButton::OnMouseLeave()
{
    m_bHover = FALSE;
    Redraw();
}

UINT CPmxPicHoverButton::GetBitmapToDraw(BOOL bPressed) const
{
    if (!m_bBitmapsSet)
        return 0;
    // Tested before hover, since the mouse is normally over a button held down.
    if (bPressed)
        return m_nPressed;
    return m_bHover ? m_nHover : m_nNormal;
}

void CPmxPicHoverButton::Redraw() const
{
    if (m_fnRedraw)
        m_fnRedraw();
}
