#include "../ScreenshotScene.h"
#include "mixer/TrackListPresenter.h"
#include "shell/MainWindow.h"
#include "shell/TrackSheets.h"

// The list's add action: the "Pick a track type" sheet over the open list.
namespace {
const ScreenshotSceneRegistration kTrackTypeSheet(
    {QStringLiteral("track-type-sheet"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.window.trackList()->showListView();
         stage.window.trackSheets()->addListAction();
         return nullptr;
     }});
} // namespace
