#include "patch/ResizeableGridView.h"

#include "patch/ChannelTypeCycle.h"
#include "patch/ChannelTypeLook.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "show/NotificationNames.h"

#include <QPainter>
#include <QPointer>

namespace {
constexpr int kTypeCodes[] = {KVDMXChannel::Power, KVDMXChannel::ConstantValue, KVDMXChannel::ReversePower,
    KVDMXChannel::Red, KVDMXChannel::Green, KVDMXChannel::Blue, KVDMXChannel::Alpha, KVDMXChannel::X, KVDMXChannel::Y,
    KVDMXChannel::XFine, KVDMXChannel::YFine, KVDMXChannel::Cyan, KVDMXChannel::Magenta, KVDMXChannel::Yellow};
constexpr int kPickerAnchorInset = 15;
constexpr int kPickerAnchorSize = 30;
const QColor kGridLineColor{255, 255, 255, 84};
constexpr int kValueFontSize = 11;
constexpr int kLetterFontSize = 12;
constexpr int kNumberFontSize = 16;
constexpr int kTextInset = 2;
constexpr int kLetterX = 43;
constexpr int kFineLetterX = 39;
constexpr int kLetterY = 3;
} // namespace

ResizeableGridView::ResizeableGridView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    for (int code : kTypeCodes) {
        const QString name = ChannelTypeLook::forType(code)->imageName;
        boxImages_.emplace(name, Image::named(name));
    }
    const Image glow = Image::named(kGlowImageName);
    glowView_ = new ImageView(glow, this);
    glowView_->setFrame(QRect(kGlowOffset, glow.size()));
    glowView_->hide();
}

void ResizeableGridView::setContent(std::shared_ptr<DMXChannelList> content)
{
    content_ = std::move(content);
    selectedItem_ = nullptr;
    setNeedsDisplay();
}

QRect ResizeableGridView::rectForIndex(int channel) const
{
    const QRect box = geometry_.boxForChannel(channel);
    return QRect(box.x() + kPickerAnchorInset, box.y() + kPickerAnchorInset, kPickerAnchorSize, kPickerAnchorSize);
}

const Image& ResizeableGridView::boxImage(const QString& name) const
{
    return boxImages_.at(name);
}

void ResizeableGridView::draw(QPainter& painter)
{
    for (int column = 0; column < geometry_.columns; ++column) {
        for (int row = 0; row < geometry_.rows; ++row)
            drawBox(painter, column, row);
    }
    drawGridLines(painter);
}

void ResizeableGridView::drawBox(QPainter& painter, int column, int row) const
{
    const int channel = geometry_.channelAtBox(column, row);
    if (!geometry_.isDrawn(channel))
        return;
    const QRect box = ChannelGridGeometry::boxAt(column, row);
    if (content_ && channel <= int(content_->size()) && (*content_)[channel - 1]) {
        const KVDMXChannel& record = *(*content_)[channel - 1];
        const int type = record.type().value_or(KVDMXChannel::None);
        if (const auto look = ChannelTypeLook::forType(type)) {
            painter.setOpacity(ChannelTypeLook::alphaFor(type, channelLayoutType_, colorModeType_));
            boxImage(look->imageName).draw(painter, box);
            painter.setOpacity(1.0);
        }
        drawBoxText(painter, record, box);
    }
    painter.setPen(Qt::white);
    painter.setFont(Fonts::system(kNumberFontSize));
    painter.drawText(box, Qt::AlignCenter, QString::number(channel));
}

void ResizeableGridView::drawBoxText(QPainter& painter, const KVDMXChannel& record, const QRect& box) const
{
    const int type = record.type().value_or(KVDMXChannel::None);
    painter.setPen(Qt::white);
    if (type == KVDMXChannel::ConstantValue) {
        const QString value = QString::number(record.value().value_or(0));
        const double width = Fonts::textWidth(value, Fonts::system(kValueFontSize));
        painter.setFont(Fonts::boldSystem(kValueFontSize));
        const QPointF topLeft(box.right() + 1 - width - kTextInset, box.top() + kTextInset);
        painter.drawText(
            QRectF(topLeft, QSizeF(width + kTextInset, box.height())), Qt::AlignLeft | Qt::AlignTop, value);
        return;
    }
    const auto look = ChannelTypeLook::forType(type);
    if (!look || look->letter.isEmpty())
        return;
    const int x = look->letter.size() > 1 ? kFineLetterX : kLetterX;
    painter.setFont(Fonts::boldSystem(kLetterFontSize));
    painter.drawText(QRectF(box.left() + x, box.top() + kLetterY, box.width() - x, box.height()),
        Qt::AlignLeft | Qt::AlignTop, look->letter);
}

void ResizeableGridView::drawGridLines(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGridLineColor, 1));
    const int size = ChannelGridGeometry::kBoxSize;
    for (int k = 1; k <= geometry_.rows - 2; ++k)
        painter.drawLine(0, size * k, width(), size * k);
    for (int k = 1; k <= geometry_.columns - 1; ++k)
        painter.drawLine(size * k, 0, size * k, height());
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

std::shared_ptr<KVDMXChannel> ResizeableGridView::recordAt(const QPointF& point) const
{
    const int channel = geometry_.channelAt(point);
    if (!content_ || channel < 1 || channel > geometry_.numberOfChannels || channel > int(content_->size()))
        return nullptr;
    return (*content_)[channel - 1];
}

void ResizeableGridView::touchesBegan(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (touch.tapCount != 1)
        return;
    touchPoint_ = touch.locationInView(this);
    holdWatcher_.start([this] { openChannelTypePicker(); });
}

void ResizeableGridView::touchesEnded(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (touch.tapCount != 1)
        return;
    const bool held = holdWatcher_.thresholdPassed();
    holdWatcher_.abandon();
    if (!held)
        tap(touch.locationInView(this));
}

void ResizeableGridView::touchesCancelled(const Touches&)
{
    holdWatcher_.abandon();
}

// Every tap is announced, also one that leaves the type as it was: the controller recounts
// the track's patched range and the output and the cues follow.
void ResizeableGridView::tap(const QPointF& point)
{
    const std::shared_ptr<KVDMXChannel> record = recordAt(point);
    if (!record)
        return;
    selectedItem_ = record;
    record->setType(
        ChannelTypeCycle::next(channelLayoutType_, colorModeType_, record->type().value_or(KVDMXChannel::None)));
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::UpdateChannelCount, record);
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
    setNeedsDisplay();
}

void ResizeableGridView::openChannelTypePicker()
{
    const std::shared_ptr<KVDMXChannel> record = recordAt(touchPoint_);
    if (!record)
        return;
    selectedItem_ = record;
    const QRect box = geometry_.boxForChannel(record->channel().value_or(0));
    glowView_->setFrame(QRect(box.topLeft() + kGlowOffset, glowView_->size()));
    animateTouch();
}

// A press while the glow still fades in only moves it: the picker that opens when the fade
// ends is for the box pressed last.
void ResizeableGridView::animateTouch()
{
    if (transitioning_)
        return;
    transitioning_ = true;
    glowView_->setAlpha(0.0);
    glowView_->show();
    Animation(kGlowFadeInSeconds).alpha(glowView_, 1.0).commit([self = QPointer<ResizeableGridView>(this)] {
        if (self)
            self->glowDidFadeIn();
    });
}

void ResizeableGridView::glowDidFadeIn()
{
    transitioning_ = false;
    if (selectedItem_)
        NotificationCenter::defaultCenter().post(
            NotificationName::DMXGridChanneltypeChange, selectedItem_->channel().value_or(0));
    Animation(kGlowFadeOutSeconds).alpha(glowView_, 0.0).commit([glow = QPointer<ImageView>(glowView_)] {
        if (glow)
            glow->hide();
    });
}
