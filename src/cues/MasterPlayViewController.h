#pragma once

#include "cues/StackListsPlaybackObserver.h"
#include "cues/StackPlaybackHost.h"
#include "cues/StackTransport.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/ViewController.h"
#include "remote/MIDIMaps.h"
#include "screens/StackPlayScreen.h"
#include "show/ShowTypes.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class BarButtonItem;
class Button;
class CueStackTimingViewController;
class MIDIStackPlayOptionsTableViewController;
class MultiStackPlayViewController;
class OpenCueSceneViewController;
class Pasteboard;
class PopUpTextFieldViewController;
class QTXDoubleTouchButton;
class StackCueDetailViewController;
class StackPlayViewController;
class StackPlaybackControlsView;
class StackTableViewCell;
class Toolbar;

// The stack playback screen: the stack list on the left, the shown stack's items on the
// right, a toolbar over each and the playback bar along the bottom. It plays nothing itself:
// its commands post to the engine, the loop mode goes to its host, and of the engine's reports
// it answers the playing state (the rest go to the stack lists' observer).
class MasterPlayViewController : public ViewController,
                                 public StackPlayScreen,
                                 private AlertViewDelegate,
                                 private TextFieldDelegate,
                                 private PopoverControllerDelegate {
    Q_OBJECT
public:
    MasterPlayViewController(StackList& stacks, std::unique_ptr<StackPlaybackHost> playback);
    ~MasterPlayViewController() override;

    MultiStackPlayViewController& multiPlayViewController() { return *multiPlayViewController_; }
    StackPlayViewController& playViewController();
    // What the engine reports to the two lists.
    StackListsPlaybackObserver& listsObserver() { return listsObserver_; }
    // The general pasteboard that both lists copy stacks and items to and paste them from.
    void setPasteboard(Pasteboard* pasteboard);

    // Calls of the application controller.
    void playbackStacksDidChange() override;
    void resetAll() override;
    void hideSelectionViews() override;
    void disableShowSelectedCueButton() override;
    void showPlaybackControls(bool show, bool animated);
    void setMidiInputAvailable(bool available);
    // The stack-fader map the stack MIDI controls learn into (shared with the MIDI input).
    void setMidiProjectMapPlayFaders(std::shared_ptr<MIDIControlMap> map)
    {
        midiProjectMapPlayFaders_ = std::move(map);
    }
    // The show's cues and its track count, for the select-cues list.
    void setAllCueScenes(CueList* cues, std::function<int()> trackCount);
    int currentSelectedStackIndex() const;
    int loopMode() const;
    void setLoopMode(int mode);
    bool isPlaying() const;
    void doneEditCues();
    void midiLearnMode();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Remote control.
    void dismissPopovers() override;
    void setCurrentLoopMode() override;
    void playCueOnceAction() override { selectLoopMode(0); }
    void playLoopAction() override { selectLoopMode(3); }
    void playLoopMultiStackAction() override { selectLoopMode(4); }
    void playMultiStackAction() override { selectLoopMode(1); }
    void playAllOnceAction() override { selectLoopMode(2); }
    void shuffle() override;
    void forwardAction() override { perform(StackTransport::Command::Forward); }
    void backwardAction() override { perform(StackTransport::Command::Backward); }
    void resetPlaybackAction() override { perform(StackTransport::Command::Reset); }
    void doubleBackwardAction() override { perform(StackTransport::Command::ResetAll); }

    // The engine's playing state; a playback that ends by itself stops as the stop button does.
    void activatePlay();
    void deactivatePlay();
    void stopAction();

    PopoverController* dismissablePopUp() const { return dismissablePopUp_.get(); }

    // The controls that tests and tools find to tap them in the window.
    struct Controls {
        Button* playButton;
        Button* playLoopButton;
        Button* forwardButton;
        Button* actionButton;
        Button* bpmButton;
        Button* cuesLabel;
        StackPlaybackControlsView* playbackButtonsView;
        Toolbar* stacksToolbar;
        Toolbar* cuesToolbar;
        BarButtonItem* stackAddButton;
        BarButtonItem* showSelectedCueButton;
        BarButtonItem* midiLearnButton;
        BarButtonItem* cuesEditItem;
        BarButtonItem* doneItem;
        Button* stackTimingButton;
        Button* midiLearnItemButton;
        Button* cueAddButton;
        Button* cuesEditButton;
    };
    Controls controls() const;

protected:
    void loadView() override;

private:
    // The toolbars' commands.
    void addEmptyStack();
    void addCue();
    void editCues();
    void showCurrentPlayingStack();
    void showStackTiming();
    void closeStackTiming();
    void openGroupNameEditPopUp();
    // The playback bar's commands.
    void playAction();
    void showActionPopover();
    void clearStacksAction();
    void clearCuesButton();
    void askToShuffle();
    void popUpBPM();
    // The item detail of a row of the cue list, from the row's edit button.
    void editCueDetails(StackTableViewCell* cell);
    Button* stackTimingButton() const;
    Button* midiLearnItemButton() const;
    Button* cueAddButton() const;
    Button* cuesEditButton() const;

    void buildToolbars(View* left, View* right);
    void buildPlaybackBar(View* root);
    Button* barButton(const QRect& frame, const char* image, bool asBackground, QWidget* parent);
    Button* itemButton(BarButtonItem* item) const;
    void connectBar();
    void showPlayingState(bool playing);
    void fadeOutProgress();
    void showLoopMode(int mode);
    void selectLoopMode(int mode);
    void perform(StackTransport::Command command);
    StackTransport::Situation situation() const;
    std::shared_ptr<QTXOstrellaCueStack> shownStack() const;
    bool shownStackIsListed() const;
    void present(std::shared_ptr<ViewController> content, const QSize& size, QWidget* anchor, int arrow, bool kept);
    void askToClear(int tag);
    void clearAllStacks();
    void clearShownStackItems();
    void shuffleShownStack();
    void releasePopoverContent();
    void midiConnected();
    void midiDisconnected();
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    bool textFieldShouldReturn(TextField* field) override;
    void popoverControllerDidDismissPopover(PopoverController* popover) override;

    StackList& playbackStacks_;
    std::unique_ptr<StackPlaybackHost> playback_;
    std::unique_ptr<MultiStackPlayViewController> multiPlayViewController_;
    StackListsPlaybackObserver listsObserver_;
    bool midiInputAvailable_ = false;
    bool observingMIDI_ = false;

    StackPlaybackControlsView* playbackButtonsView_ = nullptr;
    Button* playButton_ = nullptr;
    Button* playLoopButton_ = nullptr;
    Button* forwardButton_ = nullptr;
    Button* backButton_ = nullptr;
    QTXDoubleTouchButton* resetButton_ = nullptr;
    Button* actionButton_ = nullptr;
    Button* shuffleButton_ = nullptr;
    Button* bpmButton_ = nullptr;
    Button* cuesLabel_ = nullptr;
    Toolbar* stacksToolbar_ = nullptr;
    Toolbar* cuesToolbar_ = nullptr;
    QList<BarButtonItem*> stacksButtons_;
    QList<BarButtonItem*> cueButtons_;
    QList<BarButtonItem*> cueEditButtons_;
    BarButtonItem* stackAddButton_ = nullptr;
    BarButtonItem* showSelectedCueButton_ = nullptr;
    BarButtonItem* stackTimingItem_ = nullptr;
    BarButtonItem* midiLearnButton_ = nullptr;
    BarButtonItem* cueAddItem_ = nullptr;
    BarButtonItem* cuesEditItem_ = nullptr;
    BarButtonItem* doneItem_ = nullptr;
    bool playing_ = false;
    // The mode whose tap action the loop button carries.
    int loopButtonMode_ = 0;

    std::unique_ptr<PopoverController> dismissablePopUp_;
    // The item detail while its popover lives; the popover owns it.
    std::weak_ptr<StackCueDetailViewController> itemDetail_;
    std::unique_ptr<PopoverController> actionPopUp_;
    std::shared_ptr<CueStackTimingViewController> stackTimingController_;
    std::shared_ptr<PopUpTextFieldViewController> stackNameTextFieldPopUp_;
    std::shared_ptr<MIDIStackPlayOptionsTableViewController> midiOptionsController_;
    std::shared_ptr<MIDIControlMap> midiProjectMapPlayFaders_;
    std::shared_ptr<AlertView> confirmation_;
    std::shared_ptr<OpenCueSceneViewController> selectCues_;
    CueList* allCueScenes_ = nullptr;
    std::function<int()> trackCount_;
};
