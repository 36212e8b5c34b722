#pragma once

#include <memory>

class MainWindow;
class OstrellaAppDelegate;
struct CueScreens;
struct FileScreens;
struct MixerScreens;
struct PatchScreens;
struct ShellScreens;

// The console as launch puts it together: the window, then each screen folder's presenters over
// its parts, in dependency order (mixer, cues, files, the shell's joins, patch), the window's
// own screens joined to them, and every screen registered with the controller until the
// console goes. main(), the console tests and the screenshot tool hold one.
class Console {
public:
    // Builds the window at its design size, not yet shown.
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Builds the presenters over the controller's show and registers the screens.
    void attach(OstrellaAppDelegate& controller);
    void show();

    MainWindow& window() { return *window_; }
    // Each folder's presenters, built by attach().
    MixerScreens& mixer() { return *mixer_; }
    CueScreens& cues() { return *cues_; }
    FileScreens& files() { return *files_; }
    ShellScreens& shell() { return *shell_; }
    PatchScreens& patch() { return *patch_; }

private:
    void registerScreens();
    // The toolbar buttons that open the presenters' menus, lists and popovers.
    void wireToolbar();

    std::unique_ptr<MainWindow> window_;
    OstrellaAppDelegate* controller_ = nullptr;
    std::unique_ptr<MixerScreens> mixer_;
    std::unique_ptr<CueScreens> cues_;
    std::unique_ptr<FileScreens> files_;
    std::unique_ptr<ShellScreens> shell_;
    std::unique_ptr<PatchScreens> patch_;
};
