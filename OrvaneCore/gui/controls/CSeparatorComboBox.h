#pragma once
#include <vector>

#include "PlatformTypes.h"
#include "PmxColorRef.h"

class CPmxDialog;

// The logic of a combo box whose drop-down list draws lines between groups of items. The lines
// are drawn over the items, never inserted among them, so an item's index stays the index of
// its data in the owner's control state. The items are the owner's; only the positions of the
// lines and the extra height they need are kept here.
class CSeparatorComboBox
{
public:
    // What a line looks like: across the item (less the margin on each side), kOffset pixels
    // above the item's bottom.
    static constexpr int kMargin = 0;
    static constexpr int kOffset = 2;
    static constexpr int kPenWidth = 2;
    static constexpr COLORREF kPenColor = 0x404040;
    // What every item grows by once the list has a line.
    static constexpr int kItemHeightGrowth = 3;

    // The owner outlives the combo's logic (it is a member of its dialog).
    CSeparatorComboBox(const CPmxDialog& owner, UINT nId) : m_owner(owner), m_nId(nId) {}
    CSeparatorComboBox(const CSeparatorComboBox&) = delete;
    CSeparatorComboBox& operator=(const CSeparatorComboBox&) = delete;

    UINT GetID() const { return m_nId; }
    // The items the owner's control holds now.
    int GetCount() const;

    // A line below the item; a negative index counts from the end (it is added to the item
    // count minus one, as the list stands now). The first line makes the items taller.
    void AddSeparator(int nIndex);
    // No more lines; the items keep their height.
    void RemoveAllSeparators() { m_separators.clear(); }
    // The positions as given, in the order added.
    const std::vector<int>& GetSeparators() const { return m_separators; }
    // Whether a line is drawn below the item: never below the last one, which ends the list.
    BOOL IsSeparatorDrawn(int nIndex) const;
    // 0 until the first line, then kItemHeightGrowth.
    int GetItemHeightGrowth() const { return m_nItemHeightGrowth; }

private:
    const CPmxDialog& m_owner;
    UINT m_nId;
    std::vector<int> m_separators;
    int m_nItemHeightGrowth = 0;
};
