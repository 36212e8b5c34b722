#pragma once

#include "platform/uikit/View.h"

#include <functional>

class Image;
class ImageScrollView;

// The full-screen picture viewer of a detail popover: the picture, fitted, on black. It grows
// out of the picture button to fill the popover's view and fades away when closed.
class FullScreenImageContainerView : public View {
    Q_OBJECT
public:
    static constexpr double kGrowSeconds = 0.25;
    static constexpr double kFadeSeconds = 0.3;

    explicit FullScreenImageContainerView(const QRect& frame, QWidget* parent = nullptr);

    ImageScrollView* scrollView() const { return scrollView_; }
    // Shows the picture in the square over the button, then grows it to the whole view.
    void openFrom(const QRect& button, const Image& picture);
    // Fades out; `closed` runs once it is gone.
    void fadeOut(std::function<void()> closed);

private:
    ImageScrollView* scrollView_;
};
