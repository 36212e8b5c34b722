#pragma once

#include "core/ControllerParts.h"

#include <memory>
#include <optional>

class MainWindow;
class OstrellaAppDelegate;
struct CueAssembly;
struct FileAssembly;
struct FolderJoins;
struct MixerAssembly;
struct PatchAssembly;
struct ToolbarMenus;

// The console as launch puts it together: the window, then each screen folder's assembly over
// its parts, in dependency order (mixer, cues, files, the joins between folders, the toolbars'
// menus, patch), the window's own screens joined to them, and every screen registered with the
// controller until the console goes. The assemblies see only the controller's parts
// (ControllerParts), never the controller. main(), the console tests and the screenshot tool
// hold one.
class Console {
public:
    // Builds the window at its design size, not yet shown.
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Builds the assemblies over the controller's parts and registers the screens.
    void attach(OstrellaAppDelegate& controller);
    void show();

    MainWindow& window() { return *window_; }
    // Each folder's assembly, built by attach().
    MixerAssembly& mixer() { return *mixer_; }
    CueAssembly& cues() { return *cues_; }
    FileAssembly& files() { return *files_; }
    FolderJoins& joins() { return *joins_; }
    ToolbarMenus& menus() { return *menus_; }
    PatchAssembly& patch() { return *patch_; }

private:
    void registerScreens();

    std::unique_ptr<MainWindow> window_;
    std::optional<ControllerParts> parts_;
    std::unique_ptr<MixerAssembly> mixer_;
    std::unique_ptr<CueAssembly> cues_;
    std::unique_ptr<FileAssembly> files_;
    std::unique_ptr<FolderJoins> joins_;
    std::unique_ptr<ToolbarMenus> menus_;
    std::unique_ptr<PatchAssembly> patch_;
};
