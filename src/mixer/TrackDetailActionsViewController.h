#pragma once

#include "platform/uikit/ViewController.h"

#include <QSize>

#include <functional>

class Button;

// The small pop-up of the track detail screen's action button: its one button puts the
// console into MIDI learn mode.
class TrackDetailActionsViewController : public ViewController {
public:
    static constexpr QSize kSize{290, 72};
    static constexpr QRect kButtonFrame{20, 14, 250, 44};

    explicit TrackDetailActionsViewController(std::function<void()> enterMIDILearnMode, QObject* parent = nullptr);

    Button* mButton();
    void mButtonAction();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::function<void()> enterMIDILearnMode_;
    Button* mButton_ = nullptr;
};
