#include "../ScreenshotScene.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "shell/MainWindow.h"
#include "shell/MasterEditMenu.h"

// A held row of the track list: its edit menu offers Copy.
namespace {
const ScreenshotSceneRegistration kListRowMenu(
    {QStringLiteral("list-row-menu"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.window.trackList()->showListView();
         stage.window.editMenu()->launchFromTableView(stage.window.trackList()->tracksTableView()->cellForRow(1));
         return nullptr;
     }});
} // namespace
