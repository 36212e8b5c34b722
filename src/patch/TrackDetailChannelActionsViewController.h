#pragma once

#include "platform/uikit/ViewController.h"

#include <functional>

class Button;

// The channel actions popover of the track detail panel: move the patched block back or
// forward by its own length. It stays open, so the block can be stepped repeatedly.
class TrackDetailChannelActionsViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{290, 130};

    TrackDetailChannelActionsViewController(
        std::function<void()> previous, std::function<void()> next, QObject* parent = nullptr);

    Button* prevButton();
    Button* nextButton();

protected:
    void loadView() override;

private:
    std::function<void()> previous_;
    std::function<void()> next_;
    Button* prevButton_ = nullptr;
    Button* nextButton_ = nullptr;
};
