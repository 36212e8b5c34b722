#pragma once

#include "platform/uikit/View.h"
#include "widgets/FRGBColor.h"

// The colour chip that follows the finger while a swatch is dragged. It draws scaled about
// its centre by `scale` (it grows out of the finger and shrinks when dropped).
class ColorSwatchDragView : public View {
    Q_OBJECT
public:
    static constexpr int kChipSize = 60;

    explicit ColorSwatchDragView(const QRect& frame, QWidget* parent = nullptr);

    FRGBColor color() const { return color_; }
    void setColor(const FRGBColor& color);
    double scale() const { return scale_; }
    void setScale(double scale);

protected:
    void draw(QPainter& painter) override;

private:
    FRGBColor color_{0, 0, 0, 0};
    double scale_ = 1.0;
};
