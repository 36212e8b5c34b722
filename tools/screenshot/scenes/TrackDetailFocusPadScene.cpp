#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/OutputItemViewSubController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

// The focus pad opened from the track detail panel of the 16-bit mover, with its OK and Cancel.
namespace {
constexpr int kSpot16BitIndex = 4;

const ScreenshotSceneRegistration kTrackDetailFocusPad({QStringLiteral("track-detail-focus-pad"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        NotificationCenter::defaultCenter().post(
            NotificationName::MixerDoubleTapTrack, stage.controller.show().trackObjectAtIndex(kSpot16BitIndex));
        if (OutputItemViewSubController* panel = stage.console.joins().trackDetailControls())
            emit panel->topMixerButton()->touchUpInside();
        return nullptr;
    }});
} // namespace
