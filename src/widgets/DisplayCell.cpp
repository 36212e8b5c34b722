/*
 * Adds a value label to a row whose name label comes from the base class.
 */
#include "widgets/DisplayCell.h"

#include "platform/uikit/Fonts.h"

DisplayCell::DisplayCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent)
    : NameValueCell(frame, reuseIdentifier, parent)
    , valueLabel_(new Label(contentView()))
{
    makeNameLabel(18, Qt::black);
    valueLabel_->setTextColor(Qt::blue);
    valueLabel_->setHighlightedTextColor(Qt::blue);
    valueLabel_->setTextAlignment(Qt::AlignRight);
    valueLabel_->setFont(Fonts::system(16));
    valueLabel_->show();
    // Laid out here because this class's overrides are not yet in effect while the base
    // constructor runs.
    layoutSubviews();
}
