/*
 * Builds a table row with a bold main label and a second, right-aligned label placed by the
 * default cell width.
 */
#include "prefs/SubTextTableCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "prefs/PrefsTableCell.h"

// The second label starts 155 from the right edge and is 134 wide, leaving 21 free.
SubTextTableCell::SubTextTableCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), reuseIdentifier, parent)
    , subTextLabel_(new Label(QRect(width() - 155, 10, 134, 20), this))
{
    textLabel()->setFont(Fonts::boldSystem(PrefsTableCell::kLabelFontSize));
    subTextLabel_->setTextColor(QColor(56, 84, 135));
    subTextLabel_->setHighlightedTextColor(Qt::white);
    subTextLabel_->setFont(Fonts::system(18));
    subTextLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
