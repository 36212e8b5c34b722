#pragma once

#include <memory>

class AlertScreen;
class AudioToolPresenter;
class CombinedPlaybackObserver;
class MIDILearnPanelPresenter;
class MixerTrackDetailFactory;
class OutputItemViewSubController;
class PatchChannelMapHost;
class PopoverHost;
class TrackSheets;
class View;
struct ControllerParts;
struct CueAssembly;
struct MixerAssembly;

// The parts that join the screen folders: the audio tool at a mixer column, the track
// detail's controls from the mixer and its channel map from the patch editor, the playback
// observer of the cue tiles and the stack lists together, the list sheets over the track list,
// the learn panels of every folder's controls.
// Built after the mixer and cue assemblies they join, and before the patch assembly, which
// takes the track detail's controls from here.
struct FolderJoins {
    // The window parts the joins open in.
    struct Window {
        PopoverHost& popovers;
        View& window;
        View& root;
        AlertScreen& alerts;
    };
    FolderJoins(Window window, const ControllerParts& parts, MixerAssembly& mixer, CueAssembly& cues);
    ~FolderJoins();
    FolderJoins(const FolderJoins&) = delete;
    FolderJoins& operator=(const FolderJoins&) = delete;

    // The track controls on the left of the open track detail panel, or null.
    OutputItemViewSubController* trackDetailControls() const;

    std::unique_ptr<AudioToolPresenter> audioTool;
    std::unique_ptr<PatchChannelMapHost> channelMap;
    std::unique_ptr<MixerTrackDetailFactory> trackDetailFactory;
    std::unique_ptr<CombinedPlaybackObserver> playbackObserver;
    std::unique_ptr<TrackSheets> trackSheets;
    std::unique_ptr<MIDILearnPanelPresenter> learnPanels;
};
