/*
 * Registers three scenes that go step by step deeper into the MIDI settings: the screen itself,
 * its saved maps, and a swiped map. They share one helper that opens the settings popover and
 * selects the MIDI row, and each further step selects a row or reads the navigation controller's
 * top screen. The last scene creates its map files before it opens anything.
 */
#include "../ScreenshotScene.h"
#include "platform/foundation/Folders.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/Touch.h"
#include "prefs/PrefsViewController.h"
#include "prefs/RCMidiViewController.h"
#include "prefs/SavedMIDIMappingsViewController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "widgets/GroupedTableView.h"

#include <QDir>
#include <QFile>

// "MIDI Input" and its saved maps, pushed from the settings screen in its popover; one map
// swiped, offering "Delete".
namespace {
// Returns the screen on top of the navigation stack after the row is selected, or null if that is
// not the MIDI screen; callers that go on from it check for null.
RCMidiViewController* openMIDISettings(ScreenshotStage& stage)
{
    StatusPopovers& popovers = *stage.console.menus().statusPopovers;
    popovers.showPrefs(popovers.statusButton()->geometry(), stage.window.masterToolbar());
    PrefsViewController* prefs = popovers.prefsViewController();
    prefs->tableView()->selectRow(4, 0);
    return dynamic_cast<RCMidiViewController*>(prefs->navigationController()->topViewController());
}

const ScreenshotSceneRegistration kMIDISettings(
    {QStringLiteral("midi-settings"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         openMIDISettings(stage);
         return nullptr;
     }});

const ScreenshotSceneRegistration kMIDIMappings(
    {QStringLiteral("midi-mappings"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         if (RCMidiViewController* midi = openMIDISettings(stage))
             midi->tableView()->selectRow(1, 2);
         return nullptr;
     }});

void swipe(GroupedTableView& table, TableViewCell& cell)
{
    // The touch starts 60 right of the cell's centre and ends 90 further left and 4 higher. In a
    // 300 by 40 cell it goes from (210, 20) to (120, 16), a mostly horizontal move that stays
    // inside the row.
    const QPointF start = QRectF(cell.rect()).center() + QPointF(60, 0);
    const Touch touch = Touch::at(&cell, start);
    table.touchesBegan({touch});
    table.touchesEnded({touch.movedTo(&cell, start - QPointF(90, 4))});
}

const ScreenshotSceneRegistration kMIDIMappingDelete({QStringLiteral("midi-mapping-delete"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        // Opening for writing creates each file, and empties one that already has the name;
        // nothing is written to it.
        for (const QString& name : {QStringLiteral("Club Night.midimap"), QStringLiteral("Theatre.midimap")}) {
            QFile file(QDir(Folders::documents()).filePath(name));
            if (file.open(QIODevice::WriteOnly))
                file.close();
        }
        RCMidiViewController* midi = openMIDISettings(stage);
        if (!midi)
            return nullptr;
        midi->tableView()->selectRow(1, 2);
        auto* maps = dynamic_cast<SavedMIDIMappingsViewController*>(midi->navigationController()->topViewController());
        if (TableViewCell* cell = maps ? maps->tableView()->cellForRow(0, 1) : nullptr)
            swipe(*maps->tableView(), *cell);
        return nullptr;
    }});
} // namespace
