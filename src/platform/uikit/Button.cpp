/*
 * Draws a push button from values stored per state and keeps the result for later repaints. State
 * bits key the maps, and forState() picks the value to show, falling back to less specific states.
 * Setters store through change() or changeForState(), which drop the kept drawing only when the
 * look differs; setButtonType() drops it each time. On a repaint, draw() either replays the kept
 * drawing or runs drawLook(), which lays down plate, background, image, darkening and title in
 * that order. The rectangle methods place image and title and can be overridden.
 */
#include "platform/uikit/Button.h"

#include "platform/uikit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kHighlightDarkening = 0.35;
constexpr double kRoundedRectRadius = 8.0;
const QColor systemBlue(50, 79, 133);

// Screens set a button's look again whenever what it stands for might have changed: a value that
// looks as before keeps the drawing.
template <class T> bool looksSame(const T& one, const T& other)
{
    return one == other;
}

// Compares images by shared pixels and stretch caps, not by content, so an equal picture loaded
// separately counts as different and merely costs a redraw. Null images are settled first: two
// nulls look the same, one null does not.
bool looksSame(const Image& one, const Image& other)
{
    if (one.isNull() || other.isNull())
        return one.isNull() == other.isNull();
    return one.sharesPixelsWith(other) && one.isStretchable() == other.isStretchable()
        && one.leftCapWidth() == other.leftCapWidth() && one.topCapHeight() == other.topCapHeight();
}

double aligned(Button::Alignment alignment, double start, double available, double length)
{
    switch (alignment) {
    case Button::Alignment::Leading:
    case Button::Alignment::Fill:
        return start;
    case Button::Alignment::Trailing:
        return start + available - length;
    case Button::Alignment::Center:
        break;
    }
    // Rounding keeps centred content on whole units relative to start: 60 in 101 leaves 41, half
    // of which is 20.5, so it starts 21 in.
    return start + std::round((available - length) / 2);
}
} // namespace

Button::Button(QWidget* parent)
    : Control(parent)
    , font_(Fonts::boldSystem(15))
{
    // The Normal entry is what forState() reaches last, so each state has a valid title colour
    // from the start.
    titleColors_[Normal] = Qt::white;
}

Button::Button(const QRect& frame, QWidget* parent)
    : Button(parent)
{
    setFrame(frame);
}

void Button::setButtonType(Type type)
{
    type_ = type;
    // The missing Highlighted entry marks colours not yet set up. Later calls therefore keep
    // colours chosen since, while a normal colour set before the first call is replaced.
    if (type == RoundedRect && !titleColors_.contains(Highlighted)) {
        titleColors_[Normal] = systemBlue;
        titleColors_[Highlighted] = Qt::white;
    }
    changed();
}

template <class T> T Button::forState(const QMap<int, T>& values, int state) const
{
    // Goes from the exact state to the more general ones. Highlighted with Selected (5) tries 5,
    // 4, 4, 0; Disabled with Highlighted (3) tries 3, 2, 0, 0, so a disabled value still applies
    // while pressed. A stored null image or empty title counts as found and stops the search.
    for (int candidate : {state, state & ~Highlighted, state & Selected, int(Normal)}) {
        auto found = values.constFind(candidate);
        if (found != values.constEnd())
            return *found;
    }
    return T();
}

void Button::setTitle(const QString& title, int state)
{
    changeForState(titles_, state, title);
}

void Button::setTitleColor(const QColor& color, int state)
{
    changeForState(titleColors_, state, color);
}

void Button::setTitleShadowColor(const QColor& color, int state)
{
    changeForState(shadowColors_, state, color);
}

void Button::setImage(const Image& image, int state)
{
    changeForState(images_, state, image);
}

void Button::setBackgroundImage(const Image& image, int state)
{
    changeForState(backgroundImages_, state, image);
}

void Button::changed()
{
    drawn_.invalidate();
    update();
}

template <class T> void Button::change(T& field, const T& value)
{
    if (looksSame(field, value))
        return;
    field = value;
    changed();
}

template <class T> void Button::changeForState(QMap<int, T>& values, int state, const T& value)
{
    // Compares with this state's own entry, not with the fallback. A value equal to the normal one
    // is still stored, because hasOwnDisabledLook() and darkensContent() ask whether a key exists.
    const auto found = values.constFind(state);
    if (found != values.constEnd() && looksSame(*found, value))
        return;
    values[state] = value;
    changed();
}

// Looks for the Disabled bit in the keys, so a value set for Disabled with Selected also counts,
// even while the button is not selected. Titles and shadow colours do not count.
bool Button::hasOwnDisabledLook() const
{
    const auto disabled = [](const auto& values) {
        return std::any_of(values.keyBegin(), values.keyEnd(), [](int state) { return state & Disabled; });
    };
    return disabled(titleColors_) || disabled(images_) || disabled(backgroundImages_);
}

QString Button::titleForState(int state) const
{
    return forState(titles_, state);
}

Image Button::imageForState(int state) const
{
    return forState(images_, state);
}

Image Button::backgroundImageForState(int state) const
{
    return forState(backgroundImages_, state);
}

QColor Button::titleColorForState(int state) const
{
    return forState(titleColors_, state);
}

int Button::state() const
{
    int state = Normal;
    if (isHighlighted())
        state |= Highlighted;
    if (!isEnabled())
        state |= Disabled;
    if (isSelected())
        state |= Selected;
    return state;
}

void Button::setTitleFont(const QFont& font)
{
    change(font_, font);
}

void Button::setTitleShadowOffset(const QPointF& offset)
{
    change(shadowOffset_, offset);
}

void Button::setReversesTitleShadowWhenHighlighted(bool on)
{
    change(reversesShadow_, on);
}

void Button::setAdjustsImageWhenHighlighted(bool on)
{
    change(adjustsImageWhenHighlighted_, on);
}

void Button::setTitleTruncatesTail(bool on)
{
    change(truncatesTail_, on);
}

void Button::setContentEdgeInsets(const QMargins& insets)
{
    change(contentInsets_, insets);
}

void Button::setContentHorizontalAlignment(Alignment alignment)
{
    change(horizontal_, alignment);
}

void Button::setContentVerticalAlignment(Alignment alignment)
{
    change(vertical_, alignment);
}

QSizeF Button::titleSize() const
{
    const QString title = currentTitle();
    if (title.isEmpty())
        return {};
    const QFontMetricsF metrics(font_);
    // Rounded up so that a rectangle of this size never falls short of the text by a fraction,
    // which would make drawTitle() shorten it.
    return {std::ceil(metrics.horizontalAdvance(title)), std::ceil(metrics.height())};
}

QRectF Button::backgroundRectForBounds(const QRectF& bounds) const
{
    return bounds;
}

QRectF Button::contentRectForBounds(const QRectF& bounds) const
{
    return bounds.marginsRemoved(QMarginsF(contentInsets_));
}

QRectF Button::imageRectForContentRect(const QRectF& content) const
{
    const Image image = currentImage();
    if (image.isNull())
        return {};
    const QSizeF imageSize(
        std::min<double>(image.width(), content.width()), std::min<double>(image.height(), content.height()));
    // Image and title are aligned as one group, so this width has to agree with the one in
    // titleRectForContentRect(). In content 100 wide, an image of 20 and a title of 40 form a
    // group of 60 that starts at 20; the title follows at 40.
    const double groupWidth = imageSize.width() + std::min(titleSize().width(), content.width() - imageSize.width());
    return {aligned(horizontal_, content.x(), content.width(), groupWidth),
        aligned(vertical_, content.y(), content.height(), imageSize.height()), imageSize.width(), imageSize.height()};
}

QRectF Button::titleRectForContentRect(const QRectF& content) const
{
    const QSizeF size = titleSize();
    if (size.isEmpty())
        return {};
    const Image image = currentImage();
    const double imageWidth = image.isNull() ? 0.0 : std::min<double>(image.width(), content.width());
    // With Fill the title takes all the width the image leaves, 80 in a content of 100 beside an
    // image of 20; otherwise it takes its own width, cut to that remainder.
    const double width = horizontal_ == Alignment::Fill ? content.width() - imageWidth
                                                        : std::min(size.width(), content.width() - imageWidth);
    const double height = std::min(size.height(), content.height());
    const double groupStart = aligned(horizontal_, content.x(), content.width(), imageWidth + width);
    return {groupStart + imageWidth, aligned(vertical_, content.y(), content.height(), height), width, height};
}

void Button::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The darkening of a pressed image also darkens what shows through around it, which a kept
    // drawing cannot: such a button is drawn afresh while held.
    if (darkensContent()) {
        drawLook(painter);
        return;
    }
    // Control's highlight, selection and enabled setters only ask for a repaint, so a change of
    // state is noticed here. The darkened path above leaves drawnState_ alone, which lets a button
    // released into its earlier state reuse the kept drawing.
    if (state() != drawnState_) {
        drawnState_ = state();
        drawn_.invalidate();
    }
    drawn_.draw(painter, rect(), [this](QPainter& look, const QRect&) { drawLook(look); });
}

// Only a background stored for exactly Highlighted turns the darkening off; a highlighted
// foreground image does not. With no image at all there is nothing to darken.
bool Button::darkensContent() const
{
    return isHighlighted() && adjustsImageWhenHighlighted_ && !backgroundImages_.contains(Highlighted)
        && (!currentBackgroundImage().isNull() || !currentImage().isNull());
}

void Button::drawLook(QPainter& painter) const
{
    const Image image = currentImage();
    const bool faded = !isEnabled() && !hasOwnDisabledLook();
    const bool backgroundAlone = image.isNull() && currentTitle().isEmpty();
    // Applies to the plate and background. They fade only when there is neither image nor title;
    // otherwise they stay opaque and the content fades below.
    painter.setOpacity(faded && backgroundAlone ? kDisabledOpacity : 1.0);
    if (type_ == RoundedRect)
        drawRoundedRectLook(painter);
    const Image background = currentBackgroundImage();
    if (!background.isNull()) {
        background.draw(painter, backgroundRectForBounds(rect()));
    }
    // The plate stays as it is, so that the faded content does not let through what lies behind.
    painter.setOpacity(faded ? kDisabledOpacity : 1.0);
    const QRectF content = contentRectForBounds(rect());
    if (!image.isNull())
        image.draw(painter, imageRectForContentRect(content));
    if (darkensContent()) {
        painter.save();
        // SourceAtop colours only what is already painted and leaves transparent pixels clear. At
        // 0.35 black, a white 255 drops to about 166. The mode has to be restored before the
        // title, which is drawn afterwards and keeps its full colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, kHighlightDarkening));
        painter.restore();
    }
    drawTitle(painter);
}

void Button::drawRoundedRectLook(QPainter& painter) const
{
    // A pen of width 1 is centred on its path, so the half-unit inset keeps the whole stroke
    // inside the widget: at width 100 the path runs from 0.5 to 99.5.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.setBrush(isHighlighted() ? QColor(22, 108, 232) : Qt::white);
    painter.drawRoundedRect(outline, kRoundedRectRadius, kRoundedRectRadius);
}

void Button::drawTitle(QPainter& painter) const
{
    const QString title = currentTitle();
    if (title.isEmpty())
        return;
    const QRectF titleRect = titleRectForContentRect(contentRectForBounds(rect()));
    const QFontMetricsF metrics(font_);
    // Also shortens when the rectangle, possibly from an override, is narrower than the title. The
    // extra 0.5 keeps small measuring differences from cutting a title that fits.
    const QString shown = truncatesTail_ || titleRect.width() < titleSize().width()
        ? metrics.elidedText(title, Qt::ElideRight, titleRect.width() + 0.5)
        : title;
    painter.setFont(font_);
    const QColor shadow = forState(shadowColors_, state());
    // Without a stored shadow colour forState() returns an invalid QColor, which means no shadow;
    // neither does a zero offset draw one.
    if (shadow.isValid() && !shadowOffset_.isNull()) {
        const QPointF offset = reversesShadow_ && isHighlighted() ? -shadowOffset_ : shadowOffset_;
        painter.setPen(shadow);
        painter.drawText(titleRect.translated(offset), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
    }
    painter.setPen(titleColorForState(state()));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
}
