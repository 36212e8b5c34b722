/*
 * Paints the bezel image, then the icon if there is one, then the message on top; the setters
 * store a value and ask for a repaint.
 */
#include "widgets/MessageBezelView.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Fonts.h"
#include "widgets/BusyLoadingView.h"

#include <QPainter>

MessageBezelView::MessageBezelView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , bg_(Image::named("black_bezel_large.png"))
    , messageString_(LocalizedStrings::localizedString(BusyLoadingView::loadingText))
{
}

void MessageBezelView::setMessageString(const QString& message)
{
    messageString_ = message;
    update();
}

void MessageBezelView::setIcon(const Image& icon)
{
    icon_ = icon;
    update();
}

void MessageBezelView::draw(QPainter& painter)
{
    bg_.drawAt(painter, QPointF(0, 0));
    if (!icon_.isNull())
        icon_.drawAt(painter, QPointF(width() / 2.0 - icon_.width() / 2.0, height() - icon_.height() - 2));
    const QFont font = Fonts::boldSystem(16);
    const double textWidth = Fonts::textWidth(messageString_, font);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Centred by its measured width: 100 wide in a 144 bezel starts at 22. Unclipped, so a rounded
    // measurement cuts off no glyph.
    painter.drawText(QRectF(width() / 2.0 - textWidth / 2, 18, textWidth, 20),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, messageString_);
}
