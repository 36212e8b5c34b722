#include "shell/FolderJoins.h"

#include "audio/screens/AudioToolPresenter.h"
#include "core/ControllerParts.h"
#include "core/OutputController.h"
#include "cues/CueAssembly.h"
#include "cues/CuePlaybackObserver.h"
#include "cues/MasterPlayViewController.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/SensorAccelerometer.h"
#include "shell/CombinedPlaybackObserver.h"
#include "shell/MIDILearnPanelPresenter.h"
#include "shell/MixerTrackDetailFactory.h"
#include "shell/PatchChannelMapHost.h"
#include "shell/ShowEditing.h"
#include "shell/TrackSheets.h"
#include "show/ShowData.h"

namespace {
// The audio tool opens at the top button of the mixer column that asked for it.
AudioToolPresenter::Anchor topButtonOfColumn(QObject* column)
{
    auto* detail = qobject_cast<MixerDetailView*>(column);
    if (!detail || !detail->topMixerButton())
        return {};
    return {detail, detail->topMixerButton()->geometry()};
}
} // namespace

FolderJoins::FolderJoins(Window window, const ControllerParts& controller, MixerAssembly& mixer, CueAssembly& cues)
    : audioTool(
        std::make_unique<AudioToolPresenter>(&topButtonOfColumn, AudioToolPresenter::bandLevels(controller.audio)))
    , channelMap(std::make_unique<PatchChannelMapHost>(window.window, window.alerts, controller.state))
    , trackDetailFactory(std::make_unique<MixerTrackDetailFactory>(window.popovers, controller.show.projectColors,
          controller.output.trackEdits(), mixer.accelerometer.get(), controller.audio, *channelMap))
    , playbackObserver(std::make_unique<CombinedPlaybackObserver>(
          *cues.cuePlayback, cues.stackPlay->listsObserver(), *cues.stackPlay))
    , trackSheets(std::make_unique<TrackSheets>(*mixer.trackList, window.root, ShowEditing::of(controller)))
    , learnPanels(std::make_unique<MIDILearnPanelPresenter>(window.popovers, &window.window))
{
}

FolderJoins::~FolderJoins() = default;

OutputItemViewSubController* FolderJoins::trackDetailControls() const
{
    return trackDetailFactory->controls();
}
