#pragma once

#include <memory>

class CoverFlowHost;
class CoverFlowPresenter;
class CueDetailPresenter;
class CuePlaybackObserver;
class CueSceneView;
class MasterPlayViewController;
class PopoverHost;
class View;
struct ControllerParts;

// The cue screens' presenters, built in this order: the cue tiles' playback observer and the
// stack play screen first, as the window joins them into the controller's playback observer;
// then the cue detail popover and the cover flow.
struct CueAssembly {
    // The window parts the cue screens open in.
    struct Window {
        PopoverHost& popovers;
        View& root;
        CueSceneView& pages;
        CoverFlowHost& coverFlowHost;
    };
    CueAssembly(Window window, const ControllerParts& parts);
    ~CueAssembly();
    CueAssembly(const CueAssembly&) = delete;
    CueAssembly& operator=(const CueAssembly&) = delete;

    std::unique_ptr<CuePlaybackObserver> cuePlayback;
    std::unique_ptr<MasterPlayViewController> stackPlay;
    std::unique_ptr<CueDetailPresenter> cueDetail;
    std::unique_ptr<CoverFlowPresenter> coverFlow;

private:
    void connectStackPlay(const ControllerParts& parts);
};
