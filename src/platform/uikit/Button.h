#pragma once

#include "platform/uikit/Control.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/PaintCache.h"

#include <QFont>
#include <QMap>
#include <QMargins>

// A push button: per state a title, title colours, an image and a background image (a
// state without its own falls back to the normal one). The layout goes through the four
// rectangle operations, which subclasses override to place title and image their own way;
// the standard placement centres image and title side by side in the content rectangle.
// Disabled, its title and image show faded on the background (a button of a background alone
// fades whole), unless it was given a look of its own for that state. What it draws is kept
// until anything it shows changes, so a button repainted under a moving part is not drawn anew.
class Button : public Control {
    Q_OBJECT
public:
    enum State { Normal = 0, Highlighted = 1 << 0, Disabled = 1 << 1, Selected = 1 << 2 };
    enum Type { Custom, RoundedRect };
    enum class Alignment { Center, Leading, Trailing, Fill };

    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QRect& frame, QWidget* parent = nullptr);

    Type buttonType() const { return type_; }
    void setButtonType(Type type);

    void setTitle(const QString& title, int state = Normal);
    void setTitleColor(const QColor& color, int state = Normal);
    void setTitleShadowColor(const QColor& color, int state = Normal);
    void setImage(const Image& image, int state = Normal);
    void setBackgroundImage(const Image& image, int state = Normal);
    QString titleForState(int state) const;
    Image imageForState(int state) const;
    Image backgroundImageForState(int state) const;
    QColor titleColorForState(int state) const;

    // What the button shows in its present state.
    int state() const;
    QString currentTitle() const { return titleForState(state()); }
    Image currentImage() const { return imageForState(state()); }
    Image currentBackgroundImage() const { return backgroundImageForState(state()); }

    QFont titleFont() const { return font_; }
    void setTitleFont(const QFont& font);
    QPointF titleShadowOffset() const { return shadowOffset_; }
    void setTitleShadowOffset(const QPointF& offset);
    void setReversesTitleShadowWhenHighlighted(bool on);
    void setAdjustsImageWhenHighlighted(bool on);
    void setContentEdgeInsets(const QMargins& insets);
    void setContentHorizontalAlignment(Alignment alignment);
    void setContentVerticalAlignment(Alignment alignment);
    void setTitleTruncatesTail(bool on);

    virtual QRectF backgroundRectForBounds(const QRectF& bounds) const;
    virtual QRectF contentRectForBounds(const QRectF& bounds) const;
    virtual QRectF titleRectForContentRect(const QRectF& contentRect) const;
    virtual QRectF imageRectForContentRect(const QRectF& contentRect) const;

protected:
    void draw(QPainter& painter) override;
    // The size the current title asks for in the title font (width of the text, one line).
    QSizeF titleSize() const;

private:
    template <class T> T forState(const QMap<int, T>& values, int state) const;
    bool hasOwnDisabledLook() const;
    bool darkensContent() const;
    // Forgets what was drawn and asks for a repaint.
    void changed();
    // Sets a field, or a state's value, and forgets the drawing unless it looks as before.
    template <class T> void change(T& field, const T& value);
    template <class T> void changeForState(QMap<int, T>& values, int state, const T& value);
    void drawLook(QPainter& painter) const;
    void drawRoundedRectLook(QPainter& painter) const;
    void drawTitle(QPainter& painter) const;

    Type type_ = Custom;
    QMap<int, QString> titles_;
    QMap<int, QColor> titleColors_;
    QMap<int, QColor> shadowColors_;
    QMap<int, Image> images_;
    QMap<int, Image> backgroundImages_;
    QFont font_;
    QPointF shadowOffset_;
    bool reversesShadow_ = false;
    bool adjustsImageWhenHighlighted_ = true;
    bool truncatesTail_ = false;
    QMargins contentInsets_;
    Alignment horizontal_ = Alignment::Center;
    Alignment vertical_ = Alignment::Center;
    PaintCache drawn_;
    int drawnState_ = Normal;
};
