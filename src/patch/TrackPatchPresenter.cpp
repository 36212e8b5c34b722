/*
 * Carries out patch edits on the detail panel's track or the selected group. Track and grid are
 * looked up when an action runs, not stored, since either can be missing or change between calls.
 * An edit of the track changes the data through ChannelPatch or ChannelTypeRows, refreshes the
 * grid and then posts the change; paging and wiping just scroll, so they post nothing. Number
 * panels are held in fields from opening until their answer, with this object as delegate of their
 * text fields. The closures given to panels and popovers capture a plain this, so the presenter
 * has to outlive them.
 */
#include "patch/TrackPatchPresenter.h"

#include "core/ControllerState.h"
#include "patch/ChannelPatch.h"
#include "patch/ChannelTypeRows.h"
#include "patch/GroupStartChannelViewController.h"
#include "patch/OffsetMultiplyViewController.h"
#include "patch/OutputChannelsLayoutTypeViewController.h"
#include "patch/PatchNumberEntry.h"
#include "patch/PatchedTrackPanel.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailChannelActionsViewController.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "screens/AlertScreen.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "widgets/InterfaceOrientation.h"
#include "widgets/PopoverHost.h"

namespace {
// These are lookup keys, not final texts: text() translates them when an alert is put up.
const QString kInvalidValue = QStringLiteral("Invalid Value");
const QString kChannelLimits = QStringLiteral("Must be between 1 and 512");
const QString kStartChannel = QStringLiteral("Start Channel");
const QString kAddTracksToGroup = QStringLiteral("Add some tracks to the group");

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

TrackPatchPresenter::TrackPatchPresenter(
    PopoverHost& popovers, AlertScreen& alerts, const ControllerState& state, PatchedTrackPanel& detail)
    : popovers_(popovers)
    , alerts_(alerts)
    , state_(state)
    , detail_(detail)
{
}

TrackPatchPresenter::~TrackPatchPresenter() = default;

// Null while the panel has no channels controller, so callers test the result before using it.
ResizeableGridView* TrackPatchPresenter::grid() const
{
    TrackChannelsViewController* channels = detail_.channelsViewController();
    return channels ? channels->gridView() : nullptr;
}

// Called after the data has been changed, so that observers reading it on the notification see the
// new patch.
void TrackPatchPresenter::postPatchChanged() const
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
}

void TrackPatchPresenter::present(
    std::shared_ptr<ViewController> content, const QSize& size, QWidget* anchor, int arrows)
{
    if (!anchor)
        return;
    // geometry() is relative to the anchor's parent, so the parent goes along as the view the
    // rectangle is measured in.
    popovers_.present(std::move(content), size, anchor->geometry(), anchor->parentWidget(), arrows);
}

void TrackPatchPresenter::clearAllChannels()
{
    const TrackPtr track = detail_.representedItem();
    ResizeableGridView* view = grid();
    // The grid's content is dereferenced below, so a grid that has no channels yet ends the call
    // as well.
    if (!track || !view || !view->content())
        return;
    ChannelPatch::clearAllChannels(*track, *view->content());
    view->setNeedsDisplay();
    postPatchChanged();
}

void TrackPatchPresenter::pageForward()
{
    page(ChannelPatch::pageForward);
}

void TrackPatchPresenter::pageBack()
{
    page(ChannelPatch::pageBack);
}

// Upright portrait shows a shorter page; upside down keeps the landscape step.
void TrackPatchPresenter::page(int (*step)(int gridStart, int page))
{
    const TrackPtr track = detail_.representedItem();
    ResizeableGridView* view = grid();
    if (!track || !view)
        return;
    // The exact comparison is what leaves upside-down portrait with the landscape page.
    const bool upright = StatusBar::orientation() == InterfaceOrientation::Portrait;
    view->setStartChannel(
        step(view->startChannel(), upright ? ChannelPatch::kPortraitPage : ChannelPatch::kLandscapePage));
    // Read back from the grid rather than reusing the step's result, so the track remembers the
    // start the grid really took.
    track->setStartChannel(view->startChannel());
    view->setNeedsDisplay();
}

void TrackPatchPresenter::touchStripWipedRight(QTXTouchStrip*)
{
    if (ResizeableGridView* view = grid()) {
        // Moves the grid alone. Unlike page(), a wipe does not store the new start in the track.
        view->setStartChannel(ChannelPatch::wipedRight(view->startChannel()));
        view->setNeedsDisplay();
    }
}

void TrackPatchPresenter::touchStripWipedLeft(QTXTouchStrip*)
{
    if (ResizeableGridView* view = grid()) {
        view->setStartChannel(ChannelPatch::wipedLeft(view->startChannel()));
        view->setNeedsDisplay();
    }
}

// Expects a represented track: it is used here without a test, so callers check it first. The
// channels are set on the grid again because the edit may have changed them, and without a start
// the grid keeps its scroll position.
void TrackPatchPresenter::showMovedPatch(std::optional<int> start)
{
    const TrackPtr track = detail_.representedItem();
    ResizeableGridView* view = grid();
    if (!view)
        return;
    view->setContent(track->channels());
    if (start) {
        view->setStartChannel(*start);
        track->setStartChannel(*start);
    }
    view->setNeedsDisplay();
}

void TrackPatchPresenter::nextAction()
{
    const TrackPtr track = detail_.representedItem();
    // The move itself is the last condition, so it runs only when there is a track and a grid to
    // show it. A false result ends the call with no redraw and no notification.
    if (!track || !grid() || !ChannelPatch::next(*track))
        return;
    // The scroll position is worked out after the move, from the track's new first channel and the
    // grid's old start; a track without a first channel counts as 1.
    showMovedPatch(ChannelPatch::scrollAfterNext(track->channelStart().value_or(1), grid()->startChannel()));
    postPatchChanged();
}

void TrackPatchPresenter::previousAction()
{
    const TrackPtr track = detail_.representedItem();
    if (!track || !grid() || !ChannelPatch::previous(*track))
        return;
    showMovedPatch(ChannelPatch::scrollAfterPrevious(track->channelStart().value_or(1), grid()->startChannel()));
    postPatchChanged();
}

void TrackPatchPresenter::presentActionMenu(Button* sender)
{
    // The closures find the track when they are called, so the menu acts on whatever the panel
    // represents then.
    auto actions = std::make_shared<TrackDetailChannelActionsViewController>(
        [this] { previousAction(); }, [this] { nextAction(); });
    present(actions, TrackDetailChannelActionsViewController::kSize, sender, PopoverController::ArrowDown);
}

void TrackPatchPresenter::offsetMultiply(Button* sender)
{
    // Kept in the field because offsetMultiplyAction reads the numbers from this panel later.
    offsetMultiplyViewController_ = std::make_shared<OffsetMultiplyViewController>(
        [this] { offsetMultiplyAction(); }, [this] { cancelOffsetMultiplyAction(); });
    offsetMultiplyViewController_->startChannelField()->setDelegate(this);
    offsetMultiplyViewController_->numFixturesField()->setDelegate(this);
    present(offsetMultiplyViewController_, OffsetMultiplyViewController::kSize, sender, PopoverController::ArrowDown);
}

void TrackPatchPresenter::offsetMultiplyAction()
{
    // Taking the panel out of the field makes a second call return at once, while the local
    // pointer keeps its text fields alive through the dismissal.
    const auto panel = std::exchange(offsetMultiplyViewController_, nullptr);
    if (!panel)
        return;
    const auto start = PatchNumberEntry::check(panel->startChannelField()->text(), PatchNumberEntry::kChannel).value;
    // The fixture count is checked against the same range as a channel number.
    const auto count = PatchNumberEntry::check(panel->numFixturesField()->text(), PatchNumberEntry::kChannel).value;
    popovers_.dismiss(true);
    const TrackPtr track = detail_.representedItem();
    // The popover is already closed here, so bad input means the alert and starting again from the
    // button. If either number fails, the track is left untouched.
    if (!start || !count) {
        presentInvalidChannel();
        return;
    }
    if (!track || !grid())
        return;
    ChannelPatch::offsetMultiply(*track, *start, *count);
    showMovedPatch(ChannelPatch::scrollAfterOffsetMultiply(track->channelStart().value_or(1), grid()->startChannel()));
    postPatchChanged();
}

void TrackPatchPresenter::cancelOffsetMultiplyAction()
{
    offsetMultiplyViewController_.reset();
    popovers_.dismiss(true);
}

void TrackPatchPresenter::presentInvalidChannel()
{
    alerts_.present({text(kInvalidValue), text(kChannelLimits), {}, {text(ButtonTitle::kOK)}, 0, {}});
}

// Serves the offset start, fixture count and group start fields alike. It decides from the length
// of the present text and the characters being added.
bool TrackPatchPresenter::textFieldShouldChangeCharacters(TextField* field, int, int, const QString& replacement)
{
    return PatchNumberEntry::allowsChange(int(field->text().size()), replacement);
}

// Both fields of Offset and Multiply: a valid channel number only gives up the keyboard.
bool TrackPatchPresenter::textFieldShouldReturn(TextField* field)
{
    // The group start field shares this delegate and is told apart by pointer. The controller is
    // tested first because it is null when no group panel is in use.
    if (groupStartViewController_ && field == groupStartViewController_->startChannelField())
        return groupStartShouldReturn(field);
    const auto check = PatchNumberEntry::check(field->text(), PatchNumberEntry::kChannel);
    // On a bad number the field keeps the keyboard and gets the corrected text, if there is one,
    // so the user can try again in place.
    if (!check.value) {
        presentInvalidChannel();
        if (check.correctedText)
            field->setText(*check.correctedText);
        return false;
    }
    field->resignFirstResponder();
    return true;
}

void TrackPatchPresenter::openTrackTypePanel(Button* sender)
{
    const TrackPtr track = detail_.representedItem();
    if (!track)
        return;
    // Not kept in a field, as nothing is read back from this panel here; the navigation controller
    // is given to the popover.
    auto panel = std::make_shared<OutputChannelsLayoutTypeViewController>(alerts_);
    panel->setTitle(text(QStringLiteral("Track Type")));
    panel->setRepresentedItem(track);
    present(std::make_shared<NavigationController>(panel), OutputChannelsLayoutTypeViewController::kSize, sender,
        PopoverController::ArrowUp);
}

void TrackPatchPresenter::channelTypeDialogue(int channel)
{
    const TrackPtr track = detail_.representedItem();
    ResizeableGridView* view = grid();
    const auto channels = track ? track->channels() : nullptr;
    // Channels count from 1 while the list counts from 0, so channel 1 is element 0 and, with 24
    // channels, 25 is refused. The test for less than 1 matters for 0, which would pass the size
    // test and then index far outside the list.
    if (!view || !channels || channel < 1 || size_t(channel) > channels->size())
        return;
    // A new picker each time: the one of a popover being replaced goes with that popover.
    channelsTypeViewController_ = std::make_shared<OutputChannelsTypeViewController>(alerts_);
    channelsTypeViewController_->setTitle(QStringLiteral("%1 %2").arg(text(QStringLiteral("Channel"))).arg(channel));
    channelsTypeViewController_->setDelegate(this);
    channelsTypeViewController_->setRepresentedItem(track, (*channels)[size_t(channel - 1)]);
    popovers_.present(std::make_shared<NavigationController>(channelsTypeViewController_),
        OutputChannelsTypeViewController::kSize, view->rectForIndex(channel), view, PopoverController::ArrowAny,
        [this, picker = channelsTypeViewController_.get()] {
            // This can run after a newer picker has taken the field, so it clears the field just
            // for its own picker. The captured raw pointer is compared, not followed, and does not
            // keep the picker alive.
            if (channelsTypeViewController_.get() == picker)
                channelsTypeViewController_.reset();
        });
    channelsTypeViewController_->scrollToCurrentType();
}

void TrackPatchPresenter::setChannelType(const std::shared_ptr<KVDMXChannel>& channel, int row, int value)
{
    const TrackPtr track = detail_.representedItem();
    if (!track || !channel)
        return;
    // A channel without a number is logged as 0.
    Log::info(QStringLiteral("Set Channel Type = %1 %2 %3").arg(channel->channel().value_or(0)).arg(row).arg(value));
    ChannelTypeRows::setChannelType(*track, *channel, row, value);
    // The grid is optional here: the type has been set already, so the change is posted even when
    // there is nothing to redraw.
    if (ResizeableGridView* view = grid())
        view->setNeedsDisplay();
    postPatchChanged();
}

// The group moves at once on Return; the panel stays open.
bool TrackPatchPresenter::groupStartShouldReturn(TextField* field)
{
    const auto check = PatchNumberEntry::check(field->text(), PatchNumberEntry::kChannel);
    const GroupPtr group = state_.selection.currentSelectedGroup;
    if (!check.value) {
        presentInvalidChannel();
        if (check.correctedText)
            field->setText(*check.correctedText);
        return false;
    }
    shiftGroup(group, *check.value);
    field->resignFirstResponder();
    return true;
}

void TrackPatchPresenter::setGroupStartChannel(QWidget* anchor)
{
    PopoverHost& popovers = popovers_;
    // Makes the button a toggle: with a popover showing, whichever it is, a press closes it and
    // opens nothing.
    if (popovers.isPopoverVisible()) {
        popovers.dismiss(true);
        return;
    }
    const GroupPtr group = state_.selection.currentSelectedGroup;
    // An empty group has no start channel to offer, so the user is asked to add tracks instead.
    if (!group || group->tracks()->empty()) {
        alerts_.present({text(kStartChannel), text(kAddTracksToGroup), {}, {text(ButtonTitle::kOK)}, 0, {}});
        return;
    }
    groupStartViewController_ = std::make_shared<GroupStartChannelViewController>(
        [this] { setGroupStartChannelAction(); }, [this] { cancelGroupStartChannelAction(); });
    TextField* field = groupStartViewController_->startChannelField();
    // The field starts out with the group's lowest start channel.
    field->setText(QString::number(ChannelPatch::lowestStart(*group->tracks())));
    field->setDelegate(this);
    present(groupStartViewController_, GroupStartChannelViewController::kSize, anchor, PopoverController::ArrowUp);
    field->setFocus();
}

void TrackPatchPresenter::setGroupStartChannelAction()
{
    // Emptied first, as in offsetMultiplyAction, so one panel is answered once. Return in the
    // field leaves the panel in place, so confirming afterwards shifts again to the number then in
    // the field.
    const auto panel = std::exchange(groupStartViewController_, nullptr);
    if (!panel)
        return;
    const auto start = PatchNumberEntry::check(panel->startChannelField()->text(), PatchNumberEntry::kChannel).value;
    popovers_.dismiss(true);
    if (!start) {
        presentInvalidChannel();
        return;
    }
    // Uses the group selected at this moment, which need not be the one selected when the panel
    // opened.
    shiftGroup(state_.selection.currentSelectedGroup, *start);
}

// The cues recorded from the tracks rebuild their frames on the new patch too, or the stacks
// would play the group on its old channels.
void TrackPatchPresenter::shiftGroup(const GroupPtr& group, int start) const
{
    // A null group skips the shift, so callers can pass the selection without testing it; the
    // notifications are posted either way.
    if (group)
        ChannelPatch::shiftGroup(*group->tracks(), start);
    postPatchChanged();
}

void TrackPatchPresenter::cancelGroupStartChannelAction()
{
    // Dropping the panel before the dismissal leaves a later confirm call with nothing to apply.
    groupStartViewController_.reset();
    popovers_.dismiss(true);
}
