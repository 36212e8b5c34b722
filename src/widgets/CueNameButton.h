#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/HoldWatcher.h"

// The name plate of a cue page cell. Held for 0.55 s it asks for the cue's edit menu
// ("LaunchMenuControllerForCueScene", object: this button as CueNameButton*) and its lift
// fires no tap; a tap whose finger moved fires nothing. It takes touches only while its
// owner has switched user interaction on.
class CueNameButton : public Button {
    Q_OBJECT
public:
    static constexpr Topic<CueNameButton*> launchMenuForCueSceneNotification{"LaunchMenuControllerForCueScene"};
    static constexpr double kHoldTime = 0.55;

    explicit CueNameButton(const QRect& frame, QWidget* parent = nullptr);

    bool isTouched() const { return watcher_.isWatching(); }
    bool canBecomeFirstResponder() const { return true; }
    void launchMenuController();

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

    QRectF titleRectForContentRect(const QRectF& contentRect) const override;

private:
    HoldWatcher watcher_;
};
