/*
 * Creates the fixture browser and shows it either in a popover of its own or on top of a
 * navigation stack the caller already has. Both ways go through makeBrowser, which stores the add
 * mode in the controller's state and keeps the newest browser in browser_. Only present fills
 * stack_, and its closing callback gives up both members.
 */
#include "shell/FixtureBrowserPresenter.h"

#include "core/OstrellaAppDelegate.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "shell/MainWindow.h"
#include "widgets/PopoverHost.h"

#include <QTimer>

FixtureBrowserPresenter::FixtureBrowserPresenter(MainWindow& window, OstrellaAppDelegate& controller)
    : window_(window)
    , controller_(controller)
{
}

FixtureBrowserPresenter::~FixtureBrowserPresenter() = default;

std::shared_ptr<OutputChannelsOpenViewSubController> FixtureBrowserPresenter::makeBrowser(Mode mode)
{
    controller_.state().addFixtureMode = mode;
    browser_ = std::make_shared<OutputChannelsOpenViewSubController>();
    browser_->setTitle(LocalizedStrings::localizedString(QStringLiteral("Open")));
    return browser_;
}

void FixtureBrowserPresenter::present(Mode mode, QWidget* inView, const QRect& anchor)
{
    stack_ = std::make_shared<NavigationController>(makeBrowser(mode));
    // The callback moves both pointers into a zero timer, so the members are empty at once while
    // the objects live until the event loop runs again.
    window_.popovers().present(stack_, kSize, anchor, inView, PopoverController::ArrowUp, [this] {
        // Opening a fixture closes the popover from inside the browser: it goes on a later pass.
        QTimer::singleShot(0, [browser = std::move(browser_), stack = std::move(stack_)] {});
    });
}

void FixtureBrowserPresenter::pushAsNewGroup(NavigationController& stack)
{
    stack.pushViewController(makeBrowser(AddAsGroup), true);
}
