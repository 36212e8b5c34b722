/*
 * Runs the stack playback screen: the stack list on the left, the shown stack's items on the
 * right, a toolbar over each and a transport bar below. The item pane is reached through the stack
 * list's controller, so the shown stack is read from there and not stored here. Play and stop go
 * out as notifications once StackTransport allows them in the current situation. Edits change the
 * show's shared stack list in place, then reload the panes and post ShowContentDidChange. Popovers
 * live in two slots, one for the action sheet and one for the rest, and confirmations return as
 * alert button clicks.
 */
#include "cues/MasterPlayViewController.h"

#include "cues/CueStackTimingViewController.h"
#include "cues/MIDIStackPlayOptionsTableViewController.h"
#include "cues/MovingSelectionUIView.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/OpenCueSceneViewController.h"
#include "cues/StackCueDetailViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackLoopMode.h"
#include "cues/StackNotificationNames.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackPlaybackControlsView.h"
#include "cues/StackShuffle.h"
#include "cues/StackTableViewCell.h"
#include "cues/StacksActionViewController.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Toolbar.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "widgets/MIDIConnectionWatch.h"
#include "widgets/PopUpTextFieldViewController.h"
#include "widgets/QTXDoubleTouchButton.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace {
constexpr int kLeftWidth = 320;
constexpr int kToolbarHeight = 44;
constexpr int kSeparatorWidth = 5;
constexpr int kBarHeight = 56;
// Holds the five transport slots exactly: 5 × 64 = 320.
constexpr int kTransportWidth = 320;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 48;
constexpr int kButtonTop = 4;
constexpr int kActionLeft = 8;
// Both right insets run from the bar's right edge to a button's left edge. 72 leaves 8 points
// beside the 64 wide shuffle button, and 136 puts the tempo button directly against it, as 136 -
// 72 = 64.
constexpr int kShuffleRightInset = 72;
constexpr int kTempoRightInset = 136;
constexpr double kBarSlideSeconds = 0.3;
constexpr QSize kTimingSize{320, 454};
constexpr QSize kRenameSize{320, 100};
constexpr QSize kMIDIOptionsSize{320, 290};
constexpr QSize kActionSize{290, 140};
constexpr QSize kSelectCuesSize{320, 480};
constexpr QSize kItemDetailSize{320, 320};
// The tags tell the two clear questions apart, as both alerts carry the same title.
constexpr int kClearStacksTag = 1001;
constexpr int kClearCuesTag = 2001;
const char kNewStackTitle[] = "New Stack";
const char kMIDITitle[] = "  MIDI  ";
const char kEditTitle[] = "Edit";
const char kSelectCuesTitleKey[] = "Cues";
const char kPlayImage[] = "cuestack_playback.png";
const char kStopImage[] = "cuestack_stopplay.png";
constexpr QSize kViewSize{1024, 724};
constexpr int kNameWidth = 300;
constexpr int kNameHeight = 30;
constexpr int kNameTop = 7;
constexpr int kNameFontSize = 20;
constexpr int kBarTitleFontSize = 14;
constexpr double kLeftBackgroundAlpha = 0.05;
const char kConfirmClearTitle[] = "Confirm Clear";
const char kShuffleTitle[] = "Shuffle Cues";
const char kNameTooShortTitle[] = "Name too short";
const char kNameTooShortMessage[] = "Must be at least 1 character";

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// Payload is deduced from the topic alone, because type_identity_t keeps the second argument out
// of deduction. The argument is then converted to the topic's type and need not match it exactly.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}

// Half-way values go to the even point, as the layout rounds them.
int nearestPoint(double value)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
    // give 3 and 4.
    return int(std::nearbyint(value));
}
} // namespace

// listsObserver_ is built from the object that multiPlayViewController_ points to, so that member
// has to be initialised before it. C++ follows the order of declaration in the class, not the
// order of this list.
MasterPlayViewController::MasterPlayViewController(StackList& stacks, std::unique_ptr<StackPlaybackHost> playback)
    : playbackStacks_(stacks)
    , playback_(std::move(playback))
    , multiPlayViewController_(std::make_unique<MultiStackPlayViewController>(stacks))
    , listsObserver_(*multiPlayViewController_)
{
    multiPlayViewController_->setStackShownAction([this](int index) { playback_->setShownStack(index); });
    auto& center = NotificationCenter::defaultCenter();
    // The observers are registered with this as their owner, which lets the destructor drop them
    // with one call. Their lambdas capture this, so they must not outlive the controller.
    center.addObserver(
        QTXDoubleTouchButton::doubleTouchButtonPressedNotification, nullptr, [this] { doubleBackwardAction(); }, this);
    center.addObserver(
        NotificationName::UpdateStacksTableViews, nullptr,
        [this] {
            // Posted after every fade and hold edit of the lists and the item detail.
            playback_->stackTimesDidChange();
            multiPlayViewController_->reloadList();
            playViewController().reloadList();
        },
        this);
    center.addObserver(
        StackNotificationName::EditCueDetails, nullptr, [this](StackTableViewCell* cell) { editCueDetails(cell); },
        this);
    // The item detail counts as shown while its object is alive and the kept popover is visible.
    // Both tests are needed: the slot is shared with other contents, and a detail can still be
    // alive after its popover has closed.
    playViewController().setItemDetailShown(
        [this] { return !itemDetail_.expired() && dismissablePopUp_ && dismissablePopUp_->isPopoverVisible(); });
}

MasterPlayViewController::~MasterPlayViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MasterPlayViewController::setPasteboard(Pasteboard* pasteboard)
{
    multiPlayViewController_->editor().setPasteboard(pasteboard);
    playViewController().editor().setPasteboard(pasteboard);
}

StackPlayViewController& MasterPlayViewController::playViewController()
{
    return multiPlayViewController_->stackDetailViewController();
}

void MasterPlayViewController::loadView()
{
    // The backdrop covers the whole screen with opaque paint: the screen hides the mixer under
    // it, so a change on the screen (a playing stack's bar and progress) repaints nothing there.
    // The screen draws it itself: Qt leaves a view's own paint out under an opaque view inside
    // it (the covers under the lists' bars), where a backdrop view beside the panes would be
    // drawn again under each of the bars' changes.
    const Image backdrop = Image::fromBundle(QStringLiteral("mainbg_stackplayback"));
    auto* root = new ImageView(backdrop);
    root->setFrame(QRect(QPoint(0, 0), kViewSize));
    root->setUserInteractionEnabled(true);
    Autoresizing::setMask(root, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    // An opaque picture alone may claim this. Qt then skips clearing the background before
    // painting, so see-through parts would keep old pixels.
    root->setAttribute(Qt::WA_OpaquePaintEvent, backdrop.isOpaque());

    const int h = root->height();
    auto* left = new View(QRect(0, 0, kLeftWidth, h), root);
    Autoresizing::setMask(left, Autoresizing::FlexibleHeight);
    left->setBackgroundColor(QColor::fromRgbF(0, 0, 0, kLeftBackgroundAlpha));
    auto* right = new View(QRect(kLeftWidth, 0, root->width() - kLeftWidth, h), root);
    Autoresizing::setMask(right, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    auto* separator = new View(QRect(0, 0, kSeparatorWidth, h), right);
    separator->setBackgroundColor(Qt::black);
    Autoresizing::setMask(separator, Autoresizing::FlexibleHeight);

    View* stacksPane = multiPlayViewController_->view();
    stacksPane->setParent(left);
    stacksPane->setFrame(QRect(0, kToolbarHeight, kLeftWidth, h - kToolbarHeight));
    Autoresizing::setMask(stacksPane, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    View* itemsPane = playViewController().view();
    itemsPane->setParent(right);
    // The pane starts right of the separator and under the toolbar. At the initial size it is 1024
    // - 320 - 5 = 699 wide and 724 - 44 = 680 high; the autoresizing mask takes over from there.
    itemsPane->setFrame(QRect(kSeparatorWidth, kToolbarHeight, right->width() - kSeparatorWidth, h - kToolbarHeight));
    Autoresizing::setMask(itemsPane, Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);

    // Both builders have to run before setHostControls and connectBar below, which use the label,
    // buttons and bar items made here.
    buildToolbars(left, right);
    buildPlaybackBar(root);
    // Qt hides a widget when it is given a new parent, so the two panes need an explicit show
    // after being moved in.
    for (QWidget* view : {static_cast<QWidget*>(left), static_cast<QWidget*>(right), static_cast<QWidget*>(separator),
             static_cast<QWidget*>(stacksPane), static_cast<QWidget*>(itemsPane)})
        view->show();
    separator->lower();
    setView(root);
    // The stack list gets the very buttons of this toolbar, so it can enable and disable them as
    // well. Code here that sets their state shares it with the list.
    multiPlayViewController_->setHostControls(cuesLabel_, cueAddButton(), cuesEditButton(), stackTimingButton());
    connectBar();
}

void MasterPlayViewController::buildToolbars(View* left, View* right)
{
    stacksToolbar_ = new Toolbar(QRect(0, 0, left->width(), kToolbarHeight), left);
    Autoresizing::setMask(stacksToolbar_, Autoresizing::FlexibleWidth);
    cuesToolbar_ = new Toolbar(QRect(kSeparatorWidth, 0, right->width() - kSeparatorWidth, kToolbarHeight), right);
    Autoresizing::setMask(cuesToolbar_, Autoresizing::FlexibleWidth);

    stackAddButton_ = new BarButtonItem(QString::fromLatin1(kNewStackTitle), BarButtonItem::Style::Bordered, this);
    showSelectedCueButton_ = new BarButtonItem(
        Image::named(QStringLiteral("barbutton_arrowright.png")), BarButtonItem::Style::Bordered, this);
    showSelectedCueButton_->setEnabled(false);
    stackTimingItem_
        = new BarButtonItem(Image::named(QStringLiteral("barbutton_clock.png")), BarButtonItem::Style::Bordered, this);
    midiLearnButton_ = new BarButtonItem(QString::fromLatin1(kMIDITitle), BarButtonItem::Style::Bordered, this);
    // Takes up a value that setMidiInputAvailable may have stored before the view was loaded.
    midiLearnButton_->setEnabled(midiInputAvailable_);
    cueAddItem_ = new BarButtonItem(BarButtonItem::SystemItem::Add, this);
    cuesEditItem_ = new BarButtonItem(QString::fromLatin1(kEditTitle), BarButtonItem::Style::Bordered, this);
    doneItem_ = new BarButtonItem(BarButtonItem::SystemItem::Done, this);
    const auto space = [this] { return new BarButtonItem(BarButtonItem::SystemItem::FlexibleSpace, this); };
    stacksButtons_ = {stackAddButton_, space(), showSelectedCueButton_};
    cueButtons_ = {stackTimingItem_, midiLearnButton_, space(), space(), cueAddItem_, cuesEditItem_};
    // The editing set reuses the items of the normal set, its two spacers included, and differs in
    // the last place alone, where Done stands for Edit. A button added to one set has to be added
    // to the other too, and a changed order must keep the spacers at 2 and 3.
    cueEditButtons_ = {stackTimingItem_, midiLearnButton_, cueButtons_[2], cueButtons_[3], cueAddItem_, doneItem_};
    // Showing the editing set once makes its Done button, so that every button exists from here.
    cuesToolbar_->setItems(cueEditButtons_, false);
    cuesToolbar_->setItems(cueButtons_, false);
    stacksToolbar_->setItems(stacksButtons_, false);
    // Bar items have no button of their own until a toolbar has laid them out, so this must follow
    // the setItems calls.
    for (Button* button : {stackTimingButton(), cueAddButton(), cuesEditButton()})
        button->setEnabled(false);

    const int toolbarWidth = cuesToolbar_->width();
    // The name button is laid over the bar and not one of its items, so it is centred by hand.
    // With the bar 699 wide that is 349.5 - 150 = 199.5, which nearestPoint takes to 200.
    cuesLabel_ = new Button(
        QRect(nearestPoint(toolbarWidth / 2.0 - kNameWidth / 2.0), kNameTop, kNameWidth, kNameHeight), cuesToolbar_);
    Autoresizing::setMask(cuesLabel_,
        Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleWidth
            | Autoresizing::FlexibleTopMargin);
    cuesLabel_->setTitle(QString::fromLatin1(MultiStackPlayViewController::kNoStackTitle));
    cuesLabel_->setTitleColor(Qt::white);
    cuesLabel_->setTitleShadowColor(Qt::black);
    cuesLabel_->setTitleShadowOffset(QPointF(0, -1));
    cuesLabel_->setTitleFont(Fonts::boldSystem(kNameFontSize));
    // There is no stack to rename yet.
    cuesLabel_->setEnabled(false);
    for (QWidget* view :
        {static_cast<QWidget*>(stacksToolbar_), static_cast<QWidget*>(cuesToolbar_), static_cast<QWidget*>(cuesLabel_)})
        view->show();
}

// The picture becomes either the button's background or its image. Play and loop have to use the
// image form, since showPlayingState and showLoopMode later swap their pictures with setImage.
Button* MasterPlayViewController::barButton(const QRect& frame, const char* image, bool asBackground, QWidget* parent)
{
    auto* button = new Button(frame, parent);
    button->setContentHorizontalAlignment(Button::Alignment::Center);
    button->setContentVerticalAlignment(Button::Alignment::Center);
    if (asBackground) {
        button->setBackgroundImage(Image::named(QString::fromLatin1(image)));
    } else {
        button->setTitleFont(Fonts::system(kBarTitleFontSize));
        button->setTitleShadowOffset(QPointF(0, -1));
        button->setAdjustsImageWhenHighlighted(false);
        button->setImage(Image::named(QString::fromLatin1(image)));
    }
    button->show();
    return button;
}

void MasterPlayViewController::buildPlaybackBar(View* root)
{
    const int w = root->width();
    // The bar is built in its shown place, with its top at 724 - 56 = 668 at the initial size.
    // showPlaybackControls moves it from there.
    playbackButtonsView_ = new StackPlaybackControlsView(QRect(0, root->height() - kBarHeight, w, kBarHeight), root);
    Autoresizing::setMask(playbackButtonsView_,
        Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleWidth
            | Autoresizing::FlexibleTopMargin);
    // Centred in the bar: 512 - 160 = 352 at the initial width. The two flexible margins keep it
    // centred when the width changes.
    auto* transport = new View(
        QRect(nearestPoint(w / 2.0 - kTransportWidth / 2.0), 0, kTransportWidth, kButtonHeight), playbackButtonsView_);
    Autoresizing::setMask(transport, Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin);
    // Slots count from the left edge of the transport view, so slot 2, the play button, starts at
    // x = 128.
    const auto slot = [](int index) { return QRect(index * kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight); };
    // Made apart from the others because barButton makes plain buttons. This type is the one whose
    // double touch notification the constructor observes.
    resetButton_ = new QTXDoubleTouchButton(slot(0), transport);
    resetButton_->setTitleFont(Fonts::system(kBarTitleFontSize));
    resetButton_->setTitleShadowOffset(QPointF(0, -1));
    resetButton_->setAdjustsImageWhenHighlighted(false);
    resetButton_->setImage(Image::named(QStringLiteral("cuestack_reset.png")));
    resetButton_->show();
    backButton_ = barButton(slot(1), "cuestack_prev.png", true, transport);
    playButton_ = barButton(slot(2), kPlayImage, false, transport);
    forwardButton_ = barButton(slot(3), "cuestack_forward.png", false, transport);
    playLoopButton_ = barButton(slot(4), "cuestack_loop.png", false, transport);
    actionButton_ = barButton(QRect(kActionLeft, kButtonTop, kButtonWidth, kButtonHeight), "cuestack_action_up.png",
        true, playbackButtonsView_);
    shuffleButton_ = barButton(QRect(w - kShuffleRightInset, kButtonTop, kButtonWidth, kButtonHeight),
        "shuffle_playctrl.png", true, playbackButtonsView_);
    bpmButton_ = barButton(
        QRect(w - kTempoRightInset, kButtonTop, kButtonWidth, kButtonHeight), "bpm.png", true, playbackButtonsView_);
    // Their places were worked out from the width at build time; the flexible left margin keeps
    // the distance to the right edge after a resize.
    for (Button* button : {shuffleButton_, bpmButton_})
        Autoresizing::setMask(button, Autoresizing::FlexibleLeftMargin);
    transport->show();
    playbackButtonsView_->show();
}

void MasterPlayViewController::connectBar()
{
    connect(stackAddButton_, &BarButtonItem::triggered, this, [this] { addEmptyStack(); });
    connect(showSelectedCueButton_, &BarButtonItem::triggered, this, [this] { showCurrentPlayingStack(); });
    connect(stackTimingItem_, &BarButtonItem::triggered, this, [this] { showStackTiming(); });
    connect(midiLearnButton_, &BarButtonItem::triggered, this, [this] { midiLearnMode(); });
    connect(cueAddItem_, &BarButtonItem::triggered, this, [this] { addCue(); });
    connect(cuesEditItem_, &BarButtonItem::triggered, this, [this] { editCues(); });
    connect(doneItem_, &BarButtonItem::triggered, this, [this] { doneEditCues(); });
    connect(cuesLabel_, &Control::touchUpInside, this, [this] { openGroupNameEditPopUp(); });
    connect(resetButton_, &Control::touchUpInside, this, [this] { resetPlaybackAction(); });
    connect(backButton_, &Control::touchUpInside, this, [this] { backwardAction(); });
    connect(forwardButton_, &Control::touchUpInside, this, [this] { forwardAction(); });
    // One action at a time: the stopped button plays, the playing one stops.
    connect(playButton_, &Control::touchUpInside, this, [this] { playing_ ? stopAction() : playAction(); });
    // Steps on from the mode the button shows, not from the one the host reports, so a tap follows
    // from what is seen. selectLoopMode then makes both the same.
    connect(playLoopButton_, &Control::touchUpInside, this,
        [this] { selectLoopMode(StackLoopMode::next(loopButtonMode_)); });
    connect(actionButton_, &Control::touchUpInside, this, [this] { showActionPopover(); });
    connect(shuffleButton_, &Control::touchUpInside, this, [this] { askToShuffle(); });
    connect(bpmButton_, &Control::touchUpInside, this, [this] { popUpBPM(); });
}

// Picks the toolbar that carries the item and asks it for the view it made. The result is null
// before the bars are built and when the item's view is not a Button, so callers that can run
// early have to check it.
Button* MasterPlayViewController::itemButton(BarButtonItem* item) const
{
    Toolbar* bar = item == showSelectedCueButton_ || item == stackAddButton_ ? stacksToolbar_ : cuesToolbar_;
    return bar ? qobject_cast<Button*>(bar->viewForItem(item)) : nullptr;
}

// The values fill the fields of Controls by position, so a field added there needs its value at
// the same place here. The pointers are those of the moment; before the view is loaded the bar
// buttons are null.
MasterPlayViewController::Controls MasterPlayViewController::controls() const
{
    return {playButton_, playLoopButton_, forwardButton_, actionButton_, bpmButton_, cuesLabel_, playbackButtonsView_,
        stacksToolbar_, cuesToolbar_, stackAddButton_, showSelectedCueButton_, midiLearnButton_, cuesEditItem_,
        doneItem_, stackTimingButton(), midiLearnItemButton(), cueAddButton(), cuesEditButton()};
}

Button* MasterPlayViewController::stackTimingButton() const
{
    return itemButton(stackTimingItem_);
}

Button* MasterPlayViewController::midiLearnItemButton() const
{
    return itemButton(midiLearnButton_);
}

Button* MasterPlayViewController::cueAddButton() const
{
    return itemButton(cueAddItem_);
}

Button* MasterPlayViewController::cuesEditButton() const
{
    return itemButton(cuesEditItem_);
}

// Calls of the application controller.

void MasterPlayViewController::playbackStacksDidChange()
{
    // The call may come before the screen was ever shown. Asking for the view first makes sure
    // that the button used below exists.
    view();
    const bool any = !playbackStacks_.empty();
    showSelectedCueButton_->setEnabled(any);
    for (View* selection : {static_cast<View*>(multiPlayViewController_->selectionView()),
             static_cast<View*>(playViewController().selectionView()), multiPlayViewController_->dashedBoxView()})
        selection->setVisible(any);
    // A show without stacks keeps nothing of an old stack: the right pane lets it go and the
    // stack name button reads "Cues" again.
    if (!any) {
        playViewController().setPlaybackStack(nullptr);
        multiPlayViewController_->loadTracksInfoAfterFileOpenWithIndex(0);
    }
}

// Goes back to the first stack, resets the position in both panes and drops the copied item and
// stack. The show's own list is left as it is.
void MasterPlayViewController::resetAll()
{
    multiPlayViewController_->editor().setCurrentSelectedStackIndex(0);
    playViewController().resetPosition();
    playViewController().editor().setCopiedStackItem(nullptr);
    multiPlayViewController_->resetPosition();
    multiPlayViewController_->editor().setCopiedStack(nullptr);
}

void MasterPlayViewController::hideSelectionViews()
{
    multiPlayViewController_->selectionView()->hide();
    playViewController().selectionView()->hide();
}

void MasterPlayViewController::disableShowSelectedCueButton()
{
    showSelectedCueButton_->setEnabled(false);
}

// Showing works the place out anew from the root's size: a root 724 high puts the top at 724 and
// then moves it up to 668. Hiding shifts the current frame down by 56, so it relies on the bar
// standing in its shown place. The frame computed here is the end of the slide; an animation
// starts from wherever the bar is.
void MasterPlayViewController::showPlaybackControls(bool show, bool animated)
{
    View* root = view();
    QRect frame = playbackButtonsView_->frame();
    if (show)
        frame = QRect(0, root->height(), root->width(), kBarHeight);
    frame.translate(0, show ? -kBarHeight : kBarHeight);
    if (animated)
        Animation(kBarSlideSeconds).frame(playbackButtonsView_, frame).commit();
    else
        playbackButtonsView_->setFrame(frame);
}

// Before the view is loaded just the flag is kept, and buildToolbars applies it to the new button.
void MasterPlayViewController::setMidiInputAvailable(bool available)
{
    midiInputAvailable_ = available;
    if (midiLearnButton_)
        midiLearnButton_->setEnabled(available);
}

int MasterPlayViewController::currentSelectedStackIndex() const
{
    return multiPlayViewController_->currentSelectedStackIndex();
}

int MasterPlayViewController::loopMode() const
{
    return playback_->loopMode();
}

void MasterPlayViewController::setLoopMode(int mode)
{
    playback_->setLoopMode(mode);
}

// The host's own state. playing_ is separate: it records what the play button shows and so what
// its next tap does, and the two can differ until the host has acted on a notification.
bool MasterPlayViewController::isPlaying() const
{
    return playback_->isPlaying();
}

void MasterPlayViewController::viewWillAppear(bool)
{
    view();
    // The mode is held by the host and may have changed while the screen was away, so the button
    // is brought up to date on each appearance.
    setCurrentLoopMode();
    stacksToolbar_->setItems(stacksButtons_, false);
    cuesToolbar_->setItems(cueButtons_, false);
    showSelectedCueButton_->setEnabled(!playbackStacks_.empty());
    // A second appearance without a disappearance between them must not start the connection watch
    // again. viewWillDisappear clears the flag when it stops the watch.
    if (observingMIDI_)
        return;
    observingMIDI_ = true;
    MIDIConnectionWatch::start(
        this, [this] { midiConnected(); }, [this] { midiDisconnected(); });
}

void MasterPlayViewController::viewWillDisappear(bool)
{
    observingMIDI_ = false;
    MIDIConnectionWatch::stop(this);
}

void MasterPlayViewController::midiConnected()
{
    midiInputAvailable_ = true;
    midiLearnButton_->setEnabled(true);
}

// Closes whatever the kept slot shows, be it the MIDI options or another popover such as the
// timing sheet. The action sheet is in the other slot and stays.
void MasterPlayViewController::midiDisconnected()
{
    if (dismissablePopUp_ && dismissablePopUp_->isPopoverVisible())
        dismissablePopUp_->dismissPopoverAnimated(true);
    midiInputAvailable_ = false;
    midiLearnButton_->setEnabled(false);
}

// Toolbars.

void MasterPlayViewController::addEmptyStack()
{
    multiPlayViewController_->addAction();
    // The item add button was turned off while there was no stack; now there is one to add to.
    cueAddButton()->setEnabled(true);
    showSelectedCueButton_->setEnabled(true);
}

// The cue list is held as a plain pointer, so it has to stay alive until another is set. While it
// is null, addCue and editCueDetails do nothing.
void MasterPlayViewController::setAllCueScenes(CueList* cues, std::function<int()> trackCount)
{
    allCueScenes_ = cues;
    trackCount_ = std::move(trackCount);
}

void MasterPlayViewController::addCue()
{
    if (!allCueScenes_ || !playViewController().playbackStack())
        return;
    // This member shares the controller with the navigation controller in the popover, and
    // releasePopoverContent gives the share up.
    selectCues_ = std::make_shared<OpenCueSceneViewController>(*allCueScenes_, trackCount_);
    selectCues_->setTitle(localized(kSelectCuesTitleKey));
    // The picks go to the stack that the item pane shows when they arrive, since the pane is asked
    // then and not now.
    selectCues_->setDelegate([this](const SelectCuesList::Items& items) { playViewController().appendItems(items); });
    present(std::make_shared<NavigationController>(selectCues_), kSelectCuesSize, cueAddButton(),
        PopoverController::ArrowUp, true);
}

// Both lists enter editing together, and doneEditCues has to end it for both. Until then the two
// add buttons and the arrow are off, which situation() also passes on to StackTransport.
void MasterPlayViewController::editCues()
{
    playViewController().editSavedFiles();
    // The editing set contains the same add item, so cueAddButton() on the next line finds its
    // button with either set on the bar.
    cuesToolbar_->setItems(cueEditButtons_, false);
    cueAddButton()->setEnabled(false);
    showSelectedCueButton_->setEnabled(false);
    multiPlayViewController_->editSavedFiles();
    stackAddButton_->setEnabled(false);
}

// The buttons are not simply switched back on, because stacks or items may have been deleted while
// editing. Adding an item needs a stack in the right pane, and the arrow needs a list that is not
// empty.
void MasterPlayViewController::doneEditCues()
{
    view();
    playViewController().finishEditSavedFiles();
    cueAddButton()->setEnabled(playViewController().playbackStack() != nullptr);
    showSelectedCueButton_->setEnabled(!playbackStacks_.empty());
    cuesToolbar_->setItems(cueButtons_, false);
    multiPlayViewController_->finishEditSavedFiles();
    stackAddButton_->setEnabled(true);
}

void MasterPlayViewController::showCurrentPlayingStack()
{
    // Without something playable there is no place to return to, so the item selection is hidden
    // and the panes stay as they are.
    if (!StackTransport::playable(situation())) {
        playViewController().selectionView()->hide();
        return;
    }
    multiPlayViewController_->reloadPlaybackStackViewForIndex(currentSelectedStackIndex());
}

// Transport.

StackTransport::Situation MasterPlayViewController::situation() const
{
    // A fresh snapshot of what StackTransport judges a command by. The add buttons are included
    // because editCues turns them off, so editing shows up here without a flag of its own.
    StackTransport::Situation s;
    s.stackCount = int(playbackStacks_.size());
    s.selectedStackIndex = currentSelectedStackIndex();
    // The selected index can lie outside the list: after clearing it is 0 with 0 stacks. The item
    // count then keeps the value the struct starts with.
    if (s.selectedStackIndex >= 0 && s.selectedStackIndex < s.stackCount) {
        const auto& stack = playbackStacks_[size_t(s.selectedStackIndex)];
        s.selectedStackItemCount = stack && stack->cues() ? int(stack->cues()->size()) : 0;
    }
    s.selectedCueIndex = multiPlayViewController_->stackDetailViewController().selectedCueIndex();
    // Before the view is loaded there is no button, and a missing button counts as disabled.
    const Button* add = isViewLoaded() ? cueAddButton() : nullptr;
    s.cueAddEnabled = add && add->isEnabled();
    s.stackAddEnabled = stackAddButton_ && stackAddButton_->isEnabled();
    s.playing = isPlaying();
    return s;
}

// StackTransport both decides whether the command may run and names the notification for it. An
// empty answer means the command does not apply now, and it is dropped without notice.
void MasterPlayViewController::perform(StackTransport::Command command)
{
    if (const auto topic = StackTransport::notificationFor(command, situation()))
        post(*topic);
}

void MasterPlayViewController::playAction()
{
    const StackTransport::Situation now = situation();
    // The answer serves here as a yes or no. The panes and the button are switched first and the
    // start is posted last, so whoever receives it finds the screen already in its playing state.
    if (!StackTransport::notificationFor(StackTransport::Command::Play, now))
        return;
    playViewController().setIsPlaying(true);
    playViewController().selectionView()->show();
    showPlayingState(true);
    post(NotificationName::StartCueStackPlayback);
}

void MasterPlayViewController::stopAction()
{
    // The situation is taken before anything changes, so the command is judged by the state at the
    // moment of the tap. The item pane leaves its playing state even when Stop does not apply; the
    // button and the notification follow only when it does.
    const StackTransport::Situation now = situation();
    playViewController().setIsPlaying(false);
    if (!StackTransport::notificationFor(StackTransport::Command::Stop, now))
        return;
    showPlayingState(false);
    post(NotificationName::StopCueStackPlayback);
}

// Brings the screen into line with playback that was started some other way. Unlike playAction, it
// neither asks StackTransport nor posts a start itself.
void MasterPlayViewController::activatePlay()
{
    listsObserver_.activatePlay();
    showPlayingState(true);
}

void MasterPlayViewController::deactivatePlay()
{
    listsObserver_.deactivatePlay();
    showPlayingState(false);
}

void MasterPlayViewController::showPlayingState(bool playing)
{
    // The flag decides whether the next tap plays or stops, so it has to change together with the
    // picture. It is kept even when the button does not exist yet.
    playing_ = playing;
    if (playButton_)
        playButton_->setImage(Image::named(QString::fromLatin1(playing ? kStopImage : kPlayImage)));
    if (!playing)
        fadeOutProgress();
    multiPlayViewController_->togglePlayIconAnimation(playing);
    multiPlayViewController_->setIsPlaying(playing);
}

void MasterPlayViewController::fadeOutProgress()
{
    playViewController().hideSelectionSubViews();
}

void MasterPlayViewController::popUpBPM()
{
    post(NotificationName::StacksPopUpBPM, static_cast<QObject*>(bpmButton_));
}

// Loop mode.

void MasterPlayViewController::showLoopMode(int mode)
{
    // Changes the button alone. The host keeps its mode, which is why setCurrentLoopMode can use
    // this to show a mode without setting it again.
    loopButtonMode_ = mode;
    if (playLoopButton_)
        playLoopButton_->setImage(Image::named(StackLoopMode::imageName(mode)));
}

void MasterPlayViewController::selectLoopMode(int mode)
{
    showLoopMode(mode);
    // The host must have the new mode before the notification goes out, since a restart set off by
    // it would otherwise use the old one.
    setLoopMode(mode);
    // The engine restarts a running playback with the new mode; nothing here starts one.
    post(NotificationName::PlaybackLoopModeChange);
    post(NotificationName::ShowContentDidChange);
}

void MasterPlayViewController::setCurrentLoopMode()
{
    // A host mode that StackLoopMode does not know leaves the button and its remembered mode as
    // they were.
    if (StackLoopMode::isValid(loopMode()))
        showLoopMode(loopMode());
}

// Shuffle.

void MasterPlayViewController::askToShuffle()
{
    if (!StackTransport::playable(situation()))
        return;
    // The items are shuffled after OK, in alertViewClickedButtonAtIndex. The alert is recognised
    // there by its title, so both places have to use the same key.
    confirmation_ = AlertView::create(localized(kShuffleTitle), QString(), this,
        LocalizedStrings::localizedString(ButtonTitle::kCancel), {LocalizedStrings::localizedString(ButtonTitle::kOK)});
    confirmation_->show();
}

void MasterPlayViewController::shuffle()
{
    // Playback is asked to stop before the order changes, as the items are rearranged in the very
    // stack that may be playing. Both panes then need a reload, since they display that same data.
    stopAction();
    if (const auto stack = shownStack(); stack && stack->cues())
        StackShuffle::shuffle(*stack->cues());
    multiPlayViewController_->reloadList();
    playViewController().reloadList();
    post(NotificationName::ShowContentDidChange);
}

// Null when the item pane has no stack. The returned share keeps the stack alive for the caller
// even if the list is cleared in the meantime.
std::shared_ptr<QTXOstrellaCueStack> MasterPlayViewController::shownStack() const
{
    return multiPlayViewController_->stackDetailViewController().playbackStack();
}

// Compares pointers, not contents. The item pane holds its own share of a stack and can go on
// showing one that has left the show's list, where it has no index any more.
bool MasterPlayViewController::shownStackIsListed() const
{
    const auto stack = shownStack();
    return stack && std::find(playbackStacks_.begin(), playbackStacks_.end(), stack) != playbackStacks_.end();
}

// Popovers.

void MasterPlayViewController::present(
    std::shared_ptr<ViewController> content, const QSize& size, QWidget* anchor, int arrow, bool kept)
{
    // The new popover takes over a slot, which deletes at once whatever popover was still in it.
    // With two slots, opening the action sheet leaves a kept popover alone.
    auto popover = std::make_unique<PopoverController>(std::move(content));
    popover->setPopoverContentSize(size, false);
    popover->setDelegate(this);
    View* root = view();
    // The anchor sits in a toolbar or in the playback bar, so its corner has to be mapped to the
    // root view, in which the popover is placed.
    popover->presentPopoverFromRect(QRect(anchor->mapTo(root, QPoint(0, 0)), anchor->size()), root, arrow, true);
    (kept ? dismissablePopUp_ : actionPopUp_) = std::move(popover);
}

void MasterPlayViewController::showStackTiming()
{
    stackTimingController_ = std::make_shared<CueStackTimingViewController>();
    stackTimingController_->setTitle(localized("Timing"));
    auto navigation = std::make_shared<NavigationController>(stackTimingController_);
    // Parented to the timing controller, so the button goes when that controller goes.
    auto* apply = new BarButtonItem(localized("Apply"), BarButtonItem::Style::Done, stackTimingController_.get());
    // The bar's Apply and the controller's own apply action both end in closeStackTiming.
    connect(apply, &BarButtonItem::triggered, this, [this] { closeStackTiming(); });
    stackTimingController_->navigationItem().setRightBarButtonItem(apply);
    stackTimingController_->setApplyAction([this] { closeStackTiming(); });
    present(navigation, kTimingSize, stackTimingButton(), PopoverController::ArrowUp, true);
}

void MasterPlayViewController::closeStackTiming()
{
    if (!stackTimingController_)
        return;
    // One fade time and one hold time are written to all items of the shown stack, replacing
    // whatever each had. The values are read before the dismissal, because
    // popoverControllerDidDismissPopover releases the timing controller.
    if (const auto stack = shownStack(); stack && stack->cues()) {
        for (const auto& item : *stack->cues()) {
            item->setTransitionDurationIn(stackTimingController_->transitionTime());
            item->setCuePlaybackDuration(stackTimingController_->holdTime());
        }
        post(NotificationName::ShowContentDidChange);
    }
    if (dismissablePopUp_)
        dismissablePopUp_->dismissPopoverAnimated(true);
    // A running playback restarts with the new times.
    post(NotificationName::PlaybackLoopModeChange);
    // This comes back to the observer from the constructor, which passes the new times to the host
    // and reloads both panes.
    post(NotificationName::UpdateStacksTableViews);
}

void MasterPlayViewController::midiLearnMode()
{
    if (!shownStackIsListed())
        return;
    const auto stack = shownStack();
    midiOptionsController_ = std::make_shared<MIDIStackPlayOptionsTableViewController>();
    midiOptionsController_->setTitle(localized("Stack MIDI Controls"));
    // Learned controls are stored by the stack's position in the show's list, so the index is
    // searched for the shown stack and not taken from the selection. shownStackIsListed has
    // already ruled out that the search ends without a hit. The third stack, for example, gives 2.
    midiOptionsController_->setSelectedStackIndex(
        int(std::find(playbackStacks_.begin(), playbackStacks_.end(), stack) - playbackStacks_.begin()));
    midiOptionsController_->setMidiProjectMapPlayFaders(midiProjectMapPlayFaders_);
    // Handed over as a function, so each reload of the rows sees the current flag and not the one
    // from when the popover opened.
    midiOptionsController_->setMIDIAvailability([this] { return midiInputAvailable_; });
    auto navigation = std::make_shared<NavigationController>(midiOptionsController_);
    present(navigation, kMIDIOptionsSize, midiLearnItemButton(), PopoverController::ArrowUp, true);
}

void MasterPlayViewController::openGroupNameEditPopUp()
{
    stackNameTextFieldPopUp_ = std::make_shared<PopUpTextFieldViewController>();
    present(stackNameTextFieldPopUp_, kRenameSize, cuesLabel_, PopoverController::ArrowUp, true);
    TextField* field = stackNameTextFieldPopUp_->nameField();
    // Return in this field leads to textFieldShouldReturn, which does the renaming. Nothing is
    // written to the stack while the user types.
    field->setDelegate(this);
    field->becomeFirstResponder();
}

bool MasterPlayViewController::textFieldShouldReturn(TextField* field)
{
    // Return in any other field is let through without renaming anything.
    if (!stackNameTextFieldPopUp_ || field != stackNameTextFieldPopUp_->nameField())
        return true;
    const auto stack = shownStack();
    // An empty name is refused: the old name is put back, or an empty text if the stack has none,
    // and the popover stays open. The text is not trimmed, so a single space is accepted.
    if (field->text().isEmpty()) {
        AlertView::create(localized(kNameTooShortTitle), localized(kNameTooShortMessage), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        field->setText(stack ? stack->name().value_or(QString()) : QString());
        return false;
    }
    if (stack) {
        stack->setName(field->text());
        post(NotificationName::ShowContentDidChange);
    }
    // The name stands in the stack list and on the button over the items, so both are refreshed.
    multiPlayViewController_->reloadList();
    cuesLabel_->setTitle(field->text());
    if (dismissablePopUp_)
        dismissablePopUp_->dismissPopoverAnimated(true);
    // This share of the popup is given up last, after the field's text has been used for the stack
    // and the button.
    stackNameTextFieldPopUp_.reset();
    return true;
}

void MasterPlayViewController::editCueDetails(StackTableViewCell* cell)
{
    StackPlayViewController& items = playViewController();
    // The row is looked up when the request arrives, so the cell need not know its index. A null
    // cell or a missing table gives -1, which the test below turns away. That test also compares
    // the row with the stack itself, as the table may not have been reloaded since the stack
    // changed.
    const int row = cell && items.tableView() ? items.tableView()->rowOfCell(cell) : -1;
    const auto stack = items.playbackStack();
    if (!allCueScenes_ || !stack || !stack->cues() || row < 0 || row >= int(stack->cues()->size()))
        return;
    auto detail = std::make_shared<StackCueDetailViewController>((*stack->cues())[size_t(row)], *allCueScenes_);
    present(std::make_shared<NavigationController>(detail), kItemDetailSize, cell->editButton(),
        PopoverController::ArrowRight, true);
    // The detail needs the popover that shows it, and that is in its slot only after present has
    // run. itemDetail_ then keeps a weak reference, so it does not hold the detail alive.
    detail->setMasterPopUp(dismissablePopUp_.get());
    itemDetail_ = detail;
}

void MasterPlayViewController::showActionPopover()
{
    auto content = std::make_shared<StacksActionViewController>();
    content->setClearStacksAction([this] { clearStacksAction(); });
    content->setClearCuesAction([this] { clearCuesButton(); });
    // Goes into the action slot, so the code that looks at the kept slot alone, such as
    // midiDisconnected, leaves this sheet open.
    present(content, kActionSize, actionButton_, PopoverController::ArrowDown, false);
}

void MasterPlayViewController::clearStacksAction()
{
    askToClear(kClearStacksTag);
}

void MasterPlayViewController::clearCuesButton()
{
    askToClear(kClearCuesTag);
}

void MasterPlayViewController::askToClear(int tag)
{
    // Both questions need at least one stack, the one about clearing items too.
    if (playbackStacks_.empty())
        return;
    confirmation_ = AlertView::create(localized(kConfirmClearTitle), QString(), this,
        LocalizedStrings::localizedString(ButtonTitle::kCancel), {LocalizedStrings::localizedString(ButtonTitle::kOK)});
    confirmation_->setTag(tag);
    confirmation_->show();
}

void MasterPlayViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // Index 1 is OK; any other button leaves everything unchanged.
    if (buttonIndex != 1)
        return;
    if (alert->title() == localized(kShuffleTitle)) {
        shuffle();
        return;
    }
    if (alert->title() != localized(kConfirmClearTitle))
        return;
    // Stopping comes before clearing for a reason: stopAction judges by situation(), which counts
    // the stacks and items that are about to go.
    stopAction();
    if (alert->tag() == kClearStacksTag)
        clearAllStacks();
    else if (alert->tag() == kClearCuesTag)
        clearShownStackItems();
}

void MasterPlayViewController::clearAllStacks()
{
    // The show's own list, shared with the controller and the stack list.
    playbackStacks_.clear();
    MultiStackPlayViewController& stacks = *multiPlayViewController_;
    StackPlayViewController& items = playViewController();
    stacks.reloadList();
    stacks.selectionView()->hide();
    stacks.finishClearAll();
    // The pane gives up its share of the old stack, which would otherwise live on after the list
    // was emptied.
    items.setPlaybackStack(nullptr);
    // Index 0 is also the resting value for an empty list. Code that uses it has to compare it
    // with the list's size first, as situation() does.
    stacks.setCurrentSelectedStackIndex(0);
    items.updateSelectedCueIndex(0);
    items.reloadList();
    items.finishClearAll();
    items.selectionView()->hide();
    items.setSelectedCueIndex(0);
    cuesLabel_->setTitle(QString::fromLatin1(MultiStackPlayViewController::kNoStackTitle));
    // While the items are edited the bar shows Done in place of Edit: the buttons it keeps
    // aside are turned off too, as the stack list holds them all.
    stacks.enableHostControls(false);
    // This button is not among those handed to the stack list in loadView, so enableHostControls
    // does not reach it.
    showSelectedCueButton_->setEnabled(false);
    post(NotificationName::PlayStackSelectionIndexChange);
    post(NotificationName::ShowContentDidChange);
}

void MasterPlayViewController::clearShownStackItems()
{
    // A stack that has left the show's list is not touched. A listed one stays there with its name
    // and loses its items alone.
    if (!shownStackIsListed())
        return;
    shownStack()->cues()->clear();
    StackPlayViewController& items = playViewController();
    // The reload has to come after the clear, as the pane would otherwise go on showing rows for
    // items that are gone.
    items.reloadList();
    items.selectionView()->hide();
    items.setSelectedCueIndex(0);
    items.finishClearAll();
    post(NotificationName::ShowContentDidChange);
}

void MasterPlayViewController::dismissPopovers()
{
    // The pointers are copied before the first dismissal, which may empty a slot while the loop
    // runs. They stay valid because a dismissed popover is deleted later and not on the spot.
    for (auto* popover : {dismissablePopUp_.get(), actionPopUp_.get()}) {
        if (popover && popover->isPopoverVisible())
            popover->dismissPopoverAnimated(true);
    }
}

void MasterPlayViewController::releasePopoverContent()
{
    // Gives up this controller's shares of the contents; a popover that still exists keeps its
    // own. The item detail is absent here because it is held weakly.
    stackTimingController_.reset();
    stackNameTextFieldPopUp_.reset();
    midiOptionsController_.reset();
    selectCues_.reset();
}

void MasterPlayViewController::popoverControllerDidDismissPopover(PopoverController* popover)
{
    releasePopoverContent();
    // The popover is deleted on a later pass: it is still running its dismissal here.
    auto& owner = popover == dismissablePopUp_.get() ? dismissablePopUp_ : actionPopUp_;
    // The line above falls back to the action slot without checking it, so the comparison is what
    // proves that the slot holds this popover. One found in neither slot is left alone. release()
    // empties the slot at once, so later code sees no popover there while the object waits for its
    // deletion.
    if (owner.get() == popover)
        owner.release()->deleteLater();
}
