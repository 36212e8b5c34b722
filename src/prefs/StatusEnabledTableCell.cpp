/*
 * Builds a row with a bold label on the left and a switch placed from the row's width; the caller
 * sets the text and the switch state and connects the handler.
 */
#include "prefs/StatusEnabledTableCell.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "prefs/PrefsTableCell.h"
#include "widgets/PrefsSwitch.h"

StatusEnabledTableCell::StatusEnabledTableCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(QRect(QPoint(), PrefsTableCell::kDefaultSize), reuseIdentifier, parent)
    , mainTextLabel_(new Label(QRect(20, 13, 100, 20), this))
    , enabledSwitch_(new PrefsSwitch(PrefsSwitch::rowFrame(width()), this))
{
    setAccessoryType(AccessoryType::DisclosureIndicator);
    mainTextLabel_->setFont(Fonts::boldSystem(14));
    mainTextLabel_->setTextColor(QColor::fromRgbF(0.2f, 0.2f, 0.28f));
}
