/*
 * Registers a scene whose preparation does nothing and returns null.
 */
#include "../ScreenshotScene.h"

namespace {
const ScreenshotSceneRegistration kMainWindow({QStringLiteral("main-window"), QStringLiteral("Colour and Movers"),
    [](ScreenshotStage&) -> QWidget* { return nullptr; }});
}
