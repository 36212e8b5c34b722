/*
 * Registers a screenshot scene that drives the app through its own signals. Posting the mixer's
 * double-tap notification with a track selects what to detail, and only then is the toolbar's
 * action button shown and pressed.
 */
#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

// The track detail panel's action pop-up, "MIDI Learn", as it shows with a MIDI device connected.
namespace {
constexpr int kColourChangerIndex = 1;

const ScreenshotSceneRegistration kTrackDetailActions({QStringLiteral("track-detail-actions"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        NotificationCenter::defaultCenter().post(
            NotificationName::MixerDoubleTapTrack, stage.controller.show().trackObjectAtIndex(kColourChangerIndex));
        MasterToolbar* toolbar = stage.window.masterToolbar();
        toolbar->setTrackDetailActionButtonHidden(false);
        // Emitting the signal runs the slots connected to it, with no mouse event needed.
        emit toolbar->trackDetailActionButton()->touchUpInside();
        return nullptr;
    }});
} // namespace
