/*
 * Builds the popover's view on load: a black panel with two buttons of the same style, whose taps
 * run the callbacks the screen has set. The buttons exist only once loadView() has run, so their
 * getters return null before that.
 */
#include "cues/StacksActionViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"

namespace {
constexpr int kCapWidth = 13;
constexpr int kTitleSize = 18;
// Both buttons keep a margin of 15: 15 + 260 leaves 15 of the panel's width of 290, and 75 + 50
// leaves 15 of its height of 140.
constexpr QRect kClearStacksFrame{15, 15, 260, 50};
constexpr QRect kClearCuesFrame{15, 75, 260, 50};
} // namespace

void StacksActionViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setBackgroundColor(Qt::black);
    clearStacksButton_
        = makeButton(kClearStacksFrame, LocalizedStrings::localizedString(QStringLiteral("Clear All Stacks")), root);
    clearCuesButton_
        = makeButton(kClearCuesFrame, LocalizedStrings::localizedString(QStringLiteral("Clear Stack Cues")), root);
    // The callback is looked up at the tap, not when connecting, so one set later still counts and
    // an unset one does nothing.
    connect(clearStacksButton_, &Control::touchUpInside, this, [this] {
        if (clearStacks_)
            clearStacks_();
    });
    connect(clearCuesButton_, &Control::touchUpInside, this, [this] {
        if (clearCues_)
            clearCues_();
    });
    setView(root);
}

Button* StacksActionViewController::makeButton(const QRect& frame, const QString& title, View* parent)
{
    auto* button = new Button(frame, parent);
    button->setContentHorizontalAlignment(Button::Alignment::Center);
    button->setContentVerticalAlignment(Button::Alignment::Center);
    button->setBackgroundImage(Image::named(QStringLiteral("black_confirm_button.png")).stretchable(kCapWidth, 0));
    button->setBackgroundImage(
        Image::named(QStringLiteral("black_confirm_button_touch.png")).stretchable(kCapWidth, 0), Button::Highlighted);
    button->setTitleFont(Fonts::boldSystem(kTitleSize));
    button->setTitleColor(Qt::white);
    button->setTitle(title);
    button->show();
    return button;
}
