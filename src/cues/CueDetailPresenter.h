#pragma once

#include "screens/CuePicturesScreen.h"

#include <memory>

class BarButtonItem;
class CueCommands;
class CueDetailViewController;
class CueSceneView;
class MIDIInputController;
class PopoverHost;
class ShowData;
class View;

// Opens a cue's detail popover at its pad's name button, in the main window's one popover,
// and writes the thumbnails of imported visualiser pictures. A cue recorded from tracks gets
// the "Lock"/"Unlock" button. Every opening makes a new screen; closing lets go of it.
class CueDetailPresenter : public CuePicturesScreen {
public:
    // The popover opens over root, anchored at the name button of the cue's pad on the pages.
    struct Parts {
        PopoverHost& popovers;
        View& root;
        CueSceneView& pages;
    };
    CueDetailPresenter(Parts window, ShowData& show, CueCommands& commands, MIDIInputController& midi);
    ~CueDetailPresenter() override;

    void presentCueDetail(const CuePtr& cue) override;
    void saveImagesFromImage(const CuePtr& cue) override;
    // After a learn for the open cue was saved: its MIDI row shows the learned message.
    void updateMIDICommandText();

    CueDetailViewController* cueDetailViewController() const { return cueDetailViewController_.get(); }
    BarButtonItem* lockButton() const { return lockButton_; }

private:
    void addLockButton(const CuePtr& cue);
    QString midiCommandText(const CuePtr& cue) const;

    Parts window_;
    ShowData& show_;
    CueCommands& commands_;
    MIDIInputController& midi_;
    std::shared_ptr<CueDetailViewController> cueDetailViewController_;
    BarButtonItem* lockButton_ = nullptr;
};
