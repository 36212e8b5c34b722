#pragma once

#include <memory>

class MixerView;
class OstrellaAppDelegate;
class PopoverHost;
class SensorAccelerometer;
class TrackListHost;
class FocusControlPresenter;
class TrackListPresenter;
class TrackValueEditorPresenter;

// The mixer's presenters, built in this order: the focus pad steers by the accelerometer, and
// the track list opens the value editors through the screens the controller holds.
struct MixerScreens {
    // The window parts the mixer's presenters open in.
    struct Window {
        TrackListHost& host;
        PopoverHost& popovers;
        MixerView& mixer;
    };
    MixerScreens(Window window, OstrellaAppDelegate& controller);
    ~MixerScreens();
    MixerScreens(const MixerScreens&) = delete;
    MixerScreens& operator=(const MixerScreens&) = delete;

    std::unique_ptr<SensorAccelerometer> accelerometer;
    std::unique_ptr<TrackValueEditorPresenter> valueEditor;
    std::unique_ptr<FocusControlPresenter> focusControl;
    std::unique_ptr<TrackListPresenter> trackList;
};
