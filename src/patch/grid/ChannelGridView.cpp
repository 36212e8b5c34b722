/*
 * Draws a grid of channel boxes and turns touches on it into type changes, picker requests or a
 * choice of input channel. Subclasses supply the geometry through virtual methods, and painting
 * and hit testing both go through them, so the two must agree. In output mode a touch starts the
 * hold watcher: a lift before the threshold steps the type, while a longer press runs the glow and
 * then posts the channel number. In input mode touches only move the selection. Both paths share
 * selectedItem_, which the selection frame and the end of the glow read later.
 */
#include "patch/grid/ChannelGridView.h"

#include "patch/grid/ChannelTypeCycle.h"
#include "patch/grid/ChannelTypeLook.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "show/NotificationNames.h"

#include <QPainter>
#include <QPointer>

namespace {
// Needs an entry for each type that ChannelTypeLook::forType gives a look: drawBox fetches the
// image with at(), which throws for a name that was not loaded here. In turn, each code listed
// must have a look, because the constructor dereferences the result unchecked.
constexpr int kTypeCodes[] = {KVDMXChannel::Power, KVDMXChannel::ConstantValue, KVDMXChannel::ReversePower,
    KVDMXChannel::Red, KVDMXChannel::Green, KVDMXChannel::Blue, KVDMXChannel::Alpha, KVDMXChannel::X, KVDMXChannel::Y,
    KVDMXChannel::XFine, KVDMXChannel::YFine, KVDMXChannel::Cyan, KVDMXChannel::Magenta, KVDMXChannel::Yellow};
const QColor kGridLineColor{255, 255, 255, 84};
const QColor kSelectionColor = QColor::fromRgbF(0.1f, 0.99f, 0.1f, 0.66f);
constexpr int kSelectionWidth = 3;
constexpr int kMaxLevel = 255;
constexpr int kValueFontSize = 11;
constexpr int kLetterFontSize = 12;
constexpr int kNumberFontSize = 16;
constexpr int kTextInset = 2;
constexpr int kLetterY = 3;
} // namespace

ChannelGridView::ChannelGridView(
    const QRect& frame, bool isInput, LetterPlacement letters, const QString& levelBarImageName, QWidget* parent)
    : View(frame, parent)
    , isInput_(isInput)
    , letters_(letters)
    , levelBarImage_(Image::named(levelBarImageName))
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

// The selected record comes from the previous list, so it is dropped; otherwise the frame or a
// glow still fading in would refer to a channel of the old content.
void ChannelGridView::setContent(std::shared_ptr<DMXChannelList> content)
{
    content_ = std::move(content);
    selectedItem_ = nullptr;
    setNeedsDisplay();
}

double ChannelGridView::alphaFor(int type) const
{
    return ChannelTypeLook::alphaFor(type, channelLayoutType_, colorModeType_);
}

int ChannelGridView::typeAfterTap(int type) const
{
    return ChannelTypeCycle::next(channelLayoutType_, colorModeType_, type);
}

void ChannelGridView::announceTap(const std::shared_ptr<KVDMXChannel>& record)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::UpdateChannelCount, record);
    center.post(NotificationName::OutputDataDidChange);
}

// The selection is read when the fade ends, not when it starts, so the latest press counts. It may
// be empty by then, because setContent clears it, and in that case nothing is posted.
void ChannelGridView::glowDidFadeIn()
{
    if (selectedItem_)
        NotificationCenter::defaultCenter().post(
            NotificationName::DMXGridChanneltypeChange, selectedItem_->channel().value_or(0));
}

// The order is the stacking order: boxes first, then the selection frame, then the lines on top of
// both.
void ChannelGridView::draw(QPainter& painter)
{
    for (int column = 0; column < columns(); ++column) {
        for (int row = 0; row < rows(); ++row)
            drawBox(painter, column, row);
    }
    if (isInput_)
        drawSelectionFrame(painter);
    drawGridLines(painter);
}

void ChannelGridView::drawBox(QPainter& painter, int column, int row) const
{
    const int channel = channelAtBox(column, row);
    if (!isDrawn(channel))
        return;
    const QRect box = boxAt(column, row);
    // Drawn from the entry as it is: asking for records would make all 512.
    const KVDMXChannel* entry
        = content_ && channel <= int(content_->size()) ? content_->peek(size_t(channel - 1)) : nullptr;
    if (entry) {
        const KVDMXChannel& record = *entry;
        const int type = record.type().value_or(KVDMXChannel::None);
        if (isInput_)
            drawLevelBar(painter, record, box);
        else if (const auto look = ChannelTypeLook::forType(type)) {
            // The opacity applies to the image alone. It is set back to 1.0 because the painter
            // keeps it, and the texts and the following boxes would be dimmed too.
            painter.setOpacity(alphaFor(type));
            boxImages_.at(look->imageName).draw(painter, box);
            painter.setOpacity(1.0);
        }
        drawBoxText(painter, record, box);
    }
    painter.setPen(Qt::white);
    painter.setFont(Fonts::system(kNumberFontSize));
    painter.drawText(box, Qt::AlignCenter, QString::number(channel));
}

// The bar stands on the box's bottom edge, as high as the level is of full.
void ChannelGridView::drawLevelBar(QPainter& painter, const KVDMXChannel& record, const QRect& box) const
{
    const int level = record.value().value_or(0);
    if (level < 0)
        return;
    const double height = double(level) / kMaxLevel * box.height();
    // QRect::bottom() is the last row inside the box, so the edge lies one further down. Level 51
    // in a box 50 high gives a bar of height 10 that starts 40 below the top.
    levelBarImage_.draw(painter, QRectF(box.left(), box.bottom() + 1 - height, box.width(), height).toRect());
}

void ChannelGridView::drawBoxText(QPainter& painter, const KVDMXChannel& record, const QRect& box) const
{
    const int type = record.type().value_or(KVDMXChannel::None);
    painter.setPen(Qt::white);
    if (type == KVDMXChannel::ConstantValue) {
        const QString value = QString::number(record.value().value_or(0));
        const double width = Fonts::textWidth(value, Fonts::system(kValueFontSize));
        painter.setFont(Fonts::boldSystem(kValueFontSize));
        // Right aligned by hand: the text starts its own width plus the inset before the box's
        // right edge, and the rectangle ends exactly at that edge.
        const QPointF topLeft(box.right() + 1 - width - kTextInset, box.top() + kTextInset);
        painter.drawText(
            QRectF(topLeft, QSizeF(width + kTextInset, box.height())), Qt::AlignLeft | Qt::AlignTop, value);
        return;
    }
    const auto look = ChannelTypeLook::forType(type);
    if (!look || look->letter.isEmpty())
        return;
    // Two-character letters such as Xf are wider and have their own starting position.
    const int x = look->letter.size() > 1 ? letters_.fineLetterX : letters_.letterX;
    painter.setFont(Fonts::boldSystem(kLetterFontSize));
    painter.drawText(QRectF(box.left() + x, box.top() + kLetterY, box.width() - x, box.height()),
        Qt::AlignLeft | Qt::AlignTop, look->letter);
}

void ChannelGridView::drawSelectionFrame(QPainter& painter) const
{
    if (!selectedItem_)
        return;
    const int channel = selectedItem_->channel().value_or(0);
    // The selected channel may lie outside the channels now shown, for instance after the start
    // channel has moved; it then gets no frame but stays selected.
    if (!isDrawn(channel))
        return;
    painter.setPen(QPen(kSelectionColor, kSelectionWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(boxForChannel(channel));
}

void ChannelGridView::drawGridLines(QPainter& painter) const
{
    const GridLines lines = gridLines();
    const QSize box = boxAt(0, 0).size();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kGridLineColor, 1));
    for (int k = 1; k <= lines.horizontalCount; ++k)
        painter.drawLine(0, box.height() * k, lines.horizontalLength, box.height() * k);
    for (int k = 1; k <= lines.verticalCount; ++k)
        painter.drawLine(box.width() * k, 0, box.width() * k, lines.verticalLength);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline covers one pixel more than the rectangle's size, so the size is reduced
    // by one to keep the right and bottom edges inside the view.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

std::shared_ptr<KVDMXChannel> ChannelGridView::recordAt(const QPointF& point) const
{
    const int channel = channelAt(point);
    // channelAt may return numbers outside the grid's channels, so both ends are checked before
    // the number is used as an index.
    if (!content_ || channel < 1 || channel > numberOfChannels() || channel > int(content_->size()))
        return nullptr;
    return (*content_)[channel - 1];
}

void ChannelGridView::touchesBegan(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (touch.tapCount != 1)
        return;
    touchPoint_ = touch.locationInView(this);
    if (isInput_)
        selectInputChannel(touchPoint_, true);
    else
        holdWatcher_.start([this] { openChannelTypePicker(); });
}

// Ends what touchesBegan started. The watcher is abandoned on each single-tap lift in output mode,
// and a press that passed the threshold is not counted as a tap as well, so opening the picker
// leaves the type alone.
void ChannelGridView::touchesEnded(const Touches& touches)
{
    const Touch& touch = touches.front();
    if (touch.tapCount != 1)
        return;
    if (isInput_) {
        selectInputChannel(touch.locationInView(this), false);
        return;
    }
    const bool held = holdWatcher_.thresholdPassed();
    holdWatcher_.abandon();
    if (!held)
        tap(touch.locationInView(this));
}

void ChannelGridView::touchesCancelled(const Touches&)
{
    holdWatcher_.abandon();
}

// Touching down picks the channel to watch; lifting on another box only moves the frame.
void ChannelGridView::selectInputChannel(const QPointF& point, bool announce)
{
    const std::shared_ptr<KVDMXChannel> record = recordAt(point);
    if (!record)
        return;
    selectedItem_ = record;
    setNeedsDisplay();
    if (announce)
        NotificationCenter::defaultCenter().post(kInputChannelSelectionChange, record);
}

void ChannelGridView::tap(const QPointF& point)
{
    const std::shared_ptr<KVDMXChannel> record = recordAt(point);
    if (!record)
        return;
    selectedItem_ = record;
    // A record without a type counts as None, the first entry of the cycles, so a first tap on a
    // level layout makes it Power. The new type is stored before announceTap passes the record on.
    record->setType(typeAfterTap(record->type().value_or(KVDMXChannel::None)));
    announceTap(record);
    setNeedsDisplay();
}

void ChannelGridView::openChannelTypePicker()
{
    // Uses the point where the finger went down, so sliding to another box during the hold does
    // not change which channel is picked.
    const std::shared_ptr<KVDMXChannel> record = recordAt(touchPoint_);
    if (!record)
        return;
    selectedItem_ = record;
    const QRect box = boxForChannel(record->channel().value_or(0));
    glowView_->setFrame(QRect(box.topLeft() + kGlowOffset, glowView_->size()));
    animateTouch();
}

// A press while the glow still fades in only moves it: the picker that opens when the fade
// ends is for the box pressed last.
void ChannelGridView::animateTouch()
{
    if (transitioning_)
        return;
    transitioning_ = true;
    glowView_->setAlpha(0.0);
    glowView_->show();
    // The view may be destroyed while the fade runs. The QPointer is then null and the callback
    // returns without touching it. The flag is cleared before glowDidFadeIn, so an override may
    // start another glow.
    Animation(kGlowFadeInSeconds).alpha(glowView_, 1.0).commit([self = QPointer<ChannelGridView>(this)] {
        if (!self)
            return;
        self->transitioning_ = false;
        self->glowDidFadeIn();
    });
}
