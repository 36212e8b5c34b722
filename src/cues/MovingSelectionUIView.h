#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/View.h"

#include <QPointer>

class ImageView;
class PieGraphView;
class SelectionBarCover;
class TransitionProgressView;

// The bar that marks the current row of a stack list, with the hold pie and the transition
// bar at its right end and, in the stack list, an animated play icon. Its picture keeps its
// left 73 points and stretches only the column after them. It takes no touches. In a list it
// lies on a cover that shows the rows under it, so its changes repaint no row.
class MovingSelectionUIView : public View {
    Q_OBJECT
public:
    static constexpr char kImageName[] = "cuestack_selection.png";
    static constexpr char kMainImageName[] = "cuestack_mainselection.png";
    static constexpr int kLeftCap = 73;
    static constexpr double kPlayCycleSeconds = 1.5;

    explicit MovingSelectionUIView(const QRect& frame, QWidget* parent = nullptr);
    ~MovingSelectionUIView() override;

    Image image() const { return image_; }
    void setImage(const Image& image);
    PieGraphView* progressView() const { return progressView_; }
    TransitionProgressView* transProgressView() const { return transProgressView_; }
    ImageView* playIconView() const { return playIconView_; }

    // The hidden play icon of the stack list's bar.
    void addPlayIconView();
    // Shows and animates the play icon, or hides and stops it.
    void setPlayIconAnimating(bool animating);
    bool isPlayIconAnimating() const { return playTimer_.isActive(); }
    // Moves the bar to `target` over `seconds` (at once when not on screen), its cover
    // spanning the way.
    void slideTo(const QRect& target, double seconds);
    SelectionBarCover* cover() const;

protected:
    void draw(QPainter& painter) override;
    bool event(QEvent* event) override;

private:
    void showNextPlayFrame();

    // First: the views made in the constructor send it events before their own fields exist.
    QPointer<SelectionBarCover> cover_;
    Image image_;
    PieGraphView* progressView_;
    TransitionProgressView* transProgressView_;
    ImageView* playIconView_ = nullptr;
    std::vector<Image> playFrames_;
    size_t playFrame_ = 0;
    MainTimer playTimer_;
};
