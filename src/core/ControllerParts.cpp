/*
 * Gathers what the screen assemblies need of the application controller into one aggregate of
 * references and small callables. Nothing here is owned: the references and the lambdas' captures
 * refer to objects reached through the controller, so these must outlive every copy of the result.
 */
#include "core/ControllerParts.h"

#include "core/GestureCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/ProjectStore.h"

ControllerParts ControllerParts::of(OstrellaAppDelegate& controller)
{
    OutputEngine& engine = controller.engine();
    ProjectStore& projects = controller.projects();
    // Fills the struct by position, so a member added or moved there must be added or moved here
    // too.
    return {controller.show(), controller.state(), engine.state(), controller.output(),
        controller.output().trackEdits(), controller.trackList(), controller.cueCommands(), controller.coverFlow(),
        controller.clipboard(), controller.confirmations(), controller.midi(), controller.artNet().input(),
        controller.screens(), [&controller] { return controller.audio(); },
        [&projects] { return projects.hasUnsavedChanges(); },
        [&gestures = controller.gestures()] { gestures.showSelectedCue(); },
        [&engine](int mode) { engine.state().loopMode = mode; },
        [&engine](int index) { engine.state().shownStackIndex = index; },
        [&engine, &stacks = controller.show().playbackStacks] { engine.stackTimesDidChange(stacks); },
        [&controller] { controller.addCueFromTracksWithNextAvailableName(); },
        [&controller] { controller.createCueFromInput(); },
        [&controller](const Screens& screens) { controller.registerScreens(screens); }};
}
