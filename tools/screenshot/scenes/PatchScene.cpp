#include "../ScreenshotScene.h"

#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/ShowData.h"

namespace {
// The 16-bit mover's detail panel with the channel type picker open on its X fine channel.
constexpr int kSpot16BitIndex = 4;

const ScreenshotSceneRegistration kChannelTypePicker(
    {QStringLiteral("channel-type-picker"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         NotificationCenter& center = NotificationCenter::defaultCenter();
         const TrackPtr track = stage.controller.show().trackObjectAtIndex(kSpot16BitIndex);
         center.post(NotificationName::MixerDoubleTapTrack, track);
         center.post(NotificationName::DMXGridChanneltypeChange, track->channelStart().value_or(1) + 1);
         return nullptr;
     }});
} // namespace
