/*
 * Paints one page of DMX channels as numbered boxes and turns a lifted touch into a notification
 * carrying the channel object. Drawing and hit testing both take their geometry from boxRect, so
 * what is seen and what is touched stay in step. Channels count from 1 while the content list
 * counts from 0, hence the subtraction of 1 in both paths.
 */
#include "prefs/InputChannelGridView.h"

#include "prefs/InputChannelPaging.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Fonts.h"

#include <QPainter>

const QString InputChannelGridView::kSelectionNotification = QStringLiteral("InputChannelSelectionChange");

namespace {
constexpr int kGap = 4;
}

InputChannelGridView::InputChannelGridView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
}

void InputChannelGridView::setStartChannel(int channel)
{
    startChannel_ = channel;
    update();
}

void InputChannelGridView::setContent(const std::shared_ptr<DMXChannelList>& channels)
{
    content_ = channels;
    update();
}

// Integer division leaves spare pixels at the right and bottom. In a grid of 308 × 270 a box is
// (308 - 28) / 6 = 46 wide and (270 - 24) / 5 = 49 high; index 7 is column 1, row 1, at (54, 57).
QRect InputChannelGridView::boxRect(int index) const
{
    const int boxWidth = (width() - (kColumns + 1) * kGap) / kColumns;
    const int boxHeight = (height() - (kRows + 1) * kGap) / kRows;
    const int column = index % kColumns;
    const int row = index / kColumns;
    return QRect(kGap + column * (boxWidth + kGap), kGap + row * (boxHeight + kGap), boxWidth, boxHeight);
}

void InputChannelGridView::touchesEnded(const Touches& touches)
{
    const QPoint point = touches.front().locationInView(this).toPoint();
    for (int index = 0; index < InputChannelPaging::kChannelsPerPage; ++index) {
        const size_t position = size_t(startChannel_ - 1 + index);
        // A touch in a gap, or on a box with no channel behind it, runs through the loop and posts
        // nothing.
        if (!boxRect(index).contains(point) || !content_ || position >= content_->size())
            continue;
        NotificationCenter::defaultCenter().post(kSelectionNotification, (*content_)[position]);
        return;
    }
}

void InputChannelGridView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < InputChannelPaging::kChannelsPerPage; ++index) {
        const int channel = startChannel_ + index;
        // The last page is short: from channel 511 two boxes are drawn and the rest stays empty.
        if (channel > InputChannelPaging::kChannelCount)
            break;
        const QRectF box = boxRect(index);
        painter.setPen(QColor(70, 70, 74));
        painter.setBrush(QColor(30, 30, 34));
        // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp
        // under antialiasing.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        const size_t position = size_t(channel - 1);
        // A channel missing from the content, or one without a value, shows as 0.
        const int value = content_ && position < content_->size() ? (*content_)[position]->value().value_or(0) : 0;
        painter.setPen(QColor(150, 150, 156));
        painter.setFont(Fonts::boldSystem(11));
        painter.drawText(box.adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(channel));
        painter.setPen(value > 0 ? QColor(255, 170, 40) : QColor(220, 220, 224));
        painter.setFont(Fonts::boldSystem(18));
        painter.drawText(box.adjusted(0, 10, 0, 0), Qt::AlignCenter, QString::number(value));
    }
}
