/*
 * Shows one of two screens in a popover, pointing at a mixer column for the spectrum tool or at
 * the pressed button for the tap pad. Both openings first check their anchor, then let go of
 * whatever is open, build a new screen and share the same presenting step. The popover and the two
 * screen pointers are cleared together, so at most one of the screens is held at a time.
 */
#include "audio/screens/AudioToolPresenter.h"

#include "audio/AudioController.h"
#include "audio/screens/AudioFFTViewController.h"
#include "audio/screens/BPMTapViewController.h"
#include "platform/uikit/NavigationController.h"

#include <algorithm>

AudioToolPresenter::AudioToolPresenter(ColumnAnchor columnAnchor, AudioFFTOGLESView::LevelSource levels)
    : columnAnchor_(std::move(columnAnchor))
    , levels_(std::move(levels))
{
}

namespace {
constexpr int kEightBands = 8;
constexpr float kEvenBalance = 0.5f;
} // namespace

AudioFFTOGLESView::LevelSource AudioToolPresenter::bandLevels(std::function<AudioController*()> audio)
{
    // The input is looked up at every call, so it may come or go while the tool is open; without
    // one the caller's levels stay untouched.
    return [audio = std::move(audio)](std::array<float, AudioFFTOGLESView::kLevelCount>& levels) {
        AudioController* input = audio();
        if (!input)
            return;
        const float* bands = input->processFFTOnAudioData(0, 0, 0, kEightBands, kEvenBalance, 0.0f);
        std::copy_n(bands, AudioFFTOGLESView::kBarCount, levels.begin());
    };
}

AudioToolPresenter::~AudioToolPresenter()
{
    release();
}

void AudioToolPresenter::presentAudioTool(QObject* column)
{
    // Without a callback or a view to point at, the request ends here and an open popover stays.
    const Anchor anchor = columnAnchor_ ? columnAnchor_(column) : Anchor{};
    if (!anchor.view)
        return;
    release();
    audioViewController_ = std::make_shared<AudioFFTViewController>(levels_);
    present(audioViewController_, anchor, PopoverController::ArrowUp);
}

void AudioToolPresenter::presentTapTempo(QObject* button)
{
    auto* buttonView = qobject_cast<QWidget*>(button);
    if (!buttonView || !buttonView->parentWidget())
        return;
    release();
    tapViewController_ = std::make_shared<BPMTapViewController>();
    // A widget's geometry is in its parent's coordinates, so the parent has to be the anchor view.
    present(tapViewController_, {buttonView->parentWidget(), buttonView->geometry()}, PopoverController::ArrowDown);
}

void AudioToolPresenter::present(
    std::shared_ptr<ViewController> root, const Anchor& anchor, PopoverController::ArrowDirection arrow)
{
    auto navigation = std::make_shared<NavigationController>(std::move(root));
    navigation->view()->setFrame(kPopoverFrame);
    popover_ = std::make_unique<PopoverController>(navigation);
    popover_->setDelegate(this);
    popover_->presentPopoverFromRect(anchor.rect, anchor.view, arrow, true);
}

// The popover is still on the stack that tells of its dismissal: it goes once that returns.
void AudioToolPresenter::popoverControllerDidDismissPopover(PopoverController*)
{
    // Ownership leaves the unique pointer first, so the release that follows finds no popover to
    // dismiss again.
    popover_.release()->deleteLater();
    release();
}

// Closing from code tells the screen it goes, which stops the spectrum's timer.
void AudioToolPresenter::release()
{
    if (popover_)
        popover_->dismissPopoverAnimated(false);
    popover_.reset();
    audioViewController_.reset();
    tapViewController_.reset();
}
