#include "core/ControllerParts.h"

#include "core/OstrellaAppDelegate.h"

ControllerParts ControllerParts::of(OstrellaAppDelegate& controller)
{
    return {controller.show(), controller.state(), controller.engine().state(), controller.output(),
        controller.trackList(), controller.cueCommands(), controller.coverFlow(), controller.gestures(),
        controller.clipboard(), controller.confirmations(), controller.midi(), controller.projects(),
        controller.artNet().input(), controller.screens(), [&controller] { return controller.audio(); },
        [&controller] { controller.addCueFromTracksWithNextAvailableName(); },
        [&controller] { controller.createCueFromInput(); },
        [&controller](const Screens& screens) { controller.registerScreens(screens); }};
}
