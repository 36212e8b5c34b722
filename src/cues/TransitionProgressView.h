#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// The transition bar at the right end of the selection bar: the full picture over the empty
// one, shrinking from the left as the fade into the item runs (`percentComplete`, 0 to 1).
// It fades in and out by drawing itself fainter (`shownLevel`), so a step of its fade repaints
// the bar alone.
class TransitionProgressView : public View {
    Q_OBJECT
public:
    static constexpr QSize kSize{24, 19};
    static constexpr char kEmptyImageName[] = "progress_transition_zero.png";
    static constexpr char kFullImageName[] = "progress_transition_full.png";

    explicit TransitionProgressView(const QRect& frame, QWidget* parent = nullptr);

    float percentComplete() const { return percentComplete_; }
    void setPercentComplete(float fraction);
    // Where the full part starts; the full picture stays put inside it.
    View* maxView() const { return maxView_; }
    // 0 hidden, 1 shown.
    double shownLevel() const { return shownLevel_; }
    void setShownLevel(double level);

protected:
    void draw(QPainter& painter) override;

private:
    void drawBar(QPainter& painter) const;

    float percentComplete_ = 0.0f;
    double shownLevel_ = 1.0;
    Image emptyImage_;
    Image fullImage_;
    View* maxView_;
};
