#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

namespace {
// The fixture browser as the track detail panel's "Fixtures" button opens it, over the
// factory library as a first launch installs it.
OutputChannelsOpenViewSubController* openFromTrackDetail(ScreenshotStage& stage)
{
    FirstRunInstaller::copyFactoryFixtures();
    NotificationCenter::defaultCenter().post(
        NotificationName::MixerDoubleTapTrack, stage.controller.show().trackObjectAtIndex(0));
    for (Button* button : stage.window.window()->findChildren<Button*>()) {
        if (button->isVisible() && button->titleForState(Button::Normal) == QLatin1String("Fixtures"))
            stage.console.patch().trackDetail->openFixtureFilePanel(button);
    }
    PopoverController* popover = PopoverController::visiblePopover();
    auto* stack = popover ? dynamic_cast<NavigationController*>(popover->contentViewController()) : nullptr;
    return stack ? dynamic_cast<OutputChannelsOpenViewSubController*>(stack->topViewController()) : nullptr;
}

// The first level: every manufacturer, with the search above.
QWidget* showManufacturers(ScreenshotStage& stage)
{
    if (OutputChannelsOpenViewSubController* browser = openFromTrackDetail(stage))
        browser->viewDidAppear(false);
    return nullptr;
}

// The fixtures level of one model: the fixture files, each with its icon beside the name.
QWidget* showFixtures(ScreenshotStage& stage)
{
    OutputChannelsOpenViewSubController* browser = openFromTrackDetail(stage);
    if (!browser)
        return nullptr;
    browser->viewDidAppear(false);
    browser->didSelectRow(int(browser->rows().indexOf(QStringLiteral("Quillbeam"))));
    FixtureListViewController& models = browser->modelsLevel();
    models.didSelectRow(int(models.rows().indexOf(QStringLiteral("Dimmer Pack 4"))));
    return nullptr;
}

const ScreenshotSceneRegistration kFixtureBrowser(
    {QStringLiteral("fixture-browser"), QStringLiteral("Colour and Movers"), showManufacturers});
const ScreenshotSceneRegistration kFixtureFiles(
    {QStringLiteral("fixture-files"), QStringLiteral("Colour and Movers"), showFixtures});
} // namespace
