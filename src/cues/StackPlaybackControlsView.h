#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// The playback bar along the bottom of the stack playback screen: its picture stretched to
// whatever size the bar has; the screen puts the bar's buttons on it.
class StackPlaybackControlsView : public View {
    Q_OBJECT
public:
    static constexpr char kBackgroundImageName[] = "stacks_playback_bg.png";

    explicit StackPlaybackControlsView(const QRect& frame, QWidget* parent = nullptr);

protected:
    void draw(QPainter& painter) override;

private:
    Image bgImage_;
};
