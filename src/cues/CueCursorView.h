#pragma once

#include "platform/uikit/PaintCache.h"
#include "platform/uikit/View.h"

// The progress bar above a pad: how far its cue has faded in. A temporary cursor (a cue not
// recorded from tracks) is drawn only while its fade runs.
class CueCursorView : public View {
    Q_OBJECT
public:
    explicit CueCursorView(const QRect& frame, QWidget* parent = nullptr);

    float percentComplete() const { return percentComplete_; }
    // Kept within 0 … 1.
    void setPercentComplete(float percent);
    bool isTemporary() const { return isTemporary_; }
    void setIsTemporary(bool temporary);

protected:
    void draw(QPainter& painter) override;

private:
    bool drawsBar(float percent) const;
    double filledWidth(float percent) const;
    QColor barColor() const;
    void drawBox(QPainter& painter, const QRect& area) const;

    float percentComplete_ = 1.0f;
    bool isTemporary_ = false;
    // The box and its outline stay while the bar moves over them: drawn once, then copied.
    PaintCache box_;
};
