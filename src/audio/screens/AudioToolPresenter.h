#pragma once

#include "audio/screens/AudioFFTOGLESView.h"
#include "platform/uikit/PopoverController.h"
#include "screens/AudioToolScreen.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class AudioController;
class AudioFFTViewController;
class BPMTapViewController;

// Opens the audio tool and the tap pad, each in a 320 × 400 popover with an empty navigation
// bar, and lets go of them when the popover is closed by a tap outside it. A new screen, with
// every setting at its start, is made at every opening.
class AudioToolPresenter : public AudioToolScreen, public PopoverControllerDelegate {
public:
    static constexpr QRect kPopoverFrame{0, 0, 320, 400};
    // A rectangle in a view's coordinates.
    struct Anchor {
        QPointer<QWidget> view;
        QRect rect;
    };
    // The mixer column's top button, for a column that asks for the tool.
    using ColumnAnchor = std::function<Anchor(QObject* column)>;

    AudioToolPresenter(ColumnAnchor columnAnchor, AudioFFTOGLESView::LevelSource levels);
    // The spectrum's bars: the nine bands of the audio input (both halves mixed evenly), or
    // nothing while there is no input.
    static AudioFFTOGLESView::LevelSource bandLevels(std::function<AudioController*()> audio);
    ~AudioToolPresenter() override;

    void presentAudioTool(QObject* column) override;
    void presentTapTempo(QObject* button) override;
    void popoverControllerDidDismissPopover(PopoverController* popover) override;

    AudioFFTViewController* audioViewController() const { return audioViewController_.get(); }
    BPMTapViewController* tapViewController() const { return tapViewController_.get(); }
    PopoverController* popover() const { return popover_.get(); }

private:
    void present(std::shared_ptr<ViewController> root, const Anchor& anchor, PopoverController::ArrowDirection arrow);
    void release();

    ColumnAnchor columnAnchor_;
    AudioFFTOGLESView::LevelSource levels_;
    std::shared_ptr<AudioFFTViewController> audioViewController_;
    std::shared_ptr<BPMTapViewController> tapViewController_;
    std::unique_ptr<PopoverController> popover_;
};
