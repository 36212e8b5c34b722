#pragma once

#include "screens/NoAudioToolScreen.h"
#include "screens/NoCoverFlowScreen.h"
#include "screens/NoCuePagesScreen.h"
#include "screens/NoCuePicturesScreen.h"
#include "screens/NoDMXInputMonitor.h"
#include "screens/NoDocumentsScreen.h"
#include "screens/NoFileServerScreen.h"
#include "screens/NoFocusControlScreen.h"
#include "screens/NoGesturePadScreen.h"
#include "screens/NoMIDILearnPanelHost.h"
#include "screens/NoMIDIStatusScreen.h"
#include "screens/NoMixerScreen.h"
#include "screens/NoNetworkStatusWindow.h"
#include "screens/NoStackPlayScreen.h"
#include "screens/NoStatusScreen.h"
#include "screens/NoTrackDetailScreen.h"
#include "screens/NoTrackListScreen.h"
#include "screens/NoValueEditorScreen.h"

class AlertScreen;
class MainWindowScreen;
class PlaybackObserver;

// The one do-nothing screen of its kind, held by every slot nobody fills.
template <class NoScreen> NoScreen* doNothing()
{
    static NoScreen screen;
    return &screen;
}

// The screens registered with the application controller at launch. A slot nobody fills
// (headless, or a screen not built yet) holds its interface's do-nothing screen, so no caller
// tests for a missing one. Three are left empty for the controller: a console without screens
// answers through its own main window and alerts, and the engine's playback observer may stay
// absent.
struct Screens {
    MixerScreen* mixer = doNothing<NoMixerScreen>();
    CuePagesScreen* cuePages = doNothing<NoCuePagesScreen>();
    // Without one, the main window's selector and title button answer from the engine's output
    // mode and MIDI learn, as on the real window.
    MainWindowScreen* mainWindow = nullptr;
    // Without one, alerts are logged and answered with their cancel button.
    AlertScreen* alerts = nullptr;
    // The cue tiles' progress and the stack play screen (declared by the engine).
    PlaybackObserver* playback = nullptr;
    // The network status: the status screen, the main window's status icon, input button
    // and message bezel, and the DMX input monitor.
    StatusScreen* status = doNothing<NoStatusScreen>();
    NetworkStatusWindow* networkStatus = doNothing<NoNetworkStatusWindow>();
    DMXInputMonitor* inputMonitor = doNothing<NoDMXInputMonitor>();
    TrackDetailScreen* trackDetail = doNothing<NoTrackDetailScreen>();
    CoverFlowScreen* coverFlow = doNothing<NoCoverFlowScreen>();
    FocusControlScreen* focusControl = doNothing<NoFocusControlScreen>();
    MIDIStatusScreen* midiStatus = doNothing<NoMIDIStatusScreen>();
    // The stack play screen's buttons, as remote commands press them.
    StackPlayScreen* stackPlay = doNothing<NoStackPlayScreen>();
    // The audio tool and the tap pad.
    AudioToolScreen* audioTool = doNothing<NoAudioToolScreen>();
    // The file sharing panel (stopped when the console leaves the foreground).
    FileServerScreen* fileServer = doNothing<NoFileServerScreen>();
    // Where the MIDI learn panels open.
    MIDILearnPanelHost* midiLearnHost = doNothing<NoMIDILearnPanelHost>();
    // The modal screens: project save and open, document pickers and viewers.
    DocumentsScreen* documents = doNothing<NoDocumentsScreen>();
    // The list of tracks and groups beside the mixer.
    TrackListScreen* trackList = doNothing<NoTrackListScreen>();
    // The cue detail popover and the cue pictures.
    CuePicturesScreen* cuePictures = doNothing<NoCuePicturesScreen>();
    // The value keypad and colour chooser of the mixer columns.
    ValueEditorScreen* valueEditor = doNothing<NoValueEditorScreen>();
    // The full-screen gesture pad's caption and cue information.
    GesturePadScreen* gesturePad = doNothing<NoGesturePadScreen>();
};
