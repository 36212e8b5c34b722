/*
 * Builds the track detail panel's controls and its actions menu from mixer parts. makeControls
 * creates the column, hands its controller the collaborators given to the constructor and passes
 * ownership to the caller, keeping just a weak pointer for controls(). The collaborators are
 * borrowed, so they have to outlive the controls made here.
 */
#include "shell/MixerTrackDetailFactory.h"

#include "audio/screens/AudioFFTViewController.h"
#include "audio/screens/AudioToolPresenter.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/TrackDetailActionsViewController.h"
#include "platform/uikit/NavigationController.h"
#include "shell/OutputItemTrackControls.h"
#include "widgets/PopoverHost.h"

MixerTrackDetailFactory::MixerTrackDetailFactory(PopoverHost& popovers,
    OutputItemViewSubController::ProjectColors& colors, TrackEditCommands& trackEdits,
    AccelerometerSource* accelerometer, std::function<AudioController*()> audio, ChannelMapHost& channelMap)
    : popovers_(popovers)
    , colors_(colors)
    , trackEdits_(trackEdits)
    , accelerometer_(accelerometer)
    , audio_(std::move(audio))
    , channelMap_(channelMap)
{
}

std::unique_ptr<TrackDetailControls> MixerTrackDetailFactory::makeControls()
{
    auto controls = std::make_unique<OutputItemTrackControls>();
    OutputItemViewSubController& controller = controls->controller();
    controller.setProjectColors(&colors_);
    controller.setTrackEdits(&trackEdits_);
    // Captures the factory itself, so the factory must still exist when the controls open a
    // popover. The default QSize is invalid, which means no size is asked for here.
    controller.setPopoverPresenter([this](std::shared_ptr<ViewController> content, const QRect& anchor, QWidget* inView,
                                       int arrows, std::function<void()> closed) {
        return popovers_.present(std::move(content), QSize(), anchor, inView, arrows, std::move(closed));
    });
    // Copies the audio getter instead of capturing `this`, so this maker does not depend on the
    // factory's lifetime.
    controller.setAudioToolMaker([audio = audio_]() -> std::shared_ptr<ViewController> {
        auto levels = AudioToolPresenter::bandLevels(audio);
        return std::make_shared<NavigationController>(std::make_shared<AudioFFTViewController>(std::move(levels)));
    });
    controller.setAccelerometer(accelerometer_, &FocusControlPresenter::steeringOrientation);
    controller.setChannelMapHost(&channelMap_);
    // A QPointer, so it turns null when the caller destroys the controls; a second call moves it
    // to the newer ones.
    made_ = &controller;
    return controls;
}

std::shared_ptr<ViewController> MixerTrackDetailFactory::makeActionsMenu(std::function<void()> learn)
{
    return std::make_shared<TrackDetailActionsViewController>(std::move(learn));
}
