#include "prefs/PrefsUISwitchTableCell.h"

#include "prefs/PrefsSwitch.h"

PrefsUISwitchTableCell::PrefsUISwitchTableCell(const QString& reuseIdentifier, QWidget* parent)
    : PrefsTableCell(reuseIdentifier, parent)
    , switchControl_(new PrefsSwitch(
          QRect(QPoint(width() - PrefsSwitch::kSize.width() - kSwitchRightInset, kSwitchTop), PrefsSwitch::kSize),
          this))
{
    setSelectionStyle(SelectionStyle::None);
    switchControl_->setBackgroundColor(Qt::white);
}
