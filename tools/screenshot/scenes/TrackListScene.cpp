#include "../ScreenshotScene.h"
#include "mixer/MixerAssembly.h"
#include "mixer/TrackListPresenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

// The list of tracks and groups, opened from the toolbar's list button.
namespace {
const ScreenshotSceneRegistration kTrackList(
    {QStringLiteral("track-list"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.console.mixer().trackList->showListView();
         return nullptr;
     }});
} // namespace
