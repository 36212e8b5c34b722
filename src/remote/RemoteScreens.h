#pragma once

#include "screens/ScreenLink.h"

class CoverFlowScreen;
class CuePagesScreen;
class FocusControlScreen;
class MainWindowScreen;
class MIDILearnPanelHost;
class MIDIStatusScreen;
class MixerScreen;
class StackPlayScreen;
class StatusScreen;
class TrackDetailScreen;

// The screens remote control reaches. The MIDI, OSC and command inputs take the set and hand
// each of their parts the screens it uses.
struct RemoteScreens {
    ScreenLink<MainWindowScreen> mainWindow;
    ScreenLink<MixerScreen> mixer;
    ScreenLink<CuePagesScreen> cuePages;
    ScreenLink<TrackDetailScreen> trackDetail;
    ScreenLink<CoverFlowScreen> coverFlow;
    ScreenLink<FocusControlScreen> focusControl;
    ScreenLink<StackPlayScreen> stackPlay;
    ScreenLink<MIDIStatusScreen> midiStatus;
    ScreenLink<StatusScreen> status;
    ScreenLink<MIDILearnPanelHost> midiLearnHost;
};
