#pragma once

#include "platform/uikit/ViewController.h"

#include <functional>

class Button;
class TextField;

// The group's Start Channel panel: the channel the group's lowest track should start on.
// OK and Cancel go to the owner, which checks the field and shifts the group's tracks.
class GroupStartChannelViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{320, 140};

    GroupStartChannelViewController(std::function<void()> ok, std::function<void()> cancel, QObject* parent = nullptr);

    TextField* startChannelField();
    Button* okButton();
    Button* cancelButton();

protected:
    void loadView() override;

private:
    std::function<void()> ok_;
    std::function<void()> cancel_;
    TextField* startChannelField_ = nullptr;
    Button* okButton_ = nullptr;
    Button* cancelButton_ = nullptr;
};
