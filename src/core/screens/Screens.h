#pragma once

class AlertScreen;
class CuePagesScreen;
class MainWindowScreen;
class MixerScreen;
class PlaybackObserver;

// The screens registered with the application controller at launch. Each may be missing
// (headless, or not built yet); whoever calls one checks first.
struct Screens {
    MixerScreen* mixer = nullptr;
    CuePagesScreen* cuePages = nullptr;
    MainWindowScreen* mainWindow = nullptr;
    // Without one, alerts are logged and answered with their cancel button.
    AlertScreen* alerts = nullptr;
    // The cue tiles' progress and the stack play screen (declared by the engine).
    PlaybackObserver* playback = nullptr;
};
