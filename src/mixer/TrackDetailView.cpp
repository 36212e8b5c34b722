/*
 * Turns touches on the track detail panel into posted notifications and opens nothing itself.
 * Outside learn mode a press only lights the value box, and the release decides: where the finger
 * lifts picks the level, X or Y topic. In learn mode the press alone decides, by searching the
 * controls of the current layout for the one under the finger, and the release does nothing. The
 * box's look is shared by all three touch handlers, so a release or a cancelled touch has to put
 * back what the press changed.
 */
#include "mixer/TrackDetailView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "widgets/QTXFader.h"

#include <cmath>
#include <vector>

namespace {
constexpr int kDoubleTap = 2;

// The geometry is in the coordinates of the control's parent, so the point has to be in those too.
// A control that is unset or already destroyed contains nothing.
bool contains(const QWidget* control, const QPointF& point)
{
    return control && QRectF(control->geometry()).contains(point);
}
} // namespace

void TrackDetailView::touchesBegan(const Touches& touches)
{
    if (touches.empty())
        return;
    const Touch& touch = touches.front();
    // Learn mode returns before the box is lit and before the base class sees the touch. A tap
    // count of exactly two is skipped, so the second tap of a quick pair does not post the request
    // again.
    if (isInLearnInputControlMode_) {
        if (touch.tapCount != kDoubleTap)
            postLearnRequest(touch.locationInView(this));
        return;
    }
    if (contains(powerLabel_, touch.locationInView(this)))
        showPressedValueBox(true);
    View::touchesBegan(touches);
}

void TrackDetailView::touchesEnded(const Touches& touches)
{
    if (isInLearnInputControlMode_ || touches.empty())
        return;
    const QPointF point = touches.front().locationInView(this);
    // The normal look first, so that the keypad the tap opens can show the box as pressed.
    showPressedValueBox(false);
    if (powerLabel_) {
        const QRectF box = powerLabel_->geometry();
        NotificationCenter& center = NotificationCenter::defaultCenter();
        if (labelType_ == SingleValue) {
            if (box.contains(point))
                center.post(NotificationName::EditTrackDetailPower);
        } else {
            // An odd width is split in whole pixels: 101 gives 101 - 50 = 51, as nearbyint takes
            // 50.5 to the even 50 in the default rounding mode. X is tested first, so a point on
            // the shared edge counts as X.
            const double half = box.width() - std::nearbyint(box.width() / 2);
            if (QRectF(box.x(), box.y(), half, box.height()).contains(point))
                center.post(NotificationName::EditTrackDetailXPower);
            else if (QRectF(box.x() + half, box.y(), half, box.height()).contains(point))
                center.post(NotificationName::EditTrackDetailYPower);
        }
    }
}

// A cancelled touch restores the normal look but posts nothing, so no keypad opens.
void TrackDetailView::touchesCancelled(const Touches&)
{
    showPressedValueBox(false);
}

// The first control of the layout under the finger decides which learn pop-up opens. A fader
// or a colour or X/Y button learns for the panel's track; sound's top button asks with no
// track, which opens an empty panel.
void TrackDetailView::postLearnRequest(const QPointF& point)
{
    struct Candidate {
        QWidget* control;
        Topic<MIDILearnRequest> topic;
        bool forTrack;
    };
    const Topic<MIDILearnRequest> learn = NotificationName::InputControlLearnPopupShouldOpen;
    std::vector<Candidate> candidates;
    switch (mixerControlType_) {
    case LevelControl:
        candidates = {{slider_, learn, true}};
        break;
    case ColorControl:
        candidates = {{smSlider_, learn, true},
            {topLeftMixerButton_, NotificationName::InputControlStartColorLearnPopupShouldOpenInDetailView, true},
            {topRightMixerButton_, NotificationName::InputControlEndColorLearnPopupShouldOpenInDetailView, true}};
        break;
    case SoundControl:
        candidates = {{smSlider_, learn, true}, {topMixerButton_, learn, false}};
        break;
    case XYControl:
        candidates = {{xSlider_, learn, true}, {ySlider_, learn, true},
            {topMixerButton_, NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView, true}};
        break;
    // An unknown layout leaves the list empty, and the touch then posts nothing.
    default:
        break;
    }
    for (const Candidate& candidate : candidates) {
        if (contains(candidate.control, point)) {
            MIDILearnRequest request{.control = candidate.control,
                .item = candidate.forTrack ? MIDILearnPanel::Item(representedItem_) : MIDILearnPanel::Item()};
            // Only faders have a type to pass on; for a button the request keeps its default.
            if (auto* fader = qobject_cast<QTXFader*>(candidate.control))
                request.faderType = fader->faderType();
            NotificationCenter::defaultCenter().post(candidate.topic, request);
            return;
        }
    }
}

void TrackDetailView::showPressedValueBox(bool pressed)
{
    if (powerImageSmallView_)
        powerImageSmallView_->setImage(
            Image::named(pressed ? QStringLiteral("powerbox_black_touch.png") : QStringLiteral("powerbox_black.png")));
    if (powerImageLargeView_)
        powerImageLargeView_->setImage(Image::named(
            pressed ? QStringLiteral("powerbox_black_lg_touch.png") : QStringLiteral("powerbox_black_lg.png")));
}
