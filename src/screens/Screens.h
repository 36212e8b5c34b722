#pragma once

#include "screens/DoNothingScreens.h"
#include "screens/ScreenSlot.h"

class AlertScreen;
class PlaybackObserver;

// The one do-nothing screen of its kind, held by every slot nobody fills.
template <class NoScreen> NoScreen& doNothing()
{
    static NoScreen screen;
    return screen;
}

// The screens registered with the application controller at launch. A slot nobody fills
// (headless, or a screen not built yet) holds its interface's do-nothing screen, and a ScreenSlot
// cannot be emptied, so no caller tests for a missing one. Three are left empty for the
// controller: a console without screens answers through its own main window and alerts, and the
// engine's playback observer may stay absent.
struct Screens {
    ScreenSlot<MixerScreen> mixer = doNothing<NoMixerScreen>();
    ScreenSlot<CuePagesScreen> cuePages = doNothing<NoCuePagesScreen>();
    // Without one, the main window's selector and title button answer from the engine's output
    // mode and MIDI learn, as on the real window.
    MainWindowScreen* mainWindow = nullptr;
    // Without one, alerts are logged and answered with their cancel button.
    AlertScreen* alerts = nullptr;
    // The cue tiles' progress and the stack play screen (declared by the engine).
    PlaybackObserver* playback = nullptr;
    // The network status: the status screen, the main window's status icon, input button
    // and message bezel, and the DMX input monitor.
    ScreenSlot<StatusScreen> status = doNothing<NoStatusScreen>();
    ScreenSlot<NetworkStatusWindow> networkStatus = doNothing<NoNetworkStatusWindow>();
    ScreenSlot<DMXInputMonitor> inputMonitor = doNothing<NoDMXInputMonitor>();
    ScreenSlot<TrackDetailScreen> trackDetail = doNothing<NoTrackDetailScreen>();
    ScreenSlot<CoverFlowScreen> coverFlow = doNothing<NoCoverFlowScreen>();
    ScreenSlot<FocusControlScreen> focusControl = doNothing<NoFocusControlScreen>();
    ScreenSlot<MIDIStatusScreen> midiStatus = doNothing<NoMIDIStatusScreen>();
    // The stack play screen's buttons, as remote commands press them.
    ScreenSlot<StackPlayScreen> stackPlay = doNothing<NoStackPlayScreen>();
    // The audio tool and the tap pad.
    ScreenSlot<AudioToolScreen> audioTool = doNothing<NoAudioToolScreen>();
    // The file sharing panel (stopped when the console leaves the foreground).
    ScreenSlot<FileServerScreen> fileServer = doNothing<NoFileServerScreen>();
    // Where the MIDI learn panels open.
    ScreenSlot<MIDILearnPanelHost> midiLearnHost = doNothing<NoMIDILearnPanelHost>();
    // The modal screens: project save and open, document pickers and viewers.
    ScreenSlot<DocumentsScreen> documents = doNothing<NoDocumentsScreen>();
    // The list of tracks and groups beside the mixer.
    ScreenSlot<TrackListScreen> trackList = doNothing<NoTrackListScreen>();
    // The cue detail popover and the cue pictures.
    ScreenSlot<CuePicturesScreen> cuePictures = doNothing<NoCuePicturesScreen>();
    // The value keypad and colour chooser of the mixer columns.
    ScreenSlot<ValueEditorScreen> valueEditor = doNothing<NoValueEditorScreen>();
    // The full-screen gesture pad's caption and cue information.
    ScreenSlot<GesturePadScreen> gesturePad = doNothing<NoGesturePadScreen>();
};
