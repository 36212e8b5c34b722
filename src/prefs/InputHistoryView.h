#pragma once

#include "platform/uikit/View.h"

#include <array>
#include <cstdint>

// The history graph of one input channel: the last 192 values, newest at the right edge,
// one point per refresh; 255 at the top (180 points high), 0 at the bottom.
class InputHistoryView : public View {
    Q_OBJECT
public:
    static constexpr int kPointCount = 192;
    static constexpr double kGraphHeight = 180.0;

    explicit InputHistoryView(const QRect& frame, QWidget* parent = nullptr);

    void clearPlotPoints();
    void addPointForValue(float value);
    uint32_t frameNumber() const { return frameNumber_; }
    const std::array<float, kPointCount>& plotPoints() const { return plotPoints_; }

protected:
    void draw(QPainter& painter) override;

private:
    std::array<float, kPointCount> plotPoints_{};
    uint32_t frameNumber_ = 0;
};
