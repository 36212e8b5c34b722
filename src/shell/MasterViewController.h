#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/ViewController.h"
#include "show/NotificationNames.h"
#include "widgets/InterfaceOrientation.h"

#include <QLatin1String>

#include <memory>

class MasterControlViewController;
class MediaKeyReceiver;
class RotatingScreen;

// The root view controller: its view fills the main window. It decides whether the interface
// may rotate, turns a change of the window's shape (taller than wide is portrait) into the
// rotation steps, forwards them to the controllers that lay themselves out (the master
// controls, and while they are up the track detail, its channel grid and the cover flow) and
// announces every rotation with "WillRotateUIAnimated". While the setting "UseiPodControls"
// is on, the desktop's media keys reach the console as "iPodRemoteControlReceived".
class MasterViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kUseiPodControlsKey{"UseiPodControls"};
    static constexpr Topic<NoPayload> kTurnOnCameraNotification = NotificationName::TurnOnCameraNotification;
    static constexpr Topic<NoPayload> kTurnOffCameraNotification = NotificationName::TurnOffCameraNotification;
    // How long a rotation takes.
    static constexpr double kRotationDuration = 0.3;
    static constexpr double kFirstLoadWindow = 0.2;

    explicit MasterViewController(QObject* parent = nullptr);
    ~MasterViewController() override;

    MasterControlViewController* controlsVC() const { return controlsVC_; }
    void setControlsVC(MasterControlViewController* controls) { controlsVC_ = controls; }
    RotatingScreen* trackDetailVC() const { return trackDetailVC_; }
    void setTrackDetailVC(RotatingScreen* screen) { trackDetailVC_ = screen; }
    RotatingScreen* trackChannelsVC() const { return trackChannelsVC_; }
    void setTrackChannelsVC(RotatingScreen* screen) { trackChannelsVC_ = screen; }
    RotatingScreen* coverFlowVC() const { return coverFlowVC_; }
    void setCoverFlowVC(RotatingScreen* screen) { coverFlowVC_ = screen; }

    bool appInActive() const { return appInActive_; }
    void setAppInActive(bool inactive) { appInActive_ = inactive; }
    bool inAccelerometerMode() const { return inAccelerometerMode_; }
    bool inCameraMode() const { return inCameraMode_; }
    bool firstLoad() const { return firstLoad_; }

    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;
    // Follows the window's shape: when it calls for another orientation and rotating is
    // allowed, runs the rotation steps around the change of the status bar.
    void windowDidResize();
    void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration);
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration);
    void didRotateFromInterfaceOrientation(InterfaceOrientation from);

    void activateiPodControls();
    void deactivateiPodControls();
    bool isReceivingRemoteControlEvents() const;
    void flipFirstLoadFlag();

    void viewDidAppear(bool animated) override;

protected:
    void loadView() override;

private:
    MasterControlViewController* controlsVC_ = nullptr;
    RotatingScreen* trackDetailVC_ = nullptr;
    RotatingScreen* trackChannelsVC_ = nullptr;
    RotatingScreen* coverFlowVC_ = nullptr;
    bool inAccelerometerMode_ = false;
    bool inCameraMode_ = false;
    bool firstLoad_ = true;
    bool appInActive_ = false;
    std::unique_ptr<MediaKeyReceiver> mediaKeys_;
    MainTimer firstLoadTimer_;
};
