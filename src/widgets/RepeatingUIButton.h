#pragma once

#include "platform/uikit/Button.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/MainTimer.h"

class RepeatingUIButton;

class RepeatingButtonDelegate {
public:
    virtual ~RepeatingButtonDelegate() = default;
    virtual void repeatingButtonAction(RepeatingUIButton* button) = 0;
};

// A button that keeps firing while held: after 0.33 s (at the watcher's next poll) it
// calls its delegate every 0.07 s until the finger lifts, the touch is cancelled or the
// owner calls killRepeat(). A lift without a move still fires the normal tap; a move ends
// the tap but not the repetition.
class RepeatingUIButton : public Button {
    Q_OBJECT
public:
    static constexpr double kHoldTime = 0.33;
    static constexpr double kRepeatInterval = 0.07;

    explicit RepeatingUIButton(const QRect& frame, QWidget* parent = nullptr);

    RepeatingButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(RepeatingButtonDelegate* delegate) { delegate_ = delegate; }
    bool isRepeating() const { return isRepeating_; }
    bool isTouched() const { return watcher_.isWatching(); }

    void killRepeat();
    void launchRepeat();
    void repeatAction();

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    void touchFinished();

    RepeatingButtonDelegate* delegate_ = nullptr;
    bool isRepeating_ = false;
    HoldWatcher watcher_;
    MainTimer repeatButtonTimer_;
};
