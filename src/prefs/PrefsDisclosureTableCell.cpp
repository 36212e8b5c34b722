/*
 * Lays out a row with a bold label, a right-aligned blue value and a disclosure indicator.
 */
#include "prefs/PrefsDisclosureTableCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"

namespace {
const QColor kValueBlue(56, 84, 135);
}

// The value label spans x 145 to 255 in a 300-wide row, which leaves 45 pixels at the right for
// the indicator.
PrefsDisclosureTableCell::PrefsDisclosureTableCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), reuseIdentifier, parent)
    , subTextLabel_(new Label(QRect(width() - 155, 11, 110, 20), this))
{
    textLabel()->setFont(Fonts::boldSystem(PrefsTableCell::kLabelFontSize));
    setAccessoryType(AccessoryType::DisclosureIndicator);
    subTextLabel_->setTextColor(kValueBlue);
    subTextLabel_->setHighlightedTextColor(Qt::white);
    subTextLabel_->setFont(Fonts::system(18));
    subTextLabel_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
