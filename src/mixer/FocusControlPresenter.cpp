/*
 * Hosts one X/Y pad in a popover and carries its values into the track. Presenting keeps the
 * column's track, builds the pad with this object as its delegate and wraps it in a view
 * controller; changes come back through the delegate calls and end in write(). release(), handed
 * to the popover as its callback, stops steering and lets go of pad, controller and track. The pad
 * belongs to its widget tree, so focusView_ can turn null by itself and is tested before it is
 * used here.
 */
#include "mixer/FocusControlPresenter.h"

#include "core/TrackEditCommands.h"
#include "mixer/FocusControlView.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ViewController.h"
#include "show/QTXOstrellaOutTrack.h"
#include "widgets/InterfaceOrientation.h"
#include "widgets/PopoverHost.h"

namespace {
// No track, or a track without a fixture type, is compared as type 0.
bool isXYTrack(const TrackPtr& track)
{
    const int type = track ? track->fixtureType().value_or(0) : 0;
    return type == FocusPadModel::kXY8BitType || type == FocusPadModel::kXY16BitType;
}

// Wraps a pad that already exists; the root view made in loadView() becomes the pad's parent and
// so its owner.
class FocusPadViewController : public ViewController {
public:
    explicit FocusPadViewController(FocusControlView* pad)
        : pad_(pad)
    {
        setContentSizeForViewInPopover(FocusControlPresenter::kPadSize);
    }

protected:
    void loadView() override
    {
        auto* root = new View(FocusControlView::kFrame);
        root->setBackgroundColor(Qt::black);
        pad_->setParent(root);
        // Changing a widget's parent hides it, so it has to be shown again.
        pad_->show();
        setView(root);
    }

private:
    FocusControlView* pad_;
};
} // namespace

// The pad's readings follow the interface's orientation as the status bar reports it.
int FocusControlPresenter::steeringOrientation()
{
    switch (StatusBar::orientation()) {
    case InterfaceOrientation::Portrait:
        return AccelerometerSteering::kPortrait;
    case InterfaceOrientation::PortraitUpsideDown:
        return AccelerometerSteering::kPortraitUpsideDown;
    case InterfaceOrientation::LandscapeLeft:
        return AccelerometerSteering::kLandscapeLeft;
    default:
        return AccelerometerSteering::kLandscapeRight;
    }
}

FocusControlPresenter::FocusControlPresenter(
    PopoverHost& popovers, MixerView& mixer, TrackEditCommands& trackEdits, AccelerometerSource* accelerometer)
    : popovers_(popovers)
    , mixer_(mixer)
    , trackEdits_(trackEdits)
    , accelerometer_(accelerometer)
{
}

FocusControlPresenter::~FocusControlPresenter()
{
    // The sample handler points at the pad, so the samples must end here too if release() has not
    // run.
    if (focusView_)
        focusView_->closeAccelerometer();
}

void FocusControlPresenter::presentFocusControl(QObject* column)
{
    auto* detail = qobject_cast<MixerDetailView*>(column);
    // The popover is placed by the button's geometry, so a column without that button cannot open
    // the pad.
    if (!detail || !detail->topMixerButton() || !isXYTrack(detail->representedItem()))
        return;
    selectedMixerTrack_ = detail->representedItem();
    // The orientation goes in as a function, not a value, so the pad can ask again at each sample
    // and follow a rotation.
    auto* pad = new FocusControlView(selectedMixerTrack_, this, accelerometer_, &steeringOrientation);
    focusView_ = pad;
    content_ = std::make_shared<FocusPadViewController>(pad);
    popovers_.present(content_, kPadSize, detail->topMixerButton()->geometry(), detail, PopoverController::ArrowUp,
        [this] { release(); });
}

void FocusControlPresenter::update()
{
    if (focusView_)
        focusView_->reload();
}

void FocusControlPresenter::changedDeltaX(float x, float y)
{
    write(x, y);
}

void FocusControlPresenter::positionChosen()
{
    if (focusView_)
        write(focusView_->model().xValue(), focusView_->model().yValue());
}

void FocusControlPresenter::write(float x, float y)
{
    // The type is tested at each write. When it does not fit, the powers stay as they are, but the
    // change is still reported below.
    if (isXYTrack(selectedMixerTrack_)) {
        selectedMixerTrack_->setXroughPower(x);
        selectedMixerTrack_->setYroughPower(y);
        // Comes after both setters, so the column is refreshed with the new pair and not with one
        // old value.
        mixer_.updateTrackInfoForTrack(selectedMixerTrack_);
    }
    trackEdits_.trackDidChange();
}

// Steering ends before the pad goes with its popover.
void FocusControlPresenter::release()
{
    if (focusView_)
        focusView_->closeAccelerometer();
    focusView_.clear();
    content_.reset();
    selectedMixerTrack_.reset();
}
