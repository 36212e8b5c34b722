#include "../ScreenshotScene.h"
#include "mixer/MixerAssembly.h"
#include "mixer/TrackListPresenter.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/TrackSheets.h"

// The list's add action: the "Pick a track type" sheet over the open list.
namespace {
const ScreenshotSceneRegistration kTrackTypeSheet(
    {QStringLiteral("track-type-sheet"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.console.mixer().trackList->showListView();
         stage.console.joins().trackSheets->addListAction();
         return nullptr;
     }});
} // namespace
