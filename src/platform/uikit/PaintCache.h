#pragma once

#include <QPixmap>
#include <QRect>

#include <functional>

class QPainter;

// A drawing kept as a pixmap until what it shows changes, so that a repaint costs one blit.
// Only a widget's painter that neither scales nor sits between pixels uses it: elsewhere a
// blit would resample the drawing, so it is drawn directly.
class PaintCache {
public:
    using Render = std::function<void(QPainter& painter, const QRect& area)>;
    // Opaque: the drawing covers every pixel with opaque paint, so the pixmap needs no alpha
    // and a repaint copies it rather than blending it.
    enum class Content { Translucent, Opaque };

    explicit PaintCache(Content content = Content::Translucent)
        : content_(content)
    {
    }

    Content content() const { return content_; }

    // Forgets the pixmap: the next draw renders it anew.
    void invalidate() { pixmap_ = {}; }
    // Draws `area` as `render` draws it, from the pixmap when it was rendered for an area of
    // this size at this pixel ratio; `render` gets the painter of a pixmap (transparent unless
    // the content is opaque) and the area moved to its top-left corner.
    void draw(QPainter& painter, const QRect& area, const Render& render);
    // Whether draws through this painter use the pixmap (only on the main thread, then).
    static bool isBlittable(const QPainter& painter);

    // While one stands, draws into a pixmap on this thread use the kept pixmaps as well, as a
    // widget's painter does: a picture of widgets painted at their place comes out as the
    // window shows them, without drawing each anew.
    class PictureOfWidgets {
    public:
        PictureOfWidgets();
        ~PictureOfWidgets();
        PictureOfWidgets(const PictureOfWidgets&) = delete;
        PictureOfWidgets& operator=(const PictureOfWidgets&) = delete;

    private:
        bool outer_;
    };

private:
    Content content_;
    QPixmap pixmap_;
};
