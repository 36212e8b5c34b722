#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

namespace {
// The 16-bit mover: X, X fine, Y and Y fine at full strength, its dimmer channel dimmed.
constexpr int kSpot16BitIndex = 4;

const ScreenshotSceneRegistration kTrackDetail(
    {QStringLiteral("track-detail"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         NotificationCenter::defaultCenter().post(
             NotificationName::MixerDoubleTapTrack, stage.controller.show().trackObjectAtIndex(kSpot16BitIndex));
         return nullptr;
     }});
} // namespace
