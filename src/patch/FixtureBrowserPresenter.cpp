/*
 * Creates a browser, records its use in the shared controller state, and shows it either in a
 * popover of its own or on a navigation stack handed in. The presenter shares ownership of the
 * browser until popoverClosed() releases it; its own popover calls that through a callback, while
 * for a pushed browser the stack's opener must do so.
 */
#include "patch/FixtureBrowserPresenter.h"

#include "core/ControllerState.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/MainThread.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "widgets/PopoverHost.h"

FixtureBrowserPresenter::FixtureBrowserPresenter(PopoverHost& popovers, ControllerState& state)
    : popovers_(popovers)
    , state_(state)
{
}

FixtureBrowserPresenter::~FixtureBrowserPresenter() = default;

std::shared_ptr<OutputChannelsOpenViewSubController> FixtureBrowserPresenter::newBrowser(
    ControllerState& state, Mode mode)
{
    // The state holds one mode for all browsers, so the latest one made decides it.
    state.addFixtureMode = mode;
    auto browser = std::make_shared<OutputChannelsOpenViewSubController>();
    browser->setTitle(LocalizedStrings::localizedString(QStringLiteral("Open")));
    return browser;
}

std::shared_ptr<OutputChannelsOpenViewSubController> FixtureBrowserPresenter::makeBrowser(Mode mode)
{
    browser_ = newBrowser(state_, mode);
    return browser_;
}

void FixtureBrowserPresenter::present(Mode mode, QWidget* inView, const QRect& anchor)
{
    stack_ = std::make_shared<NavigationController>(makeBrowser(mode));
    popovers_.present(stack_, kSize, anchor, inView, PopoverController::ArrowUp, [this] { popoverClosed(); });
}

void FixtureBrowserPresenter::pushAsNewGroup(NavigationController& stack)
{
    stack.pushViewController(makeBrowser(AddAsGroup), true);
}

void FixtureBrowserPresenter::popoverClosed()
{
    // The empty lambda exists only to own the two pointers until it has run. Moving them out
    // clears the members at once, so browser() is null from here on; stack_ is already null for a
    // browser that was only pushed.
    MainThread::perform([browser = std::move(browser_), stack = std::move(stack_)] {}, false);
}
