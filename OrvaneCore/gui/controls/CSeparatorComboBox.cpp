/*
 * Keeps the line positions apart from the items, whose count is read from the owner's control when
 * needed.
 */
#include "CSeparatorComboBox.h"

#include <algorithm>

#include "gui/base/CPmxDialog.h"

int CSeparatorComboBox::GetCount() const
{
    const CPmxControlState* pState = m_owner.FindControl(m_nId);
    return pState != nullptr ? static_cast<int>(pState->m_items.size()) : 0;
}

void CSeparatorComboBox::AddSeparator(int nIndex)
{
    if (m_nItemHeightGrowth == 0)
        m_nItemHeightGrowth = kItemHeightGrowth;
    // With 5 items, -1 becomes 3, a line just above the last item; items added later do not move
    // it.
    if (nIndex < 0)
        nIndex += GetCount() - 1;
    m_separators.push_back(nIndex);
}

BOOL CSeparatorComboBox::IsSeparatorDrawn(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount() - 1)
        return FALSE;
    return std::find(m_separators.begin(), m_separators.end(), nIndex) != m_separators.end();
}
