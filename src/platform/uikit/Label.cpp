/*
 * Each setter goes through change(), which drops the kept drawing and asks for a repaint; draw()
 * then lays the text out again through drawn_.
 */
#include "platform/uikit/Label.h"

#include "platform/uikit/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

Label::Label(QWidget* parent)
    : View(parent)
    , font_(Fonts::system(17))
{
    setUserInteractionEnabled(false);
}

Label::Label(const QRect& frame, QWidget* parent)
    : Label(parent)
{
    setFrame(frame);
}

void Label::setText(const QString& text)
{
    change(text_, text);
}

void Label::setFont(const QFont& font)
{
    change(font_, font);
}

void Label::setTextColor(const QColor& color)
{
    change(textColor_, color);
}

void Label::setHighlightedTextColor(const QColor& color)
{
    change(highlightedTextColor_, color);
}

void Label::setHighlighted(bool highlighted)
{
    change(highlighted_, highlighted);
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    change(alignment_, alignment);
}

template <class T> void Label::change(T& field, const T& value)
{
    // Setting an equal value costs neither a new layout nor a repaint.
    if (field == value)
        return;
    field = value;
    drawn_.invalidate();
    update();
}

QColor Label::currentTextColor() const
{
    // The highlighted colour starts out invalid, so until one is set a highlighted label keeps its
    // normal colour.
    return highlighted_ && highlightedTextColor_.isValid() ? highlightedTextColor_ : textColor_;
}

void Label::draw(QPainter& painter)
{
    if (text_.isEmpty())
        return;
    painter.setRenderHint(QPainter::TextAntialiasing);
    // This drawing is kept, so any further field it reads must also be set through change(), or
    // old text would stay on screen. Text wider than the area ends in an ellipsis.
    drawn_.draw(painter, rect(), [this](QPainter& textPainter, const QRect& area) {
        textPainter.setFont(font_);
        textPainter.setPen(currentTextColor());
        const QString shown = QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, area.width());
        textPainter.drawText(area, int(alignment_ | Qt::AlignVCenter), shown);
    });
}
