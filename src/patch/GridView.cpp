/*
 * Draws a page of channel boxes and turns touches into changes of the channel records. Painting
 * and hit testing share `geometry_`, which maps between channel numbers and boxes, while the
 * records belong to the shared `content_` list, so a tap edits the track's own data. A touch
 * starts `holdWatcher_`: released early it becomes a tap, held long enough it opens the picker.
 * Other screens learn of both through notifications. `selectedItem_` carries the pressed record
 * across the glow's fade-in.
 */
#include "patch/GridView.h"

#include "patch/ChannelTypeCycle.h"
#include "patch/ChannelTypeLook.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"

#include <QPainter>
#include <QPointer>

namespace {
// Must agree with `ChannelTypeLook`. The constructor dereferences the look of each type listed
// here, and `drawBox()` fetches images with `at()`, which throws if a type has a look whose image
// was not loaded from this list.
constexpr int kTypeCodes[] = {KVDMXChannel::Power, KVDMXChannel::ConstantValue, KVDMXChannel::ReversePower,
    KVDMXChannel::Red, KVDMXChannel::Green, KVDMXChannel::Blue, KVDMXChannel::Alpha, KVDMXChannel::X, KVDMXChannel::Y,
    KVDMXChannel::XFine, KVDMXChannel::YFine, KVDMXChannel::Cyan, KVDMXChannel::Magenta, KVDMXChannel::Yellow};
const QString kGlowImageName = QStringLiteral("ch_layout_glow.png");
const QColor kGridLineColor{255, 255, 255, 84};
constexpr int kValueFontSize = 11;
constexpr int kLetterFontSize = 12;
constexpr int kNumberFontSize = 16;
constexpr int kTextInset = 2;
constexpr int kLetterX = 38;
constexpr int kFineLetterX = 34;
constexpr int kLetterY = 3;
} // namespace

GridView::GridView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    for (int code : kTypeCodes) {
        const QString name = ChannelTypeLook::forType(code)->imageName;
        // Images are loaded once and keyed by name; `emplace` keeps the first if types share one.
        boxImages_.emplace(name, Image::named(name));
    }
    const Image glow = Image::named(kGlowImageName);
    glowView_ = new ImageView(glow, this);
    glowView_->setFrame(QRect(kGlowOffset, glow.size()));
    glowView_->hide();
}

void GridView::setContent(std::shared_ptr<DMXChannelList> content)
{
    content_ = std::move(content);
    // The selected record came from the previous list, so it is dropped with it.
    selectedItem_ = nullptr;
    setNeedsDisplay();
}

void GridView::draw(QPainter& painter)
{
    for (int column = 0; column < ChannelBoxGridGeometry::kColumns; ++column) {
        for (int row = 0; row < ChannelBoxGridGeometry::kRows; ++row)
            drawBox(painter, column, row);
    }
    drawGridLines(painter);
}

// Levels are at full strength on a custom layout only: a sound control track dims them.
double GridView::alphaFor(int type) const
{
    if (type == KVDMXChannel::Power || type == KVDMXChannel::ReversePower)
        return channelLayoutType_ == QTXOstrellaOutTrack::Intensity ? 1.0 : ChannelTypeLook::kDimmedAlpha;
    return ChannelTypeLook::alphaFor(type, channelLayoutType_, colorModeType_);
}

void GridView::drawBox(QPainter& painter, int column, int row) const
{
    // Channels run along the rows: with start channel 31, column 2 of row 1 is 31 + 6 * 1 + 2 =
    // 39.
    const int channel = geometry_.startChannel + ChannelBoxGridGeometry::kColumns * row + column;
    if (!geometry_.isDrawn(channel))
        return;
    const QRect box = ChannelBoxGridGeometry::boxAt(column, row);
    // Channels count from 1, list slots from 0. A channel beyond the list or with a null slot
    // still gets its number, just no box image or letter.
    if (content_ && channel <= int(content_->size()) && (*content_)[channel - 1]) {
        const KVDMXChannel& record = *(*content_)[channel - 1];
        const int type = record.type().value_or(KVDMXChannel::None);
        if (const auto look = ChannelTypeLook::forType(type)) {
            painter.setOpacity(alphaFor(type));
            boxImages_.at(look->imageName).draw(painter, box);
            // Back to full opacity, or the letter and number would be dimmed along with the image.
            painter.setOpacity(1.0);
        }
        drawBoxText(painter, record, box);
    }
    painter.setPen(Qt::white);
    painter.setFont(Fonts::system(kNumberFontSize));
    painter.drawText(box, Qt::AlignCenter, QString::number(channel));
}

void GridView::drawBoxText(QPainter& painter, const KVDMXChannel& record, const QRect& box) const
{
    const int type = record.type().value_or(KVDMXChannel::None);
    painter.setPen(Qt::white);
    if (type == KVDMXChannel::ConstantValue) {
        const QString value = QString::number(record.value().value_or(0));
        // The font has to be set before the width is measured with it.
        painter.setFont(Fonts::boldSystem(kValueFontSize));
        const double width = Fonts::textWidth(value, painter.font());
        // Right-aligns the value by hand: text 18 wide in a box 50 wide starts at 50 - 18 - 2 =
        // 30. The text rectangle is 2 wider than the text and so ends at the box's edge.
        const QPointF topLeft(box.left() + box.width() - width - kTextInset, box.top() + kTextInset);
        painter.drawText(
            QRectF(topLeft, QSizeF(width + kTextInset, box.height())), Qt::AlignLeft | Qt::AlignTop, value);
        return;
    }
    const auto look = ChannelTypeLook::forType(type);
    if (!look || look->letter.isEmpty())
        return;
    // Labels of more than one letter start 4 further left to leave room for the extra width.
    const int x = look->letter.size() > 1 ? kFineLetterX : kLetterX;
    painter.setFont(Fonts::boldSystem(kLetterFontSize));
    painter.drawText(QRectF(box.left() + x, box.top() + kLetterY, box.width() - x, box.height()),
        Qt::AlignLeft | Qt::AlignTop, look->letter);
}

void GridView::drawGridLines(QPainter& painter) const
{
    // Without antialiasing the one-pixel lines stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGridLineColor, 1));
    const int gridWidth = ChannelBoxGridGeometry::kColumns * ChannelBoxGridGeometry::kBoxWidth;
    const int gridHeight = ChannelBoxGridGeometry::kRows * ChannelBoxGridGeometry::kBoxHeight;
    // Starts at 1 because only the inner lines are drawn here; the white frame below covers the
    // outer edges.
    for (int row = 1; row < ChannelBoxGridGeometry::kRows; ++row)
        painter.drawLine(
            0, row * ChannelBoxGridGeometry::kBoxHeight, gridWidth, row * ChannelBoxGridGeometry::kBoxHeight);
    for (int column = 1; column < ChannelBoxGridGeometry::kColumns; ++column)
        painter.drawLine(
            column * ChannelBoxGridGeometry::kBoxWidth, 0, column * ChannelBoxGridGeometry::kBoxWidth, gridHeight);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size, so the 1 taken off
    // keeps the right and bottom edges inside the view.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

std::shared_ptr<KVDMXChannel> GridView::recordAt(const QPointF& point) const
{
    const int channel = geometry_.channelAt(point);
    // Guards the index below. Null means there is nothing to act on, which also holds for an empty
    // slot.
    if (!content_ || channel < 1 || channel > geometry_.numberOfChannels || channel > int(content_->size()))
        return nullptr;
    return (*content_)[channel - 1];
}

void GridView::touchesBegan(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (touch.tapCount != 1)
        return;
    // Kept because the hold callback gets no position of its own.
    touchPoint_ = touch.locationInView(this);
    holdWatcher_.start([this] { openChannelTypePicker(); });
}

void GridView::touchesEnded(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (touch.tapCount != 1)
        return;
    // Read before `abandon()` ends the watch. A press that already opened the picker must not step
    // the type as well.
    const bool held = holdWatcher_.thresholdPassed();
    holdWatcher_.abandon();
    if (!held)
        tap(touch.locationInView(this));
}

void GridView::touchesCancelled(const Touches&)
{
    holdWatcher_.abandon();
}

void GridView::tap(const QPointF& point)
{
    const std::shared_ptr<KVDMXChannel> record = recordAt(point);
    if (!record)
        return;
    selectedItem_ = record;
    // On a sound control track the type stays, yet the record is still selected and both
    // notifications go out.
    if (channelLayoutType_ != QTXOstrellaOutTrack::SoundControl) {
        record->setType(
            ChannelTypeCycle::next(channelLayoutType_, colorModeType_, record->type().value_or(KVDMXChannel::None)));
    }
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::UpdateChannelCount, record);
    center.post(NotificationName::OutputDataDidChange);
    setNeedsDisplay();
}

// The glow stays on the pressed box until the next long press moves it.
void GridView::openChannelTypePicker()
{
    const std::shared_ptr<KVDMXChannel> record = recordAt(touchPoint_);
    // A second long press during the 0.15 s fade is ignored, so one fade leads to one picker
    // request.
    if (!record || transitioning_)
        return;
    selectedItem_ = record;
    const QRect box = geometry_.boxForChannel(record->channel().value_or(0));
    // The glow overlaps its box: for a box at (50, 52) it sits at (39, 40).
    glowView_->setFrame(QRect(box.topLeft() + kGlowOffset, glowView_->size()));
    transitioning_ = true;
    glowView_->setAlpha(0.0);
    glowView_->show();
    // The view may be destroyed before the fade ends, hence the `QPointer`. If `setContent()`
    // cleared the selection meanwhile, no picker is requested.
    Animation(kGlowFadeInSeconds).alpha(glowView_, 1.0).commit([self = QPointer<GridView>(this)] {
        if (!self)
            return;
        self->transitioning_ = false;
        if (self->selectedItem_)
            NotificationCenter::defaultCenter().post(
                NotificationName::DMXGridChanneltypeChange, self->selectedItem_->channel().value_or(0));
    });
}
