#include "../ScreenshotScene.h"
#include "core/CoverFlowCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "show/ShowData.h"

namespace {
// Cover-flow mode over the whole window, on the example show's second cue switched on.
const ScreenshotSceneRegistration kCoverFlowMode(
    {QStringLiteral("cover-flow-mode"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         ShowData& show = stage.controller.show();
         if (show.cueScenes.size() > 1)
             show.cueScenes[1]->setIsActive(true);
         stage.controller.coverFlow().enterFlowCoverMode();
         return nullptr;
     }});
} // namespace
