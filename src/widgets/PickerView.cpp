/*
 * Draws the columns and turns touches into wheel motion. Each component has a WheelSpin that holds
 * its position: draw asks it where it stands, and its listener repaints the view or calls landed.
 * A press picks the wheel in touched_, moves drag it, and a release or cancel lets it settle.
 * landed compares the row with reported_, so the signal goes out for a new row only.
 */
#include "widgets/PickerView.h"

#include "platform/uikit/Fonts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr int kTitleSize = 20;
constexpr int kDragThreshold = 8;
const QColor kWheelColour(245, 245, 245);
const QColor kBandColour(190, 205, 235, 140);
} // namespace

PickerView::PickerView(std::vector<Component> components, QWidget* parent)
    : View(parent)
    , components_(std::move(components))
    , reported_(components_.size(), 0)
{
    for (int c = 0; c < numberOfComponents(); ++c) {
        wheels_.push_back(std::make_unique<WheelSpin>(components_[size_t(c)].rows, kRowHeight,
            WheelSpin::Listener{[this] { update(); }, [this, c](int row) { landed(c, row); }}));
    }
}

void PickerView::selectRow(int row, int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    WheelSpin& wheel = *wheels_[size_t(component)];
    wheel.setRow(row);
    // Recording the wheel's own row here keeps landed silent if the wheel then comes to rest on
    // it.
    reported_[size_t(component)] = wheel.row();
    update();
}

void PickerView::landed(int component, int row)
{
    if (row == reported_[size_t(component)])
        return;
    reported_[size_t(component)] = row;
    emit didSelectRow(row, component);
}

int PickerView::componentLeft(int component) const
{
    const int total = std::accumulate(
        components_.begin(), components_.end(), 0, [](int sum, const Component& c) { return sum + c.width; });
    int left = (width() - total) / 2;
    for (int i = 0; i < component; ++i)
        left += components_[size_t(i)].width;
    return left;
}

int PickerView::componentAt(double x) const
{
    for (int i = 0; i < numberOfComponents(); ++i) {
        const int left = componentLeft(i);
        // The right edge is excluded, so an x on the border of two columns belongs to the right
        // one.
        if (x >= left && x < left + components_[size_t(i)].width)
            return i;
    }
    return -1;
}

void PickerView::draw(QPainter& painter)
{
    const int middle = height() / 2;
    painter.setFont(Fonts::boldSystem(kTitleSize));
    for (int c = 0; c < numberOfComponents(); ++c) {
        const Component& component = components_[size_t(c)];
        const QRect column(componentLeft(c) + 2, 0, component.width - 4, height());
        painter.fillRect(column, kWheelColour);
        const double position = wheels_[size_t(c)]->position();
        const int nearest = wheels_[size_t(c)]->row();
        // At height 216, middle is 108 and visible is 108 / 40 + 2 = 4, so nine rows are tried;
        // the spare ones cover a wheel between rows.
        const int visible = middle / kRowHeight + 2;
        for (int offset = -visible; offset <= visible; ++offset) {
            const int row = nearest + offset;
            if (row < 0 || row >= component.rows)
                continue;
            // With middle 108 and position 3.25, row 3 gets top 108 - 20 - 10 = 78, ten above its
            // resting place of 88.
            const int top = int(std::lround(middle - kRowHeight / 2.0 + (row - position) * kRowHeight));
            const QRect cell(column.left(), top, column.width(), kRowHeight);
            painter.setPen(offset == 0 ? Qt::black : QColor(120, 120, 120));
            painter.drawText(cell, Qt::AlignCenter, component.title(row));
        }
    }
    // Painted last: the band is translucent and tints the middle title without hiding it.
    painter.fillRect(QRect(0, middle - kRowHeight / 2, width(), kRowHeight), kBandColour);
}

// A touch stops the wheel under it where it is.
void PickerView::touchesBegan(const Touches& touches)
{
    pressedAt_ = touches.front().locationInView(this);
    touched_ = componentAt(pressedAt_.x());
    dragging_ = false;
    if (touched_ >= 0)
        wheels_[size_t(touched_)]->dragBegan(pressedAt_.y());
}

void PickerView::touchesMoved(const Touches& touches)
{
    const double y = touches.front().locationInView(this).y();
    if (touched_ < 0)
        return;
    // Once past the threshold the touch stays a drag, even if the finger comes back to where it
    // started.
    dragging_ = dragging_ || std::abs(y - pressedAt_.y()) > kDragThreshold;
    if (dragging_)
        wheels_[size_t(touched_)]->dragMoved(y);
}

void PickerView::touchesEnded(const Touches& touches)
{
    const double y = touches.front().locationInView(this).y();
    if (touched_ < 0)
        return;
    WheelSpin& wheel = *wheels_[size_t(touched_)];
    touched_ = -1;
    // The distance is tested again for a release that passes the threshold with no move before it.
    // A tap is measured from the middle: at height 216, y = 60 lies 48 above it, more than half a
    // row, and spins by -1.
    if (dragging_ || std::abs(y - pressedAt_.y()) > kDragThreshold)
        wheel.dragEnded(y);
    else if (std::abs(y - height() / 2.0) > kRowHeight / 2.0)
        wheel.spinBy(y < height() / 2.0 ? -1 : 1);
    else
        wheel.spinBy(0);
}

// A wheel left between rows settles on the nearest.
void PickerView::touchesCancelled(const Touches&)
{
    if (touched_ >= 0)
        wheels_[size_t(touched_)]->spinBy(0);
    touched_ = -1;
}
