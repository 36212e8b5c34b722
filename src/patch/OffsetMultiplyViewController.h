#pragma once

#include "platform/uikit/ViewController.h"

#include <functional>

class Button;
class TextField;

// The Offset and Multiply panel: a start channel and a number of fixtures, each 1 to 512,
// to replicate the track's patched block. OK and Cancel go to the owner, which checks the
// fields.
class OffsetMultiplyViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 200};

    OffsetMultiplyViewController(std::function<void()> ok, std::function<void()> cancel, QObject* parent = nullptr);

    TextField* startChannelField();
    TextField* numFixturesField();
    Button* okButton();
    Button* cancelButton();

protected:
    void loadView() override;

private:
    std::function<void()> ok_;
    std::function<void()> cancel_;
    TextField* startChannelField_ = nullptr;
    TextField* numFixturesField_ = nullptr;
    Button* okButton_ = nullptr;
    Button* cancelButton_ = nullptr;
};
