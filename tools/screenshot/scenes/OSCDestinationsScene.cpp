/*
 * Registers a scene that stores the OSC output settings, opens the settings popover, selects the
 * OSC row and pushes a destinations screen made here. The settings are written before any screen
 * opens. The two hosts are passed straight to the screen's resolve callback, so the picture does
 * not depend on what the network holds.
 */
#include "../ScreenshotScene.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/OSCDestinationsTableViewController.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsViewController.h"
#include "prefs/RCoscViewController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"

// "Feedback" in the settings popover, over "OSC Input" (which shows no row for it, so the scene
// pushes it): output on, an address typed in and two hosts found on the network.
namespace {
const ScreenshotSceneRegistration kOSCDestinations({QStringLiteral("osc-destinations"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        UserDefaults::standard().setBool(PrefsName::OSCOutputEnabled, true);
        UserDefaults::standard().setString(PrefsName::OSCOutputIP, QStringLiteral("192.168.1.20"));
        StatusPopovers& popovers = *stage.console.menus().statusPopovers;
        popovers.showPrefs(popovers.statusButton()->geometry(), stage.window.masterToolbar());
        NavigationController* navigation = popovers.prefsViewController()->navigationController();
        popovers.prefsViewController()->tableView()->selectRow(4, 1);
        // The cast confirms that the row selection brought up the OSC screen, whose size is needed
        // below.
        auto* osc = dynamic_cast<RCoscViewController*>(navigation->topViewController());
        if (!osc)
            return nullptr;
        auto feedback = std::make_shared<OSCDestinationsTableViewController>();
        // Takes over the size of the screen beneath, so both ask for the same popover size.
        feedback->setContentSizeForViewInPopover(osc->contentSizeForViewInPopover());
        navigation->pushViewController(feedback, true);
        // This host has the same address as the stored output address; the next one has a
        // different address.
        feedback->serviceDidResolve(
            {QStringLiteral("Lighting Desk"), QStringLiteral("desk.local"), QStringLiteral("192.168.1.20"), 9000}, {});
        feedback->serviceDidResolve(
            {QStringLiteral("Stage Tablet"), QStringLiteral("tablet.local"), QStringLiteral("192.168.1.31"), 8000}, {});
        return nullptr;
    }});
}
