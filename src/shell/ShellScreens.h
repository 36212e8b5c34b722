#pragma once

#include <memory>

class AddMenuPresenter;
class AudioToolPresenter;
class CombinedPlaybackObserver;
struct CueScreens;
struct FileScreens;
class GesturePadPresenter;
class LeftPaneOptions;
class MainMenuPresenter;
class MainWindow;
class MasterEditMenu;
struct MixerScreens;
class MixerTrackDetailFactory;
class OstrellaAppDelegate;
class OutputItemViewSubController;
class PatchChannelMapHost;
class RenamePopover;
class SaveFixturePresenter;
class TrackSheets;

// The shell's presenters: the menus and popovers of the toolbars, and the parts that join the
// screen folders (the track detail's controls from the mixer, the playback observers of the
// cue tiles and the stack lists, the list sheets over the track list). Built after the mixer,
// cue and file screens they join, and before the patch screens that take the track detail's
// controls from here.
struct ShellScreens {
    ShellScreens(
        MainWindow& window, OstrellaAppDelegate& controller, MixerScreens& mixer, CueScreens& cues, FileScreens& files);
    ~ShellScreens();
    ShellScreens(const ShellScreens&) = delete;
    ShellScreens& operator=(const ShellScreens&) = delete;

    // The track controls on the left of the open track detail panel, or null.
    OutputItemViewSubController* trackDetailControls() const;

    std::unique_ptr<AudioToolPresenter> audioTool;
    std::unique_ptr<PatchChannelMapHost> channelMap;
    std::unique_ptr<MixerTrackDetailFactory> trackDetailFactory;
    std::unique_ptr<AddMenuPresenter> addMenu;
    std::unique_ptr<SaveFixturePresenter> saveFixture;
    std::unique_ptr<MainMenuPresenter> mainMenu;
    std::unique_ptr<GesturePadPresenter> gesturePad;
    std::unique_ptr<CombinedPlaybackObserver> playbackObserver;
    std::unique_ptr<MasterEditMenu> editMenu;
    std::unique_ptr<TrackSheets> trackSheets;
    std::unique_ptr<RenamePopover> renamePopover;
    std::unique_ptr<LeftPaneOptions> leftPane;
};
