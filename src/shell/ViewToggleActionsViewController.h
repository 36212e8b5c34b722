#pragma once

#include "platform/uikit/ViewController.h"

#include <QSize>

#include <functional>

class Button;

// The cue view toggles the toolbar's cues button opens: in landscape "Show Cues" / "Hide
// Cues" above "Maximize Cues View" / "Minimize Cues View"; in portrait, where the cue pane
// always shows, only the maximise toggle.
class ViewToggleActionsViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kLandscapeSize{290, 141};
    static constexpr QSize kPortraitSize{290, 74};

    // The titles are the texts as they stand, not looked up.
    ViewToggleActionsViewController(bool portrait, bool cuesShown, bool cuesMaximized,
        std::function<void()> showCueButtons, std::function<void()> maximizeCuesViewToggle, QObject* parent = nullptr);

    Button* button1() const { return button1_; }
    Button* button2() const { return button2_; }

protected:
    void loadView() override;

private:
    bool portrait_;
    bool cuesShown_;
    bool cuesMaximized_;
    std::function<void()> showCueButtons_;
    std::function<void()> maximizeCuesViewToggle_;
    Button* button1_ = nullptr;
    Button* button2_ = nullptr;
};
