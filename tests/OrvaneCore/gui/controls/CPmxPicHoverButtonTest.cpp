/*
 * Checks which of three pictures a hover button hands out, from its hover state and the pressed
 * flag, before and after the pictures are set.
 */
#include <gtest/gtest.h>

#include "gui/controls/CPmxPicHoverButton.h"

TEST(CPmxPicHoverButtonTest, DrawsThePictureOfItsStateOnceThePicturesAreSet)
{
    CPmxPicHoverButton button(2869);
    int nRedraws = 0;
    button.SetRedraw([&] { ++nRedraws; });
    button.OnMouseEnter();
    EXPECT_EQ(0u, button.GetBitmapToDraw(FALSE));
    EXPECT_EQ(0u, button.GetBitmapToDraw(TRUE));

    button.SetBitmaps(11, 12, 13, 140, 30);
    EXPECT_TRUE(button.HasBitmaps());
    EXPECT_EQ(140, button.GetWidth());
    EXPECT_EQ(30, button.GetHeight());
    // Pressed comes before hover: with the mouse over the button, the third case still gives 12
    // and not 13.
    const struct
    {
        bool bHover;
        BOOL bPressed;
        UINT nExpected;
    } cases[] = {{false, FALSE, 11}, {true, FALSE, 13}, {true, TRUE, 12}, {false, TRUE, 12}};
    for (const auto& test : cases)
    {
        if (test.bHover)
            button.OnMouseEnter();
        else
            button.OnMouseLeave();
        EXPECT_EQ(test.nExpected, button.GetBitmapToDraw(test.bPressed)) << test.bHover << test.bPressed;
    }
    EXPECT_GT(nRedraws, 4);
}
