/*
 * Lays out a command label beside a learn button and sets both texts and their colours in one
 * call, so a table can refill the cell whenever the mapping or MIDI changes.
 */
#include "widgets/InputMapLearnableCell.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"

namespace {
const QColor kLearnColor(50, 79, 133);
constexpr int kButtonWidth = 150;
// Both children are placed from this starting width: the label spans 10 to 140, the button 142 to
// 292.
constexpr int kWidth = 300;
} // namespace

InputMapLearnableCell::InputMapLearnableCell(QWidget* parent)
    : TableViewCell(QRect(0, 0, kWidth, kHeight), kReuseIdentifier, parent)
    , commandLabel_(new Label(QRect(10, 0, width() - kButtonWidth - 20, kHeight), this))
    , learnButton_(new Button(QRect(width() - kButtonWidth - 8, 7, kButtonWidth, kHeight - 14), this))
{
    setSelectionStyle(SelectionStyle::None);
    commandLabel_->setFont(Fonts::boldSystem(15));
    learnButton_->setTitleFont(Fonts::boldSystem(15));
    learnButton_->setContentHorizontalAlignment(Button::Alignment::Trailing);
}

void InputMapLearnableCell::fill(const QString& command, const QString& learned, bool midiAvailable)
{
    commandLabel_->setText(command);
    // An empty text means nothing is learned yet.
    learnButton_->setTitle(learned.isEmpty() ? QString(kLearnTitle) : learned);
    learnButton_->setEnabled(midiAvailable);
    commandLabel_->setTextColor(midiAvailable ? QColor(Qt::black) : QColor(Qt::gray));
    learnButton_->setTitleColor(midiAvailable ? kLearnColor : QColor(Qt::gray));
}
