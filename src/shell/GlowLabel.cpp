#include "shell/GlowLabel.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {
// The halo is the text shrunk by about a quarter of the glow amount and smoothed back up; drawn
// twice it is bright enough near the letters and fades out over the amount.
constexpr double kShrinkPerAmount = 0.25;
constexpr int kHaloPasses = 2;
} // namespace

GlowLabel::GlowLabel(const QRect& frame, QWidget* parent)
    : Label(frame, parent)
{
}

void GlowLabel::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const int flags = int(textAlignment() | Qt::AlignVCenter);
    if (glowAmount_ > 0.0 && !size().isEmpty()) {
        const QImage glow = halo(flags);
        for (int pass = 0; pass < kHaloPasses; ++pass)
            painter.drawImage(glowOffset_, glow);
    }
    painter.setPen(currentTextColor());
    painter.drawText(rect(), flags, text());
}

QImage GlowLabel::halo(int flags) const
{
    QImage sharp(size(), QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::transparent);
    QPainter painter(&sharp);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(glowColor_);
    painter.drawText(rect(), flags, text());
    painter.end();
    const double shrink = std::max(1.0, glowAmount_ * kShrinkPerAmount);
    const QSize small(std::max(1, int(width() / shrink)), std::max(1, int(height() / shrink)));
    return sharp.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
