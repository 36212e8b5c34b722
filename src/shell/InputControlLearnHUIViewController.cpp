/*
 * Lays out the learn panel and changes what it shows while a message is awaited and once one has
 * arrived. The widgets exist only after loadView has run, so the setters call view() first to
 * force that and may be used on a fresh panel. Button presses go through three stored callbacks,
 * which setActions can supply before or after the view is built. A repeating timer dims and
 * restores the header until stopBlinking ends it.
 */
#include "shell/InputControlLearnHUIViewController.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"

namespace {
const QString kRecHeader = QStringLiteral("rec_header.png");
const QString kOKHeader = QStringLiteral("ok_header.png");
const QString kNoMessage = QStringLiteral("- - -");
constexpr int kButtonCap = 13;
constexpr int kMargin = 16;
constexpr int kHeaderHeight = 44;
constexpr int kIconSize = 18;
constexpr int kButtonHeight = 44;
const QColor kPanelColor(24, 25, 29);
const QColor kValueColor(255, 214, 60);
} // namespace

// Only the size and the header's image name are fixed here; the size is also handed to the
// pop-over, which can then be measured before any widget exists.
InputControlLearnHUIViewController::InputControlLearnHUIViewController(int width, int height, QObject* parent)
    : ViewController(parent)
    , size_(width, height)
    , headerImage_(kRecHeader)
{
    setContentSizeForViewInPopover(size_);
}

void InputControlLearnHUIViewController::loadView()
{
    auto* root = new View(QRect(QPoint(), size_));
    root->setBackgroundColor(kPanelColor);
    // The root has to be set before the buttons are made, because confirmButton asks view() for
    // their parent.
    setView(root);
    const int width = size_.width();
    const int inner = width - 2 * kMargin;
    recHeaderView_ = new ImageView(Image::named(headerImage_), root);
    recHeaderView_->setFrame(QRect(0, 0, width, kHeaderHeight));
    parameterIconView_ = new ImageView(root);
    parameterIconView_->setFrame(QRect(kMargin, 62, kIconSize, kIconSize));
    // Starts 6 points right of the icon and gives up the same room in width, so it still ends at
    // the right margin: at width 310 it runs from 40 to 294.
    userMessageLabel_ = new Label(QRect(kMargin + kIconSize + 6, 56, inner - kIconSize - 6, 30), root);
    userMessageLabel_->setFont(Fonts::boldSystem(18));
    userMessageLabel_->setTextColor(Qt::white);
    userMessageLabel_->setText(QStringLiteral("Touch a control"));
    midiValueLabel_ = new Label(QRect(kMargin, 94, inner, 50), root);
    midiValueLabel_->setFont(Fonts::boldSystem(26));
    midiValueLabel_->setTextColor(kValueColor);
    midiValueLabel_->setTextAlignment(Qt::AlignCenter);
    midiValueLabel_->setText(kNoMessage);
    const int half = (inner - 8) / 2;
    // Measured up from the bottom so that taller panels keep the buttons there. At height 264 the
    // upper pair starts at 156 and ends at 200, and Cancel follows from 208 to 246.
    const int buttonsTop = size_.height() - 2 * kButtonHeight - 20;
    okButton_ = confirmButton(QRect(kMargin, buttonsTop, half, kButtonHeight), QString(ButtonTitle::kOK));
    // With a width of 310, inner is 278 and half is 135, so Clear starts at 159 and ends at 294,
    // level with the right margin.
    clearButton_ = confirmButton(QRect(kMargin + half + 8, buttonsTop, half, kButtonHeight), QStringLiteral("Clear"));
    cancelButton_ = new Button(QRect(kMargin, buttonsTop + kButtonHeight + 8, inner, kButtonHeight - 6), root);
    cancelButton_->setTitle(QString(ButtonTitle::kCancel));
    cancelButton_->setTitleFont(Fonts::boldSystem(16));
    cancelButton_->setTitleColor(QColor(200, 200, 205));
    // The callback is looked up at the press, not now, so a later setActions takes effect without
    // reconnecting; an unset one makes the button do nothing.
    connect(okButton_, &Control::touchUpInside, this, [this] {
        if (ok_)
            ok_();
    });
    connect(clearButton_, &Control::touchUpInside, this, [this] {
        if (clear_)
            clear_();
    });
    connect(cancelButton_, &Control::touchUpInside, this, [this] { cancel(); });
}

// Shared by the Cancel button and by callers that close the panel from code, so both end the wait
// through the same callback.
void InputControlLearnHUIViewController::cancel()
{
    if (cancel_)
        cancel_();
}

Button* InputControlLearnHUIViewController::confirmButton(const QRect& frame, const QString& title)
{
    auto* button = new Button(frame, view());
    // The 13-point cap keeps the rounded ends unstretched while the middle grows to the button's
    // width.
    button->setBackgroundImage(Image::named(QStringLiteral("black_confirm_button.png")).stretchable(kButtonCap, 0));
    button->setBackgroundImage(
        Image::named(QStringLiteral("black_confirm_button_touch.png")).stretchable(kButtonCap, 0), Button::Highlighted);
    button->setContentHorizontalAlignment(Button::Alignment::Center);
    button->setContentVerticalAlignment(Button::Alignment::Center);
    button->setBackgroundColor(Qt::transparent);
    button->setTitleFont(Fonts::boldSystem(18));
    button->setTitleColor(Qt::white);
    button->setTitle(title);
    return button;
}

// The blinking stops before the OK header goes in, so the new image appears at full opacity and no
// later tick dims it.
void InputControlLearnHUIViewController::showLearnedMessage(const QString& text)
{
    setValueText(text);
    stopBlinking();
    setHeaderImage(kOKHeader);
}

// Does not force the view to load, hence the null check. The opacity is restored because the last
// tick may have left the header at half.
void InputControlLearnHUIViewController::stopBlinking()
{
    blink_.stop();
    if (recHeaderView_)
        recHeaderView_->setAlpha(1.0);
}

// The header swings between full and half opacity until a message arrives.
void InputControlLearnHUIViewController::startBlinking()
{
    view();
    // Each tick flips the opacity, 1.0 to 0.5 and back, so a full swing takes two ticks, 1.08
    // seconds. The header is checked on every tick because its QPointer turns null once the widget
    // is deleted.
    blink_.start(kBlinkSeconds, true, [this] {
        if (recHeaderView_)
            recHeaderView_->setAlpha(recHeaderView_->alpha() < 1.0 ? 1.0 : kDimmedAlpha);
    });
}

void InputControlLearnHUIViewController::setUserMessage(const QString& text)
{
    view();
    userMessageLabel_->setText(text);
}

void InputControlLearnHUIViewController::setValueText(const QString& text)
{
    view();
    midiValueLabel_->setText(text);
}

void InputControlLearnHUIViewController::setParameterIcon(const QString& image)
{
    view();
    parameterIcon_ = image;
    parameterIconView_->setImage(Image::named(image));
}

void InputControlLearnHUIViewController::setHeaderImage(const QString& image)
{
    // Loading comes first: loadView draws the header under the old name, and the lines below then
    // replace both name and image.
    view();
    headerImage_ = image;
    recHeaderView_->setImage(Image::named(image));
}

void InputControlLearnHUIViewController::setOKTitle(const QString& title)
{
    view();
    okButton_->setTitle(title);
}

// Replaces all three callbacks at once; passing an empty one switches that button off.
void InputControlLearnHUIViewController::setActions(
    std::function<void()> ok, std::function<void()> clear, std::function<void()> cancel)
{
    ok_ = std::move(ok);
    clear_ = std::move(clear);
    cancel_ = std::move(cancel);
}
