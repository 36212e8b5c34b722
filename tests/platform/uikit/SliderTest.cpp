#include "platform/uikit/Slider.h"

#include <gtest/gtest.h>

namespace {
// Screens give the fade sliders a frame a few points high, as the tablet allows; the thumb
// must still be drawn whole, on the same middle line.
TEST(Slider, AFrameShorterThanTheThumbGrowsAboutItsMiddle)
{
    View parent(QRect(0, 0, 300, 100));
    for (const QRect frame : {QRect(10, 40, 148, 7), QRect(10, 30, 148, 30)}) {
        auto* slider = new Slider(frame, &parent);
        parent.show();
        slider->setValue(0.5f);
        EXPECT_GE(slider->height(), 23) << frame.height();
        EXPECT_NEAR(slider->geometry().center().y(), frame.center().y(), 1) << frame.height();
        EXPECT_TRUE(QRectF(slider->rect()).contains(slider->thumbRect())) << frame.height();
        EXPECT_EQ(slider->width(), frame.width());
    }
}
} // namespace
