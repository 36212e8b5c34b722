#pragma once

#include "platform/uikit/AlertView.h"

class Button;
class View;

// The lock button laid over the mixer while the edited cue is locked: a tap on it offers to
// unlock the cue, and the operator's OK is posted for the controller to clear the lock.
class MixerLock : private AlertViewDelegate {
public:
    explicit MixerLock(View& mixer);

    bool isShown() const { return shown_; }
    void setShown(bool shown);
    Button* button() const { return button_; }
    // Asks whether to unlock; nothing while the lock is not shown.
    void offerToUnlock();

private:
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;

    View& mixer_;
    Button* button_ = nullptr;
    bool shown_ = false;
};
