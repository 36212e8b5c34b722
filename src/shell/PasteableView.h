#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/View.h"

#include <QLatin1String>

// The centre pane of the main screen. It sees the touches its subviews (the mixer) leave, and
// a finger held still on it for 0.75 s asks for the edit menu at the touch-down point
// ("LaunchMenuControllerFromControlsSection" with the list x, y in its own coordinates).
// Lifting earlier asks for nothing; a second tap starts no watch.
class PasteableView : public View {
    Q_OBJECT
public:
    static constexpr Topic<QVariantList> kLaunchMenuFromControlsSectionNotification{
        "LaunchMenuControllerFromControlsSection"};
    static constexpr double kHoldSeconds = 0.75;

    explicit PasteableView(const QRect& frame, QWidget* parent = nullptr);

    QPointF touchPoint() const { return touchPoint_; }
    bool isTouched() const { return watcher_.isWatching(); }

    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    void launchMenuController();

private:
    QPointF touchPoint_;
    HoldWatcher watcher_;
};
