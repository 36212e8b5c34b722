#pragma once

#include <functional>
#include <memory>

class TrackDetailControls;
class ViewController;

// Makes the parts of the track detail panel that belong to the mixer's side.
class TrackDetailFactory {
public:
    virtual ~TrackDetailFactory() = default;
    // The track's controls with their popovers, focus pad and audio tool.
    virtual std::unique_ptr<TrackDetailControls> makeControls() = 0;
    // The menu of the toolbar's action button; `learn` enters MIDI learn.
    virtual std::shared_ptr<ViewController> makeActionsMenu(std::function<void()> learn) = 0;
};
