/*
 * Builds the mixer's presenters and connects two toolbar buttons to the track list. The
 * accelerometer comes first because the focus control receives a plain pointer to it, and members
 * are destroyed in reverse, so it also outlives that user.
 */
#include "mixer/MixerAssembly.h"

#include "core/ControllerParts.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/SensorAccelerometer.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "show/ShowData.h"

MixerAssembly::MixerAssembly(Window window, const ControllerParts& parts)
    : accelerometer(std::make_unique<SensorAccelerometer>())
    , valueEditor(std::make_unique<TrackValueEditorPresenter>(
          window.popovers, window.mixer, parts.screens, parts.trackEdits, parts.show.projectColors))
    , focusControl(
          std::make_unique<FocusControlPresenter>(window.popovers, window.mixer, parts.trackEdits, accelerometer.get()))
    , trackList(
          std::make_unique<TrackListPresenter>(TrackListPresenter::Parts{window.host, window.popovers, window.mixer},
              parts.show, parts.state, parts.engineState, parts.trackList, parts.screens))
{
    wireButtons(window);
}

// Defaulted here because the header only forward-declares the presenters, and unique_ptr needs
// their full types to delete them.
MixerAssembly::~MixerAssembly() = default;

void MixerAssembly::wireButtons(Window window)
{
    // The lambdas hold a reference to the presenter itself, so it must exist before wiring and
    // remain for as long as the buttons can fire.
    TrackListPresenter& list = *trackList;
    QObject::connect(&window.listButton, &Control::touchUpInside, &window.listButton, [&list] { list.showListView(); });
    QObject::connect(&window.showAllButton, &BarButtonItem::triggered, &window.showAllButton,
        [&list] { list.showAllTracksAndGroups(); });
}
