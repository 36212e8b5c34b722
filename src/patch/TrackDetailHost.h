#pragma once

class Animation;
class Button;
class RotatingScreen;
class SegmentedControl;
class View;

// The parts of the main window the track detail panel slides over and steps with.
class TrackDetailHost {
public:
    virtual ~TrackDetailHost() = default;
    // Puts the panel into the root view, under the master toolbar.
    virtual void placeTrackDetail(View* panel) = 0;
    // The main controls the panel slides in over.
    virtual View* mainControls() = 0;
    // While the panel is open (non-null), its parts follow the window's rotation.
    virtual void holdTrackDetail(RotatingScreen* panel, RotatingScreen* channels) = 0;
    // The toolbar's track-detail set: the "Controls" button, the arrows and the action button.
    virtual void showTrackDetailItems() = 0;
    virtual bool showsTrackDetailItems() const = 0;
    virtual SegmentedControl* trackArrows() const = 0;
    virtual Button* trackDetailActionButton() const = 0;
    // Adds to `animation` the fade between the toolbar's mode selector and the track title.
    virtual void fadeTrackTitle(Animation& animation, bool shown) = 0;
};
