#pragma once

#include "platform/uikit/Label.h"

// A label whose text sits in a soft glow of its own colour.
class GlowLabel : public Label {
    Q_OBJECT
public:
    explicit GlowLabel(const QRect& frame, QWidget* parent = nullptr);

    void setGlowColor(const QColor& color)
    {
        glowColor_ = color;
        update();
    }
    void setGlowOffset(const QPointF& offset)
    {
        glowOffset_ = offset;
        update();
    }
    // How far the glow reaches, in points.
    void setGlowAmount(double amount)
    {
        glowAmount_ = amount;
        update();
    }

protected:
    void draw(QPainter& painter) override;

private:
    // The text in the glow colour, spread soft over about the glow amount.
    QImage halo(int flags) const;

    QColor glowColor_ = Qt::white;
    QPointF glowOffset_;
    double glowAmount_ = 0.0;
};
