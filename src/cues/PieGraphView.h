#pragma once

#include "platform/uikit/View.h"

// The hold pie at the right end of the selection bar: a disc that empties clockwise from
// 12 o'clock as the hold runs (`percentComplete` is the elapsed fraction, 0 to 1).
class PieGraphView : public View {
    Q_OBJECT
public:
    static constexpr QSize kSize{26, 26};

    explicit PieGraphView(const QRect& frame, QWidget* parent = nullptr);

    float percentComplete() const { return percentComplete_; }
    void setPercentComplete(float fraction);

protected:
    void draw(QPainter& painter) override;

private:
    float percentComplete_ = 0.0f;
};
