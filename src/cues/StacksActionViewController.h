#pragma once

#include "platform/uikit/ViewController.h"

#include <functional>

class Button;

// The playback bar's action popover: clearing all stacks, or all items of the shown stack.
// Each button hands its tap to the screen, which asks for confirmation first.
class StacksActionViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kSize{290, 140};

    void setClearStacksAction(std::function<void()> action) { clearStacks_ = std::move(action); }
    void setClearCuesAction(std::function<void()> action) { clearCues_ = std::move(action); }
    Button* clearStacksButton() const { return clearStacksButton_; }
    Button* clearCuesButton() const { return clearCuesButton_; }

protected:
    void loadView() override;

private:
    Button* makeButton(const QRect& frame, const QString& title, View* parent);

    std::function<void()> clearStacks_;
    std::function<void()> clearCues_;
    Button* clearStacksButton_ = nullptr;
    Button* clearCuesButton_ = nullptr;
};
