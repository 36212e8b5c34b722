/*
 * Builds a table cell with a colour preview placed 12 points from the right edge, using the width
 * at construction.
 */
#include "widgets/ColorPickerCell.h"

#include "widgets/ColorPreviewer.h"

ColorPickerCell::ColorPickerCell(const QRect& frame, const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(frame, reuseIdentifier, parent)
    , colorPreviewer_(new ColorPreviewer({0.35f, 0.02f, 0.75f, 1.0f}, this))
{
    colorPreviewer_->setFrame(QRect(width() - 72, 7, 60, 30));
    colorPreviewer_->show();
}
