#pragma once

#include "platform/uikit/PaintCache.h"
#include "platform/uikit/View.h"

#include <QFont>

// One line of text with a normal and a highlighted colour (table cells highlight their
// labels while selected). The laid-out text is kept until the text, its look or the size
// changes, so a label repainted under a moving part is not shaped again.
class Label : public View {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QRect& frame, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    QColor highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const QColor& color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    Qt::Alignment textAlignment() const { return alignment_; }
    void setTextAlignment(Qt::Alignment alignment);

    // The colour the text is drawn in now.
    QColor currentTextColor() const;

protected:
    void draw(QPainter& painter) override;

private:
    // Sets a field and forgets the laid-out text, unless the value is the one it has.
    template <class T> void change(T& field, const T& value);

    QString text_;
    QFont font_;
    QColor textColor_ = Qt::black;
    QColor highlightedTextColor_;
    bool highlighted_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    PaintCache drawn_;
};
