#include "../ScreenshotScene.h"

#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "shell/MainWindow.h"
#include "shell/MasterEditMenu.h"

// The edit menu of a held mixer column: Copy beside the column's blackout, solo and edit items.
namespace {
const ScreenshotSceneRegistration kEditMenu({QStringLiteral("edit-menu"), QStringLiteral("Small Dimmer Rig"),
    [](ScreenshotStage& stage) -> QWidget* {
        const auto& columns = stage.window.mixerView()->detailViews();
        if (columns.size() > 1)
            stage.window.editMenu()->launchFromMixerView(columns[1]->nameLabel());
        return nullptr;
    }});
}
