/*
 * Paints the spectrum and passes touches to the selection box. Each timer tick runs drawView,
 * which lets the level source fill fftData_ and then asks for a repaint; draw later paints the
 * layers from back to front. The touch handlers change box_ without asking for a repaint, so a
 * move shows with the next one. Bars, grid and box are worked out with y running up, and toView
 * turns them into widget coordinates.
 */
#include "audio/screens/AudioFFTOGLESView.h"

#include <QPainter>

#include <cmath>

namespace {
const QColor kGridColour = QColor::fromRgbF(0.16f, 0.16f, 0.16f);
constexpr float kBarAlpha = 0.75f;
constexpr double kHandleSize = 64;
constexpr int kGridColumns = 10;
// The alpha of 0.75 lets the grid and background show through the bars.
const std::array<QColor, AudioFFTOGLESView::kBarCount> kBarColours{
    QColor::fromRgbF(0.6705f, 0.0392f, 0.3019f, kBarAlpha),
    QColor::fromRgbF(0.6470f, 0.0392f, 0.6705f, kBarAlpha),
    QColor::fromRgbF(0.3960f, 0.0392f, 0.6705f, kBarAlpha),
    QColor::fromRgbF(0.2784f, 0.0392f, 0.6705f, kBarAlpha),
    QColor::fromRgbF(0.0392f, 0.3019f, 0.6705f, kBarAlpha),
    QColor::fromRgbF(0.0392f, 0.6470f, 0.6705f, kBarAlpha),
    QColor::fromRgbF(0.0392f, 0.6705f, 0.2784f, kBarAlpha),
    QColor::fromRgbF(0.1333f, 0.6705f, 0.0392f, kBarAlpha),
    QColor::fromRgbF(0.8784f, 0.8666f, 0.0325f, kBarAlpha),
};
} // namespace

AudioFFTOGLESView::AudioFFTOGLESView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , animationTimer_(this)
    , background_(Image::named(QStringLiteral("audiotool_viewbg.png")))
    , cursor_(Image::named(QStringLiteral("audiotool_cursor.png")))
    , cursorTouched_(Image::named(QStringLiteral("audiotool_cursor_touch.png")))
{
    // Qt no longer clears the widget before painting, so draw has to cover every pixel; the black
    // fill in drawBackground does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    reshape();
}

void AudioFFTOGLESView::startAnimation()
{
    animationTimer_.start(kAnimationInterval, true, [this] { drawView(); });
}

void AudioFFTOGLESView::stopAnimation()
{
    animationTimer_.stop();
}

void AudioFFTOGLESView::drawView()
{
    if (levelSource_)
        levelSource_(fftData_);
    update();
}

void AudioFFTOGLESView::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    reshape();
}

void AudioFFTOGLESView::reshape()
{
    // Eleven edges are needed for ten columns: the ninth bar reads index 10 as its right side.
    gridWidth_ = width() / static_cast<double>(kGridColumns);
    for (std::size_t column = 0; column < gridWidthIndex_.size(); ++column)
        gridWidthIndex_[column] = static_cast<double>(column) * gridWidth_;
}

void AudioFFTOGLESView::draw(QPainter& painter)
{
    drawBackground(painter);
    drawGrid(painter);
    drawLevels(painter);
    drawSelectionBox(painter);
}

QPointF AudioFFTOGLESView::toView(const QPointF& drawingPoint) const
{
    // In a view 200 high, a drawing point at y 60 lands at 140.
    return {drawingPoint.x(), height() - drawingPoint.y()};
}

void AudioFFTOGLESView::drawBackground(QPainter& painter) const
{
    // The fill goes under the image, so transparent parts of it show black.
    painter.fillRect(rect(), Qt::black);
    background_.draw(painter, rect());
}

void AudioFFTOGLESView::drawGrid(QPainter& painter) const
{
    // With a step of 0 the loops below would never end.
    if (gridWidth_ <= 0)
        return;
    painter.setPen(QPen(kGridColour, 1));
    for (double y = 0; y <= height(); y += gridWidth_)
        painter.drawLine(toView({0, y}), toView({static_cast<double>(width()), y}));
    // Half a column of shift lines the grid up with the bars: at a width of 320 the column is 32
    // and the shift 16, so vertical lines fall at 16, 48 and so on up to 304, and the first bar
    // runs from 16 to 48.
    const double shift = std::round(gridWidth_ * 0.5);
    for (double x = -shift; x <= width(); x += gridWidth_) {
        if (x >= 0)
            painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
}

void AudioFFTOGLESView::drawLevels(QPainter& painter) const
{
    const double shift = std::round(gridWidth_ * 0.5);
    // A level of 1 stops one grid cell below the top of the view.
    const double tallest = height() - gridWidth_;
    for (int bar = 1; bar <= kBarCount; ++bar) {
        const double left = gridWidthIndex_[bar] - shift;
        const double right = gridWidthIndex_[bar + 1] - shift;
        const double top = fftData_[bar - 1] * tallest;
        const QPointF bottomLeft = toView({left, 0});
        const QPointF topLeft = toView({left, top});
        const QPointF topRight = toView({right, top});
        const QPointF bottomRight = toView({right, 0});
        painter.fillRect(QRectF(topLeft, bottomRight), kBarColours[bar - 1]);
        painter.setPen(QPen(Qt::black, 1));
        // The outline is an open line of three strokes, left, top and right, with none along the
        // floor. The temporary array lives until the call returns, so its pointer stays valid.
        painter.drawPolyline(std::array{bottomLeft, topLeft, topRight, bottomRight}.data(), 4);
    }
}

void AudioFFTOGLESView::drawSelectionBox(QPainter& painter) const
{
    const QRectF box = box_.resizedRect();
    // QRectF's top is the smaller y, which is the lower edge while y runs up, so top and bottom
    // swap names here.
    const QPointF lowerLeft = toView(box.topLeft());
    const QPointF upperLeft = toView(box.bottomLeft());
    const QPointF upperRight = toView(box.bottomRight());
    const QPointF lowerRight = toView(box.topRight());
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPolygon(std::array{lowerLeft, upperLeft, upperRight, lowerRight}.data(), 4);
    // With no corner held this is None, which matches no handle, and all four get the plain
    // cursor.
    const BandSelectionBox::Corner selected = box_.selectedCorner();
    const std::array<std::pair<QPointF, BandSelectionBox::Corner>, 4> handles{
        {{lowerLeft, BandSelectionBox::LowerLeft}, {upperLeft, BandSelectionBox::UpperLeft},
            {upperRight, BandSelectionBox::UpperRight}, {lowerRight, BandSelectionBox::LowerRight}}};
    for (const auto& [centre, corner] : handles) {
        const QRectF square(centre.x() - kHandleSize / 2, centre.y() - kHandleSize / 2, kHandleSize, kHandleSize);
        (corner == selected ? cursorTouched_ : cursor_).draw(painter, square);
    }
}

void AudioFFTOGLESView::touchesBegan(const Touches& touches)
{
    if (touches.empty())
        return;
    // Only the first touch steers the box; front() needs the check above, as it is undefined on an
    // empty container.
    box_.touchBegan(touches.front().locationInView(this), size());
}

void AudioFFTOGLESView::touchesMoved(const Touches& touches)
{
    if (touches.empty())
        return;
    const Touch& touch = touches.front();
    // The box follows differences, not positions, so it keeps its offset from the finger instead
    // of jumping to it.
    box_.touchMoved(touch.locationInView(this) - touch.previousLocationInView(this), size());
}

void AudioFFTOGLESView::touchesEnded(const Touches&)
{
    // The touches are not looked at: any end of touch lets go of the box or corner.
    box_.touchEnded();
}
