/*
 * Builds the patch panels' shared controls with one look, so callers only supply frames, titles
 * and parents. Each control is created under the parent it is given and shown at once, except the
 * Done key, which starts hidden. Label and button texts pass through the localized string lookup.
 */
#include "patch/PatchPanelControls.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"
#include "widgets/PatternView.h"

namespace {
constexpr int kButtonCap = 13;
constexpr int kDoneFontSize = 16;
const QColor kDoneTitle = QColor::fromRgbF(0.17f, 0.2f, 0.26f, 1.0f);
} // namespace

View* PatchPanelControls::panelView(const QSize& size)
{
    // The view is created without a parent, so the caller has to place it and take care of its
    // lifetime.
    return new PatternView(Image::named(QLatin1String(kBackgroundTile)), QRect(QPoint(0, 0), size));
}

Label* PatchPanelControls::labelWithFrame(const QRect& frame, const QString& text, View* parent)
{
    auto* label = new Label(frame, parent);
    label->setFont(Fonts::boldSystem(18));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setText(LocalizedStrings::localizedString(text));
    label->show();
    return label;
}

Button* PatchPanelControls::confirmButtonWithFrame(const QRect& frame, const QString& title, View* parent)
{
    auto* button = new Button(frame, parent);
    styleConfirmButton(button);
    button->setTitle(LocalizedStrings::localizedString(title));
    button->show();
    return button;
}

void PatchPanelControls::styleConfirmButton(Button* button)
{
    // Changes only the look, leaving frame, title and visibility alone, so it can also be applied
    // to a button made elsewhere.
    button->setContentHorizontalAlignment(Button::Alignment::Center);
    button->setContentVerticalAlignment(Button::Alignment::Center);
    // The 13-pixel cap keeps the rounded ends from being stretched when the button is wider than
    // its image.
    button->setBackgroundImage(Image::named(QStringLiteral("black_confirm_button.png")).stretchable(kButtonCap, 0));
    button->setBackgroundImage(
        Image::named(QStringLiteral("black_confirm_button_touch.png")).stretchable(kButtonCap, 0), Button::Highlighted);
    button->setBackgroundColor(Qt::transparent);
    button->setTitleFont(Fonts::boldSystem(18));
    button->setTitleColor(Qt::white);
}

Button* PatchPanelControls::numPadDoneKey(int panelHeight, View* parent)
{
    // Sits flush with the panel's bottom left corner: in a panel 416 high the 53-high key starts
    // at y 363.
    auto* key = new Button(QRect(QPoint(0, panelHeight - kDoneKeySize.height()), kDoneKeySize), parent);
    key->setBackgroundImage(Image::named(QStringLiteral("numpad_cornerbutton.png")));
    key->setBackgroundImage(Image::named(QStringLiteral("numpad_cornerbutton_touch.png")), Button::Highlighted);
    key->setTitle(LocalizedStrings::localizedString(QStringLiteral("Done")));
    key->setTitleColor(kDoneTitle);
    key->setTitleColor(Qt::white, Button::Highlighted);
    key->setTitleFont(Fonts::boldSystem(kDoneFontSize));
    // Without this, pressing the key could take the focus from the field being typed before its
    // number is committed.
    key->setFocusPolicy(Qt::NoFocus);
    key->hide();
    return key;
}

TextField* PatchPanelControls::numberField(const QRect& frame, View* parent)
{
    auto* field = new TextField(frame, parent);
    field->setTextColor(Qt::black);
    field->setBackgroundColor(Qt::white);
    field->setFont(Fonts::system(18));
    field->setAlignment(Qt::AlignCenter);
    field->setKeyboardType(TextField::KeyboardType::NumberPad);
    field->setReturnKeyType(TextField::ReturnKeyType::Done);
    // A new field starts at "1", so it already holds a number before anything is typed.
    field->setText(QStringLiteral("1"));
    field->show();
    return field;
}
