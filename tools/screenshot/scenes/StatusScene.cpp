#include "../ScreenshotScene.h"
#include "platform/foundation/UserDefaults.h"
#include "prefs/StatusViewController.h"
#include "shell/Console.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "show/SettingsKeys.h"

// The status popover from the toolbar's status button, on loopback with Art-Net and sACN on
// and the output blacked out, so that the warning shows.
namespace {
const ScreenshotSceneRegistration kStatus(
    {QStringLiteral("status"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         UserDefaults& settings = UserDefaults::standard();
         settings.setBool(SettingsKey::NodeEnabled, true);
         settings.setBool(SettingsKey::sACNEnabled, true);
         settings.setBool(SettingsKey::MasterOutputEnabled, false);
         settings.setString(SettingsKey::NetworkSubnetMask, QStringLiteral("255.0.0.0"));
         StatusPopovers& popovers = *stage.console.menus().statusPopovers;
         StatusViewController& status = popovers.statusViewController();
         status.setIpAddress(QStringLiteral("127.0.0.1"));
         status.setIsConnected(true);
         popovers.selectStatusViewController(popovers.statusButton());
         return nullptr;
     }});
}
