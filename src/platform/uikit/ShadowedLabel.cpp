/*
 * Paints the shadow first and lets Label paint the real text over it.
 */
#include "platform/uikit/ShadowedLabel.h"

#include <QFontMetricsF>
#include <QPainter>

void ShadowedLabel::setShadow(const QColor& color, const QPointF& offset)
{
    shadowColor_ = color;
    shadowOffset_ = offset;
    update();
}

void ShadowedLabel::draw(QPainter& painter)
{
    // A default QColor is invalid, so no shadow appears until a visible colour is set.
    if (shadowColor_.isValid() && shadowColor_.alpha() > 0) {
        // Saving and restoring keeps the shadow's pen and font out of Label's own painting.
        painter.save();
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font());
        painter.setPen(shadowColor_);
        const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, width());
        painter.drawText(QRectF(rect()).translated(shadowOffset_), int(textAlignment() | Qt::AlignVCenter), shown);
        painter.restore();
    }
    Label::draw(painter);
}
