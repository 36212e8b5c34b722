#pragma once

#include "screens/GesturePadScreen.h"

#include <memory>

class FullScreenGestureViewController;
class MainWindow;
class NavigationController;
class OstrellaAppDelegate;

// Opens the full-screen gesture pad over the whole window and closes it with its "Done"
// button; while it is open, the controller's captions and cue information reach it.
class GesturePadPresenter : public GesturePadScreen {
public:
    GesturePadPresenter(MainWindow& window, OstrellaAppDelegate& controller);
    ~GesturePadPresenter() override;

    void gesturePanelOpen();
    void cancelGesturePanel();

    FullScreenGestureViewController* gestureViewController() const { return gestureViewController_.get(); }
    NavigationController* gestureNavViewController() const { return gestureNavViewController_.get(); }

    void setGestureCommandName(const QString& name) override;
    void setCueInfo(const QString& name, const CuePtr& cue, const QString& count) override;

private:
    MainWindow& window_;
    OstrellaAppDelegate& controller_;
    std::shared_ptr<FullScreenGestureViewController> gestureViewController_;
    std::shared_ptr<NavigationController> gestureNavViewController_;
};
