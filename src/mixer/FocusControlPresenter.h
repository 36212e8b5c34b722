#pragma once

#include "mixer/FocusControlDelegate.h"
#include "mixer/FocusControlView.h"
#include "screens/FocusControlScreen.h"
#include "show/ShowTypes.h"

#include <QPointer>
#include <QSize>

#include <memory>

class AccelerometerSource;
class MixerDetailView;
class MixerView;
class PopoverHost;
class TrackEditCommands;
class ViewController;

// Opens the focus pad from a mixer column in the main window's popover, and is the pad's
// host there: it writes the track, refreshes the column and marks the edited cue dirty. OK
// and Cancel are not its business, so the popover is only as high as the pad and leaves them
// out of sight: it closes by a tap outside, keeping the values.
class FocusControlPresenter : public FocusControlScreen, public FocusControlDelegate {
public:
    static constexpr QSize kPadSize = FocusControlView::kFrame.size();

    // The steering orientation of the interface's present orientation.
    static int steeringOrientation();

    FocusControlPresenter(
        PopoverHost& popovers, MixerView& mixer, TrackEditCommands& trackEdits, AccelerometerSource* accelerometer);
    ~FocusControlPresenter() override;

    void presentFocusControl(QObject* column) override;
    void update() override;

    void changedDeltaX(float x, float y) override;
    void positionChosen() override;

    FocusControlView* focusView() const { return focusView_; }

private:
    void write(float x, float y);
    void release();

    PopoverHost& popovers_;
    MixerView& mixer_;
    TrackEditCommands& trackEdits_;
    AccelerometerSource* accelerometer_;
    TrackPtr selectedMixerTrack_;
    QPointer<FocusControlView> focusView_;
    std::shared_ptr<ViewController> content_;
};
