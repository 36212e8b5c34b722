/*
 * Registers a scene that switches the mixer to its track list and launches the edit menu from one
 * of the table's cells. The list is shown first because the menu is given a cell of that table.
 */
#include "../ScreenshotScene.h"
#include "mixer/MixerAssembly.h"
#include "mixer/OutputItemTableCell.h"
#include "mixer/TrackListPresenter.h"
#include "mixer/TrackTableView.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterEditMenu.h"
#include "shell/ToolbarMenus.h"

// A held row of the track list: its edit menu offers Copy.
namespace {
const ScreenshotSceneRegistration kListRowMenu(
    {QStringLiteral("list-row-menu"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         stage.console.mixer().trackList->showListView();
         stage.console.menus().editMenu->launchFromTableView(
             stage.console.mixer().trackList->tracksTableView()->cellForRow(1));
         return nullptr;
     }});
} // namespace
