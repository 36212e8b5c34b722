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
    text_ = text;
    update();
}

void Label::setFont(const QFont& font)
{
    font_ = font;
    update();
}

void Label::setTextColor(const QColor& color)
{
    textColor_ = color;
    update();
}

void Label::setHighlightedTextColor(const QColor& color)
{
    highlightedTextColor_ = color;
    update();
}

void Label::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QColor Label::currentTextColor() const
{
    return highlighted_ && highlightedTextColor_.isValid() ? highlightedTextColor_ : textColor_;
}

void Label::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(currentTextColor());
    const QString shown = QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, width());
    painter.drawText(rect(), int(alignment_ | Qt::AlignVCenter), shown);
}
