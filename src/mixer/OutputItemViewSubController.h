#pragma once

#include "core/TrackEditCommands.h"
#include "mixer/FocusControlDelegate.h"
#include "mixer/FocusControlView.h"
#include "mixer/TrackDetailEditors.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/ViewController.h"
#include "remote/MIDILearnRequest.h"
#include "show/ShowTypes.h"
#include "widgets/QTXFader.h"

#include <QColor>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class AccelerometerSource;
class Button;
class ChannelMapHost;
class ImageView;
class Label;
class MixerColorSwatchView;
class NavigationController;
class TrackDetailView;

// The left column of the track detail panel: one tall strip for the shown track with its
// value box, the fader or faders of its fixture type, the type's top buttons and the "BO" and
// "SO" buttons. The application side sets the track, its position and the track count and
// asks for a refresh; fader moves are written into the track unless the edited cue is locked.
// The panel opens its value keypad and colour chooser in a popover of the window's, toggles
// blackout and solo, and shows a lock badge while the edited cue is locked. It hosts the focus
// pad of an X/Y track and opens the audio tool of a sound track.
class OutputItemViewSubController : public ViewController, public AlertViewDelegate, public FocusControlDelegate {
    Q_OBJECT
public:
    // Shows a popover for the panel; `closed` runs once, whichever way it closes.
    using PopoverPresenter = std::function<PopoverController*(std::shared_ptr<ViewController> content,
        const QRect& anchor, QWidget* inView, int arrows, std::function<void()> closed)>;
    using ProjectColors = TrackDetailEditors::ProjectColors;
    // A fresh audio tool screen in its navigation stack.
    using AudioToolMaker = std::function<std::shared_ptr<ViewController>()>;

    explicit OutputItemViewSubController(QObject* parent = nullptr);
    ~OutputItemViewSubController() override;

    void setPopoverPresenter(PopoverPresenter presenter) { popoverPresenter_ = std::move(presenter); }
    void setProjectColors(ProjectColors* colors) { editors_.setProjectColors(colors); }
    void setAudioToolMaker(AudioToolMaker maker) { audioToolMaker_ = std::move(maker); }
    // The focus pad steers by tilt with this source, when it has one.
    void setAccelerometer(AccelerometerSource* accelerometer, FocusControlView::OrientationSource orientation)
    {
        accelerometer_ = accelerometer;
        orientation_ = std::move(orientation);
    }

    // The patch editor's screens for the channel map page, the fixture open modal and Next.
    void setChannelMapHost(ChannelMapHost* host) { channelMapHost_ = host; }
    // What follows each edit of the track reaches the output and the cues through these; a
    // panel without them edits the track alone.
    void setTrackEdits(TrackEditCommands* trackEdits) { trackEdits_ = trackEdits; }

    const TrackPtr& representedItem() const { return representedItem_; }
    void setRepresentedItem(TrackPtr track) { representedItem_ = std::move(track); }
    int trackPos() const { return trackPos_; }
    void setTrackPos(int position) { trackPos_ = position; }
    int trackCount() const { return trackCount_; }
    void setTrackCount(int count) { trackCount_ = count; }
    bool isLocked() const { return isLocked_; }
    // Locked: the faders keep their values, the badge shows, and an open keypad or colour
    // chooser closes.
    void setIsLocked(bool locked);
    void setIsInLearnInputControlMode(bool learning);

    // Forgets the detail faders' cached looks (the panel may have a new size) and refreshes.
    void viewWillAppear(bool animated) override;
    // The track's name, buttons, blackout look and the layout of its fixture type; the open
    // keypad or colour chooser follows the track.
    void updateTrackInfo();

    // The buttons that open the focus pad and the audio tool, for the screenshot tool to press.
    Button* topMixerButton() const { return topMixerButton_; }
    Button* topMixerAudioButton() const { return topMixerAudioButton_; }

protected:
    void loadView() override;

private:
    friend class TrackDetailEditors;
    friend class OutputItemViewSubControllerTestAccess;

    static constexpr QRect kToolFrame{0, 0, 320, 400};
    static constexpr QRect kLockBadgeFrame{0, 0, 42, 43};
    static constexpr double kFadedFaderAlpha = 0.66;
    static constexpr double kBlackoutAlpha = 0.5;

    enum class Layout { Level, Color, Sound, XY };

    // The same as updateTrackInfo, leaving the keypad's field as typed.
    void updateTrackInfoFromTextEntry();
    void reloadControlsPopups();
    void blackoutTrack();
    void soloTrack();
    void unlockSelectedCue();
    void openStartColorPicker();
    void openEndColorPicker();
    void alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex) override;
    // The audio tool of a sound track, in a popover at the "Audio" button; a fresh one each time.
    void openAudioViewController();
    // The focus pad of an X/Y track, in a popover at the "X Y" button.
    void openFocusControl();
    void changedDeltaX(float x, float y) override;
    void positionChosen() override;
    bool answersPositionChosenTappedOk() const override { return true; }
    // OK keeps a Norm position (Scrub has written every step); Cancel restores the opening one.
    void positionChosenTappedOk(bool ok) override;

    // The channel map page of the shown track, made once, pushed onto this panel's stack.
    void editChannels();
    // The fixture browser modally over the window, in a stack of its own with "Cancel"; an
    // opened fixture closes it.
    void showOpen();
    void createOpenViewController();
    void cancelOpen();
    void finishOpen();
    // Moves the shown track's patch forward by its own length; the page's grid follows.
    void nextAction();

    TrackDetailView* detailView();

    // Fader actions.
    void changePower(QTXFader* fader);
    void changeXValue(QTXFader* fader);
    void changeYValue(QTXFader* fader);

    void setupButtonsAndStates();
    void applyLayout(Layout layout);
    void showValueText(Layout layout);
    void makeFaders(Layout layout);
    QTXFader* makeFader(QPointer<QTXFader>& slot, const QRect& frame, int faderType, float minimum, float maximum,
        float value, void (OutputItemViewSubController::*action)(QTXFader*));
    void applyLearnLook();
    Button* makeTopButton(const QRect& frame, const QString& image, const QString& highlighted, int fontSize);
    Button* makeActionButton(const QRect& frame, const QString& title, const QString& selectedImage);
    Label* makePowerLabel(const QRect& frame);
    void postFaderChange();
    void describeLayoutToView(Layout layout);
    // What a button learns in learn mode; a button without one acts as at any other time.
    struct LearnTarget {
        Button* control;
        MIDILearnRequest::Button which;
    };
    enum class TrackNeed { Track, None };
    // The prologue of every button: in learn mode a button with a learn target asks for its
    // learn pop-up, a locked cue asks to be unlocked and, unless the button needs none, no
    // track leaves nothing to do. Whether the button goes on with its work.
    bool buttonMayAct(std::optional<LearnTarget> learn, TrackNeed need = TrackNeed::Track);
    void showLockedAlert();
    void postExtrasLearnRequest(Button* button, MIDILearnRequest::Button which);
    void trackDidChange(TrackEditCommands::EditedCue editedCue = TrackEditCommands::EditedCue::Mark);
    void showBlackoutLook(bool blackout);
    void popoverClosed();
    std::shared_ptr<ViewController> createAudioViewController();
    void writeXY(float x, float y);
    void releaseFocusView();

    TrackPtr representedItem_;
    int trackPos_ = 0;
    int trackCount_ = 0;
    bool isLocked_ = false;
    bool isInLearnInputControlMode_ = false;
    QPointer<QTXFader> slider_;
    QPointer<QTXFader> smSlider_;
    QPointer<QTXFader> xSlider_;
    QPointer<QTXFader> ySlider_;
    Label* powerLabel_ = nullptr;
    Label* xyPowerLabel_ = nullptr;
    ImageView* valueLabelSmallImage_ = nullptr;
    ImageView* valueLabelLargeImage_ = nullptr;
    Button* topMixerButton_ = nullptr;
    Button* topMixerAudioButton_ = nullptr;
    Button* topLeftMixerButton_ = nullptr;
    Button* topRightMixerButton_ = nullptr;
    Button* boButton_ = nullptr;
    Button* soButton_ = nullptr;
    MixerColorSwatchView* startColorSubView_ = nullptr;
    MixerColorSwatchView* endColorSubView_ = nullptr;
    QPointer<Button> lockBadge_;
    std::shared_ptr<AlertView> lockedAlert_;
    PopoverPresenter popoverPresenter_;
    TrackDetailEditors editors_{*this};
    AudioToolMaker audioToolMaker_;
    AccelerometerSource* accelerometer_ = nullptr;
    FocusControlView::OrientationSource orientation_;
    QPointer<FocusControlView> focusView_;
    // The audio tool's or the focus pad's popover, not the kept one.
    QPointer<PopoverController> toolPopUp_;
    TrackPtr selectedMixerTrack_;
    ChannelMapHost* channelMapHost_ = nullptr;
    TrackEditCommands* trackEdits_ = nullptr;
    std::shared_ptr<ViewController> channelsViewController_;
    std::shared_ptr<ViewController> openViewController_;
    std::shared_ptr<NavigationController> openViewModalController_;
    float originalXValue_ = 0.0f;
    float originalYValue_ = 0.0f;
};
