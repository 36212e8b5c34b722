#include "../ScreenshotScene.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "widgets/PopoverHost.h"

namespace {
// The open fixture browser on its first level, listing the factory manufacturers; the popover
// keeps it until the window goes.
QWidget* showFixtureBrowser(ScreenshotStage& stage)
{
    // The factory index as a first launch writes it.
    FirstRunInstaller::copyFactoryFixtures();
    auto browser = std::make_shared<OutputChannelsOpenViewSubController>();
    auto stack = std::make_shared<NavigationController>(browser);
    stage.window.popovers().present(
        stack, QSize(320, 370), QRect(700, 0, 40, 44), stage.window.masterToolbar(), PopoverController::ArrowUp);
    browser->viewDidAppear(false);
    return nullptr;
}

const ScreenshotSceneRegistration kFixtureBrowser(
    {QStringLiteral("fixture-browser"), QStringLiteral("Colour and Movers"), showFixtureBrowser});
} // namespace
