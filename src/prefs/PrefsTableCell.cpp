/*
 * Builds the default 300 by 44 row and gives its label the shared bold font.
 */
#include "prefs/PrefsTableCell.h"

#include "platform/uikit/Fonts.h"

PrefsTableCell::PrefsTableCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(QRect(QPoint(), kDefaultSize), reuseIdentifier, parent)
{
    textLabel()->setFont(Fonts::boldSystem(kLabelFontSize));
}
