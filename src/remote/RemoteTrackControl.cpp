/*
 * Writes a remote value into a track, then redraws what shows it. The public moves change the
 * track first and end in refresh(), which picks the detail panel or the mixer and then tells the
 * owner that track values changed. X/Y moves also update the focus control before that. Switching
 * blackout on clears solo and the reverse, so the toggles here never leave both set. The track is
 * dereferenced without a check, so callers must pass a non-null one.
 */
#include "remote/RemoteTrackControl.h"

#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDIValueScaling.h"
#include "remote/RemoteControlOwner.h"
#include "screens/FocusControlScreen.h"
#include "screens/MixerScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/NotificationNames.h"

#include <array>

namespace {

// X/Y positions are edited as percentages.
constexpr float kPercent = 100.0f;
// Colour modes whose components are red, green and blue (RGB) or cyan, magenta, yellow (CMY).
constexpr int kColorModeRGB = 0;
constexpr int kColorModeCMY = 1;

bool isXY(const QTXOstrellaOutTrack& track)
{
    // A track without a fixture type is judged as type 0.
    const int type = track.fixtureType().value_or(0);
    return type == QTXOstrellaOutTrack::XY8Bit || type == QTXOstrellaOutTrack::XY16Bit;
}

} // namespace

RemoteTrackControl::RemoteTrackControl(RemoteControlOwner& owner, const RemoteScreens& screens)
    : owner_(owner)
    , trackDetail_(screens.trackDetail)
    , mixer_(screens.mixer)
    , focusControl_(screens.focusControl)
{
}

void RemoteTrackControl::setLevel(const TrackPtr& track, float position)
{
    if (isXY(*track)) {
        // X is stored as a percentage: position 0.25 becomes 25.
        track->setXroughPower(position * kPercent);
        updateFocusView();
    } else {
        // A missing range end counts as 0 in the scaling.
        track->setPower(
            MIDIValueScaling::trackPower(track->rangeLo().value_or(0.0f), track->rangeHi().value_or(0.0f), position));
    }
    refresh(track);
}

void RemoteTrackControl::setY(const TrackPtr& track, float position)
{
    track->setYroughPower(position * kPercent);
    updateFocusView();
    refresh(track);
}

void RemoteTrackControl::setPosition(const TrackPtr& track, float x, std::optional<float> y)
{
    track->setXroughPower(x * kPercent);
    updateFocusView();
    // Without a y the stored Y stays as it was.
    if (y) {
        track->setYroughPower(*y * kPercent);
        updateFocusView();
    }
    refresh(track);
}

void RemoteTrackControl::setColorComponent(const TrackPtr& track, bool startColor, int component, float value)
{
    std::array<std::optional<float>, 3> values;
    // A component outside 0 to 2 leaves all three values empty, so no index runs past the array
    // and the stored components are kept.
    if (component >= 0 && component < int(values.size()))
        values[size_t(component)] = value;
    setColorComponents(track, startColor, values);
}

void RemoteTrackControl::setColorComponents(
    const TrackPtr& track, bool startColor, const std::array<std::optional<float>, 3>& values)
{
    // Starts from the stored colour, or a default one, so that components not given survive:
    // {none, 0.5, none} changes only the second.
    Color color = (startColor ? track->startColor() : track->endColor()).value_or(Color{});
    const int mode = track->colorModeType().value_or(kColorModeRGB);
    // In other colour modes the given values are ignored, yet the colour is still written back
    // with full alpha and the screens refresh. A track without a mode is treated as RGB.
    if (mode == kColorModeRGB || mode == kColorModeCMY) {
        const std::array<float*, 3> components{&color.red, &color.green, &color.blue};
        for (size_t i = 0; i < components.size(); ++i)
            *components[i] = values[i].value_or(*components[i]);
    }
    color.alpha = 1.0f;
    if (startColor)
        track->setStartColor(color);
    else
        track->setEndColor(color);
    refresh(track, false, true);
}

void RemoteTrackControl::toggleBlackout(const TrackPtr& track)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (track->isBlackout()) {
        track->setIsBlackout(false);
        center.post(NotificationName::UnSoloAllTracks, track);
    } else {
        track->setIsSolo(false);
        track->setIsBlackout(true);
    }
    // Posted for both directions, after the flags have changed, so an observer reads the new state
    // from the track.
    center.post(NotificationName::TrackDidBlackout, track);
    refresh(track, true);
}

void RemoteTrackControl::toggleSolo(const TrackPtr& track)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (track->isSolo()) {
        track->setIsSolo(false);
        center.post(NotificationName::UnSoloTrack, track);
    } else {
        track->setIsBlackout(false);
        track->setIsSolo(true);
        center.post(NotificationName::SoloTrack, track);
    }
    refresh(track, true);
}

void RemoteTrackControl::refresh(const TrackPtr& track, bool allColumns, bool colorChanged)
{
    // A showing detail panel takes the update in place of the mixer; allColumns matters only when
    // the panel is not showing.
    if (trackDetail_->isShowing())
        trackDetail_->updateTrackInfo();
    else if (allColumns)
        mixer_->updateTrackInfo();
    else
        mixer_->updateTrackInfoForTrack(track);
    if (colorChanged)
        owner_.reloadControlsPopups();
    owner_.trackValuesDidChange();
}

void RemoteTrackControl::updateFocusView()
{
    focusControl_->update();
}
