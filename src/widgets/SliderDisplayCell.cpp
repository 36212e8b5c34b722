/*
 * Adds an editable number field to the base cell's name label and hands it to the base through the
 * valueWidget() and valueFrame() overrides.
 */
#include "widgets/SliderDisplayCell.h"

#include "platform/uikit/Fonts.h"

const QString SliderDisplayCell::reuseIdentifierName = QStringLiteral("SliderDisplayCell_ID");

SliderDisplayCell::SliderDisplayCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent)
    : NameValueCell(frame, reuseIdentifier, parent)
    , valueLabelField_(new TextField(contentView()))
{
    makeNameLabel(18, Qt::black);
    valueLabelField_->setTextColor(Qt::blue);
    valueLabelField_->setFont(Fonts::system(16));
    valueLabelField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    valueLabelField_->setKeyboardType(TextField::KeyboardType::NumberPad);
    valueLabelField_->setAlignment(Qt::AlignRight);
    valueLabelField_->setText(QStringLiteral("1.0"));
    valueLabelField_->show();
    // Called once the field exists; while the base constructor runs, this class's overrides are
    // not yet in effect.
    layoutSubviews();
}
