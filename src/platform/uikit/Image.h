#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <map>
#include <memory>

class PaintCache;
class QPainter;

// An image as the screens use it: pixels (one pixel per point) and, for a stretchable image,
// its caps. Drawn into a larger rectangle, a stretchable image keeps its left and right
// caps (the right cap is width − left cap − 1) and its top and bottom caps, and stretches
// the one-pixel column and row between them; a cap of 0 stretches the whole image along
// that axis. A default-constructed image is empty (draws nothing). A stretchable image drawn
// into a widget keeps what it drew for the last few sizes, shared by its copies.
class Image {
public:
    Image() = default;
    explicit Image(QImage pixels);

    // An image of the bundle's images folder by file name ("knob.png"); a name without an
    // extension gets ".png". Named images are loaded once and shared.
    static Image named(const QString& name);
    // The file of that name and type in the bundle's images folder, read anew each time.
    static Image fromBundle(const QString& name, const QString& type = QStringLiteral("png"));
    static Image contentsOfFile(const QString& path);
    static QString bundleImagesFolder();
    // Forgets the shared named images (after the bundle changed, in tests).
    static void clearNamedCache();

    Image stretchable(int leftCapWidth, int topCapHeight) const;

    bool isNull() const { return pixels_.isNull(); }
    QSize size() const { return pixels_.size(); }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    const QImage& pixels() const { return pixels_; }
    int leftCapWidth() const { return leftCap_; }
    int topCapHeight() const { return topCap_; }
    bool isStretchable() const { return stretchable_; }

    // The same pixels (shared), whatever the caps.
    bool sharesPixelsWith(const Image& other) const;
    // Every pixel fully opaque: drawn, the image hides what lies under it.
    bool isOpaque() const;

    void draw(QPainter& painter, const QRectF& target) const;
    void drawAt(QPainter& painter, const QPointF& origin) const;

private:
    using StretchedBySize = std::map<std::pair<int, int>, PaintCache>;
    void drawSlices(QPainter& painter, const QRectF& target) const;
    void drawStretched(QPainter& painter, const QRectF& target) const;

    QImage pixels_;
    std::shared_ptr<StretchedBySize> stretched_;
    int leftCap_ = 0;
    int topCap_ = 0;
    bool stretchable_ = false;
};
