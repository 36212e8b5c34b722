#pragma once

#include "mixer/OutputItemViewSubController.h"
#include "patch/TrackDetailFactory.h"

#include <QPointer>

class AccelerometerSource;
class AudioController;
class ChannelMapHost;
class PopoverHost;
class TrackEditCommands;

// The track detail panel's parts from the mixer: its controls open their popovers in the
// window's host, steer the focus pad by tilt, open the audio tool of the audio input and reach
// the patch editor's channel map page and fixture browser through `channelMap`.
class MixerTrackDetailFactory : public TrackDetailFactory {
public:
    MixerTrackDetailFactory(PopoverHost& popovers, OutputItemViewSubController::ProjectColors& colors,
        TrackEditCommands& trackEdits, AccelerometerSource* accelerometer, std::function<AudioController*()> audio,
        ChannelMapHost& channelMap);

    std::unique_ptr<TrackDetailControls> makeControls() override;
    std::shared_ptr<ViewController> makeActionsMenu(std::function<void()> learn) override;
    // The controls last made, while they last.
    OutputItemViewSubController* controls() const { return made_; }

private:
    PopoverHost& popovers_;
    OutputItemViewSubController::ProjectColors& colors_;
    TrackEditCommands& trackEdits_;
    AccelerometerSource* accelerometer_;
    std::function<AudioController*()> audio_;
    ChannelMapHost& channelMap_;
    QPointer<OutputItemViewSubController> made_;
};
