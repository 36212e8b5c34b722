#include "mixer/MixerAssembly.h"

#include "core/ControllerParts.h"
#include "core/OutputController.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/SensorAccelerometer.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "show/ShowData.h"

MixerAssembly::MixerAssembly(Window window, const ControllerParts& controller)
    : accelerometer(std::make_unique<SensorAccelerometer>())
    , valueEditor(std::make_unique<TrackValueEditorPresenter>(window.popovers, window.mixer, controller.screens,
          controller.output.trackEdits(), controller.show.projectColors))
    , focusControl(std::make_unique<FocusControlPresenter>(
          window.popovers, window.mixer, controller.output.trackEdits(), accelerometer.get()))
    , trackList(
          std::make_unique<TrackListPresenter>(TrackListPresenter::Parts{window.host, window.popovers, window.mixer},
              controller.show, controller.state, controller.engineState, controller.trackList, controller.screens))
{
    wireButtons(window);
}

MixerAssembly::~MixerAssembly() = default;

void MixerAssembly::wireButtons(Window window)
{
    TrackListPresenter& list = *trackList;
    QObject::connect(&window.listButton, &Control::touchUpInside, &window.listButton, [&list] { list.showListView(); });
    QObject::connect(&window.showAllButton, &BarButtonItem::triggered, &window.showAllButton,
        [&list] { list.showAllTracksAndGroups(); });
}
