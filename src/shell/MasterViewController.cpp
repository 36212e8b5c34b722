/*
 * Turns resizes of the root view into interface rotations. A layout of that view calls
 * windowDidResize, which compares the view's shape with the orientation StatusBar holds and, when
 * the change is allowed, runs the will, animate and did steps in that order on the screens that
 * are set. Notifications switch the mode flags that block rotation, and a short timer started in
 * loadView can end the first-load phase. Media-key events are passed on as notifications once
 * receiving has begun.
 */
#include "shell/MasterViewController.h"

#include "mixer/FocusControlView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Autoresizing.h"
#include "remote/MediaKeyReceiver.h"
#include "remote/RemoteNotifications.h"
#include "shell/MasterControlView.h"
#include "shell/MasterControlViewController.h"
#include "show/NotificationNames.h"

#include <functional>

namespace {
// The root view: tells its controller when the window has given it a new size, after its
// children followed their resizing rules.
class RootView : public View {
public:
    // The callback must not be empty, because layoutSubviews calls it without a check.
    RootView(const QRect& frame, std::function<void()> resized)
        : View(frame)
        , resized_(std::move(resized))
    {
    }

protected:
    void layoutSubviews() override { resized_(); }

private:
    std::function<void()> resized_;
};
} // namespace

MasterViewController::MasterViewController(QObject* parent)
    : ViewController(parent)
    , mediaKeys_(std::make_unique<MediaKeyReceiver>([](const RemoteControlEvent& event) {
        NotificationCenter::defaultCenter().post(NotificationName::iPodRemoteControlReceived, event);
    }))
{
    auto& center = NotificationCenter::defaultCenter();
    // These four observers are registered under this, the key by which the destructor removes
    // them.
    center.addObserver(
        FocusControlView::kTurnOnAccelerometer, nullptr, [this] { inAccelerometerMode_ = true; }, this);
    center.addObserver(
        FocusControlView::kTurnOffAccelerometer, nullptr, [this] { inAccelerometerMode_ = false; }, this);
    center.addObserver(
        kTurnOnCameraNotification, nullptr, [this] { inCameraMode_ = true; }, this);
    center.addObserver(
        kTurnOffCameraNotification, nullptr, [this] { inCameraMode_ = false; }, this);
}

MasterViewController::~MasterViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    setControlsVC(nullptr);
}

void MasterViewController::loadView()
{
    auto* root = new RootView(MainScreen::bounds(), [this] { windowDidResize(); });
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(root);
    activateiPodControls();
    firstLoadTimer_.start(kFirstLoadWindow, false, [this] { flipFirstLoadFlag(); });
}

// Ends the first-load phase only if the interface is portrait when the timer fires. In landscape
// the flag stays set until the first rotation clears it.
void MasterViewController::flipFirstLoadFlag()
{
    if (StatusBar::orientation() == InterfaceOrientation::Portrait)
        firstLoad_ = false;
}

void MasterViewController::viewDidAppear(bool)
{
    activateiPodControls();
}

// The requested orientation is ignored; only the current state decides. A cover flow blocks
// rotation once the first-load phase is over, not before.
bool MasterViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const
{
    if (inAccelerometerMode_ || inCameraMode_)
        return false;
    if (coverFlowVC_ && !firstLoad_)
        return false;
    return !appInActive_;
}

void MasterViewController::windowDidResize()
{
    // StatusBar holds the last orientation taken, so going from 1024 by 768 to 900 by 700 does
    // nothing, while 700 by 900 starts a rotation. A refused change leaves StatusBar alone, so the
    // next layout tries again.
    const InterfaceOrientation from = StatusBar::orientation();
    const InterfaceOrientation to = orientationForSize(view()->size());
    if (isPortrait(to) == isPortrait(from) || !shouldAutorotateToInterfaceOrientation(to))
        return;
    willRotateToInterfaceOrientation(to, kRotationDuration);
    // Set between the steps, so willRotate still runs under the old orientation, while layoutPanes
    // and the animated step run under the new one.
    StatusBar::setOrientation(to);
    if (controlsVC_)
        controlsVC_->masterControlView()->layoutPanes();
    willAnimateRotationToInterfaceOrientation(to, kRotationDuration);
    didRotateFromInterfaceOrientation(from);
}

void MasterViewController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration)
{
    // The cast gives the braced list a single element type; with two pointer types the loop would
    // not compile.
    for (RotatingScreen* screen : {coverFlowVC_, static_cast<RotatingScreen*>(controlsVC_)}) {
        if (screen)
            screen->willRotateToInterfaceOrientation(orientation, duration);
    }
}

void MasterViewController::willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration)
{
    if (coverFlowVC_)
        coverFlowVC_->willAnimateRotationToInterfaceOrientation(orientation, duration);
    // The master controls sit behind the track detail and its channel grid while those show.
    RotatingScreen* next = trackDetailVC_ ? trackDetailVC_ : trackChannelsVC_ ? trackChannelsVC_ : controlsVC_;
    // With track detail and channel grid both set, the detail takes the step here and the grid
    // below. With the grid alone, next is the grid itself, so it is called just once.
    if (next)
        next->willAnimateRotationToInterfaceOrientation(orientation, duration);
    if (trackDetailVC_ && trackChannelsVC_)
        trackChannelsVC_->willAnimateRotationToInterfaceOrientation(orientation, duration);
    NotificationCenter::defaultCenter().post(NotificationName::WillRotateUIAnimated, float(duration));
    firstLoad_ = false;
}

void MasterViewController::didRotateFromInterfaceOrientation(InterfaceOrientation from)
{
    for (RotatingScreen* screen :
        {coverFlowVC_, static_cast<RotatingScreen*>(controlsVC_), trackDetailVC_, trackChannelsVC_}) {
        if (screen)
            screen->didRotateFromInterfaceOrientation(from);
    }
}

void MasterViewController::activateiPodControls()
{
    // The setting is read on each call, so turning it on takes effect at the next appearance.
    // Turning it off does not end receiving; that takes deactivateiPodControls.
    if (!UserDefaults::standard().boolForKey(kUseiPodControlsKey))
        return;
    mediaKeys_->beginReceivingRemoteControlEvents();
}

void MasterViewController::deactivateiPodControls()
{
    mediaKeys_->endReceivingRemoteControlEvents();
}

bool MasterViewController::isReceivingRemoteControlEvents() const
{
    return mediaKeys_->isReceiving();
}
