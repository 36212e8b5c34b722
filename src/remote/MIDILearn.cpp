/*
 * Runs MIDI learn from entering the mode to storing the message. The learn state is shared through
 * state(): whoever opens a panel sets the panel and a waiting flag, and takeMessage then uses up
 * that flag for one message. assign picks the map and key from the item the panel represents, and
 * the description methods look up learned bytes with the same keys. Tracks, cues and stacks are
 * addressed by their index in the show, commands by their code.
 */
#include "remote/MIDILearn.h"

#include "engine/OutputEngine.h"
#include "remote/MIDILearnAssignments.h"
#include "remote/MIDIMapStore.h"
#include "remote/MIDIMessage.h"
#include "remote/MIDIMessageText.h"
#include "remote/TrackDetailTitle.h"
#include "screens/CuePagesScreen.h"
#include "screens/MIDILearnPanelScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/ShowData.h"

#include <algorithm>

namespace {

constexpr int kMixerMode = 0;

// Merges several lambdas into one visitor for std::visit. An alternative of representedItem that
// none of them accepts fails to compile.
template <class... Visitors> struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

// Compares pointers, so an equal but separate object is not found. A null item gives nothing, even
// if the list holds a null.
template <class T>
std::optional<int> indexIn(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    return item && found != list.end() ? std::optional(int(found - list.begin())) : std::nullopt;
}

// The key of the track control the panel learns; nothing for an X/Y track with no control
// chosen.
std::optional<QString> trackControlKey(const QTXOstrellaOutTrack& track, const MIDILearnPanel& panel)
{
    // A track without a fixture type is treated as type 0. The checks run in order of precedence:
    // axis or colour first, then blackout, then solo, and the plain value last.
    const int type = track.fixtureType().value_or(0);
    if (type == QTXOstrellaOutTrack::XY8Bit || type == QTXOstrellaOutTrack::XY16Bit) {
        if (panel.isX)
            return MIDIControlKey::kXValue;
        if (panel.isY)
            return MIDIControlKey::kYValue;
    } else if (type == QTXOstrellaOutTrack::ColorChanger) {
        // The first set flag wins and colours are numbered from 1: if only isColor[2] is set, the
        // key is that of colour 3, for the start or the other colour as isStartColor says. With no
        // flag set, the track falls through to the buttons and the plain value.
        const auto color = std::find(panel.isColor.begin(), panel.isColor.end(), true);
        if (color != panel.isColor.end())
            return MIDIControlKey::color(panel.isStartColor, int(color - panel.isColor.begin()) + 1);
    }
    if (panel.isBlackoutButton)
        return MIDIControlKey::kBlackout;
    if (panel.isSoloButton)
        return MIDIControlKey::kSolo;
    // An X/Y track has a key for each axis, so it must not fall back to the single value key.
    if (type == QTXOstrellaOutTrack::XY8Bit || type == QTXOstrellaOutTrack::XY16Bit)
        return std::nullopt;
    return MIDIControlKey::kValue;
}

std::optional<QString> commandKey(const InputControlMap& entry)
{
    const auto type = entry.commandType();
    // The key is the code in decimal, so code 12 is stored under "12". An entry without a code has
    // no key and can neither store nor show a message.
    return type ? std::optional(QString::number(*type)) : std::nullopt;
}

std::optional<QByteArray> entryOf(const MIDIMessageMap& map, const std::optional<QString>& key)
{
    if (!key)
        return std::nullopt;
    const auto found = map.find(*key);
    return found != map.end() ? std::optional(found->second) : std::nullopt;
}

// Looks up in two steps, first the track or stack by its index, then the control within it. A
// missing index, item or control gives nothing, and the lookup never adds an empty entry to the
// map.
std::optional<QByteArray> entryOf(
    const MIDIControlMap& map, const std::optional<int>& index, const std::optional<QString>& key)
{
    if (!index)
        return std::nullopt;
    const auto found = map.find(MIDILearnAssignments::indexKey(*index));
    return found != map.end() ? entryOf(found->second, key) : std::nullopt;
}

} // namespace

MIDILearn::MIDILearn(ShowData& show, OutputEngine& engine, const MIDIMapStore& store, const RemoteScreens& screens)
    : show_(show)
    , engine_(engine)
    , store_(store)
    , mainWindow_(screens.mainWindow)
    , trackDetail_(screens.trackDetail)
    , mixer_(screens.mixer)
    , cuePages_(screens.cuePages)
{
}

void MIDILearn::enterMIDILearnMode()
{
    if (show_.isEmpty())
        return;
    state_.inMIDILearnMode = true;
    mainWindow_->dismissPopover();
    // An open track detail keeps its item's name in the learn title; without one the general learn
    // title is shown.
    const bool detailShown = trackDetail_->isShowing();
    mainWindow_->showMIDILearnMode(detailShown
            ? TrackDetailTitle::forItem(trackDetail_->representedItemName(), true, nullptr)
            : TrackDetailTitle::learnModeTitle(),
        detailShown);
    setLearnModeOnScreens(true);
}

void MIDILearn::endMIDILearnMode()
{
    state_.inMIDILearnMode = false;
    state_.inMIDILearnControlsMode = false;
    const bool detailShown = trackDetail_->isShowing();
    MainWindowScreen::Toolbar toolbar = MainWindowScreen::Toolbar::CuePlayback;
    // Outside mixer mode the toolbar is CuePlayback, whether or not a detail is showing. In mixer
    // mode an open detail brings back the TrackDetail toolbar and has its title rewritten from the
    // learn form; otherwise the Master toolbar returns.
    if (engine_.state().appDataOutputMode == kMixerMode) {
        toolbar = detailShown ? MainWindowScreen::Toolbar::TrackDetail : MainWindowScreen::Toolbar::Master;
        if (detailShown)
            mainWindow_->setTrackTitle(
                TrackDetailTitle::afterLearn(mainWindow_->trackTitle(), show_.lastSelectedEditableCue));
    }
    mainWindow_->hideMIDILearnMode(toolbar, detailShown);
    setLearnModeOnScreens(false);
}

void MIDILearn::setLearnModeOnScreens(bool learning)
{
    mixer_->setIsInLearnInputControlMode(learning);
    cuePages_->setIsInLearnInputControlMode(learning);
    trackDetail_->setIsInLearnInputControlMode(learning);
}

bool MIDILearn::takeMessage(const MIDIMessage& message, const QString& text, bool channelDependent)
{
    // This copy keeps the panel alive to the end of the call, even if a step below leads to state_
    // letting go of it.
    const std::shared_ptr<MIDILearnPanel> panel = state_.inputControlHUIViewController;
    if (!panel)
        return false;
    // The waiting flag is cleared before anything is stored, so one panel opening learns one
    // message: of a fader sweep the first message is taken, and the next gets false unless a flag
    // is set again. If both flags are set, the controls flag is used first and the globals flag
    // stays for a later message.
    const bool controlsLearn = state_.inMIDILearnControlsMode;
    if (controlsLearn)
        state_.inMIDILearnControlsMode = false;
    else if (state_.inMIDILearnGlobalsMode)
        state_.inMIDILearnGlobalsMode = false;
    else
        return false;
    if (panel->view)
        panel->view->showLearnedMessage(text);
    assign(message, *panel, controlsLearn, channelDependent);
    // The message counts as taken even if assign found nowhere to store it, so it does not go on
    // to trigger a learned action.
    return true;
}

void MIDILearn::assign(
    const MIDIMessage& message, const MIDILearnPanel& panel, bool controlsLearn, bool channelDependent)
{
    // The maps are reached through pointers, so the assignments below change the store's own maps
    // although this reference is const.
    const MIDIMaps& maps = store_.maps();
    const QByteArray& bytes = message.bytes();
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](const TrackPtr& track) {
                       // The index is empty for a null track, so testing it first protects the
                       // dereference. Tracks need the controls flag and a live control object.
                       const auto index = trackIndex(track);
                       const auto key = index ? trackControlKey(*track, panel) : std::nullopt;
                       if (controlsLearn && hasControlObject() && key)
                           MIDILearnAssignments::assignToTrackControl(maps, bytes, *index, *key);
                   },
                   [&](const CuePtr& cue) {
                       // A cue is accepted under either waiting flag, but needs a live control
                       // object.
                       if (const auto index = cueIndex(cue); index && hasControlObject())
                           MIDILearnAssignments::assignToMixerCue(maps, bytes, *index, channelDependent);
                   },
                   [&](const StackPtr& stack) {
                       // Stacks do not depend on the control object or on which flag was waiting;
                       // a valid stack and control index suffice.
                       const auto index = stackIndex(stack);
                       const auto key = MIDILearnAssignments::stackControlKey(panel.currentIndex);
                       if (index && key)
                           MIDILearnAssignments::assignToStackControl(maps, bytes, *index, *key, channelDependent);
                   },
                   [&](const std::shared_ptr<InputControlMap>& entry) {
                       const auto key = entry ? commandKey(*entry) : std::nullopt;
                       // Commands are learned only under the globals flag.
                       if (!controlsLearn && key)
                           MIDILearnAssignments::assignToAppCommand(maps, bytes, *key, channelDependent);
                   },
               },
        panel.representedItem);
}

QString MIDILearn::midiLearnMessageDescription(bool channelDependent) const
{
    const std::shared_ptr<MIDILearnPanel> panel = state_.inputControlHUIViewController;
    if (!panel)
        return MIDIMessageText::noMessage;
    const MIDIMaps& maps = store_.maps();
    // Uses the same maps and keys as assign, but not its checks of the waiting flag and control
    // object, so an earlier message shows even where a new one would not be stored.
    const auto learned = std::visit(
        Overloaded{
            [](std::monostate) -> std::optional<QByteArray> { return std::nullopt; },
            [&](const TrackPtr& track) {
                // Both arguments are evaluated whatever trackIndex returns, so the key needs its
                // own null test of the track.
                return entryOf(*maps.faders, trackIndex(track), track ? trackControlKey(*track, *panel) : std::nullopt);
            },
            [&](const CuePtr& cue) {
                const auto index = cueIndex(cue);
                return entryOf(
                    *maps.cueButtons, index ? std::optional(MIDILearnAssignments::indexKey(*index)) : std::nullopt);
            },
            [&](const StackPtr& stack) {
                return entryOf(
                    *maps.playFaders, stackIndex(stack), MIDILearnAssignments::stackControlKey(panel->currentIndex));
            },
            [&](const std::shared_ptr<InputControlMap>& entry) {
                return entryOf(*maps.globals, entry ? commandKey(*entry) : std::nullopt);
            },
        },
        panel->representedItem);
    return learned ? MIDIMessageText::savedDescription(*learned, channelDependent) : MIDIMessageText::noMessage;
}

QString MIDILearn::cueTriggerDescription(const CuePtr& cue, bool channelDependent) const
{
    const auto index = cueIndex(cue);
    const auto learned = entryOf(
        *store_.maps().cueButtons, index ? std::optional(MIDILearnAssignments::indexKey(*index)) : std::nullopt);
    return learned ? MIDIMessageText::savedDescription(*learned, channelDependent) : QString();
}

void MIDILearn::midiDeviceLost()
{
    if (state_.inputControlHUIViewController)
        mainWindow_->dismissPopover();
    // endMIDILearnMode also resets the toolbar and the screens' learn state, which happens here in
    // mixer mode only. In the other modes just the flags below are cleared.
    if (engine_.state().appDataOutputMode == kMixerMode)
        endMIDILearnMode();
    state_.inMIDILearnMode = false;
    state_.inMIDILearnControlsMode = false;
    mainWindow_->dismissMIDILearnActionSheet();
    if (const auto& panel = state_.inputControlHUIViewController; panel && panel->view)
        panel->view->stopBlinking();
    // Released last, because closing the popover and stopping the blinking both depend on the
    // panel still being set.
    state_.inputControlHUIViewController.reset();
}

std::optional<int> MIDILearn::trackIndex(const TrackPtr& track) const
{
    // An index at or beyond the track count means not found: with 8 tracks, 7 is accepted and 8
    // gives nothing.
    const int index = track ? show_.indexOfTrackObject(track) : 0;
    return track && index < show_.totalNumberOfTracks() ? std::optional(index) : std::nullopt;
}

std::optional<int> MIDILearn::cueIndex(const CuePtr& cue) const
{
    return indexIn(show_.cueScenes, cue);
}

std::optional<int> MIDILearn::stackIndex(const StackPtr& stack) const
{
    return indexIn(show_.playbackStacks, stack);
}
