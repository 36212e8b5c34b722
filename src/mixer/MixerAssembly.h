#pragma once

#include <memory>

class BarButtonItem;
class Button;
class MixerView;
class PopoverHost;
class SensorAccelerometer;
class TrackListHost;
class FocusControlPresenter;
class TrackListPresenter;
class TrackValueEditorPresenter;
struct ControllerParts;

// The mixer's presenters, built in this order: the focus pad steers by the accelerometer, and
// the track list opens the value editors through the screens the controller holds.
struct MixerAssembly {
    // The window parts the mixer's presenters open in, and the toolbar buttons they answer.
    struct Window {
        TrackListHost& host;
        PopoverHost& popovers;
        MixerView& mixer;
        Button& listButton;
        BarButtonItem& showAllButton;
    };
    MixerAssembly(Window window, const ControllerParts& parts);
    ~MixerAssembly();
    MixerAssembly(const MixerAssembly&) = delete;
    MixerAssembly& operator=(const MixerAssembly&) = delete;

    std::unique_ptr<SensorAccelerometer> accelerometer;
    std::unique_ptr<TrackValueEditorPresenter> valueEditor;
    std::unique_ptr<FocusControlPresenter> focusControl;
    std::unique_ptr<TrackListPresenter> trackList;

private:
    void wireButtons(Window window);
};
