#pragma once

#include "platform/uikit/ViewController.h"

#include <functional>

class Button;
class TextField;

// A small patch panel that asks for a start channel, and whatever a subclass adds below it,
// with OK and Cancel at the foot. OK and Cancel go to the owner, which checks the fields.
class StartChannelPanelViewController : public ViewController {
    Q_OBJECT
public:
    TextField* startChannelField();
    Button* okButton();
    Button* cancelButton();

protected:
    StartChannelPanelViewController(
        const QSize& size, int buttonsTop, std::function<void()> ok, std::function<void()> cancel, QObject* parent);

    void loadView() override;
    // The rows between the start channel and the buttons; none by default.
    virtual void addRowsBelowStartChannel(View*) {}

private:
    int buttonsTop_;
    std::function<void()> ok_;
    std::function<void()> cancel_;
    TextField* startChannelField_ = nullptr;
    Button* okButton_ = nullptr;
    Button* cancelButton_ = nullptr;
};
