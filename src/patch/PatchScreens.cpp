/*
 * Builds the track detail presenter from the window's parts and the app delegate's shared objects.
 */
#include "patch/PatchScreens.h"

#include "core/OstrellaAppDelegate.h"
#include "patch/TrackDetailPresenter.h"

PatchScreens::PatchScreens(Window window, OstrellaAppDelegate& controller)
    : trackDetail(std::make_unique<TrackDetailPresenter>(
        TrackDetailPresenter::Parts{window.popovers, window.alerts, window.host, window.factory},
        TrackDetailPresenter::Components{
            controller.show(), controller.state(), controller.midi(), controller.screens()}))
{
}

// Kept here because deleting the presenter needs its complete type.
PatchScreens::~PatchScreens() = default;
