/*
 * Builds a popover panel on first use: the constructor just stores the size, the button position
 * and the two callbacks, and loadView makes the field and buttons. The accessors go through view()
 * first, so a caller gets a made control even before the panel is shown. A tap on either button
 * runs the matching callback, and the panel neither reads the number nor closes itself.
 */
#include "patch/StartChannelPanelViewController.h"

#include "patch/PatchPanelControls.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"

StartChannelPanelViewController::StartChannelPanelViewController(
    const QSize& size, int buttonsTop, std::function<void()> ok, std::function<void()> cancel, QObject* parent)
    : ViewController(parent)
    , buttonsTop_(buttonsTop)
    , ok_(std::move(ok))
    , cancel_(std::move(cancel))
{
    setContentSizeForViewInPopover(size);
}

void StartChannelPanelViewController::loadView()
{
    View* root = PatchPanelControls::panelView(contentSizeForViewInPopover());
    PatchPanelControls::labelWithFrame(QRect(20, 26, 174, 30), QStringLiteral("Start Channel"), root);
    startChannelField_ = PatchPanelControls::numberField(QRect(216, 25, 50, 30), root);
    addRowsBelowStartChannel(root);
    okButton_
        = PatchPanelControls::confirmButtonWithFrame(QRect(29, buttonsTop_, 126, 42), QString(ButtonTitle::kOK), root);
    cancelButton_ = PatchPanelControls::confirmButtonWithFrame(
        QRect(167, buttonsTop_, 126, 42), QString(ButtonTitle::kCancel), root);
    // Both callbacks are called without a check, so the owner must pass non-empty functions.
    connect(okButton_, &Button::touchUpInside, this, [this] { ok_(); });
    connect(cancelButton_, &Button::touchUpInside, this, [this] { cancel_(); });
    setView(root);
}

TextField* StartChannelPanelViewController::startChannelField()
{
    view();
    return startChannelField_;
}

Button* StartChannelPanelViewController::okButton()
{
    view();
    return okButton_;
}

Button* StartChannelPanelViewController::cancelButton()
{
    view();
    return cancelButton_;
}
