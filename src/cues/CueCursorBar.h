#pragma once

#include "platform/uikit/View.h"

// The middle of a cue cursor's bar, between the rounded corners of its box: opaque, so that a
// fade step repaints the strip the bar's end moved over and nothing under it, without the
// view changing size.
class CueCursorBar : public View {
    Q_OBJECT
public:
    explicit CueCursorBar(QWidget* parent = nullptr);

    void setColors(const QColor& filled, const QColor& empty);
    // Pixels filled from the left edge, kept within the view.
    void setFilledWidth(int width);

protected:
    void draw(QPainter& painter) override;

private:
    int filledWidth_ = 0;
    QColor filled_;
    QColor empty_;
};
