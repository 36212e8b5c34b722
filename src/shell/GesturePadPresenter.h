#pragma once

#include "screens/GesturePadScreen.h"

#include <functional>
#include <memory>

class FullScreenGestureViewController;
class NavigationController;
class PopoverHost;
class View;

// Opens the full-screen gesture pad over the whole window and closes it with its "Done"
// button; while it is open, the controller's captions and cue information reach it.
class GesturePadPresenter : public GesturePadScreen {
public:
    // The pad covers root; opening it closes an open popover and fills it with the selected
    // cue (showSelectedCue).
    GesturePadPresenter(PopoverHost& popovers, View& root, std::function<void()> showSelectedCue);
    ~GesturePadPresenter() override;

    void gesturePanelOpen();
    void cancelGesturePanel();

    FullScreenGestureViewController* gestureViewController() const { return gestureViewController_.get(); }
    NavigationController* gestureNavViewController() const { return gestureNavViewController_.get(); }

    void setGestureCommandName(const QString& name) override;
    void setCueInfo(const QString& name, const CuePtr& cue, const QString& count) override;

private:
    PopoverHost& popovers_;
    View& root_;
    std::function<void()> showSelectedCue_;
    std::shared_ptr<FullScreenGestureViewController> gestureViewController_;
    std::shared_ptr<NavigationController> gestureNavViewController_;
};
