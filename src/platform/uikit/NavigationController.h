#pragma once

#include "platform/uikit/ViewController.h"

#include <memory>
#include <vector>

class NavigationBar;

// A stack of screens under a navigation bar. The top screen fills the area below the bar;
// the bar's back button pops it. Inside a popover the stack asks for the top screen's
// content size plus the bar. When the stack itself goes (its popover or sheet closes), the
// top screen hears that it goes, as it does when popped; the screens under it heard so when
// they were covered. A screen popped off the stack may live on with its owner, and its view
// goes with it, never with the stack.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(std::shared_ptr<ViewController> root, QObject* parent = nullptr);
    ~NavigationController() override;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewController(bool animated);
    void popToRootViewController(bool animated);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    ViewController* topViewController() const;
    NavigationBar* navigationBar();

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden);

    QSize contentSizeForViewInPopover() const override;

    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    void show(ViewController* incoming, ViewController* outgoing, int direction, bool animated);
    std::shared_ptr<ViewController> takeTop();
    void handBackView(ViewController& controller);
    void refreshBar();
    QRect contentFrame() const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::vector<std::weak_ptr<ViewController>> popped_;
    NavigationBar* bar_ = nullptr;
    bool barHidden_ = false;
};
