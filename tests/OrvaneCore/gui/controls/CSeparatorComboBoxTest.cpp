#include <gtest/gtest.h>

#include "gui/base/CPmxDialog.h"
#include "gui/controls/CSeparatorComboBox.h"

namespace
{
constexpr UINT kComboId = 1201;

// A dialog whose combo holds five items, each with its index times ten as data.
class CSeparatorComboBoxTest : public ::testing::Test
{
protected:
    CSeparatorComboBoxTest()
    {
        for (int i = 0; i < 5; ++i)
            m_dialog.AddItem(kComboId, CString(u"item"), i * 10);
    }

    std::vector<int> DrawnLines() const
    {
        std::vector<int> drawn;
        for (int i = -1; i <= m_combo.GetCount(); ++i)
        {
            if (m_combo.IsSeparatorDrawn(i))
                drawn.push_back(i);
        }
        return drawn;
    }

    CPmxDialog m_dialog{100, nullptr};
    CSeparatorComboBox m_combo{m_dialog, kComboId};
};
} // namespace

TEST_F(CSeparatorComboBoxTest, ANegativeIndexCountsFromTheEndAsTheListStandsThen)
{
    m_combo.AddSeparator(1);
    // Added to the count minus one: -1 of five items is below the fourth.
    m_combo.AddSeparator(-1);
    m_combo.AddSeparator(-4);
    EXPECT_EQ((std::vector<int>{1, 3, 0}), m_combo.GetSeparators());
    // Items added later leave the lines where they were.
    m_dialog.AddItem(kComboId, u"late", 50);
    m_dialog.AddItem(kComboId, u"later", 60);
    EXPECT_EQ((std::vector<int>{0, 1, 3}), DrawnLines());
}

TEST_F(CSeparatorComboBoxTest, ALineBelowTheLastItemDrawsNothing)
{
    m_combo.AddSeparator(4);
    m_combo.AddSeparator(2);
    EXPECT_EQ(std::vector<int>{2}, DrawnLines());
    // Once another item follows, the line below the old last item shows.
    m_dialog.AddItem(kComboId, u"after", 50);
    EXPECT_EQ((std::vector<int>{2, 4}), DrawnLines());
}

TEST_F(CSeparatorComboBoxTest, TheItemsGrowOnceAndKeepTheirIndicesAndData)
{
    EXPECT_EQ(0, m_combo.GetItemHeightGrowth());
    m_combo.AddSeparator(0);
    EXPECT_EQ(3, m_combo.GetItemHeightGrowth());
    m_combo.AddSeparator(2);
    EXPECT_EQ(3, m_combo.GetItemHeightGrowth());

    const std::vector<CPmxControlState::CItem>& items = m_dialog.GetControl(kComboId).m_items;
    ASSERT_EQ(5u, items.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i * 10, items[i].nData);

    m_combo.RemoveAllSeparators();
    EXPECT_TRUE(DrawnLines().empty());
    EXPECT_EQ(3, m_combo.GetItemHeightGrowth());
}
