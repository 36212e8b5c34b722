/*
 * Turns cue, track, level and blackout commands into changes of the shared show state first and of
 * the output second. A recall enters through loadCue, CueRecall::decide turns it into an ordered
 * list of steps, and apply runs these on the cues before it starts a crossfade or announces
 * changed output. The selected cue lives in selection_ and the editable cue in show_, while the
 * cue pages hold marks of their own, so a change of either here is passed on to them. Track edits
 * end in trackEdits_.trackDidChange(). The output mode and the running fade or playback decide
 * whether a change posts OutputDataDidChange or sends the last frame again.
 */
#include "core/OutputController.h"

#include "core/CueRecall.h"
#include "core/ShowSelection.h"
#include "engine/OutputEngine.h"
#include "engine/PlaybackObserver.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "screens/AlertScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/LockedCueAlert.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "show/TrackTree.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kProgressInterval = 0.1;

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// The type_identity_t keeps the object out of template deduction: Payload comes from the topic
// alone and the argument converts to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}

// A cue without a stored type counts as recorded from tracks, so it can become the editable cue.
int cueType(const CuePtr& cue)
{
    return cue->cueType().value_or(QTXOstrellaCue::FromTracks);
}
} // namespace

// The engine has its show before readSettings runs, because that may already call
// outputFormatDidChange on it. The show, selection and engine are held by reference and must
// outlive this object, whose destructor still uses the show and the engine.
OutputController::OutputController(ShowData& show, ShowSelection& selection, OutputEngine& engine,
    ScreenLink<MixerScreen> mixer, ScreenLink<MainWindowScreen> mainWindow, ScreenLink<AlertScreen> alerts,
    ScreenLink<CuePagesScreen> cuePages)
    : show_(show)
    , selection_(selection)
    , engine_(engine)
    , trackEdits_(engine)
    , mixer_(mixer)
    , mainWindow_(mainWindow)
    , alerts_(alerts)
    , cuePages_(cuePages)
{
    engine_.setShow(this);
    engine_.setStackSelectionHook([this] { updateControlsOnStackChange(); });
    show_.frameWriter = &engine_.converter();
    readSettings();
    settingsObserver_ = NotificationCenter::defaultCenter().addObserver(
        UserDefaults::didChangeNotification, nullptr, [this] { readSettings(); }, this);
}

// Takes back what the constructor handed out. The settings observer, both timers and the stack
// hook hold this object's address, so each must be gone before the members are.
OutputController::~OutputController()
{
    NotificationCenter::defaultCenter().removeObserver(settingsObserver_);
    stopTransitionProgressTimer();
    if (stackCueProgressTimer_)
        stackCueProgressTimer_->invalidate();
    show_.frameWriter = nullptr;
    engine_.setStackSelectionHook({});
    engine_.setShow(nullptr);
}

// Runs once at construction and again at every change of the settings store, so it has to be cheap
// and repeatable.
void OutputController::readSettings()
{
    const UserDefaults& store = UserDefaults::standard();
    OutputSettings& settings = engine_.settings();
    settings.masterOutputEnabled = store.boolForKey(SettingsKey::MasterOutputEnabled);
    const bool sendFullUniverse = store.boolForKey(SettingsKey::SendFullUniverse);
    // Compared before the next line overwrites the old value. The engine hears of the new format
    // only on a real change, and after all the settings are in place.
    const bool channelCountRuleChanged = settings.sendFullUniverse != sendFullUniverse;
    settings.sendFullUniverse = sendFullUniverse;
    settings.nodeEnabled = store.boolForKey(SettingsKey::NodeEnabled);
    settings.sACNEnabled = store.boolForKey(SettingsKey::sACNEnabled);
    settings.outputOnStackCueChange = store.boolForKey(SettingsKey::OutputOnStackCueChange);
    settings.updateOnStackCueChange = store.boolForKey(SettingsKey::UpdateOnStackCueChange);
    settings.powerSavingEnabled = store.boolForKey(SettingsKey::PowerSavingEnabled);
    if (channelCountRuleChanged)
        engine_.outputFormatDidChange();
}

const TrackItemList& OutputController::trackItems() const
{
    return show_.trackItems;
}

const CueList& OutputController::cueScenes() const
{
    return show_.cueScenes;
}

CuePtr OutputController::selectedCue() const
{
    return selection_.selectedCue;
}

CuePtr OutputController::lastSelectedEditableCue() const
{
    return show_.lastSelectedEditableCue;
}

StackPtr OutputController::shownStack() const
{
    return engine_.shownStack(show_.playbackStacks);
}

// Passes no outgoing cue and a progress of 1, which marks the cue as fully in. When the selected
// cue is also the editable one it is reported twice, with the same result.
void OutputController::showCrossfadeEnded()
{
    PlaybackObserver* screens = engine_.observer();
    for (const CuePtr& cue : {selection_.selectedCue, show_.lastSelectedEditableCue}) {
        if (screens && cue)
            screens->setCueProgress(nullptr, cue, 1.0f);
    }
}

// The engine call stands first in the condition because it must run in both modes; only the
// cursors depend on mixer mode.
void OutputController::outputDataDidChange()
{
    if (engine_.outputDataDidChange() && engine_.state().appDataOutputMode == OutputState::kMixerMode)
        showCrossfadeEnded();
}

// Unlike the menu's blackout commands, which stop at a locked cue before they touch a track, this
// asks to unlock after the edit is marked: the fader has already moved.
void OutputController::outputDataDidChangeFromFader()
{
    // A fade this stops shows complete in either mode, where a plain output change shows it
    // only in mixer mode.
    if (engine_.stopCrossfade())
        showCrossfadeEnded();
    // Marked before the recall below, so that the recall saves the new values into the cue.
    trackEdits_.trackDidChange();
    jumpToLastSelectedEditableCue();
    if (editedCueIsLocked())
        askToUnlock();
}

// With the editable cue off, the cues that are on decide. Only cues from tracks on: nothing
// happens. A frozen cue on, alone or beside one from tracks: the editable cue is recalled. No cue
// on: it is recalled too.
void OutputController::jumpToLastSelectedEditableCue()
{
    bool anyActive = false;
    bool otherTypeActive = false;
    for (const CuePtr& cue : show_.cueScenes) {
        if (cue && cue->isActive()) {
            anyActive = true;
            otherTypeActive = otherTypeActive || cueType(cue) != QTXOstrellaCue::FromTracks;
        }
    }
    const CuePtr editable = show_.lastSelectedEditableCue;
    if (editable) {
        if (editable->isActive() || (anyActive && !otherTypeActive))
            return;
        // Recalled, not only marked: the frame must come from the tracks again, or the cue
        // that is on would stay on the wire whatever the faders do.
        editable->setIsActive(true);
        // Posted after the cue is switched on, since a recall of a cue that is off fades it out
        // instead.
        post(NotificationName::LoadCueSceneFromOutputController, editable);
        cuePages_->scrollToPageOfItem(editable, true);
        mainWindow_->setCuePageControlCurrentPage(cuePages_->pageOfItem(editable));
        cuePages_->setLastSelectedEditableCue(editable);
        cuePages_->highlightLastSelectedEditableCue();
    } else if (selection_.selectedCue) {
        selection_.selectedCue->setIsActive(false);
        selection_.selectedCue = nullptr;
        cuePages_->setSelectedCue(nullptr);
        cuePages_->updateButtonStatusForCueScenes();
    }
}

bool OutputController::editedCueIsLocked() const
{
    return show_.lastSelectedEditableCue && show_.lastSelectedEditableCue->isLocked();
}

// The answer reaches only the callback, which posts a notification. Callers learn nothing from it,
// and a command that stopped to ask is not resumed from here.
void OutputController::askToUnlock()
{
    const auto text = &LocalizedStrings::localizedString;
    Alert alert{text(LockedCueAlert::kTitle), text(LockedCueAlert::kMessage), text(ButtonTitle::kCancel),
        {text(ButtonTitle::kOK)}, LockedCueAlert::kTag, [](int button) {
            if (button == LockedCueAlert::kUnlockButtonIndex)
                post(NotificationName::UnlockCurrentEditableCue);
        }};
    alerts_->present(std::move(alert));
}

// Any mode other than kMixerMode is taken as stacks mode. Asking for mixer mode while already in
// it stops no stack but still renews the output.
void OutputController::changeOutputMode(int mode)
{
    OutputState& state = engine_.state();
    const OutputSettings& settings = engine_.settings();
    const int oldMode = state.appDataOutputMode;
    if (mode == OutputState::kMixerMode) {
        // With the setting on, the stack has been moving the selected cue along, so the cue pages
        // and the tracks catch up before the mixer takes over.
        if (settings.updateOnStackCueChange && selection_.selectedCue && oldMode == OutputState::kStacksMode) {
            cuePages_->updateButtonStatusForCueScenes();
            cuePages_->scrollToPageOfItem(selection_.selectedCue, false);
            cuePages_->reloadCurrentPages();
            if (show_.lastSelectedEditableCue)
                show_.cueContent().updateTrackLevelsForCue(show_.lastSelectedEditableCue, false);
        }
        // Set before the notifications below, so that their observers already find mixer mode;
        // outputDataDidChange, for one, tests it.
        state.appDataOutputMode = OutputState::kMixerMode;
        if (oldMode == OutputState::kStacksMode) {
            // The play screen's stop button: it stops a stack that has items, and a running
            // playback whatever the lists show by now.
            const auto stack = shownStack();
            if (state.isPlaying || (stack && stack->cues() && !stack->cues()->empty()))
                post(NotificationName::StopCueStackPlayback);
        }
        if (state.outputEnabled) {
            post(NotificationName::OutputDataDidChange);
        } else {
            // A GO still fading owns the output frame: it ends before the blackout frame is
            // built there, as an output change would end it.
            if (engine_.stopCrossfade())
                showCrossfadeEnded();
            engine_.sendBlackoutFrame();
        }
    } else {
        // The cues are brought up to date first, because the stack item sent out below takes its
        // content from a cue.
        show_.cueContent().updateDataForAllCueScenes();
        state.appDataOutputMode = OutputState::kStacksMode;
        if (engine_.stopCrossfade())
            showCrossfadeEnded();
        engine_.outputCurrentStackItem();
        if (settings.updateOnStackCueChange)
            updateControlsOnStackChange();
    }
    // Taken from the state, not from the argument: a call with mode 7 stores kStacksMode.
    UserDefaults::standard().setInteger(SettingsKey::SelectedOutputMode, state.appDataOutputMode);
    mainWindow_->showOutputModeChange(state.appDataOutputMode);
}

// When the engine answers false, nothing is stored or sent. Otherwise mixer mode announces a
// change unless an active cue is fading, a stack at rest has its last frame sent again, and a
// running stack or GO gets nothing extra.
void OutputController::setMasterDMXOutputLevel(float level)
{
    if (!engine_.setMasterDMXOutputLevel(level))
        return;
    const OutputState& state = engine_.state();
    // Stores the level the engine now holds rather than the one passed in, so the setting and the
    // output agree.
    UserDefaults::standard().setFloat(SettingsKey::MasterDMXOutputLevel, state.mMasterDMXOutputLevel);
    // While a crossfade or stack playback writes the frames, they take the new level with
    // their next frame.
    if (state.appDataOutputMode == OutputState::kMixerMode) {
        if (engine_.outputType() != OutputState::kFromActiveCue || !state.inTransitionMode)
            post(NotificationName::OutputDataDidChange);
    } else if (stackStageStands()) {
        engine_.output().sendLastFrameAgain();
    }
}

bool OutputController::stackStageStands() const
{
    const OutputState& state = engine_.state();
    return state.appDataOutputMode == OutputState::kStacksMode && !state.isPlaying && !state.inTransitionMode;
}

// Blackout on means output off. State and setting are written together and must stay equal, as
// blackoutAction goes by the setting and the pinch gestures by the state. Nothing is sent from
// here; showBlackoutChange has to follow.
void OutputController::switchBlackoutOn()
{
    mainWindow_->showOutputEnabled(false);
    engine_.state().outputEnabled = false;
    UserDefaults::standard().setBool(SettingsKey::MasterOutputEnabled, false);
}

void OutputController::switchBlackoutOff()
{
    mainWindow_->showOutputEnabled(true);
    engine_.state().outputEnabled = true;
    UserDefaults::standard().setBool(SettingsKey::MasterOutputEnabled, true);
}

void OutputController::blackoutAction()
{
    if (UserDefaults::standard().boolForKey(SettingsKey::MasterOutputEnabled)) {
        switchBlackoutOn();
    } else {
        switchBlackoutOff();
    }
    showBlackoutChange();
}

bool OutputController::gesturePinchIn()
{
    if (!engine_.state().outputEnabled)
        return false;
    switchBlackoutOn();
    showBlackoutChange();
    return true;
}

bool OutputController::gesturePinchOut()
{
    if (engine_.state().outputEnabled)
        return false;
    switchBlackoutOff();
    showBlackoutChange();
    return true;
}

// A stack at rest gets its last frame again and no notification, which keeps the stage where it
// stands. In mixer mode a running fade ends first. In stacks mode with a stack or GO running, the
// fade is not stopped here and only the notification goes out.
void OutputController::showBlackoutChange()
{
    if (stackStageStands()) {
        engine_.output().sendLastFrameAgain();
        return;
    }
    if (engine_.state().appDataOutputMode == OutputState::kMixerMode && engine_.stopCrossfade())
        showCrossfadeEnded();
    post(NotificationName::OutputDataDidChange);
}

// Blacks out every track but the given one and takes their solo away. With tracks A, B and C, a
// solo of B blacks out A and C. The flags of B itself are not touched here.
void OutputController::soloTrack(const TrackPtr& soloed)
{
    for (const TrackPtr& track : show_.flattenedTracks()) {
        if (track != soloed) {
            track->setIsBlackout(true);
            track->setIsSolo(false);
        }
    }
    trackEdits_.trackDidChange();
}

// Lifts the blackout of the other tracks rather than restoring an earlier one: a track that was
// blacked out before the solo comes on as well.
void OutputController::unSoloTrack(const TrackPtr& unsoloed)
{
    for (const TrackPtr& track : show_.flattenedTracks()) {
        if (track != unsoloed) {
            track->setIsBlackout(false);
            track->setIsSolo(false);
        }
    }
    trackEdits_.trackDidChange();
}

// Clears the solo flags only; blackouts that a solo set on other tracks stay.
void OutputController::unSoloAllTracks()
{
    for (const TrackPtr& track : show_.flattenedTracks())
        track->setIsSolo(false);
    trackEdits_.trackDidChange();
}

// Works for both directions: a track loses its solo whether it is blacked out or brought back. A
// show without cues and tracks is left alone.
void OutputController::setAllTracksBlackout(bool blackout, bool asksToUnlock)
{
    if (show_.cueScenes.empty() && show_.trackItems.empty())
        return;
    // Comes before any track changes, as the command's contract asks. If the edited cue is locked
    // and the caller wants the question, the command ends below with no track touched.
    jumpToLastSelectedEditableCue();
    if (asksToUnlock && editedCueIsLocked()) {
        askToUnlock();
        return;
    }
    // An open group limits the command to its own tracks; without one it covers the whole show.
    const TrackList tracks = selection_.currentSelectedGroup ? TrackTree::tracksOf(selection_.currentSelectedGroup)
                                                             : show_.flattenedTracks();
    for (const TrackPtr& track : tracks) {
        track->setIsSolo(false);
        track->setIsBlackout(blackout);
        mixer_->updateTrackInfoForTrack(track);
    }
    mainWindow_->reloadTrackTables();
    trackEdits_.trackDidChange();
}

// What is switched off depends on where the frame comes from. Built from the tracks, the tracks
// are blacked out; built from an active cue, that would not darken it, so the cues are switched
// off instead.
void OutputController::disableAll()
{
    if (engine_.outputType() != OutputState::kFromActiveCue) {
        setAllTracksBlackout(true, false);
        return;
    }
    jumpToLastSelectedEditableCue();
    // Also switches off the editable cue that the jump above may just have switched on.
    for (const CuePtr& cue : show_.cueScenes)
        cue->setIsActive(false);
    cuePages_->setItems(show_.cueScenes);
    mainWindow_->setCuePageControlNumberOfPages(cuePages_->numberOfTotalPages());
    trackEdits_.trackDidChange();
}

void OutputController::loadCueScene(const CuePtr& cue)
{
    loadCue(cue, true);
    // Asked for once the recall has settled which cues are active.
    engine_.requestActiveCueCopy();
}

// CueRecall::decide is given the selected and editable cues as they stand before the recall,
// because apply replaces both. A null cue is ignored.
void OutputController::loadCue(const CuePtr& cue, bool shouldFade)
{
    if (!cue)
        return;
    apply(CueRecall::decide(
              {cue, selection_.selectedCue, show_.lastSelectedEditableCue, engine_.state().outputEnabled, shouldFade}),
        cue);
}

// The order matters: the steps run with the recalled cue marked as selected, the deselection
// follows them, the frames are saved once all steps are done, and output starts last, when the
// cues hold their final content.
void OutputController::apply(const CueRecall& recall, const CuePtr& recalled)
{
    selection_.selectedCue = recalled;
    cuePages_->setSelectedCue(recalled);
    for (const CueRecall::Action& action : recall.actions)
        apply(action);
    if (recall.deselects) {
        selection_.selectedCue = nullptr;
        cuePages_->setSelectedCue(nullptr);
    }
    for (const CuePtr& saved : recall.framesToSave)
        show_.cueContent().updateTrackDataForCue(saved);
    cuePages_->updateButtonStatusForCueScenes();
    post(NotificationName::PlaybackPositionDidChange);
    if (recall.completedProgress && engine_.observer())
        engine_.observer()->setCueProgress(recall.completedProgress->first, recall.completedProgress->second, 1.0f);
    switch (recall.output) {
    case CueRecall::Output::Crossfade:
        // A recall without an outgoing cue fades from an empty one, and one without an incoming
        // cue fades to black. Switching off a cue with a fade-in of 3 seconds thus fades it out
        // over 3 seconds.
        crossfade(recall.from ? recall.from : std::make_shared<QTXOstrellaCue>(),
            recall.to ? recall.to : blackAfter(recalled));
        break;
    case CueRecall::Output::Change:
        post(NotificationName::OutputDataDidChange);
        break;
    case CueRecall::Output::None:
        break;
    }
}

// Saving moves levels from the tracks into the cue, and Load moves them from the cue into the
// tracks. The steps must therefore run in the order given: a save after a load would store the new
// cue's levels in the old cue.
void OutputController::apply(const CueRecall::Action& action)
{
    CueTrackContent& content = show_.cueContent();
    const CuePtr& cue = action.cue;
    switch (action.step) {
    case CueRecall::Step::Save:
        content.updateLevelDataForCue(cue);
        content.updateTrackDataForCue(cue);
        break;
    case CueRecall::Step::SaveLevels:
        content.updateLevelDataForCue(cue);
        break;
    case CueRecall::Step::Edit:
        show_.lastSelectedEditableCue = cue;
        cuePages_->setLastSelectedEditableCue(cue);
        cue->setIsTracksetLoaded(true);
        break;
    case CueRecall::Step::Load:
        content.updateTrackLevelsForCue(cue, false);
        break;
    case CueRecall::Step::SwitchOff:
        cue->setIsActive(false);
        break;
    case CueRecall::Step::Unload:
        cue->setIsTracksetLoaded(false);
        break;
    }
}

// The duration is copied as an optional, so a cue without a fade-in time gives a black cue without
// one, which crossfade takes as 0.
CuePtr OutputController::blackAfter(const CuePtr& cue)
{
    auto black = std::make_shared<QTXOstrellaCue>();
    black->setCueType(QTXOstrellaCue::PlaybackBlank);
    black->setTransitionDurationIn(cue->transitionDurationIn());
    return black;
}

// The fade time is that of the incoming cue. The progress callback holds both cues by value, which
// keeps them alive while the engine fades, even if they leave the show.
void OutputController::crossfade(const CuePtr& from, const CuePtr& to)
{
    const auto progress = [this, from, to](float percentComplete) {
        if (PlaybackObserver* screens = engine_.observer())
            screens->setCueProgress(from, to, percentComplete);
    };
    const bool fades
        = engine_.startCrossfade(from->dmxdata(), to->dmxdata(), to->transitionDurationIn().value_or(0.0f), progress);
    // The outgoing cue first shows as fully in, which completes the cursor of a fade-in of its own
    // that this one cuts short.
    if (PlaybackObserver* screens = engine_.observer())
        screens->setCueProgress(nullptr, from, 1.0f);
    // Without a fade (a stack plays) the recalled cue shows as fully in.
    progress(fades ? 0.0f : 1.0f);
}

// With five cues and index 2 selected, an offset of 1 gives 3 and an offset of -1 gives 1; from
// index 4, an offset of 1 gives 5, which is out of range, so the answer is null. With first set
// the offset is ignored, and index 0 answers null as there is no step to make. The selection is
// not changed here.
CuePtr OutputController::selectCue(int offset, bool first)
{
    const CueList& cues = show_.cueScenes;
    const auto selected = std::find(cues.begin(), cues.end(), selection_.selectedCue);
    if (!selection_.selectedCue || selected == cues.end())
        return nullptr;
    const int index = int(selected - cues.begin());
    const int target = first ? 0 : index + offset;
    if ((first && index < 1) || target < 0 || target >= int(cues.size()))
        return nullptr;
    const CuePtr cue = cues[target];
    cue->setIsActive(true);
    post(NotificationName::LoadCueSceneFromOutputController, cue);
    cuePages_->scrollToPageOfItem(cue, true);
    return cue;
}

CuePtr OutputController::loadFirstCueScene()
{
    return selectCue(0, true);
}

CuePtr OutputController::loadPreviousCueScene()
{
    return selectCue(-1, false);
}

CuePtr OutputController::loadNextCueScene()
{
    return selectCue(1, false);
}

namespace {
std::shared_ptr<Timer> progressTimer(std::function<void()> update)
{
    return Timer::scheduledTimer(kProgressInterval, true, std::move(update));
}
} // namespace

void OutputController::startTransitionProgressTimer()
{
    // A second start would otherwise leave the earlier timer repeating with nobody holding it.
    stopTransitionProgressTimer();
    stackTransitionProgressTimer_ = progressTimer([this] {
        if (PlaybackObserver* screens = engine_.observer())
            screens->updateCurrentTransitionProgress(engine_.state().currentTransitionPercentComplete);
    });
}

void OutputController::stopTransitionProgressTimer()
{
    if (stackTransitionProgressTimer_)
        stackTransitionProgressTimer_->invalidate();
    stackTransitionProgressTimer_.reset();
}

// Invalidates the old timer directly rather than through stopProgressTimer, which would also hide
// the selection subviews at a mere restart.
void OutputController::startProgressTimer()
{
    if (stackCueProgressTimer_)
        stackCueProgressTimer_->invalidate();
    stackCueProgressTimer_ = progressTimer([this] {
        if (PlaybackObserver* screens = engine_.observer())
            screens->updateCurrentCueProgress(engine_.state().currentCuePercentComplete);
    });
}

// The subviews are hidden even when no timer was running.
void OutputController::stopProgressTimer()
{
    if (PlaybackObserver* screens = engine_.observer())
        screens->hideSelectionSubViews();
    if (stackCueProgressTimer_)
        stackCueProgressTimer_->invalidate();
    stackCueProgressTimer_.reset();
}

void OutputController::updateControlsOnStackChange()
{
    const StackPtr stack = shownStack();
    const auto items = stack ? stack->cues() : nullptr;
    const int selected = engine_.state().selectedCueIndex;
    // Quits when there is no stack, when the index is outside it (3 in a stack of three items, or
    // negative), or when the place holds no item.
    if (!items || selected < 0 || selected >= int(items->size()) || !(*items)[selected])
        return;
    const CuePtr cue = (*items)[selected]->cue();
    const CueList& cues = show_.cueScenes;
    // A stack item may hold a cue that is not in the show's list; such a cue has no place on the
    // cue pages and is not selected.
    if (!cue || std::find(cues.begin(), cues.end(), cue) == cues.end())
        return;
    // Already on and marked: loading it again would only put its content over the tracks once
    // more.
    if (cue->isActive() && (cue == selection_.selectedCue || cue == show_.lastSelectedEditableCue))
        return;
    cue->setIsActive(true);
    selection_.selectedCue = cue;
    cuePages_->setSelectedCue(cue);
    // Only a cue from tracks can be edited, so any other type becomes the selected cue and leaves
    // the editable one as it was.
    if (cueType(cue) == QTXOstrellaCue::FromTracks) {
        show_.lastSelectedEditableCue = cue;
        cuePages_->setLastSelectedEditableCue(cue);
        cue->setIsTracksetLoaded(true);
    }
    show_.cueContent().loadCueSceneWithoutOutput(cue);
    cuePages_->updateButtonStatusForCueScenes();
}
