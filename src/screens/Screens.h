#pragma once

class AlertScreen;
class AudioToolScreen;
class CoverFlowScreen;
class CuePagesScreen;
class CuePicturesScreen;
class FileServerScreen;
class DocumentsScreen;
class GesturePadScreen;
class DMXInputMonitor;
class FocusControlScreen;
class MainWindowScreen;
class MIDIStatusScreen;
class MIDILearnPanelHost;
class MixerScreen;
class NetworkStatusWindow;
class PlaybackObserver;
class StackPlayScreen;
class StatusScreen;
class TrackDetailScreen;
class TrackListScreen;
class ValueEditorScreen;

// The screens registered with the application controller at launch. A slot left empty
// (headless, or a screen not built yet) gets the controller's do-nothing screen, so no caller
// tests for a missing one; only the engine's playback observer may stay absent.
struct Screens {
    MixerScreen* mixer = nullptr;
    CuePagesScreen* cuePages = nullptr;
    MainWindowScreen* mainWindow = nullptr;
    // Without one, alerts are logged and answered with their cancel button.
    AlertScreen* alerts = nullptr;
    // The cue tiles' progress and the stack play screen (declared by the engine).
    PlaybackObserver* playback = nullptr;
    // The network status: the status screen, the main window's status icon, input button
    // and message bezel, and the DMX input monitor.
    StatusScreen* status = nullptr;
    NetworkStatusWindow* networkStatus = nullptr;
    DMXInputMonitor* inputMonitor = nullptr;
    TrackDetailScreen* trackDetail = nullptr;
    CoverFlowScreen* coverFlow = nullptr;
    FocusControlScreen* focusControl = nullptr;
    MIDIStatusScreen* midiStatus = nullptr;
    // The stack play screen's buttons, as remote commands press them.
    StackPlayScreen* stackPlay = nullptr;
    // The audio tool and the tap pad.
    AudioToolScreen* audioTool = nullptr;
    // The file sharing panel (stopped when the console leaves the foreground).
    FileServerScreen* fileServer = nullptr;
    // Where the MIDI learn panels open.
    MIDILearnPanelHost* midiLearnHost = nullptr;
    // The modal screens: project save and open, document pickers and viewers.
    DocumentsScreen* documents = nullptr;
    // The list of tracks and groups beside the mixer.
    TrackListScreen* trackList = nullptr;
    // The cue detail popover and the cue pictures.
    CuePicturesScreen* cuePictures = nullptr;
    // The value keypad and colour chooser of the mixer columns.
    ValueEditorScreen* valueEditor = nullptr;
    // The full-screen gesture pad's caption and cue information.
    GesturePadScreen* gesturePad = nullptr;
};
