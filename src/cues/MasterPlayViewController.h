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
// its commands post to the engine, the loop mode goes to its host, and the engine's reports
// come back through its PlaybackObserver half (the panes' share goes to the stack lists'
// observer).
class MasterPlayViewController : public ViewController,
                                 public StackPlayScreen,
                                 public PlaybackObserver,
                                 private AlertViewDelegate,
                                 private TextFieldDelegate,
                                 private PopoverControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 320;
    static constexpr int kToolbarHeight = 44;
    static constexpr int kSeparatorWidth = 5;
    static constexpr int kBarHeight = 56;
    static constexpr int kTransportWidth = 320;
    static constexpr int kButtonWidth = 64;
    static constexpr int kButtonHeight = 48;
    static constexpr int kButtonTop = 4;
    static constexpr int kActionLeft = 8;
    static constexpr int kShuffleRightInset = 72;
    static constexpr int kTempoRightInset = 136;
    static constexpr double kBarSlideSeconds = 0.3;
    static constexpr QSize kTimingSize{320, 454};
    static constexpr QSize kRenameSize{320, 100};
    static constexpr QSize kMIDIOptionsSize{320, 290};
    static constexpr QSize kActionSize{290, 140};
    static constexpr QSize kSelectCuesSize{320, 480};
    static constexpr QSize kItemDetailSize{320, 320};
    static constexpr int kClearStacksTag = 1001;
    static constexpr int kClearCuesTag = 2001;
    static constexpr char kNewStackTitle[] = "New Stack";
    static constexpr char kMIDITitle[] = "  MIDI  ";
    static constexpr char kEditTitle[] = "Edit";
    static constexpr char kSelectCuesTitleKey[] = "Cues";
    static constexpr char kPlayImage[] = "cuestack_playback.png";
    static constexpr char kStopImage[] = "cuestack_stopplay.png";

    MasterPlayViewController(StackList& stacks, std::unique_ptr<StackPlaybackHost> playback);
    ~MasterPlayViewController() override;

    MultiStackPlayViewController& multiPlayViewController() { return *multiPlayViewController_; }
    StackPlayViewController& playViewController();
    StackListsPlaybackObserver& listsObserver() { return listsObserver_; }
    // The general pasteboard that both lists copy stacks and items to and paste them from.
    void setPasteboard(Pasteboard* pasteboard);

    // Calls of the application controller.
    void playbackStacksDidChange() override;
    void resetAll() override;
    void hideSelectionViews();
    void disableShowSelectedCueButton();
    void showPlaybackControls(bool show, bool animated);
    bool controlsShowing() const { return controlsShowing_; }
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

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The toolbars' commands.
    void addEmptyStack();
    void addCue();
    void editCues();
    void doneEditCues();
    void showCurrentPlayingStack();
    void showStackTiming();
    void closeStackTiming();
    void openGroupNameEditPopUp();
    void midiLearnMode();
    // The playback bar's commands.
    void playAction();
    void stopAction();
    void showActionPopover();
    void clearStacksAction();
    void clearCuesButton();
    void askToShuffle();
    void popUpBPM();
    // The item detail of a row of the cue list, from the row's edit button.
    void editCueDetails(StackTableViewCell* cell);

    // Remote control and the engine's reports.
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

    void setCueProgress(const std::shared_ptr<QTXOstrellaCue>&, const std::shared_ptr<QTXOstrellaCue>&, float) override
    {
    }
    void updateCurrentCueProgress(float percentComplete) override
    {
        listsObserver_.updateCurrentCueProgress(percentComplete);
    }
    void updateCurrentTransitionProgress(float percentComplete) override
    {
        listsObserver_.updateCurrentTransitionProgress(percentComplete);
    }
    void hideSelectionSubViews() override { listsObserver_.hideSelectionSubViews(); }
    int stackListSelectedIndex() const override { return listsObserver_.stackListSelectedIndex(); }
    int playListSelectedCueIndex() const override { return listsObserver_.playListSelectedCueIndex(); }
    void selectStackItem(int cueIndex, bool moveHighlight) override
    {
        listsObserver_.selectStackItem(cueIndex, moveHighlight);
    }
    void selectStack(int stackIndex) override { listsObserver_.selectStack(stackIndex); }
    void showCueProgress() override { listsObserver_.showCueProgress(); }
    void hideCueProgress() override { listsObserver_.hideCueProgress(); }
    void showTransitionProgress() override { listsObserver_.showTransitionProgress(); }
    void hideTransitionProgress() override { listsObserver_.hideTransitionProgress(); }
    void hideSelectionView() override { listsObserver_.hideSelectionView(); }
    void activatePlay() override;
    void deactivatePlay() override;
    void playbackDidFinish() override { stopAction(); }

    // The controls, for the window and its tests.
    Button* playButton() const { return playButton_; }
    Button* playLoopButton() const { return playLoopButton_; }
    Button* forwardButton() const { return forwardButton_; }
    Button* backButton() const { return backButton_; }
    QTXDoubleTouchButton* resetButton() const { return resetButton_; }
    Button* actionButton() const { return actionButton_; }
    Button* shuffleButton() const { return shuffleButton_; }
    Button* bpmButton() const { return bpmButton_; }
    Button* cuesLabel() const { return cuesLabel_; }
    StackPlaybackControlsView* playbackButtonsView() const { return playbackButtonsView_; }
    Toolbar* stacksToolbar() const { return stacksToolbar_; }
    Toolbar* cuesToolbar() const { return cuesToolbar_; }
    BarButtonItem* stackAddButton() const { return stackAddButton_; }
    BarButtonItem* showSelectedCueButton() const { return showSelectedCueButton_; }
    BarButtonItem* midiLearnButton() const { return midiLearnButton_; }
    BarButtonItem* stackTimingItem() const { return stackTimingItem_; }
    BarButtonItem* cueAddItem() const { return cueAddItem_; }
    BarButtonItem* cuesEditItem() const { return cuesEditItem_; }
    BarButtonItem* doneItem() const { return doneItem_; }
    // The toolbar buttons that the stack list enables with a shown stack.
    Button* stackTimingButton() const;
    Button* midiLearnItemButton() const;
    Button* cueAddButton() const;
    Button* cuesEditButton() const;
    PopoverController* dismissablePopUp() const { return dismissablePopUp_.get(); }
    MIDIStackPlayOptionsTableViewController* midiOptionsController() const { return midiOptionsController_.get(); }
    CueStackTimingViewController* stackTimingController() const { return stackTimingController_.get(); }
    PopUpTextFieldViewController* stackNameTextFieldPopUp() const { return stackNameTextFieldPopUp_.get(); }
    OpenCueSceneViewController* selectCuesController() const { return selectCues_.get(); }

protected:
    void loadView() override;

private:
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
    bool controlsShowing_ = true;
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
