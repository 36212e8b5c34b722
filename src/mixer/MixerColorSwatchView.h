#pragma once

#include "platform/foundation/Color.h"
#include "platform/uikit/View.h"

#include <optional>

// A round colour swatch with a light rim below and a dark rim above, as mixer columns and the
// track detail panel show a track's start and end colours.
class MixerColorSwatchView : public View {
    Q_OBJECT
public:
    static constexpr float kDefaultSwatchSize = 8.0f;

    explicit MixerColorSwatchView(const QRect& frame, QWidget* parent = nullptr);

    Color color() const { return color_; }
    // A missing colour keeps the one shown.
    void setColor(std::optional<Color> color);
    float swatchSize() const { return swatchSize_; }
    // Takes effect at the next redraw.
    void setSwatchSize(float diameter) { swatchSize_ = diameter; }

    // Fills the disc of that diameter centred on the point with the painter's brush.
    static void makeCircleAt(QPainter& painter, const QPointF& centre, float diameter);

protected:
    void draw(QPainter& painter) override;

private:
    Color color_ = Color::black();
    float swatchSize_ = kDefaultSwatchSize;
};
