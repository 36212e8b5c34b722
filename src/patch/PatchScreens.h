#pragma once

#include <memory>

class AlertScreen;
class OstrellaAppDelegate;
class PopoverHost;
class TrackDetailFactory;
class TrackDetailHost;
class TrackDetailPresenter;

// The patch screens' presenter: the track detail panel, whose controls come from the factory
// the shell joins from the mixer's parts.
struct PatchScreens {
    // The window parts the track detail panel opens in.
    struct Window {
        PopoverHost& popovers;
        AlertScreen& alerts;
        TrackDetailHost& host;
        TrackDetailFactory& factory;
    };
    PatchScreens(Window window, OstrellaAppDelegate& controller);
    ~PatchScreens();
    PatchScreens(const PatchScreens&) = delete;
    PatchScreens& operator=(const PatchScreens&) = delete;

    std::unique_ptr<TrackDetailPresenter> trackDetail;
};
