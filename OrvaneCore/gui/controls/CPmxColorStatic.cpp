/*
 * Stores the whole look first, so the widget's redraw reads the new values.
 */
#include "CPmxColorStatic.h"

void CPmxColorStatic::SetTextFont(const CString& strFace, int nHeight, COLORREF crColor, int nWeight)
{
    m_strFace = strFace;
    m_nHeight = nHeight;
    m_crColor = crColor;
    m_nWeight = nWeight;
    if (m_fnRedraw)
        m_fnRedraw();
}
