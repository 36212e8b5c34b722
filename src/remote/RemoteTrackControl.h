#pragma once

#include "remote/RemoteScreens.h"
#include "show/ShowTypes.h"

#include <QLatin1String>

#include <array>
#include <optional>

class RemoteControlOwner;

// Moves a track from remote control (MIDI faders, OSC track addresses): its level, X/Y
// position, colour components, blackout and solo, each followed by the refresh of the
// screens, the editable cue and the output. Main thread.
class RemoteTrackControl {
public:
    // Posted with the track when its blackout is switched off; nothing observes it.

    RemoteTrackControl(RemoteControlOwner& owner, const RemoteScreens& screens);

    // Position 0.0 to 1.0: the level of the track's range, or the X of an X/Y track.
    void setLevel(const TrackPtr& track, float position);
    void setY(const TrackPtr& track, float position);
    // X, and Y when given, of the track's position.
    void setPosition(const TrackPtr& track, float x, std::optional<float> y);
    // One component (0 red, 1 green, 2 blue) of the start or end colour, in the colour modes
    // that have components (RGB and CMY).
    void setColorComponent(const TrackPtr& track, bool startColor, int component, float value);
    // The components given, at once.
    void setColorComponents(const TrackPtr& track, bool startColor, const std::array<std::optional<float>, 3>& values);
    void toggleBlackout(const TrackPtr& track);
    void toggleSolo(const TrackPtr& track);

private:
    // The track's display, then the output and the edited cue, as after a fader move. A short
    // refresh redraws every column instead of the track's.
    void refresh(const TrackPtr& track, bool allColumns = false, bool colorChanged = false);
    void updateFocusView();

    RemoteControlOwner& owner_;
    ScreenLink<TrackDetailScreen> trackDetail_;
    ScreenLink<MixerScreen> mixer_;
    ScreenLink<FocusControlScreen> focusControl_;
};
