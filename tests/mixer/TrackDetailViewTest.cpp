/*
 * Checks what a TrackDetailView does with touches, depending on where they land and on its label
 * type, control type and learn mode. Each test hands the view its parts through setters, sends
 * touches and reads what follows, either in the posts that a PostRecorder caught or in the
 * pictures of the value boxes. A recorder has to exist before the touch whose post it counts.
 */
#include "mixer/TrackDetailView.h"

#include "MixerFixtures.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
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
    // Parts on the stack are declared after the view that is their parent: they are destroyed
    // first and leave it, so the parent does not try to delete them as well.
    Label label(kXYBox, &view);
    view.setPowerLabel(&label);
    view.setLabelType(TrackDetailView::XYValues);
    PostRecorder x(NotificationName::EditTrackDetailXPower);
    PostRecorder y(NotificationName::EditTrackDetailYPower);
    PostRecorder level(NotificationName::EditTrackDetailPower);

    // The box is 106 wide and splits at 53: 52.5 falls in the X half, 53.5 in the Y half.
    tap(view, {kXYBox.x() + 52.5, 620});
    EXPECT_EQ(x.posts.size(), 1u);
    tap(view, {kXYBox.x() + 53.5, 620});
    EXPECT_EQ(y.posts.size(), 1u);
    tap(view, {kXYBox.x() - 5.0, 620});
    EXPECT_EQ(x.posts.size() + y.posts.size(), 2u) << "outside the box nothing is asked";

    // A single value has no halves, so a touch 80 from the left edge asks for the level.
    view.setLabelType(TrackDetailView::SingleValue);
    tap(view, {kXYBox.x() + 80.0, 620});
    EXPECT_EQ(level.posts.size(), 1u);
}

TEST(TrackDetailViewTest, InLearnModeATouchAsksForTheControlsLearnPopUp)
{
    TrackDetailView view(QRect(0, 0, 200, 724));
    const TrackPtr track = makeTrack(QStringLiteral("Spot"), QTXOstrellaOutTrack::XY16Bit);
    view.setRepresentedItem(track);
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

    // The points follow from the frames above: (70, 300) lies in the fader, (100, 50) in the combo
    // button and (100, 620) in the value box.
    tap(view, {70, 300});
    ASSERT_EQ(learn.posts.size(), 1u);
    const auto* request = learn.posts.front().objectAs<MIDILearnRequest>();
    ASSERT_NE(request, nullptr) << "the controller opens a learn panel only for a request";
    EXPECT_EQ(request->control, &xFader);
    EXPECT_EQ(request->item, MIDILearnPanel::Item(track));
    EXPECT_EQ(request->faderType, 4) << "an X fader";
    tap(view, {70, 300}, 2);
    EXPECT_EQ(learn.posts.size(), 1u) << "the second touch of a double tap is ignored";
    tap(view, {100, 50});
    ASSERT_EQ(xyCombo.posts.size(), 1u);
    ASSERT_NE(xyCombo.posts.front().objectAs<MIDILearnRequest>(), nullptr);
    EXPECT_EQ(xyCombo.posts.front().objectAs<MIDILearnRequest>()->item, MIDILearnPanel::Item(track));
    tap(view, {100, 620});
    EXPECT_TRUE(keypad.posts.empty()) << "no keypad in learn mode";
}
TEST(TrackDetailViewTest, ATouchOnTheValueBoxShowsBothBoxesPressedUntilItEnds)
{
    TrackDetailView view(QRect(0, 0, 200, 724));
    Label label(kXYBox, &view);
    ImageView small(Image::named(QStringLiteral("powerbox_black.png")), &view);
    ImageView large(Image::named(QStringLiteral("powerbox_black_lg.png")), &view);
    view.setPowerLabel(&label);
    view.setPowerImageSmallView(&small);
    view.setPowerImageLargeView(&large);
    const QPointF box = QRectF(kXYBox).center();

    view.touchesBegan({Touch::at(&view, box)});
    // std::pair turns both names into const char*, so the list has one element type although the
    // literals differ in length.
    for (auto [shown, name] :
        {std::pair{&small, "powerbox_black_touch.png"}, std::pair{&large, "powerbox_black_lg_touch.png"}}) {
        const Image pressed = Image::named(QString::fromLatin1(name));
        // Without this check a missing picture could compare equal to a box that shows an empty
        // one.
        ASSERT_FALSE(pressed.isNull()) << name << " is installed";
        EXPECT_EQ(shown->image().pixels(), pressed.pixels()) << name;
    }
    // The touch ends by being cancelled, and both boxes must still go back to their plain
    // pictures.
    view.touchesCancelled({Touch::at(&view, box)});
    EXPECT_EQ(small.image().pixels(), Image::named(QStringLiteral("powerbox_black.png")).pixels());
    EXPECT_EQ(large.image().pixels(), Image::named(QStringLiteral("powerbox_black_lg.png")).pixels());
}
} // namespace
