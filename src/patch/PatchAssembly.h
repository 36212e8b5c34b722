#pragma once

#include <memory>

class AlertScreen;
class BarButtonItem;
class PopoverHost;
class Toolbar;
class TrackDetailFactory;
class TrackDetailHost;
class TrackDetailPresenter;
struct ControllerParts;

// The patch screens' presenter: the track detail panel, whose controls come from the factory
// the shell joins from the mixer's parts.
struct PatchAssembly {
    // The window parts the track detail panel opens in, and the group toolbar's start channel
    // button it answers.
    struct Window {
        PopoverHost& popovers;
        AlertScreen& alerts;
        TrackDetailHost& host;
        TrackDetailFactory& factory;
        Toolbar& groupBar;
        BarButtonItem& startChannelButton;
    };
    PatchAssembly(Window window, const ControllerParts& parts);
    ~PatchAssembly();
    PatchAssembly(const PatchAssembly&) = delete;
    PatchAssembly& operator=(const PatchAssembly&) = delete;

    std::unique_ptr<TrackDetailPresenter> trackDetail;
};
