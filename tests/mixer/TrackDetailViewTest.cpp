#include "mixer/TrackDetailView.h"

#include "MixerFixtures.h"
#include "show/NotificationNames.h"

#include <gtest/gtest.h>

namespace {
constexpr QRect kXYBox{49, 600, 106, 42};

void tap(TrackDetailView& view, QPointF point, int tapCount = 1)
{
    view.touchesBegan({Touch::at(&view, point, tapCount)});
    view.touchesEnded({Touch::at(&view, point, tapCount)});
}

TEST(TrackDetailViewTest, TheXYValueBoxSplitsIntoAnXHalfAndAYHalf)
{
    TrackDetailView view(QRect(0, 0, 200, 724));
    Label label(kXYBox, &view);
    view.setPowerLabel(&label);
    view.setLabelType(TrackDetailView::XYValues);
    PostRecorder x(NotificationName::EditTrackDetailXPower);
    PostRecorder y(NotificationName::EditTrackDetailYPower);
    PostRecorder level(NotificationName::EditTrackDetailPower);

    tap(view, {kXYBox.x() + 52.5, 620});
    EXPECT_EQ(x.posts.size(), 1u);
    tap(view, {kXYBox.x() + 53.5, 620});
    EXPECT_EQ(y.posts.size(), 1u);
    tap(view, {kXYBox.x() - 5.0, 620});
    EXPECT_EQ(x.posts.size() + y.posts.size(), 2u) << "outside the box nothing is asked";

    view.setLabelType(TrackDetailView::SingleValue);
    tap(view, {kXYBox.x() + 80.0, 620});
    EXPECT_EQ(level.posts.size(), 1u);
}

TEST(TrackDetailViewTest, InLearnModeATouchAsksForTheControlsLearnPopUp)
{
    TrackDetailView view(QRect(0, 0, 200, 724));
    Label label(kXYBox, &view);
    view.setPowerLabel(&label);
    QTXFader xFader(QRect(58, 84, 42, 500), 4, &view);
    Button combo(QRect(57, 34, 85, 35), &view);
    view.setXSlider(&xFader);
    view.setTopMixerButton(&combo);
    view.setMixerControlType(TrackDetailView::XYControl);
    view.setIsInLearnInputControlMode(true);
    PostRecorder learn(NotificationName::InputControlLearnPopupShouldOpen);
    PostRecorder xyCombo(NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView);
    PostRecorder keypad(NotificationName::EditTrackDetailPower);

    tap(view, {70, 300});
    ASSERT_EQ(learn.posts.size(), 1u);
    EXPECT_EQ(learn.posts.front().objectAs<QObject*>() ? *learn.posts.front().objectAs<QObject*>() : nullptr, &xFader);
    tap(view, {70, 300}, 2);
    EXPECT_EQ(learn.posts.size(), 1u) << "the second touch of a double tap is ignored";
    tap(view, {100, 50});
    EXPECT_EQ(xyCombo.posts.size(), 1u);
    tap(view, {100, 620});
    EXPECT_TRUE(keypad.posts.empty()) << "no keypad in learn mode";
}
} // namespace
