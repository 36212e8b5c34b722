/*
 * Builds the mixer's presenters from the window parts and the controller's show, state and
 * screens. Members are initialized in the order of their declaration, so the accelerometer exists
 * before focusControl gets its raw pointer, and outlives it.
 */
#include "mixer/MixerScreens.h"

#include "core/OstrellaAppDelegate.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/SensorAccelerometer.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "show/ShowData.h"

MixerScreens::MixerScreens(Window window, OstrellaAppDelegate& controller)
    : accelerometer(std::make_unique<SensorAccelerometer>())
    , valueEditor(std::make_unique<TrackValueEditorPresenter>(
          window.popovers, window.mixer, controller.screens(), controller.show().projectColors))
    , focusControl(std::make_unique<FocusControlPresenter>(
          window.popovers, window.mixer, controller.show(), accelerometer.get()))
    , trackList(std::make_unique<TrackListPresenter>(
          TrackListPresenter::Parts{window.host, window.popovers, window.mixer}, controller.show(), controller.state(),
          controller.engine().state(), controller.trackList(), controller.screens()))
{
}

// Defaulted here, where the members' types are complete, as unique_ptr needs to delete them.
MixerScreens::~MixerScreens() = default;
