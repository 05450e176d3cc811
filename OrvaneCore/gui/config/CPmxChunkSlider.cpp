/*
 * Ties a slider and its text together and rounds an applied position down to a whole step.
 */
#include "CPmxChunkSlider.h"

#include <algorithm>

#include "gui/base/CPmxDialog.h"

void CPmxChunkSlider::Load(CPmxDialog& dialog, int nValue)
{
    dialog.SetRange(m_nSliderId, kMin, kMax);
    // An arrow or Page key moves one step, which the slider then takes.
    dialog.SetLineSize(m_nSliderId, kStep);
    dialog.SetPageSize(m_nSliderId, kStep);
    Show(dialog, std::clamp(nValue, kMin, kMax));
    // Kept unclamped: after loading 5000 the slider stands at 40 000, and applying that position
    // returns 40 000 to store.
    m_nLast = nValue;
}

std::optional<int> CPmxChunkSlider::Apply(CPmxDialog& dialog)
{
    const CPmxControlState* pSlider = dialog.FindControl(m_nSliderId);
    const int nPos = pSlider != nullptr ? pSlider->m_nPos : kMin;
    if (nPos == m_nLast)
        return std::nullopt;
    // 123 456 loses its remainder 3 456 and becomes 120 000.
    const int nValue = std::clamp(nPos - nPos % kStep, kMin, kMax);
    m_nLast = nValue;
    Show(dialog, nValue);
    return nValue;
}

void CPmxChunkSlider::Show(CPmxDialog& dialog, int nValue) const
{
    dialog.SetPos(m_nSliderId, nValue);
    dialog.SetDlgItemText(m_nTextId, Format(nValue));
}

CString CPmxChunkSlider::Format(int nValue)
{
    CString strDigits;
    strDigits.Format(u"%d", nValue);
    CString strGrouped;
    const int nLength = strDigits.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        // A blank goes in where the digits left are a multiple of three: the seven of 1000000 get
        // one before positions 1 and 4.
        if (i > 0 && (nLength - i) % 3 == 0)
            strGrouped += u' ';
        strGrouped += strDigits[i];
    }
    return strGrouped;
}
