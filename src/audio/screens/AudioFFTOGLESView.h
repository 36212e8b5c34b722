#pragma once

#include "audio/BandSelectionBox.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/View.h"

#include <array>
#include <functional>

// The spectrum of the audio tool: a background, a square grid, nine coloured level bars and
// the selection box with a handle on each corner, redrawn 30 times a second while the tool
// shows. A finger drags the box or a corner, or centres the box where it lands.
class AudioFFTOGLESView : public View {
public:
    static constexpr int kLevelCount = 10;
    static constexpr int kBarCount = 9;
    static constexpr double kAnimationInterval = 1.0 / 30.0;
    // Fills the bar levels (0 ... 1) before each frame.
    using LevelSource = std::function<void(std::array<float, kLevelCount>& levels)>;

    explicit AudioFFTOGLESView(const QRect& frame, QWidget* parent = nullptr);

    void setLevelSource(LevelSource source) { levelSource_ = std::move(source); }
    std::array<float, kLevelCount>& fftData() { return fftData_; }
    const BandSelectionBox& selectionBox() const { return box_; }
    QRectF resizedRect() const { return box_.resizedRect(); }

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animationTimer_.isActive(); }
    // One frame: new levels, then a redraw.
    void drawView();

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reshape();
    void drawBackground(QPainter& painter) const;
    void drawGrid(QPainter& painter) const;
    void drawLevels(QPainter& painter) const;
    void drawSelectionBox(QPainter& painter) const;
    // A drawing point (origin lower left) in view coordinates.
    QPointF toView(const QPointF& drawingPoint) const;

    BandSelectionBox box_;
    std::array<float, kLevelCount> fftData_{};
    std::array<double, 11> gridWidthIndex_{};
    double gridWidth_ = 0;
    MainTimer animationTimer_;
    LevelSource levelSource_;
    Image background_;
    Image cursor_;
    Image cursorTouched_;
};
