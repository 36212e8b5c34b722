#pragma once

#include "platform/uikit/ViewController.h"

#include <functional>

// The "Fullscreen Lock" screen: the passcode keypad, pushed from the settings screen.
class PasscodeViewController : public ViewController {
public:
    explicit PasscodeViewController(std::function<void(const QString& passcode)> success);

protected:
    void loadView() override;

private:
    std::function<void(const QString&)> success_;
};
