/*
 * Shows two buttons and turns their taps into callbacks to the owner; moving the channels is left
 * to those callbacks. loadView makes the buttons on first demand, and nothing here closes the
 * popover or disables a button after a tap.
 */
#include "patch/TrackDetailChannelActionsViewController.h"

#include "patch/PatchPanelControls.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"

TrackDetailChannelActionsViewController::TrackDetailChannelActionsViewController(
    std::function<void()> previous, std::function<void()> next, QObject* parent)
    : ViewController(parent)
    , previous_(std::move(previous))
    , next_(std::move(next))
{
    setContentSizeForViewInPopover(kSize);
}

void TrackDetailChannelActionsViewController::loadView()
{
    View* root = PatchPanelControls::panelView(kSize);
    PatchPanelControls::labelWithFrame(QRect(20, 10, 250, 30), QStringLiteral("Move Channels"), root)
        ->setTextAlignment(Qt::AlignCenter);
    prevButton_ = PatchPanelControls::confirmButtonWithFrame(QRect(14, 60, 126, 50), QStringLiteral("Previous"), root);
    nextButton_ = PatchPanelControls::confirmButtonWithFrame(QRect(150, 60, 126, 50), QStringLiteral("Next"), root);
    // Called without a check, so both functions must be non-empty.
    connect(prevButton_, &Button::touchUpInside, this, [this] { previous_(); });
    connect(nextButton_, &Button::touchUpInside, this, [this] { next_(); });
    setView(root);
}

Button* TrackDetailChannelActionsViewController::prevButton()
{
    // prevButton_ is null until loadView has run, so the view is asked for first.
    view();
    return prevButton_;
}

Button* TrackDetailChannelActionsViewController::nextButton()
{
    view();
    return nextButton_;
}
