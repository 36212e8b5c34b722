/*
 * Adds a switch to the plain row, placed by the row's own width, and turns the selection highlight
 * off.
 */
#include "prefs/PrefsUISwitchTableCell.h"

#include "widgets/PrefsSwitch.h"

PrefsUISwitchTableCell::PrefsUISwitchTableCell(const QString& reuseIdentifier, QWidget* parent)
    : PrefsTableCell(reuseIdentifier, parent)
    , switchControl_(new PrefsSwitch(PrefsSwitch::rowFrame(width()), this))
{
    setSelectionStyle(SelectionStyle::None);
    switchControl_->setBackgroundColor(Qt::white);
}
