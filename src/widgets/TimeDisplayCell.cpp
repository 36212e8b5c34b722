/*
 * Creates and styles the value label beside the base cell's name label, turning it white on
 * highlight.
 */
#include "widgets/TimeDisplayCell.h"

#include "platform/uikit/Fonts.h"

const QString TimeDisplayCell::reuseIdentifierName = QStringLiteral("TimeDisplayCell_ID");

TimeDisplayCell::TimeDisplayCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent)
    : NameValueCell(frame, reuseIdentifier, parent)
    , valueLabel_(new Label(contentView()))
{
    makeNameLabel(20, Qt::white);
    valueLabel_->setTextColor(QColor::fromRgbF(0.35f, 0.38f, 0.6f));
    valueLabel_->setHighlightedTextColor(Qt::white);
    valueLabel_->setTextAlignment(Qt::AlignRight);
    valueLabel_->setFont(Fonts::system(20));
    valueLabel_->show();
    // Only from this constructor's body do valueFrame() and valueWidget() resolve to this class.
    layoutSubviews();
}
