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
    , selected_(components_.size(), 0)
{
}

void PickerView::selectRow(int row, int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    selected_[size_t(component)] = std::clamp(row, 0, std::max(components_[size_t(component)].rows - 1, 0));
    update();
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
        const int visible = middle / kRowHeight + 1;
        for (int offset = -visible; offset <= visible; ++offset) {
            const int row = selected_[size_t(c)] + offset;
            if (row < 0 || row >= component.rows)
                continue;
            const QRect cell(column.left(), middle - kRowHeight / 2 + offset * kRowHeight, column.width(), kRowHeight);
            painter.setPen(offset == 0 ? Qt::black : QColor(120, 120, 120));
            painter.drawText(cell, Qt::AlignCenter, component.title(row));
        }
    }
    painter.fillRect(QRect(0, middle - kRowHeight / 2, width(), kRowHeight), kBandColour);
}

void PickerView::touchesBegan(const Touches& touches)
{
    pressedAt_ = touches.front().locationInView(this);
}

void PickerView::touchesEnded(const Touches& touches)
{
    const QPointF releasedAt = touches.front().locationInView(this);
    const int component = componentAt(pressedAt_.x());
    if (component < 0)
        return;
    const double dragged = releasedAt.y() - pressedAt_.y();
    int step = 0;
    if (std::abs(dragged) > kDragThreshold)
        step = -int(std::lround(dragged / kRowHeight));
    else if (std::abs(releasedAt.y() - height() / 2.0) > kRowHeight / 2.0)
        step = releasedAt.y() < height() / 2.0 ? -1 : 1;
    const int before = selectedRow(component);
    selectRow(before + step, component);
    if (selectedRow(component) != before)
        emit didSelectRow(selectedRow(component), component);
}
