#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// The picture viewer's surface: the picture fitted whole and centred on black.
class ImageScrollView : public View {
    Q_OBJECT
public:
    explicit ImageScrollView(const QRect& frame, QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    void setImage(const Image& image);

protected:
    void draw(QPainter& painter) override;

private:
    Image image_;
};
