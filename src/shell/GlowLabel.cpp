#include "shell/GlowLabel.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {
constexpr int kRings = 4;
constexpr int kDirections = 12;
constexpr int kRingAlpha = 18;
} // namespace

GlowLabel::GlowLabel(const QRect& frame, QWidget* parent)
    : Label(frame, parent)
{
}

// The glow is the text drawn faintly on rings around its place, fainter further out.
void GlowLabel::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const int flags = int(textAlignment() | Qt::AlignVCenter);
    if (glowAmount_ > 0.0) {
        for (int ring = kRings; ring >= 1; --ring) {
            const double radius = glowAmount_ * 0.25 * ring / kRings;
            QColor glow = glowColor_;
            glow.setAlpha(kRingAlpha * (kRings - ring + 1));
            painter.setPen(glow);
            for (int direction = 0; direction < kDirections; ++direction) {
                const double angle = 2.0 * std::numbers::pi * direction / kDirections;
                const QPointF shift = glowOffset_ + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
                painter.drawText(QRectF(rect()).translated(shift), flags, text());
            }
        }
    }
    painter.setPen(currentTextColor());
    painter.drawText(rect(), flags, text());
}
