/*
 * Paints one centred line of text rotated to read upwards, repainting when its font or colour
 * changes.
 */
#include "prefs/TurnedLabel.h"

#include <QPainter>

TurnedLabel::TurnedLabel(const QRect& frame, const QString& text, QWidget* parent)
    : View(frame, parent)
    , text_(text)
{
    setUserInteractionEnabled(false);
}

void TurnedLabel::setFont(const QFont& font)
{
    font_ = font;
    update();
}

void TurnedLabel::setTextColor(const QColor& colour)
{
    textColour_ = colour;
    update();
}

void TurnedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(textColour_);
    // Turned about the bottom-left corner, the text's baseline runs up the box.
    painter.translate(0, height());
    painter.rotate(-90);
    // Width and height swap because the axes are turned: a box 20 wide and 100 high gives a
    // rectangle 100 by 20.
    painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
}
