/*
 * Builds a popover page with one button and passes its tap to the function given at construction.
 * The view and button are made in loadView and styled in viewDidLoad, so the button exists only
 * once the view has been asked for.
 */
#include "mixer/TrackDetailActionsViewController.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/View.h"

namespace {
constexpr int kButtonCap = 13;
constexpr int kTitleFontSize = 18;
} // namespace

TrackDetailActionsViewController::TrackDetailActionsViewController(
    std::function<void()> enterMIDILearnMode, QObject* parent)
    : ViewController(parent)
    , enterMIDILearnMode_(std::move(enterMIDILearnMode))
{
    setContentSizeForViewInPopover(kSize);
}

void TrackDetailActionsViewController::loadView()
{
    setView(new View(QRect(QPoint(0, 0), kSize)));
    mButton_ = new Button(kButtonFrame, view());
    connect(mButton_, &Button::touchUpInside, this, [this] { mButtonAction(); });
}

void TrackDetailActionsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // The cap of 13 keeps the picture's rounded ends unstretched across the width.
    mButton_->setBackgroundImage(Image::named(QStringLiteral("black_confirm_button.png")).stretchable(kButtonCap, 0));
    mButton_->setBackgroundImage(
        Image::named(QStringLiteral("black_confirm_button_touch.png")).stretchable(kButtonCap, 0), Button::Highlighted);
    mButton_->setContentHorizontalAlignment(Button::Alignment::Center);
    mButton_->setContentVerticalAlignment(Button::Alignment::Center);
    mButton_->setBackgroundColor(Qt::transparent);
    mButton_->setTitleFont(Fonts::boldSystem(kTitleFontSize));
    mButton_->setTitleColor(Qt::white);
    mButton_->setTitle(QStringLiteral("MIDI Learn"));
}

Button* TrackDetailActionsViewController::mButton()
{
    // Asking for the view makes it load if it has not yet, which sets mButton_ before it is
    // returned.
    view();
    return mButton_;
}

void TrackDetailActionsViewController::mButtonAction()
{
    // With an empty function a tap does nothing.
    if (enterMIDILearnMode_)
        enterMIDILearnMode_();
}
