/*
 * Builds the objects that connect the mixer, cue and patch screens and owns them through unique
 * pointers. The constructor only wires them together from the window, the controller's parts and
 * the two assemblies; afterwards the one call passed on here is the request for the track detail's
 * controls.
 */
#include "shell/FolderJoins.h"

#include "audio/screens/AudioToolPresenter.h"
#include "core/ControllerParts.h"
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
    // The cast gives null for a null column or another kind of object; that case and a column
    // without a top button yield an empty anchor.
    auto* detail = qobject_cast<MixerDetailView*>(column);
    if (!detail || !detail->topMixerButton())
        return {};
    return {detail, detail->topMixerButton()->geometry()};
}
} // namespace

// Members are built in the order the header declares them. channelMap must stay ahead of
// trackDetailFactory, which is handed a reference to it; destruction runs in reverse, so the
// factory goes first.
FolderJoins::FolderJoins(Window window, const ControllerParts& parts, MixerAssembly& mixer, CueAssembly& cues)
    : audioTool(std::make_unique<AudioToolPresenter>(&topButtonOfColumn, AudioToolPresenter::bandLevels(parts.audio)))
    , channelMap(std::make_unique<PatchChannelMapHost>(window.window, window.alerts, parts.state))
    , trackDetailFactory(std::make_unique<MixerTrackDetailFactory>(window.popovers, parts.show.projectColors,
          parts.trackEdits, mixer.accelerometer.get(), parts.audio, *channelMap))
    , playbackObserver(std::make_unique<CombinedPlaybackObserver>(
          *cues.cuePlayback, cues.stackPlay->listsObserver(), *cues.stackPlay))
    , trackSheets(std::make_unique<TrackSheets>(*mixer.trackList, window.root, ShowEditing::of(parts)))
    , learnPanels(std::make_unique<MIDILearnPanelPresenter>(window.popovers, &window.window))
{
}

// Defined here because the unique pointers need the complete types, which the header only forward
// declares.
FolderJoins::~FolderJoins() = default;

OutputItemViewSubController* FolderJoins::trackDetailControls() const
{
    return trackDetailFactory->controls();
}
