#include "patch/GroupStartChannelViewController.h"

#include "patch/PatchPanelControls.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TextField.h"

GroupStartChannelViewController::GroupStartChannelViewController(
    std::function<void()> ok, std::function<void()> cancel, QObject* parent)
    : ViewController(parent)
    , ok_(std::move(ok))
    , cancel_(std::move(cancel))
{
    setContentSizeForViewInPopover(kSize);
}

void GroupStartChannelViewController::loadView()
{
    View* root = PatchPanelControls::panelView(kSize);
    PatchPanelControls::labelWithFrame(QRect(20, 26, 174, 30), QStringLiteral("Start Channel"), root);
    startChannelField_ = PatchPanelControls::numberField(QRect(216, 25, 50, 30), root);
    okButton_ = PatchPanelControls::confirmButtonWithFrame(QRect(29, 74, 126, 42), QString(ButtonTitle::kOK), root);
    cancelButton_
        = PatchPanelControls::confirmButtonWithFrame(QRect(167, 74, 126, 42), QString(ButtonTitle::kCancel), root);
    connect(okButton_, &Button::touchUpInside, this, [this] { ok_(); });
    connect(cancelButton_, &Button::touchUpInside, this, [this] { cancel_(); });
    setView(root);
}

TextField* GroupStartChannelViewController::startChannelField()
{
    view();
    return startChannelField_;
}

Button* GroupStartChannelViewController::okButton()
{
    view();
    return okButton_;
}

Button* GroupStartChannelViewController::cancelButton()
{
    view();
    return cancelButton_;
}
