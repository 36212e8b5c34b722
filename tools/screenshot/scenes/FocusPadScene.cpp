/*
 * Moves one named track to a fixed position, then opens the focus pad from that track's mixer
 * column by notification. The values are written to the track itself, and the column and the pad
 * are refreshed from there.
 */
#include "../ScreenshotScene.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/FocusControlView.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

// The focus pad opened from the 16-bit mover's column, the cursor up and to the right.
namespace {
const QString kMover = QStringLiteral("Spot 16-bit");
constexpr float kX = 70;
constexpr float kY = 65;

const ScreenshotSceneRegistration kFocusPad({QStringLiteral("focus-pad"), QStringLiteral("Colour and Movers"),
    [](ScreenshotStage& stage) -> QWidget* {
        for (MixerDetailView* column : stage.window.mixerView()->detailViews()) {
            if (column->representedItem()->name() != kMover)
                continue;
            // Both values are set before the pad is asked for, so it can open on the new position.
            column->representedItem()->setXroughPower(kX);
            column->representedItem()->setYroughPower(kY);
            stage.window.mixerView()->updateTrackInfoForTrack(column->representedItem());
            NotificationCenter::defaultCenter().post(NotificationName::OpenFocusControl, static_cast<QObject*>(column));
            // The view may be null, in which case there is nothing to reload.
            if (FocusControlView* pad = stage.console.mixer().focusControl->focusView())
                pad->reload();
            return nullptr;
        }
        // Reached when no column has that name; the window is then pictured without the pad.
        return nullptr;
    }});
} // namespace
