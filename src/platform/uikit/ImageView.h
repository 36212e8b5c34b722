#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// Shows one image stretched over its bounds (a stretchable image keeps its caps). Takes no
// touches unless switched on.
class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    explicit ImageView(const Image& image, QWidget* parent = nullptr);

    Image image() const { return image_; }
    void setImage(const Image& image);

protected:
    void draw(QPainter& painter) override;

private:
    Image image_;
};
