#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

#include <QLatin1String>

#include <functional>

class ImageView;

// The network status icon at the right end of the master toolbar: a 23 × 23 image a little
// left of and above the middle of its 48 × 48 view. A touch beginning in it tells the
// delegate, which opens the status screen.
class TabBarStatusView : public View {
    Q_OBJECT
public:
    static constexpr int kSize = 48;
    static constexpr int kImageSize = 23;
    static constexpr QLatin1String kStatusOffImage{"status_off.png"};
    static constexpr QLatin1String kStatusOnImage{"status_on.png"};

    explicit TabBarStatusView(const QRect& frame, QWidget* parent = nullptr);

    Image image() const { return image_; }
    void setImage(const Image& image);
    ImageView* imageView() const { return imageView_; }
    void setDelegate(std::function<void(TabBarStatusView*)> selectStatusViewController)
    {
        delegate_ = std::move(selectStatusViewController);
    }

    void touchesBegan(const Touches& touches) override;

private:
    void addImageView();

    Image image_;
    ImageView* imageView_ = nullptr;
    std::function<void(TabBarStatusView*)> delegate_;
};
