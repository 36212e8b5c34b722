/*
 * A view that appears when its timer starts and, unless told otherwise, hides when it stops.
 */
#pragma once

#include "platform/uikit/MainTimer.h"
#include "platform/uikit/View.h"

// The spinning busy indicator (large white style, 37 × 37 points).
class ActivityIndicatorView : public View {
    Q_OBJECT
public:
    static constexpr int kLargeSize = 37;

    explicit ActivityIndicatorView(QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_.isActive(); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);

protected:
    void draw(QPainter& painter) override;

private:
    MainTimer timer_;
    // The brightest spoke, 0 to 11, counted clockwise from the top; it wraps to 0 after 11.
    int step_ = 0;
    bool hidesWhenStopped_ = true;
};
