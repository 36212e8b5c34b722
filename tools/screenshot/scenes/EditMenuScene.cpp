#include "../ScreenshotScene.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/uikit/Label.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterEditMenu.h"
#include "shell/ToolbarMenus.h"

// The edit menu of a held mixer column: Copy beside the column's blackout, solo and edit items.
namespace {
const ScreenshotSceneRegistration kEditMenu(
    {QStringLiteral("edit-menu"), QStringLiteral("Small Dimmer Rig"), [](ScreenshotStage& stage) -> QWidget* {
         for (MixerDetailView* column : stage.window.mixerView()->detailViews()) {
             if (column->x() == MixerView::kColumnWidth)
                 stage.console.menus().editMenu->launchFromMixerView(column->nameLabel());
         }
         return nullptr;
     }});
}
