/*
 * Opens a learn panel for one control, notes in it what is to be learned, and handles its Next,
 * OK, Clear and Cancel. An opener puts a fresh panel into MIDILearn's state through openPopover or
 * openSheet, then fills its item and flags and starts the blinking. That one pointer in the state
 * says which panel is open, so the wired buttons compare against it before they act. OK and Cancel
 * switch learn flags off and close the panel without touching the maps. Clear erases the entry in
 * the store's maps, posts the map update and leaves the panel waiting for another message.
 */
#include "remote/MIDILearnPopups.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDILearn.h"
#include "remote/MIDILearnAssignments.h"
#include "remote/MIDIMapStore.h"
#include "remote/MIDIMessageText.h"
#include "screens/MIDILearnPanelScreen.h"
#include "screens/MainWindowScreen.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/ShowData.h"

#include <algorithm>

namespace {

using Host = MIDILearnPanelHost;

const QString kNextTitle = QStringLiteral("Next");
const QString kOKTitle = ButtonTitle::kOK;
const QString kRecHeader = QStringLiteral("rec_header.png");
const QString kValueIcon = QStringLiteral("chbox_mini_purp.png");
const QString kXIcon = QStringLiteral("chbox_mini_pink1.png");
const QString kYIcon = QStringLiteral("chbox_mini_pink2.png");
const QString kCueIcon = QStringLiteral("chbox_mini_orange.png");
constexpr int kColorStepCount = 3;
constexpr int kRGBMode = 0;
constexpr int kCMYMode = 1;
constexpr int kExtraColorIndex = 3;

struct ColorChannelLook {
    QString rgbText, rgbIcon, cmyText, cmyIcon;
};
// Indexed by the panel's currentIndex, so the rows must keep the order of the first three isColor
// flags.
const ColorChannelLook kColorChannels[] = {
    {QStringLiteral("Red Channel"), QStringLiteral("chbox_mini_red.png"), QStringLiteral("Cyan Channel"),
        QStringLiteral("chbox_mini_cyan.png")},
    {QStringLiteral("Green Channel"), QStringLiteral("chbox_mini_green.png"), QStringLiteral("Magenta Channel"),
        QStringLiteral("chbox_mini_magenta.png")},
    {QStringLiteral("Blue Channel"), QStringLiteral("chbox_mini_blue.png"), QStringLiteral("Yellow Channel"),
        QStringLiteral("chbox_mini_yellow.png")},
};
const QString kExtraColorText = QStringLiteral("Extra Color Channel");
// Indexed by currentIndex in the order of MIDILearnAssignments::stackControlKey. If the two orders
// differed, the panel would name one control while Clear erased another.
const QString kStackControlTexts[] = {QStringLiteral("Activate Stack"), QStringLiteral("Playback Fader"),
    QStringLiteral("Fade Speed"), QStringLiteral("Hold Time")};

// Asking by pointer makes get_if return null for another alternative instead of throwing. A wrong
// kind of item, an empty one and a null pointer of the right kind therefore all come back as null,
// and callers need a single test.
template <class T> std::shared_ptr<T> itemAs(const MIDILearnPanel::Item& item)
{
    const auto* held = std::get_if<std::shared_ptr<T>>(&item);
    return held ? *held : nullptr;
}

bool isXYTrack(const QTXOstrellaOutTrack& track)
{
    // A track without a fixture type is tested as type 0.
    const int type = track.fixtureType().value_or(0);
    return type == QTXOstrellaOutTrack::XY8Bit || type == QTXOstrellaOutTrack::XY16Bit;
}

QString nameOf(const std::optional<QString>& name)
{
    return name.value_or(QString());
}

// The key Clear removes from a track's entries: a colour channel, else the X/Y faders or the
// buttons, else the level.
QString clearedTrackKey(const MIDILearnPanel& panel)
{
    // The flags count from 0 and the colour keys from 1, so a set isColor[2] gives the key of
    // channel 3.
    const auto color = std::find(panel.isColor.begin(), panel.isColor.end(), true);
    if (color != panel.isColor.end())
        return MIDIControlKey::color(panel.isStartColor, int(color - panel.isColor.begin()) + 1);
    if (panel.isX)
        return MIDIControlKey::kXValue;
    if (panel.isY)
        return MIDIControlKey::kYValue;
    if (panel.isBlackoutButton)
        return MIDIControlKey::kBlackout;
    if (panel.isSoloButton)
        return MIDIControlKey::kSolo;
    // With no flag set the panel stands for the plain level, which is how an ordinary fader opens
    // it.
    return MIDIControlKey::kValue;
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// type_identity_t keeps the object out of template deduction: the payload type comes from the
// topic alone, and the argument converts to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}

} // namespace

MIDILearnPopups::MIDILearnPopups(ShowData& show, const MIDIMapStore& store, MIDILearn& learn,
    ScreenLink<MIDILearnPanelHost> host, ScreenLink<MainWindowScreen> mainWindow,
    std::function<bool()> channelDependent)
    : show_(show)
    , store_(store)
    , learn_(learn)
    , host_(host)
    , mainWindow_(mainWindow)
    , channelDependent_(std::move(channelDependent))
{
}

const std::shared_ptr<MIDILearnPanel>& MIDILearnPopups::panel() const
{
    // This is a reference to the state's own pointer, so it turns null as soon as the panel is
    // closed. Methods that must keep the panel alive while they work take a copy instead.
    return learn_.state().inputControlHUIViewController;
}

QString MIDILearnPopups::description() const
{
    // The channel setting is asked for on each call, so a change to it shows the next time the
    // text is set.
    return learn_.midiLearnMessageDescription(channelDependent_());
}

std::optional<int> MIDILearnPopups::trackIndex(const TrackPtr& track) const
{
    // An index at or past the track count is taken as not found, and a null track is not looked up
    // at all.
    const int index = track ? show_.indexOfTrackObject(track) : 0;
    return track && index < show_.totalNumberOfTracks() ? std::optional(index) : std::nullopt;
}

// A second request while the pop-over shows only closes it: a further touch opens the panel.
MIDILearnPanelScreen* MIDILearnPopups::openPopover(const MIDILearnRequest& request, Host::Anchor anchor, int arrows)
{
    MIDILearn::State& state = learn_.state();
    // The panel is reset as well as the pop-over, which lets callers tell two null results apart:
    // no panel means that this request closed the pop-over, while a panel without a view means
    // that there was nothing to show it in.
    if (host_->isLearnPopoverVisible()) {
        state.inputControlHUIViewController.reset();
        mainWindow_->dismissPopover();
        return nullptr;
    }
    state.inMIDILearnControlsMode = true;
    auto panel = std::make_shared<MIDILearnPanel>();
    // The state must hold the new panel before wire runs, because wire binds the buttons to
    // whatever panel() returns. Bound to the previous panel, they would do nothing.
    state.inputControlHUIViewController = panel;
    panel->view = host_->presentLearnPopover(request.control, anchor, arrows);
    // OK saves by default. The colour and X/Y openers wire the view a second time to put Next in
    // its place.
    wire(panel->view, Family::PopOver, [this] { saveInOwnPopOver(); });
    return panel->view;
}

MIDILearnPanelScreen* MIDILearnPopups::openSheet(const MIDILearnRequest& request, int height, Family family)
{
    MIDILearn::State& state = learn_.state();
    state.inMIDILearnMode = true;
    state.inMIDILearnGlobalsMode = true;
    auto panel = std::make_shared<MIDILearnPanel>();
    state.inputControlHUIViewController = panel;
    panel->view = host_->presentLearnSheet(request.control, height);
    // Remembered so that closing a pop-over also dismisses a sheet that is still up.
    sheetOpen_ = true;
    // The two lambdas have different types, so each is wrapped in std::function to give the
    // conditional one common type.
    wire(panel->view, family,
        family == Family::Stack ? std::function<void()>([this] { saveStacks(); })
                                : std::function<void()>([this] { saveInPopOver(); }));
    return panel->view;
}

// Buttons of a panel that is no longer the open one do nothing.
void MIDILearnPopups::wire(MIDILearnPanelScreen* view, Family family, std::function<void()> ok)
{
    if (!view)
        return;
    // Held weakly, so that actions kept by a view do not keep a closed panel alive.
    const std::weak_ptr<MIDILearnPanel> owner = panel();
    const auto whileOpen = [this, owner](std::function<void()> action) {
        return [this, owner, action] {
            // The expired test is needed besides the comparison: once the panel is gone, lock()
            // gives null, and with no panel open that would equal panel() and let the action run.
            if (!owner.expired() && owner.lock() == panel())
                action();
        };
    };
    // Clear and Cancel depend on the family alone and start out as the pop-over's. OK comes from
    // the caller because it changes while a panel is stepped from Next to the last channel or
    // axis.
    std::function<void()> clear = [this] { clearInOwnPopOver(); };
    std::function<void()> cancel = [this] { cancelInOwnPopOver(); };
    if (family == Family::Stack) {
        clear = [this] { clearStacks(); };
        cancel = [this] { cancelStacks(); };
    } else if (family == Family::Sheet) {
        clear = [this] { clearInPopOver(); };
        cancel = [this] { cancelInPopOver(); };
    }
    view->setActions(whileOpen(std::move(ok)), whileOpen(std::move(clear)), whileOpen(std::move(cancel)));
}

// The request's track becomes what the open panel learns for.
void MIDILearnPopups::learnTrack(const MIDILearnRequest& request, MIDILearnPanel& open)
{
    // An item of another kind becomes a null track in both places. The panel still opens, but
    // Clear then finds nothing to erase.
    const TrackPtr track = itemAs<QTXOstrellaOutTrack>(request.item);
    learn_.state().controlObjectInMIDILearn = track;
    open.representedItem = track;
}

// The panel shows what is learned so far and blinks until a message comes.
void MIDILearnPopups::startListening(MIDILearnPanelScreen* view) const
{
    if (!view)
        return;
    view->setValueText(description());
    view->startBlinking();
}

void MIDILearnPopups::popupInputControlLearnView(const MIDILearnRequest& request)
{
    // The item is read as a cue for a cue pad and as a track otherwise, so at most one of the two
    // is set.
    const CuePtr cue = request.isCuePad ? itemAs<QTXOstrellaCue>(request.item) : nullptr;
    const TrackPtr track = request.isCuePad ? nullptr : itemAs<QTXOstrellaOutTrack>(request.item);
    const bool fader = track != nullptr;
    const int arrows = request.isCuePad ? Host::ArrowUp | Host::ArrowDown
        : fader                         ? Host::ArrowLeft | Host::ArrowRight
                                        : Host::ArrowUp;
    MIDILearnPanelScreen* view
        = openPopover(request, request.isCuePad ? Host::Anchor::CuePad : Host::Anchor::Control, arrows);
    const auto& open = panel();
    // No panel means that the request just closed the pop-over that was showing, so there is
    // nothing to fill.
    if (!open)
        return;
    if (request.isCuePad) {
        learn_.state().controlObjectInMIDILearn = cue;
        open->representedItem = cue;
        if (view && cue) {
            view->setUserMessage(QStringLiteral("%1 Trigger").arg(nameOf(cue->name())));
            view->setParameterIcon(kCueIcon);
        }
    } else if (fader) {
        learnTrack(request, *open);
        open->colorChannelCount = kColorStepCount;
        QString text = QStringLiteral("%1 Value");
        QString icon = kValueIcon;
        if (track && isXYTrack(*track)) {
            // Fader types count only for an X/Y track. Type 4, for example, sets isX, so the panel
            // is titled as the X value and Clear erases the X key; a type outside these four
            // leaves both flags off, and the panel stands for the plain level.
            open->isX = request.faderType == 1 || request.faderType == 4;
            open->isY = request.faderType == 2 || request.faderType == 5;
            if (open->isX) {
                text = QStringLiteral("%1 (X Value)");
                icon = kXIcon;
            } else if (open->isY) {
                text = QStringLiteral("%1 (Y Value)");
                icon = kYIcon;
            }
        }
        if (view) {
            view->setUserMessage(text.arg(track ? nameOf(track->name()) : QString()));
            view->setParameterIcon(icon);
        }
    }
    startListening(view);
}

void MIDILearnPopups::popupColorLearn(const MIDILearnRequest& request, bool startColor)
{
    MIDILearnPanelScreen* view = openPopover(request, Host::Anchor::Control, Host::ArrowUp);
    const auto& open = panel();
    if (!open)
        return;
    learnTrack(request, *open);
    // currentIndex is still 0 in a new panel, so flag and index agree on the first channel.
    // nextColor has to move both together.
    open->isColor[0] = true;
    open->colorChannelCount = kColorStepCount;
    open->isStartColor = startColor;
    if (!view)
        return;
    view->setOKTitle(kNextTitle);
    // Replaces the saving OK that openPopover wired, so the first presses step through the
    // channels instead of closing the panel.
    wire(view, Family::PopOver, [this] { nextColor(); });
    showColorChannel(*open, view);
    startListening(view);
}

void MIDILearnPopups::popupXYComboLearn(const MIDILearnRequest& request)
{
    MIDILearnPanelScreen* view = openPopover(request, Host::Anchor::Control, Host::ArrowUp);
    const auto& open = panel();
    if (!open)
        return;
    learnTrack(request, *open);
    // The pair starts on X, and nextXY later turns the same panel over to Y.
    open->isX = true;
    if (!view)
        return;
    view->setOKTitle(kNextTitle);
    wire(view, Family::PopOver, [this] { nextXY(); });
    view->setUserMessage(QStringLiteral("X Value"));
    view->setParameterIcon(kXIcon);
    startListening(view);
}

void MIDILearnPopups::popupExtrasLearn(const MIDILearnRequest& request)
{
    MIDILearnPanelScreen* view = openPopover(request, Host::Anchor::Control, Host::ArrowDown);
    const auto& open = panel();
    if (!open)
        return;
    learnTrack(request, *open);
    // With Button::None both flags stay off: the panel gets no title here, and Clear would erase
    // the track's plain level entry.
    open->isBlackoutButton = request.button == MIDILearnRequest::Button::Blackout;
    open->isSoloButton = request.button == MIDILearnRequest::Button::Solo;
    if (!view)
        return;
    if (open->isBlackoutButton || open->isSoloButton)
        view->setUserMessage(open->isBlackoutButton ? QStringLiteral("Blackout Track") : QStringLiteral("Solo Track"));
    startListening(view);
}

void MIDILearnPopups::popupDetailViewLearn(const MIDILearnRequest& request)
{
    // This tests the kind of the item, so a null track pointer also counts as a fader.
    const bool fader = std::holds_alternative<TrackPtr>(request.item);
    const int arrows = fader ? Host::ArrowLeft | Host::ArrowRight : Host::ArrowDown;
    startListening(openPopover(request, Host::Anchor::Control, arrows));
}

// A stack that is not there switches learning off again and leaves the empty panel open.
void MIDILearnPopups::stackPlaybackLearn(const MIDILearnRequest& request)
{
    MIDILearnPanelScreen* view = openSheet(request, kStackSheetHeight, Family::Stack);
    const int stack = request.selectedStackIndex;
    MIDILearn::State& state = learn_.state();
    if (stack < 0 || stack >= int(show_.playbackStacks.size())) {
        state.inMIDILearnMode = false;
        state.inMIDILearnGlobalsMode = false;
        return;
    }
    // No null test is needed here: unlike openPopover, openSheet puts a new panel into the state
    // on each call.
    const auto& open = panel();
    open->representedItem = show_.playbackStacks[size_t(stack)];
    // The row picks both the title below and the key that Clear erases. A row outside 0 to 3
    // leaves the title unset.
    open->currentIndex = request.selectedCommandIndex;
    state.controlObjectInMIDILearn = show_.playbackStacks[size_t(stack)];
    if (!view)
        return;
    if (open->currentIndex >= 0 && open->currentIndex < int(std::size(kStackControlTexts)))
        view->setUserMessage(kStackControlTexts[open->currentIndex]);
    startListening(view);
}

void MIDILearnPopups::singleCueLearn(const MIDILearnRequest& request)
{
    MIDILearnPanelScreen* view = openSheet(request, kSheetHeight, Family::Sheet);
    // Without a cue the panel keeps an empty item: it still blinks, but Clear erases nothing.
    if (const CuePtr cue = itemAs<QTXOstrellaCue>(request.item)) {
        learn_.state().controlObjectInMIDILearn = cue;
        panel()->representedItem = cue;
        if (view) {
            view->setParameterIcon(kCueIcon);
            view->setUserMessage(QStringLiteral("%1 Trigger").arg(nameOf(cue->name())));
        }
    }
    startListening(view);
}

void MIDILearnPopups::globalCommandLearn(const MIDILearnRequest& request)
{
    MIDILearnPanelScreen* view = openSheet(request, kSheetHeight, Family::Sheet);
    const auto entry = itemAs<InputControlMap>(request.item);
    // saveInPopOver later recognises a command panel by the type of this item and then has the
    // command table reloaded.
    panel()->representedItem = entry;
    if (view && entry)
        view->setUserMessage(nameOf(entry->commandName()));
    startListening(view);
}

void MIDILearnPopups::waitAgain(MIDILearnPanelScreen* view)
{
    // Next and Clear both end here, since each leaves the panel open for a further message. The
    // callers have already checked that there is a view.
    view->setHeaderImage(kRecHeader);
    view->startBlinking();
}

void MIDILearnPopups::nextXY()
{
    const auto open = panel();
    if (!open)
        return;
    open->isColor.fill(false);
    // X has to go off, not just Y on: clearedTrackKey tests X first, so a leftover flag would make
    // Clear on the Y step erase the X entry.
    open->isX = false;
    open->isY = true;
    learn_.state().inMIDILearnControlsMode = true;
    if (MIDILearnPanelScreen* view = open->view) {
        // Y is the last step, so the button goes back to saving and closing.
        wire(view, Family::PopOver, [this] { saveInOwnPopOver(); });
        view->setOKTitle(kOKTitle);
        view->setParameterIcon(kYIcon);
        view->setValueText(description());
        view->setUserMessage(QStringLiteral("Y Value"));
        waitAgain(view);
    }
}

void MIDILearnPopups::nextColor()
{
    const auto open = panel();
    if (!open)
        return;
    // With three channels the first Next moves the index from 0 to 1, which is not yet the last.
    // The second moves it to 2, which reaches 3 - 1, so the button becomes OK and the next press
    // saves.
    ++open->currentIndex;
    const bool lastStep = open->currentIndex >= open->colorChannelCount - 1;
    open->isColor.fill(false);
    // An index beyond the four flags leaves them all off instead of writing past the array.
    if (open->currentIndex >= 0 && open->currentIndex < int(open->isColor.size()))
        open->isColor[size_t(open->currentIndex)] = true;
    learn_.state().inMIDILearnControlsMode = true;
    if (MIDILearnPanelScreen* view = open->view) {
        if (lastStep) {
            wire(view, Family::PopOver, [this] { saveInOwnPopOver(); });
            view->setOKTitle(kOKTitle);
        }
        showColorChannel(*open, view);
        view->setValueText(description());
        waitAgain(view);
    }
}

// The channel's name and chip follow the track's colour mode; the fourth channel has no chip.
void MIDILearnPopups::showColorChannel(MIDILearnPanel& open, MIDILearnPanelScreen* view)
{
    if (open.currentIndex == kExtraColorIndex) {
        view->setUserMessage(kExtraColorText);
        return;
    }
    const TrackPtr track = itemAs<QTXOstrellaOutTrack>(open.representedItem);
    if (!track || open.currentIndex < 0 || open.currentIndex >= int(std::size(kColorChannels)))
        return;
    const ColorChannelLook& look = kColorChannels[open.currentIndex];
    // A track without a colour mode is shown as RGB. Index 1 reads "Green Channel" in RGB and
    // "Magenta Channel" in CMY; in another mode the view keeps the text and icon it has.
    const int mode = track->colorModeType().value_or(kRGBMode);
    if (mode == kRGBMode || mode == kCMYMode) {
        view->setUserMessage(mode == kRGBMode ? look.rgbText : look.cmyText);
        view->setParameterIcon(mode == kRGBMode ? look.rgbIcon : look.cmyIcon);
    }
}

void MIDILearnPopups::closeOwnPopOver(bool stack, int sheetButton)
{
    // Save and Cancel take the same steps here and differ only in the button handed to the host.
    MIDILearn::State& state = learn_.state();
    // Opening a pop-over does not set this flag, so closing one leaves it as it was.
    if (stack)
        state.inMIDILearnMode = false;
    state.inMIDILearnControlsMode = false;
    // A stack panel is itself a sheet and is dismissed whatever the flag says. A pop-over
    // dismisses a sheet only if one is still marked open; otherwise sheetButton goes unused.
    if (sheetOpen_ || stack) {
        host_->dismissLearnSheet(sheetButton);
        sheetOpen_ = false;
    }
    closePanel();
    mainWindow_->dismissPopover();
    post(kReloadStackTableNotification);
}

void MIDILearnPopups::closePanel()
{
    // The view is reached through the panel, so the blinking must be stopped before the pointer is
    // reset.
    if (const auto& open = panel(); open && open->view)
        open->view->stopBlinking();
    learn_.state().inputControlHUIViewController.reset();
}

void MIDILearnPopups::saveInPopOver()
{
    MIDILearn::State& state = learn_.state();
    state.inMIDILearnMode = false;
    state.inMIDILearnGlobalsMode = false;
    // The item has to be looked at before closePanel drops the panel. Only a command panel reloads
    // the table of commands; a cue panel posts nothing here.
    if (const auto& open = panel(); open && itemAs<InputControlMap>(open->representedItem))
        post(MIDIMapStore::reloadGlobalMapTableNotification, store_.maps().globals);
    host_->dismissLearnSheet(MIDILearnPanelHost::SheetSave);
    sheetOpen_ = false;
    closePanel();
}

void MIDILearnPopups::cancelInPopOver()
{
    // The same steps as Save, but without the table reload.
    MIDILearn::State& state = learn_.state();
    state.inMIDILearnMode = false;
    state.inMIDILearnGlobalsMode = false;
    host_->dismissLearnSheet(MIDILearnPanelHost::SheetCancel);
    sheetOpen_ = false;
    closePanel();
}

void MIDILearnPopups::clearControl(bool stack)
{
    const auto open = panel();
    if (!open)
        return;
    MIDILearn::State& state = learn_.state();
    // Clear keeps the panel open for a new message, so the learn flags are switched on again
    // rather than left as they are.
    state.inMIDILearnControlsMode = true;
    if (stack)
        state.inMIDILearnMode = true;
    if (open->view)
        open->view->setValueText(MIDIMessageText::noMessage);
    // The entry must be gone before the post, because the post has the selected map written at
    // once.
    if (removeLearnedEntry(*open, false))
        post(MIDILearnAssignments::kUpdateSelectedMapNotification);
    if (open->view)
        waitAgain(open->view);
}

void MIDILearnPopups::clearInPopOver()
{
    const auto open = panel();
    if (!open)
        return;
    MIDILearn::State& state = learn_.state();
    state.inMIDILearnMode = true;
    state.inMIDILearnGlobalsMode = true;
    if (open->view)
        open->view->setValueText(MIDIMessageText::noMessage);
    // This sheet clears cues and commands only; an item of another kind resets the text and
    // blinking but leaves the maps alone.
    const bool cueOrCommand
        = itemAs<QTXOstrellaCue>(open->representedItem) || itemAs<InputControlMap>(open->representedItem);
    if (cueOrCommand && removeLearnedEntry(*open, true))
        post(MIDILearnAssignments::kUpdateSelectedMapNotification);
    if (open->view)
        waitAgain(open->view);
}

// Tracks, cues and stacks post the save even when nothing was stored; commands are cleared
// only from the settings' sheet.
bool MIDILearnPopups::removeLearnedEntry(const MIDILearnPanel& open, bool commands)
{
    // The members are pointers to the maps, so erasing through this const reference changes the
    // maps the store holds.
    const MIDIMaps& maps = store_.maps();
    if (const TrackPtr track = itemAs<QTXOstrellaOutTrack>(open.representedItem)) {
        if (const auto index = trackIndex(track)) {
            // Looked up with find, so that clearing a track with nothing learned does not create
            // an empty entry. Just the one control's key is erased; the track's other controls
            // keep theirs.
            const auto found = maps.faders->find(MIDILearnAssignments::indexKey(*index));
            if (found != maps.faders->end())
                found->second.erase(clearedTrackKey(open));
        }
        return true;
    }
    if (const CuePtr cue = itemAs<QTXOstrellaCue>(open.representedItem)) {
        // A cue is stored under its position in cueScenes, found by comparing pointers: the third
        // cue has the key "2".
        const auto found = std::find(show_.cueScenes.begin(), show_.cueScenes.end(), cue);
        if (found != show_.cueScenes.end())
            maps.cueButtons->erase(MIDILearnAssignments::indexKey(int(found - show_.cueScenes.begin())));
        return true;
    }
    if (const StackPtr stack = itemAs<QTXOstrellaCueStack>(open.representedItem)) {
        const auto found = std::find(show_.playbackStacks.begin(), show_.playbackStacks.end(), stack);
        // There is no key for an index outside the four stack controls, and then nothing is
        // erased.
        const auto key = MIDILearnAssignments::stackControlKey(open.currentIndex);
        if (found != show_.playbackStacks.end() && key) {
            const auto entry
                = maps.playFaders->find(MIDILearnAssignments::indexKey(int(found - show_.playbackStacks.begin())));
            if (entry != maps.playFaders->end())
                entry->second.erase(*key);
        }
        return true;
    }
    const auto entry = itemAs<InputControlMap>(open.representedItem);
    // A command is stored under the number of its type, so one without a type has no entry to
    // erase.
    if (commands && entry && entry->commandType()) {
        maps.globals->erase(QString::number(*entry->commandType()));
        return true;
    }
    // False keeps the caller from posting a map update.
    return false;
}
