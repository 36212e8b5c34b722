/*
 * Builds three buttons at fixed frames as children of the header and gives the two titled ones a
 * common look. No action is attached here.
 */
#include "cues/CueDetailImageControlHeader.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"

namespace {
// These frames share y 13 and height 48 with the picture button, ending at 61 of the strip's 68;
// the columns run 12–60, 74–226 and 238–310.
constexpr QRect kAssignFrame{74, 13, 152, 48};
constexpr QRect kClearFrame{238, 13, 72, 48};
const QString kAssignTitle = QStringLiteral("Assign Image");
const QString kClearTitle = QStringLiteral("Clear");
constexpr double kTitleSize = 15;

// The title constants double as lookup keys, so callers pass the untranslated text.
Button* roundedButton(const QRect& frame, const QString& key, QWidget* parent)
{
    auto* button = new Button(frame, parent);
    button->setButtonType(Button::RoundedRect);
    button->setTitle(LocalizedStrings::localizedString(key));
    button->setTitleFont(Fonts::boldSystem(kTitleSize));
    button->setContentHorizontalAlignment(Button::Alignment::Center);
    return button;
}
} // namespace

CueDetailImageControlHeader::CueDetailImageControlHeader(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , imageButton_(new Button(kImageButtonFrame, this))
    , imageAssignButton_(roundedButton(kAssignFrame, kAssignTitle, this))
    , imageClearButton_(roundedButton(kClearFrame, kClearTitle, this))
{
    setBackgroundColor(Qt::transparent);
    imageButton_->setAdjustsImageWhenHighlighted(true);
}
