#pragma once

#include <QRect>

#include <memory>

struct ControllerState;
class NavigationController;
class OutputChannelsOpenViewSubController;
class PopoverHost;
class QWidget;

// Opens the fixture browser for one of its two uses: loading a fixture into the track the
// detail panel shows, or adding it as a new group. The browser is made anew for each
// opening and goes with its popover: its own, or the add menu's, whose opener says when it
// closed.
class FixtureBrowserPresenter {
public:
    enum Mode { LoadIntoTrack = 0, AddAsGroup = 1 };
    static constexpr QSize kSize{320, 370};

    // The browser opened tells the controller its use through the state.
    FixtureBrowserPresenter(PopoverHost& popovers, ControllerState& state);
    ~FixtureBrowserPresenter();

    // In a popover of its own at `anchor` (in `inView`'s coordinates), arrow up.
    void present(Mode mode, QWidget* inView, const QRect& anchor);
    // On the add menu's navigation stack, adding as a new group.
    void pushAsNewGroup(NavigationController& stack);
    // The popover that showed the browser has closed. The browser may be the one closing it
    // (opening a fixture), so it goes on a later pass.
    void popoverClosed();
    OutputChannelsOpenViewSubController* browser() const { return browser_.get(); }
    // A new browser, titled, whose opened fixture the controller uses as `mode` says.
    static std::shared_ptr<OutputChannelsOpenViewSubController> newBrowser(ControllerState& state, Mode mode);

private:
    std::shared_ptr<OutputChannelsOpenViewSubController> makeBrowser(Mode mode);

    PopoverHost& popovers_;
    ControllerState& state_;
    std::shared_ptr<OutputChannelsOpenViewSubController> browser_;
    std::shared_ptr<NavigationController> stack_;
};
