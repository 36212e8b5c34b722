#include "../ScreenshotScene.h"

#include "platform/uikit/NavigationController.h"
#include "widgets/GroupedTableView.h"
#include "prefs/PrefsViewController.h"
#include "prefs/RCMidiViewController.h"
#include "shell/MainWindow.h"
#include "shell/StatusPopovers.h"

// "MIDI Input" and its saved maps, pushed from the settings screen in its popover.
namespace {
RCMidiViewController* openMIDISettings(ScreenshotStage& stage)
{
    StatusPopovers& popovers = stage.window.statusPopovers();
    popovers.showPrefs(popovers.statusButton()->geometry(), stage.window.masterToolbar());
    PrefsViewController* prefs = popovers.prefsViewController();
    prefs->tableView()->selectRow(4, 0);
    return dynamic_cast<RCMidiViewController*>(prefs->navigationController()->topViewController());
}

const ScreenshotSceneRegistration kMIDISettings({QStringLiteral("midi-settings"), QStringLiteral("Colour and Movers"),
    [](ScreenshotStage& stage) -> QWidget* {
        openMIDISettings(stage);
        return nullptr;
    }});

const ScreenshotSceneRegistration kMIDIMappings({QStringLiteral("midi-mappings"), QStringLiteral("Colour and Movers"),
    [](ScreenshotStage& stage) -> QWidget* {
        if (RCMidiViewController* midi = openMIDISettings(stage))
            midi->tableView()->selectRow(1, 2);
        return nullptr;
    }});
}
