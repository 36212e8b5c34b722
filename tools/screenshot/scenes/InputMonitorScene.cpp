/*
 * Registers a scene that turns the node and its input on in the user defaults, opens the input
 * popover, and hands its grid a channel list filled here. No network input is involved: the levels
 * are set directly on the channels.
 */
#include "../ScreenshotScene.h"
#include "platform/foundation/UserDefaults.h"
#include "prefs/InputDetailViewController.h"
#include "shell/Console.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "show/KVDMXChannel.h"
#include "show/SettingsKeys.h"

// The DMX input monitor from the toolbar's input button, its grid showing a few channels
// arriving from another desk.
namespace {
constexpr int kLitChannels = 12;

const ScreenshotSceneRegistration kInputMonitor(
    {QStringLiteral("input-monitor"), QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
         UserDefaults& settings = UserDefaults::standard();
         settings.setBool(SettingsKey::NodeEnabled, true);
         settings.setBool(SettingsKey::NodeInputEnabled, true);
         StatusPopovers& popovers = *stage.console.menus().statusPopovers;
         popovers.showInputPopup(popovers.inputButton());
         const std::shared_ptr<DMXChannelList> channels = KVDMXChannel::universe();
         // Levels fall by 20 per channel, from 255 at index 0 to 35 at index 11; a fourteenth lit
         // channel would get -5.
         for (int index = 0; index < kLitChannels; ++index)
             (*channels)[size_t(index)]->setValue(255 - index * 20);
         popovers.inputViewController().setGridContent(channels);
         return nullptr;
     }});
} // namespace
