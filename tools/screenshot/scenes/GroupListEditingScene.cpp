#include "../ScreenshotScene.h"
#include "mixer/MixerAssembly.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"

// A group's list in edit mode: its tracks with their delete buttons and reorder grips, Done in
// place of the add/edit segments, and the mixer's columns in edit mode beside it.
namespace {
const ScreenshotSceneRegistration kGroupListEditing({QStringLiteral("track-list-group-editing"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        TrackListPresenter* list = stage.console.mixer().trackList.get();
        list->showListView();
        constexpr int kMoversRow = 3;
        emit list->tracksTableView()->cellForRow(kMoversRow)->tapped();
        list->groupSegmentAction(1);
        return nullptr;
    }});
} // namespace
