// The track detail panel's tools: the audio tool of a sound track and the focus pad of an
// X/Y track, whose host the panel is.
#include "mixer/FocusControlView.h"
#include "mixer/OutputItemViewSubController.h"
#include "mixer/TrackValueDisplay.h"
#include "mixer/TrackValueEnterViewController.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
bool isXYTrack(const TrackPtr& track)
{
    const int type = track ? track->fixtureType().value_or(0) : 0;
    return type == FocusPadModel::kXY8BitType || type == FocusPadModel::kXY16BitType;
}
} // namespace

std::shared_ptr<ViewController> OutputItemViewSubController::createAudioViewController()
{
    return audioToolMaker_ ? audioToolMaker_() : nullptr;
}

// The tool is not the panel's kept popover: locking the cue leaves it open.
void OutputItemViewSubController::openAudioViewController()
{
    if (!buttonMayAct(std::nullopt, TrackNeed::None))
        return;
    std::shared_ptr<ViewController> tool = createAudioViewController();
    if (!tool || !popoverPresenter_)
        return;
    tool->view()->setFrame(kToolFrame);
    toolPopUp_ = popoverPresenter_(
        tool, topMixerButton_->geometry(), view(), PopoverController::ArrowUp, [this] { popoverClosed(); });
}

void OutputItemViewSubController::openFocusControl()
{
    if (!buttonMayAct(std::nullopt) || !isXYTrack(representedItem_) || !popoverPresenter_)
        return;
    selectedMixerTrack_ = representedItem_;
    originalXValue_ = selectedMixerTrack_->xroughPower().value_or(FocusPadModel::kCentrePercent);
    originalYValue_ = selectedMixerTrack_->yroughPower().value_or(FocusPadModel::kCentrePercent);
    // The panel answers OK and Cancel, so its popover is tall enough to show them.
    auto host = std::make_shared<TrackValueEnterViewController>(FocusControlView::kConfirmingFrame.height());
    auto* pad = new FocusControlView(selectedMixerTrack_, this, accelerometer_, orientation_, host->view());
    pad->setFrame(FocusControlView::kConfirmingFrame);
    pad->show();
    focusView_ = pad;
    toolPopUp_ = popoverPresenter_(
        host, topMixerButton_->geometry(), view(), PopoverController::ArrowUp, [this] { popoverClosed(); });
}

void OutputItemViewSubController::changedDeltaX(float x, float y)
{
    writeXY(x, y);
}

void OutputItemViewSubController::positionChosen()
{
    if (focusView_)
        writeXY(focusView_->model().xValue(), focusView_->model().yValue());
}

// The panel's faders and value box follow the pad; the edited cue is marked changed, as from
// the mixer's pad, so that the position stays with it.
void OutputItemViewSubController::writeXY(float x, float y)
{
    if (isXYTrack(selectedMixerTrack_)) {
        selectedMixerTrack_->setXroughPower(x);
        selectedMixerTrack_->setYroughPower(y);
        const auto follow = [](QTXFader* fader, std::optional<float> low, std::optional<float> high, float value) {
            if (!fader)
                return;
            const auto setting = TrackValueDisplay::faderSetting(low.value_or(0.0f), high.value_or(0.0f), value);
            fader->setMinimumValue(setting.minimum);
            fader->setMaximumValue(setting.maximum);
            fader->setValue(setting.value);
        };
        follow(ySlider_, selectedMixerTrack_->yRangeLo(), selectedMixerTrack_->yRangeHi(), y);
        follow(xSlider_, selectedMixerTrack_->xRangeLo(), selectedMixerTrack_->xRangeHi(), x);
        xyPowerLabel_->setText(TrackValueDisplay::xyText(x, y, TrackValueDisplay::showsRawValues()));
    }
    trackDidChange();
}

void OutputItemViewSubController::positionChosenTappedOk(bool ok)
{
    if (!focusView_)
        return;
    const FocusPadModel& pad = focusView_->model();
    const float x = pad.xValue();
    const float y = pad.yValue();
    const TrackPtr track = selectedMixerTrack_;
    // Closed first, so that no further pad event reaches the panel.
    if (toolPopUp_)
        toolPopUp_->dismissPopoverAnimated(true);
    releaseFocusView();
    if (isXYTrack(track)) {
        if (!ok) {
            track->setXroughPower(originalXValue_);
            track->setYroughPower(originalYValue_);
        } else if (track->xyControlType().value_or(FocusPadModel::kNorm) == FocusPadModel::kNorm) {
            track->setXroughPower(x);
            track->setYroughPower(y);
        }
    }
    viewWillAppear(false);
    trackDidChange();
}

// Steering ends before the pad goes, so that no sample reaches a pad that is gone.
void OutputItemViewSubController::releaseFocusView()
{
    if (focusView_)
        focusView_->closeAccelerometer();
    focusView_.clear();
    toolPopUp_.clear();
    selectedMixerTrack_.reset();
}
