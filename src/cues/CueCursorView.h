#pragma once

#include "platform/uikit/PaintCache.h"
#include "platform/uikit/View.h"

class CueCursorBar;

// The progress bar above a pad: how far its cue has faded in. A temporary cursor (a cue not
// recorded from tracks) is drawn only while its fade runs.
class CueCursorView : public View {
    Q_OBJECT
public:
    explicit CueCursorView(const QRect& frame, QWidget* parent = nullptr);

    float percentComplete() const { return percentComplete_; }
    // Kept within 0 … 1.
    void setPercentComplete(float percent);
    // Whether a fade is under way: the bar neither empty nor full.
    bool isFading() const { return isMidway(percentComplete_); }
    bool isTemporary() const { return isTemporary_; }
    void setIsTemporary(bool temporary);

protected:
    void draw(QPainter& painter) override;
    void layoutSubviews() override;

private:
    void showFilledWidth(int width);
    void placeBar();
    static bool isMidway(float percent) { return percent > 0.0f && percent < 1.0f; }
    bool drawsBar(float percent) const;
    int barWidth() const;
    int filledWidth(float percent) const;
    QColor barColor() const;
    QColor interiorColor() const;
    void drawBox(QPainter& painter, const QRect& area) const;

    float percentComplete_ = 1.0f;
    bool isTemporary_ = false;
    // The bar's filled width as shown, within a step of the one the percentage gives.
    int shownWidth_;
    // The box and its outline stay while the bar moves over them: drawn once, then copied.
    PaintCache box_;
    CueCursorBar* bar_;
};
