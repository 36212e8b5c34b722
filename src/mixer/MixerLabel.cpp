/*
 * Draws one line of white text with a dark shadow at a horizontal offset that the owner can
 * change. Each offset change asks for a repaint, and draw() then places the text through
 * textRectForBounds(), which keeps it off the label's edges.
 */
#include "mixer/MixerLabel.h"

#include "platform/uikit/Fonts.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr double kFontSize = 12.0;
constexpr double kRightMargin = 18.0;
constexpr double kPulledBackInset = 8.0;
constexpr double kMinimumLeft = 6.0;
const QColor kShadowColor = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f);
const QPointF kShadowOffset(0.0, 1.05);
} // namespace

MixerLabel::MixerLabel(const QRect& frame, QWidget* parent)
    : Label(frame, parent)
{
    setFont(Fonts::boldSystem(kFontSize));
    setTextColor(Qt::white);
    setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setUserInteractionEnabled(false);
}

void MixerLabel::setOffset(float offset)
{
    offset_ = offset;
    setNeedsDisplay();
}

QRectF MixerLabel::textRectForBounds(const QRectF& bounds) const
{
    const double frameWidth = width();
    const double textWidth = std::min(Fonts::textWidth(text(), font()), bounds.width());
    QRectF rect(bounds.x(), bounds.y(), textWidth, bounds.height());
    if (offset_ > 0) {
        // With a label 128 wide and text 40 wide, offset 20 ends at 60, below 110, and moves the
        // text to x 20. Offset 80 would end at 120, so the left edge is held at 70 + 8 = 78.
        if (rect.x() + offset_ + textWidth < frameWidth - kRightMargin) {
            rect.translate(offset_, 0);
        } else {
            rect.setX(std::max(0.0, frameWidth - kRightMargin - textWidth) + kPulledBackInset);
            rect.setWidth(frameWidth - 2 * kPulledBackInset);
        }
    } else if (rect.x() + offset_ > kMinimumLeft) {
        rect.translate(offset_, 0);
    } else {
        // With bounds starting at x 0, an offset of zero or less ends here.
        rect.moveLeft(kMinimumLeft);
    }
    return rect;
}

void MixerLabel::draw(QPainter& painter)
{
    const QRectF rect = textRectForBounds(QRectF(bounds()));
    painter.setFont(font());
    // The shadow goes first so that the text covers it.
    painter.setPen(kShadowColor);
    painter.drawText(rect.translated(kShadowOffset), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    painter.setPen(textColor());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}
